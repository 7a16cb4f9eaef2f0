/*
 * Finds the about box's controls by name in its layout and makes its button close the window.
 */
#include "ui/UnitFormAbout.h"

#include "ui/Layouts.h"

// Not an owner: N9Click points it at a local box and clears it after ShowModal returns.
TFormAbout* FormAbout = nullptr;

TFormAbout::TFormAbout(TForm* AOwner)
    : TForm(FormAboutLayout(), AOwner), Label5(&Control<TLabel>("Label5")),
      RzURLLabel4(&Control<TRzURLLabel>("RzURLLabel4")), Label6(&Control<TLabel>("Label6")),
      RzURLLabel1(&Control<TRzURLLabel>("RzURLLabel1")), Image1(&Control<TImage>("Image1")),
      Label1(&Control<TLabel>("Label1")), Label2(&Control<TLabel>("Label2")),
      Button1(&Control<TButton>("Button1")), Memo1(&Control<TMemo>("Memo1")),
      Memo2(&Control<TMemo>("Memo2")) {
    Button1->OnClick = [this](TObject* Sender) { Button1Click(Sender); };
}

void TFormAbout::Button1Click(TObject*) {
    Close();
}
