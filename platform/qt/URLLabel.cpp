/*
 * A label that hands its target to the desktop on a left click and recolours itself through its
 * palette. Open decides the target and sets FVisited only when the desktop accepts it; the
 * constructor, the colour setters and Open all end in ShowColor, which keeps the palette in step
 * with that state.
 */
#include "platform/qt/URLLabel.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

TRzURLLabel::TRzURLLabel(QWidget* AParent) : QLabel(AParent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    ShowColor();
}

void TRzURLLabel::setUnvisitedColor(const QColor& AColor) {
    FUnvisitedColor = AColor;
    ShowColor();
}

void TRzURLLabel::setVisitedColor(const QColor& AColor) {
    FVisitedColor = AColor;
    ShowColor();
}

QColor TRzURLLabel::ShownColor() const {
    return palette().color(QPalette::WindowText);
}

void TRzURLLabel::ShowColor() {
    QPalette shown = palette();
    shown.setColor(QPalette::WindowText, FVisited ? FVisitedColor : FUnvisitedColor);
    setPalette(shown);
}

bool TRzURLLabel::Open() {
    const QUrl target(FURL.isEmpty() ? text() : FURL);
    // A link label opens web pages and mail, never a file or a program.
    const QString scheme = target.scheme();
    // QUrl gives the scheme in lower case, so "HTTPS:" passes; a bare "example.com" has no scheme
    // and is refused.
    if (scheme != "https" && scheme != "http" && scheme != "mailto")
        return false;
    if (!QDesktopServices::openUrl(target))
        return false;
    FVisited = true;
    ShowColor();
    return true;
}

void TRzURLLabel::mouseReleaseEvent(QMouseEvent* AEvent) {
    // Releasing the button after dragging off the label opens nothing.
    if (AEvent->button() == Qt::LeftButton && rect().contains(AEvent->position().toPoint()))
        Open();
    QLabel::mouseReleaseEvent(AEvent);
}
