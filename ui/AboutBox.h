#pragma once
// The about box: icon, title, version, two links and the key help.

#include "platform/Controls.h"

class AboutBox : public TForm {
public:
    explicit AboutBox(TForm* AOwner);

    TLabel& HomePageCaption() const { return Control<TLabel>("HomePageCaption"); }
    TLinkLabel& HomePageLink() const { return Control<TLinkLabel>("HomePageLink"); }
    TLabel& MailCaption() const { return Control<TLabel>("MailCaption"); }
    TLinkLabel& MailLink() const { return Control<TLinkLabel>("MailLink"); }
    TImage& Icon() const { return Control<TImage>("Icon"); }
    TLabel& Title() const { return Control<TLabel>("Title"); }
    // Its caption carries the version's placeholder until the box is shown.
    TLabel& Version() const { return Control<TLabel>("Version"); }
    TButton& CloseButton() const { return Control<TButton>("Close"); }
    TMemo& KeyHelp() const { return Control<TMemo>("KeyHelp"); }
    TMemo& KeyHelpInEnglish() const { return Control<TMemo>("KeyHelpInEnglish"); }
};
