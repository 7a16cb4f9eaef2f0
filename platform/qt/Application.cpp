#include "platform/qt/Application.h"

#include "platform/ErrorHandler.h"
#include "platform/Types.h"

#include <QPalette>
#include <QPixmapCache>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Windows are painted in the button-face colour of the classic scheme.
    QPalette face = palette();
    face.setColor(QPalette::Window,
                  QColor(GetRValue(clBtnFace), GetGValue(clBtnFace), GetBValue(clBtnFace)));
    setPalette(face);
    // The style caches the bevel of every push button it draws under a key
    // of that button's own, so each about box shown adds about 8 KiB until
    // the cache's limit (10 MiB by default). The game draws its scene itself
    // and has only a few styled controls: a small cache holds them all.
    QPixmapCache::setCacheLimit(kStyleCacheKiB);
}

bool TApplication::notify(QObject* AReceiver, QEvent* AEvent) {
    // Our handlers guard themselves; this catches what slips past them.
    try {
        return QApplication::notify(AReceiver, AEvent);
    } catch (...) {
        HandleException(std::current_exception());
        return false;
    }
}
