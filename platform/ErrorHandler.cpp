/*
 * Turns an escaped exception into its message and hands that to a replaceable function, or to
 * ShowErrorBox while none is set.
 */
#include "platform/ErrorHandler.h"

namespace {
std::function<void(const std::string&)>& Shower() {
    static std::function<void(const std::string&)> show;
    return show;
}
} // namespace

void seam::ShowExceptionsWith(std::function<void(const std::string&)> AShow) {
    Shower() = std::move(AShow);
}

std::string ExceptionMessage(std::exception_ptr AError) {
    try {
        // AError must hold an exception: rethrowing a null pointer is undefined.
        std::rethrow_exception(AError);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}

void HandleException(std::exception_ptr AError) {
    const std::string message = ExceptionMessage(AError);
    if (Shower())
        Shower()(message);
    else
        ShowErrorBox(message);
}
