#pragma once

#include <QString>

// AText with every "$V$", in any letter case, replaced by AVersion, found left
// to right without overlap; inserted text is never searched again. Any error
// leaves the text as it was.
QString ApplyVersion(const QString& AText, const QString& AVersion);
