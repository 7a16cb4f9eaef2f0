// Links opened by the desktop.

#include "platform/FormPeer.h"

#include <QDesktopServices>
#include <QUrl>

bool OpenURL(const std::string& AURL) {
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(AURL)));
}
