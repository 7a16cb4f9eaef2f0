// Writes the desktop icons from the program's 32 x 32 icon: the same picture
// at 32, 64, 128 and 256 pixels, each source pixel a square block (no
// smoothing, so the blocks stay as crisp as in the game).
//   hicolor_icons <MAINICON.png> <icon name> <output folder>
// writes <output folder>/<n>x<n>/apps/<icon name>.png.

#include <QDir>
#include <QImage>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: hicolor_icons <MAINICON.png> <icon name> <output folder>\n");
        return 2;
    }
    const QImage icon(QString::fromLocal8Bit(argv[1]));
    if (icon.isNull() || icon.size() != QSize(32, 32)) {
        std::fprintf(stderr, "hicolor_icons: %s is not a 32 x 32 picture\n", argv[1]);
        return 1;
    }
    for (const int size : {32, 64, 128, 256}) {
        const QString folder =
            QString("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[3])).arg(size);
        const QString file = folder + "/" + QString::fromLocal8Bit(argv[2]) + ".png";
        const QImage scaled =
            icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (!QDir().mkpath(folder) || !scaled.save(file, "PNG")) {
            std::fprintf(stderr, "hicolor_icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
