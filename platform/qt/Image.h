#pragma once
// The image control: shows a picture at 1:1 and takes no keyboard focus. It
// repaints only the rectangles its canvas reports as changed.

#include "platform/Graphics.h"

#include <QWidget>

class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* AParent = nullptr);

    bool HasPicture() const { return FHasPicture; }
    TPicture& Picture() { return FPicture; }
    // The picture's canvas. An image without a picture first gets a bitmap of
    // its own current size.
    TCanvas& Canvas();

protected:
    void paintEvent(QPaintEvent* AEvent) override;

private:
    void ShowChanges();

    TPicture FPicture;
    std::vector<TRect> FChanges;
    bool FHasPicture = false;
    bool FShowPending = false;
};
