#pragma once
// The program's 32 x 32 icon at the sizes the desktops ask for, each a whole
// scaling of its pixels, never smoothed, so its blocks stay as crisp as in
// the game: 32 and its whole multiples from the icon itself; 16 from every
// other pixel of it, 48 from those at three times; 22 and 24 the 16 one on a
// clear border.

#include <QImage>

inline QImage ScaledIcon(const QImage& AImage, int ASize) {
    return AImage.scaled(ASize, ASize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// AImage in the middle of a clear square of ASize pixels.
inline QImage PaddedIcon(const QImage& AImage, int ASize) {
    QImage padded(ASize, ASize, QImage::Format_ARGB32);
    padded.fill(Qt::transparent);
    const int border = (ASize - AImage.width()) / 2;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            padded.setPixel(border + x, border + y, AImage.pixel(x, y));
    return padded;
}

inline QImage IconAtSize(const QImage& AIcon, int ASize) {
    const QImage half = ScaledIcon(AIcon, 16);
    if (ASize == 16)
        return half;
    if (ASize < 32)
        return PaddedIcon(half, ASize);
    if (ASize % 32 != 0)
        return ScaledIcon(half, ASize);
    return ScaledIcon(AIcon, ASize);
}
