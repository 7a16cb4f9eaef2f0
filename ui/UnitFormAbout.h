#pragma once
// The about box: icon, title, version, two links and the key help.

#include "platform/Controls.h"

class TFormAbout : public TForm {
public:
    explicit TFormAbout(TForm* AOwner);

    // The controls, in the order the layout stores them.
    TLabel* Label5;
    TRzURLLabel* RzURLLabel4;
    TLabel* Label6;
    TRzURLLabel* RzURLLabel1;
    TImage* Image1;
    TLabel* Label1;
    TLabel* Label2;
    TButton* Button1;
    TMemo* Memo1;
    TMemo* Memo2;

    void Button1Click(TObject* Sender);
};

// The box while the About command shows it; null otherwise.
extern TFormAbout* FormAbout;
