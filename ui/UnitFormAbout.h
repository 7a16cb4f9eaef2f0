#pragma once
// The about box: icon, title, version, two links and the key help.

#include "platform/qt/URLLabel.h"

#include <QDialog>
#include <memory>

namespace Ui {
class FormAbout;
}
class QPlainTextEdit;
class QPushButton;

class TFormAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFormAbout(QWidget* AOwner);
    ~TFormAbout() override;

    // The controls, in the order the layout stores them.
    QLabel* Label5;
    TRzURLLabel* RzURLLabel4;
    QLabel* Label6;
    TRzURLLabel* RzURLLabel1;
    QLabel* Image1;
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* Button1;
    QPlainTextEdit* Memo1;
    QPlainTextEdit* Memo2;

    void Button1Click(QObject* Sender);
    // Labels sized to their text keep their anchored edge.
    void FitLabels();

protected:
    void showEvent(QShowEvent* AEvent) override;

private:
    std::unique_ptr<Ui::FormAbout> ui;
};

// The box while the About command shows it; null otherwise.
extern TFormAbout* FormAbout;
