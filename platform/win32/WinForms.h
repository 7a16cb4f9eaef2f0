#pragma once
// The Win32 windows behind forms, for what only Win32 can say: the
// benchmarks' hooks on the game's window and its clock.

class TForm;

// The form's HWND.
void* NativeWindow(const TForm& AForm);
// The message each tick of the game's clock arrives as.
unsigned TimerTickMessage();
