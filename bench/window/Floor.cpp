// The floor the game is measured against: a minimal Qt program with the same
// menu bar, status bar and a 256 x 336 image, and nothing else. Its "game" is
// a 3 x 3 block of 16-pixel cells falling one row per tick, repainting the
// same few cells a falling piece of the game does, on a precise timer as the
// game's clock. It ends after as many ticks as the game's games last (the
// runner tells it, in "ticks" mode), so that it starts again as often: its
// timer stopped and started, the image cleared and shown whole.
//   kobblet_floor <mode> [ticks a game]

#include "bench/window/Probe.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace {

class Scene : public QWidget {
public:
    Scene() : image(256, 336, QImage::Format_RGB32) {
        image.fill(Qt::white);
        setFixedSize(256, 336);
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(500);
        connect(&timer, &QTimer::timeout, this, [this] { Tick(); });
    }
    void Start() {
        image.fill(Qt::white);
        row = 2;
        ticksLeft = gameLength;
        update();
        timer.start();
    }
    void Tick() {
        Block(row, Qt::white);
        row = row >= 17 ? 2 : row + 1;
        Block(row, QColor(40, 120, 220));
        if (--ticksLeft == 0)
            timer.stop();
    }
    bool Over() const { return ticksLeft <= 0; }
    void Block(int ARow, const QColor& AColour) {
        const QRect block(6 * 16, ARow * 16, 48, 48);
        QPainter(&image).fillRect(block, AColour);
        update(block);
    }

    QImage image;
    QTimer timer;
    int row = 2;
    long gameLength = -1; // no end
    long ticksLeft = -1;

protected:
    void paintEvent(QPaintEvent* AEvent) override {
        QPainter painter(this);
        for (const QRect& r : AEvent->region())
            painter.drawImage(r, image, r);
    }
};

} // namespace

int main(int argc, char** argv) {
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    QMainWindow window;
    window.setWindowTitle(QString::fromUtf8("Kobblet floor"));
    QMenu* game = window.menuBar()->addMenu(QString::fromUtf8("游戏"));
    QAction* start = game->addAction(QString::fromUtf8("开始"));
    window.menuBar()->addMenu(QString::fromUtf8("设置"));
    window.menuBar()->addAction(QString::fromUtf8("关于"));
    window.menuBar()->addAction(QString::fromUtf8("退出"));
    window.statusBar()->setSizeGripEnabled(false);
    auto* scene = new Scene;
    window.setCentralWidget(scene);
    QObject::connect(start, &QAction::triggered, scene, &Scene::Start);

    TBenchHooks hooks;
    hooks.Start = [&] { start->trigger(); };
    hooks.FastestSpeed = [&] { scene->timer.setInterval(1); };
    hooks.Pause = [&] { scene->timer.stop(); };
    if (argc > 2)
        scene->gameLength = std::max(1L, std::atol(argv[2]));
    hooks.KeepPlaying = [&] {
        if (!scene->Over())
            return false;
        scene->Start();
        return true;
    };
    hooks.Key = [&](int) { scene->Tick(); };
    hooks.Scene = scene;
    window.show();
    return RunBench(argc, argv, &window, hooks);
}
