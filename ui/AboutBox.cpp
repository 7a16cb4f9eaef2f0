/*
 * Builds the about box from its stored layout; its button closes it.
 */
#include "ui/AboutBox.h"

#include "ui/Layouts.h"

AboutBox::AboutBox(TForm* AOwner) : TForm(AboutBoxLayout(), AOwner) {
    CloseButton().OnClick = [this] { Close(); };
}
