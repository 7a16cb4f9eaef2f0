// Forms built from layouts: alignment, labels sized to their text, menus.

#include "platform/Controls.h"
#include "platform/Application.h"
#include "platform/ErrorHandler.h"
#include "platform/Timer.h"
#include "tests/support/NeedsAPage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// In the browser, its forms are parts of a page.
KOBBLET_NEEDS_A_PAGE("Controls*");

// The layout that the tests below build their forms from, some after changing a copy. Order
// counts: Inner names Fill as its parent, so Fill has to stand before it. The sizes written for
// Fill and the width written for Bottom are only starting values, since alignment replaces them
// when the form is built.
TFormLayout Framed() {
    return TFormLayout{.Name = "Framed",
                       .ClientWidth = 200,
                       .ClientHeight = 100,
                       .Font = {.Name = "Arial", .Height = 12},
                       .Menu = {{"Bar", "bar", {{"Item", "item", {}}, {"Line", "-", {}}}}},
                       .Controls = {
                           {.Kind = TControlKind::Panel,
                            .Name = "Fill",
                            .Width = 10,
                            .Height = 10,
                            .Align = TAlign::alClient,
                            .BevelOuter = TBevelCut::bvLowered,
                            .BevelWidth = 2},
                           {.Kind = TControlKind::Image,
                            .Name = "Inner",
                            .Parent = "Fill",
                            .Align = TAlign::alClient},
                           {.Kind = TControlKind::StatusBar,
                            .Name = "Bottom",
                            .Width = 10,
                            .Height = 19,
                            .Align = TAlign::alBottom},
                           {.Kind = TControlKind::Label,
                            .Name = "Right",
                            .Left = 50,
                            .Top = 5,
                            .Width = 46,
                            .Height = 15,
                            .Caption = "text",
                            .Alignment = TAlignment::taRightJustify,
                            .AutoSize = true},
                           {.Kind = TControlKind::Label,
                            .Name = "Fixed",
                            .Left = 8,
                            .Top = 30,
                            .Width = 88,
                            .Height = 13,
                            .Caption = "a fixed box"},
                       }};
}

// In a client area of 200 by 100, Bottom keeps its height of 19 and takes rows 81 to 100. Fill
// gets what is left, 0 to 81, although it comes first in the layout. Inner then fills Fill less
// the bevel of 2 on each side, which gives (2, 2, 198, 79).
TEST(Controls, BottomAlignedControlsTakeTheirEdgeBeforeAClientOneFillsTheRest) {
    TForm form(Framed());
    EXPECT_EQ(form.Control<TStatusBar>("Bottom").BoundsRect(), Rect(0, 81, 200, 100));
    EXPECT_EQ(form.Control<TPanel>("Fill").BoundsRect(), Rect(0, 0, 200, 81));
    EXPECT_EQ(form.Control<TImage>("Inner").BoundsRect(), Rect(2, 2, 198, 79))
        << "inside the bevel";
    // Fill starts at the form's own (0, 0), so Inner has the same rectangle in both measures.
    EXPECT_EQ(form.Control<TImage>("Inner").FormRect(), Rect(2, 2, 198, 79));

    // A new client size must align everything again, from the edges inwards: Bottom moves to 200 -
    // 19 = 181, and Inner becomes 300 - 2 * 2 = 296 wide.
    form.SetClientSize(300, 200);
    EXPECT_EQ(form.Control<TStatusBar>("Bottom").BoundsRect(), Rect(0, 181, 300, 200));
    EXPECT_EQ(form.Control<TImage>("Inner").Width(), 296);
    EXPECT_EQ(form.ClientWidth(), 300);
}

// Right is right-justified and sizes itself, so the edge it must keep is 50 + 46 = 96, whatever
// its text. Fixed does not set AutoSize, so its box stays as laid out: 8 + 88 = 96 and 30 + 13 =
// 43.
TEST(Controls, ALabelSizedToItsTextKeepsItsAnchoredEdge) {
    TForm form(Framed());
    TLabel& right = form.Control<TLabel>("Right");
    EXPECT_EQ(right.BoundsRect().Right, 96);
    // Text widths depend on the font, so the first width is kept for comparison instead of
    // expecting a number.
    const int narrow = right.Width();
    EXPECT_GT(narrow, 0);
    right.SetCaption("a much longer text");
    EXPECT_EQ(right.BoundsRect().Right, 96) << "it grows to the left";
    EXPECT_GT(right.Width(), narrow);
    TLabel& fixed = form.Control<TLabel>("Fixed");
    fixed.SetCaption("anything at all, long or short");
    EXPECT_EQ(fixed.BoundsRect(), Rect(8, 30, 96, 43)) << "a fixed box keeps its size";
}

TEST(Controls, MenuItemsAreFoundByNameAndTheirErrorsGoToTheHandler) {
    TForm form(Framed());
    TMenuItem* item = &form.FindItem("Item");
    EXPECT_EQ(item->Parent(), &form.FindItem("Bar"));
    // The caption "-" is what makes an item a line.
    EXPECT_TRUE(form.FindItem("Line").IsLine());
    std::vector<std::string> shown;
    // The handler holds a reference to the local vector, so it has to be taken out again before
    // the test returns.
    seam::ShowExceptionsWith([&](const std::string& AMessage) { shown.push_back(AMessage); });
    // The exception must not come out of Click; if it did, the test would end there. Only its
    // message reaches the handler.
    item->OnClick = [] { throw std::runtime_error("it failed"); };
    item->Click();
    seam::ShowExceptionsWith(nullptr);
    EXPECT_EQ(shown, (std::vector<std::string>{"it failed"}));
}

// A name the code asks for and the layout lacks, or gives to a control of
// another type, is an error that says which name, which form and which type.
TEST(Controls, ALookupThatFailsNamesWhatIsMissing) {
    // Each lookup is wrapped in a function so that it runs inside the try block below and not
    // while the table is built.
    TForm form(Framed());
    struct Case {
        std::function<void()> Lookup;
        std::string Message;
    };
    // The four failures are a misspelt name, a control of an unrelated type, a label asked for as
    // a link label, and an unknown menu item.
    const Case cases[] = {
        {[&] { form.Control<TImage>("Inenr"); },
         "the form Framed has no control Inenr (a TImage was asked for)"},
        {[&] { form.Control<TImage>("Bottom"); },
         "the form Framed's control Bottom is a TStatusBar, not a TImage"},
        {[&] { form.Control<TLinkLabel>("Right"); },
         "the form Framed's control Right is a TLabel, not a TLinkLabel"},
        {[&] { form.FindItem("None"); }, "the form Framed has no menu item None"},
    };
    for (const Case& c : cases) {
        try {
            c.Lookup();
            // Reached only when the lookup returned without throwing, which is a failure too.
            ADD_FAILURE() << "no error for: " << c.Message;
        } catch (const std::logic_error& e) {
            // The whole text is compared, so rewording a message means changing the table as well.
            EXPECT_EQ(std::string(e.what()), c.Message);
        }
    }
}

// The key help's Chinese memo is shown in the Chinese face, arrows and all;
// a memo with any Latin letter keeps its own face.
TEST(Controls, AMemoOfChineseAloneIsDrawnInTheChineseFace) {
    struct TCase {
        std::vector<std::string> Lines;
        bool Chinese;
    };
    // One Latin letter in any line is enough to keep the memo's own face, as "Space turns" shows
    // after a Chinese line. Digits and punctuation do not count against Chinese, as in the score
    // line, but without a Chinese character the answer is false, for blank lines as well. Every
    // case needs at least one line, because the failure message uses the first.
    const TCase cases[] = {
        {{"游戏控制：  ", "    ←、→       左右移动方块", "    ↑、空格   方块变形"}, true},
        {{"    ↑、空格   方块变形", "Space turns"}, false},
        {{"← → ↑ ↓"}, false}, // arrows alone are not Chinese
        {{"Keys:", "  ← →  move"}, false},
        {{"得分:0"}, true},
        {{"", "  "}, false},
    };
    for (const TCase& c : cases) {
        // Each case adds Help to a fresh copy of the layout, so no memo is left over from the case
        // before.
        TFormLayout layout = Framed();
        layout.Controls.push_back({.Kind = TControlKind::Memo,
                                   .Name = "Help",
                                   .Width = 80,
                                   .Height = 40,
                                   .Lines = c.Lines});
        TForm form(layout);
        EXPECT_EQ(form.Control<TMemo>("Help").InChineseFace(), c.Chinese) << c.Lines.front();
    }
}

TEST(Controls, AChildBeforeItsParentIsALayoutError) {
    TFormLayout layout = Framed();
    // The swap puts Inner ahead of Fill, the parent it names, and the constructor must refuse
    // that.
    std::swap(layout.Controls[0], layout.Controls[1]);
    EXPECT_THROW(TForm{layout}, std::invalid_argument);
}

// Any form can be shown modal, with no list of them anywhere: the caller
// goes on in the callback, which may destroy the form; timers tick while it
// shows, and each form gets its callback once.
TEST(Controls, AModalFormGoesOnInItsCallbackWhereItMayBeDestroyed) {
    TFormLayout ownerLayout = Framed();
    ownerLayout.Name = "Owner";
    TForm owner(ownerLayout);
    owner.Show();
    TFormLayout boxLayout = Framed();
    boxLayout.Name = "Box";
    boxLayout.Menu.clear();
    // The second round shows a new form after the first was destroyed in its callback, so state
    // left behind by the first showing would be noticed.
    for (int showing = 1; showing <= 2; ++showing) {
        auto box = std::make_unique<TForm>(boxLayout, &owner);
        int closings = 0, ticks = 0;
        bool shownWhileTicking = false;
        TTimer clock;
        clock.SetInterval(20);
        clock.SetOnTimer([&] {
            // The timer can go on ticking after the callback has reset the box, so the pointer is
            // checked before it is used.
            if (++ticks > 3 || !box)
                return;
            shownWhileTicking = box->Visible();
            // Closing waits for the third tick, which proves that timers run while the form is
            // modal.
            if (ticks == 3)
                box->Close();
        });
        box->ShowModal([&] {
            // The closing is counted first and nothing follows the reset, since destroying the
            // form may destroy this callback with it.
            ++closings;
            box.reset();
        });
        // ShowModal returns while the form is still up, so messages are pumped here until the
        // callback clears the box. The limit of 10000 in steps of 10 makes a form that never
        // closes fail the test after 1000 passes instead of hanging it.
        for (int waited = 0; box && waited < 10000; waited += 10)
            ProcessMessagesFor(10);
        clock.SetEnabled(false);
        EXPECT_EQ(box, nullptr) << "showing " << showing << ": destroyed in its callback";
        EXPECT_EQ(closings, 1) << "showing " << showing;
        EXPECT_GE(ticks, 3) << "showing " << showing;
        EXPECT_TRUE(shownWhileTicking) << "showing " << showing;
    }
    owner.Close();
}

} // namespace
