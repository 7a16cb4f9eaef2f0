#include "platform/ErrorHandler.h"

#include <QApplication>
#include <QMessageBox>
#include <QtGlobal>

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
        std::rethrow_exception(AError);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}

void HandleException(std::exception_ptr AError) {
    const std::string message = ExceptionMessage(AError);
    if (Shower()) {
        Shower()(message);
        return;
    }
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        qWarning("%s", message.c_str());
        return;
    }
    QMessageBox::critical(QApplication::activeWindow(), QCoreApplication::applicationName(),
                          QString::fromStdString(message));
}
