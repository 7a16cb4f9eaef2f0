#pragma once
// The application object, with the default error handler installed.

#include <QApplication>

class TApplication : public QApplication {
public:
    // The limit of the toolkit's pixmap cache, in KiB.
    static constexpr int kStyleCacheKiB = 256;

    TApplication(int& argc, char** argv);
    bool notify(QObject* AReceiver, QEvent* AEvent) override;
};
