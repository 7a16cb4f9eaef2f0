// Writes the desktop icons from the program's 32 x 32 icon: 16, 22, 24, 32,
// 48, 64, 128 and 256 pixels, each a whole scaling of its pixels
// (tools/IconSizes.h), and a scalable SVG, one square a pixel.
//   hicolor_icons <MAINICON.png> <icon name> <output folder>
// writes <output folder>/<n>x<n>/apps/<icon name>.png and
// <output folder>/scalable/apps/<icon name>.svg.

#include "tools/IconSizes.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <cstdio>

namespace {

// One square a pixel, in the icon's 32 x 32 grid; clear pixels left out.
QByteArray Svg(const QImage& AIcon) {
    QByteArray svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" "
                     "viewBox=\"0 0 32 32\" shape-rendering=\"crispEdges\">\n";
    const QImage argb = AIcon.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QColor c = QColor::fromRgba(argb.pixel(x, y));
            if (c.alpha() == 0)
                continue;
            svg += QString("<rect x=\"%1\" y=\"%2\" width=\"1\" height=\"1\" fill=\"%3\"")
                       .arg(x)
                       .arg(y)
                       .arg(c.name(QColor::HexRgb))
                       .toUtf8();
            if (c.alpha() < 255)
                svg += QString(" fill-opacity=\"%1\"").arg(c.alphaF(), 0, 'f', 3).toUtf8();
            svg += "/>\n";
        }
    return svg + "</svg>\n";
}

bool Write(const QString& AFolder, const QString& AFile, const QByteArray& ABytes) {
    QFile file(AFolder + "/" + AFile);
    return QDir().mkpath(AFolder) && file.open(QIODevice::WriteOnly) &&
           file.write(ABytes) == ABytes.size();
}

} // namespace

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
    const QString name = QString::fromLocal8Bit(argv[2]), out = QString::fromLocal8Bit(argv[3]);
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QImage picture = IconAtSize(icon, size);
        const QString folder = QString("%1/%2x%2/apps").arg(out).arg(size);
        const QString file = folder + "/" + name + ".png";
        if (!QDir().mkpath(folder) || !picture.save(file, "PNG")) {
            std::fprintf(stderr, "hicolor_icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    if (!Write(out + "/scalable/apps", name + ".svg", Svg(icon))) {
        std::fprintf(stderr, "hicolor_icons: cannot write the scalable icon\n");
        return 1;
    }
    return 0;
}
