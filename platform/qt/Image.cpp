#include "platform/qt/Image.h"

#include <QPaintEvent>
#include <QImage>
#include <QPainter>

TImage::TImage(QWidget* AParent) : QWidget(AParent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_StaticContents);
    FPicture.OnChange = [this](TObject*) {
        FHasPicture = true;
        update();
    };
    FPicture.Bitmap().Canvas().OnChange = [this] {
        // Collect everything a handler paints and show it once it returns.
        if (!FShowPending) {
            FShowPending = true;
            QMetaObject::invokeMethod(this, &TImage::ShowChanges, Qt::QueuedConnection);
        }
    };
}

TCanvas& TImage::Canvas() {
    if (!FHasPicture)
        FPicture.Bitmap().SetSize(width(), height());
    FHasPicture = true;
    return FPicture.Bitmap().Canvas();
}

void TImage::ShowChanges() {
    FShowPending = false;
    FPicture.Bitmap().Canvas().TakeChanges(FChanges);
    for (const TRect& r : FChanges)
        update(r.Left, r.Top, r.Width(), r.Height());
}

void TImage::paintEvent(QPaintEvent* AEvent) {
    if (!FHasPicture)
        return;
    QPainter painter(this);
    // On a scaled screen the painter scales by the screen's factor; without
    // smoothing, tiles stay crisp.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The picture's pixels are already in Qt's RGB32 layout: shown in place.
    const TPixels& pixels = FPicture.Bitmap().Pixels();
    const QImage image(reinterpret_cast<const uchar*>(pixels.Data.data()), pixels.Width,
                       pixels.Height, pixels.Width * int(sizeof(std::uint32_t)),
                       QImage::Format_RGB32);
    for (const QRect& r : AEvent->region())
        painter.drawImage(r, image, r);
}
