#pragma once
// The program's icon, as Qt's resource system carries it (resources/).

inline constexpr const char* kProgramIcon = ":/icons/MAINICON.png";
