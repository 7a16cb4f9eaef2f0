#pragma once
// The application's default error handler: an error that escapes an event
// handler shows its message in a message box, and the message loop goes on.

#include "platform/Backend.h"

#include <exception>
#include <functional>
#include <string>

// Shows the message of the error in flight (or of AError) to the user.
void HandleException(std::exception_ptr AError);

// The message an error carries, as the user is shown it.
std::string ExceptionMessage(std::exception_ptr AError);

// Runs AHandler and hands any error to HandleException. Every event entry of
// our own goes through this, since the toolkit cannot unwind through itself.
template <typename F> void Guarded(F&& AHandler) {
    try {
        AHandler();
    } catch (...) {
        HandleException(std::current_exception());
    }
}

namespace seam {
// Tests catch the messages instead of showing a modal box; empty restores it.
void ShowExceptionsWith(std::function<void(const std::string&)> AShow);
} // namespace seam
