#pragma once
// The about box: icon, title, version, two links and the key help.

#include "platform/Controls.h"

class AboutBox : public TForm {
public:
    // Finds every control it names, so that a layout that lacks one fails
    // here, when the box is made.
    explicit AboutBox(TForm* AOwner);

    TLabel& HomePageCaption() const { return FHomePageCaption; }
    TLinkLabel& HomePageLink() const { return FHomePageLink; }
    TLabel& MailCaption() const { return FMailCaption; }
    TLinkLabel& MailLink() const { return FMailLink; }
    TImage& Icon() const { return FIcon; }
    TLabel& Title() const { return FTitle; }
    // Its caption carries the version's placeholder until the box is shown.
    TLabel& Version() const { return FVersion; }
    TButton& CloseButton() const { return FCloseButton; }
    TMemo& KeyHelp() const { return FKeyHelp; }
    TMemo& KeyHelpInEnglish() const { return FKeyHelpInEnglish; }

private:
    TLabel& FHomePageCaption = Control<TLabel>("HomePageCaption");
    TLinkLabel& FHomePageLink = Control<TLinkLabel>("HomePageLink");
    TLabel& FMailCaption = Control<TLabel>("MailCaption");
    TLinkLabel& FMailLink = Control<TLinkLabel>("MailLink");
    TImage& FIcon = Control<TImage>("Icon");
    TLabel& FTitle = Control<TLabel>("Title");
    TLabel& FVersion = Control<TLabel>("Version");
    TButton& FCloseButton = Control<TButton>("Close");
    TMemo& FKeyHelp = Control<TMemo>("KeyHelp");
    TMemo& FKeyHelpInEnglish = Control<TMemo>("KeyHelpInEnglish");
};
