// The program's bitmaps, carried by Qt's resource system as BMP files.

#include "platform/Backend.h"

#include <QFile>

std::vector<std::uint8_t> BitmapResource(int AId) {
    // A BMP file is a 14-byte file header, starting "BM", and then the DIB.
    constexpr qint64 kFileHeader = 14;
    QFile file(QStringLiteral(":/bitmaps/%1.bmp").arg(AId));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (bytes.size() <= kFileHeader || !bytes.startsWith("BM"))
        return {};
    return std::vector<std::uint8_t>(bytes.begin() + kFileHeader, bytes.end());
}
