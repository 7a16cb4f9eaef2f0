// The default error handler's message box.

#include "platform/ErrorHandler.h"

#include <QApplication>
#include <QMessageBox>
#include <QtGlobal>

void ShowErrorBox(const std::string& AMessage) {
    // A message box needs a QApplication; with no application object, or only a QCoreApplication,
    // the cast yields null and the text is logged.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        qWarning("%s", AMessage.c_str());
        return;
    }
    QMessageBox::critical(QApplication::activeWindow(), QCoreApplication::applicationName(),
                          QString::fromStdString(AMessage));
}
