#include "ui/UnitFormAbout.h"

#include "ui_FormAbout.h"

#include "platform/ErrorHandler.h"

#include <QScreen>

TFormAbout* FormAbout = nullptr;

namespace {
// The layout format keeps point sizes only; the box was drawn in pixels.
QFont PixelFont(const char* AFamily, int APixels, bool ABold = false, bool AUnderline = false) {
    QFont font(QString::fromLatin1(AFamily));
    font.setPixelSize(APixels);
    font.setBold(ABold);
    font.setUnderline(AUnderline);
    return font;
}
} // namespace

TFormAbout::~TFormAbout() = default;

TFormAbout::TFormAbout(QWidget* AOwner) : QDialog(AOwner), ui(std::make_unique<Ui::FormAbout>()) {
    ui->setupUi(this);
    Label5 = ui->Label5;
    RzURLLabel4 = ui->RzURLLabel4;
    Label6 = ui->Label6;
    RzURLLabel1 = ui->RzURLLabel1;
    Image1 = ui->Image1;
    Label1 = ui->Label1;
    Label2 = ui->Label2;
    Button1 = ui->Button1;
    Memo1 = ui->Memo1;
    Memo2 = ui->Memo2;

    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(319, 245);
    setFont(PixelFont("Arial", 12));
    Label1->setFont(PixelFont("Arial", 13, true));
    for (TRzURLLabel* link : {RzURLLabel4, RzURLLabel1})
        link->setFont(PixelFont("Verdana", 11, false, true));
    FitLabels();
    Button1->setFocus();

    connect(Button1, &QPushButton::clicked, this,
            [this] { Guarded([this] { Button1Click(Button1); }); });
}

void TFormAbout::FitLabels() {
    const int labelRight = Label5->x() + Label5->width();
    Label5->adjustSize();
    Label5->move(labelRight - Label5->width(), Label5->y());
    Label1->adjustSize();
    Label2->adjustSize();
}

void TFormAbout::Button1Click(QObject*) {
    close();
}

void TFormAbout::showEvent(QShowEvent* AEvent) {
    // Centred on the desktop, whatever the owner's place.
    if (const QScreen* desktop = screen())
        move(desktop->availableGeometry().center() - rect().center());
    QDialog::showEvent(AEvent);
}
