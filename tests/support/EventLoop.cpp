#include "tests/support/EventLoop.h"

#include <QCoreApplication>
#include <QElapsedTimer>

void Spin(int AMilliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < AMilliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}
