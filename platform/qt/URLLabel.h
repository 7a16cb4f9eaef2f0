#pragma once
// A link label: a hand over it, a click opens its URL (its caption when the
// URL is blank), and once opened it shows its visited colour.

#include <QColor>
#include <QLabel>

class TRzURLLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString URL READ URL WRITE setURL)
    Q_PROPERTY(QColor UnvisitedColor READ UnvisitedColor WRITE setUnvisitedColor)
    Q_PROPERTY(QColor VisitedColor READ VisitedColor WRITE setVisitedColor)
public:
    explicit TRzURLLabel(QWidget* AParent = nullptr);

    QString URL() const { return FURL; }
    void setURL(const QString& AURL) { FURL = AURL; }
    QColor UnvisitedColor() const { return FUnvisitedColor; }
    void setUnvisitedColor(const QColor& AColor);
    QColor VisitedColor() const { return FVisitedColor; }
    void setVisitedColor(const QColor& AColor);
    bool Visited() const { return FVisited; }
    QColor ShownColor() const;

    // Asks the desktop to open the target; true when it did.
    bool Open();

protected:
    void mouseReleaseEvent(QMouseEvent* AEvent) override;

private:
    void ShowColor();

    QString FURL;
    QColor FUnvisitedColor{60, 60, 120};
    QColor FVisitedColor{130, 95, 70};
    bool FVisited = false;
};
