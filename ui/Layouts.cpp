/*
 * Describes both windows as data and draws the how-to-play text out of that data. MainWindowLayout
 * and AboutBoxLayout each build one static TFormLayout on the first call and return it by
 * reference, so every caller reads the same object. The window classes hand these to TForm and
 * then find controls and menu items by name, so a name changed here must change in those classes
 * or in WindowCommands too. HowToPlay reads captions and memo lines back through MenuEntry and
 * KeyPhrases, so an edited caption also changes the main window's hint.
 */
#include "ui/Layouts.h"

#include "ui/Commands.h"

#include <stdexcept>

namespace {

// "Arial", 12 pixels high: the font of both windows and of every control
// that does not say otherwise.
TFont WindowFont() {
    return TFont{.Name = "Arial", .Height = 12, .Color = clWindowText};
}

// The colour repeats the UnvisitedColor set in Link, so the two are changed together.
TFont LinkFont() {
    return TFont{.Name = "Verdana", .Height = 11, .Color = RGB(60, 60, 120), .Underline = true};
}

// The shown text and the target are separate arguments because they can differ: the mail link
// shows a bare address, while its target starts with "mailto:".
TControlLayout Link(std::string AName, int ALeft, int ATop, int AWidth, std::string ACaption,
                    std::string AURL) {
    return TControlLayout{.Kind = TControlKind::URLLabel,
                          .Name = std::move(AName),
                          .Left = ALeft,
                          .Top = ATop,
                          .Width = AWidth,
                          .Height = 13,
                          .Caption = std::move(ACaption),
                          .ParentFont = false,
                          .Font = LinkFont(),
                          // The whole address shows, whatever face stands
                          // in for Verdana.
                          .AutoSize = true,
                          .URL = std::move(AURL),
                          .UnvisitedColor = RGB(60, 60, 120),
                          .VisitedColor = RGB(130, 95, 70)};
}

// Place and size are fixed here because both key helps fill the same rectangle, 246 by 72 at (51,
// 136). AVisible therefore has to be true for just one of them, or they would overlap.
TControlLayout Memo(std::string AName, std::vector<std::string> ALines, int ATabOrder,
                    bool AVisible) {
    return TControlLayout{.Kind = TControlKind::Memo,
                          .Name = std::move(AName),
                          .Left = 51,
                          .Top = 136,
                          .Width = 246,
                          .Height = 72,
                          .Visible = AVisible,
                          .Lines = std::move(ALines),
                          .ReadOnly = true,
                          .Ctl3D = false,
                          .TabOrder = ATabOrder};
}

} // namespace

// The sizes depend on one another. The client height of 381 is the frame's 362 plus the status
// bar's 19, and the board's 255 by 360 is the frame's 257 by 362 less a bevel of 1 on each side.
// Menu items with the caption "-" are separators and have no row in WindowCommands; the other
// entries that hold no submenu each have one there under the same name.
const TFormLayout& MainWindowLayout() {
    // FrameWidth and FrameHeight are what MainWindow::SizeToBoard adds to the scene, times the
    // chrome scale, to get the outer size. At scale 1 a scene of 255 by 360 asks for 263 by 430;
    // at 1.5 the additions become 12 and 105.
    static const TFormLayout layout{.Name = "MainWindow",
                                    .Caption = "Kobblet(简洁版)",
                                    .Left = 460,
                                    .Top = 205,
                                    .ClientWidth = 257,
                                    .ClientHeight = 381,
                                    .Position = TPosition::poScreenCenter,
                                    .BorderIcons = biSystemMenu | biMinimize,
                                    .Color = clBtnFace,
                                    .Font = WindowFont(),
                                    .Menu = {{"GameMenu",
                                              "游戏",
                                              {{"Start", "开始", {}},
                                               {"GameLine", "-", {}},
                                               {"Restart", "重新开始", {}},
                                               {"Pause", "暂停/继续", {}}}},
                                             {"SettingsMenu",
                                              "设置",
                                              {{"Slower", "速度减慢100ms", {}},
                                               {"Faster", "速度加快100ms", {}},
                                               {"NormalSpeed", "正常速度(500ms)", {}},
                                               {"SettingsLine", "-", {}},
                                               {"GridLines", "网格(显示/关闭)", {}}}},
                                             {"About", "关于", {}},
                                             {"Exit", "退出", {}}},
                                    .Controls =
                                        {
                                            {.Kind = TControlKind::Panel,
                                             .Name = "Frame",
                                             .Width = 257,
                                             .Height = 362,
                                             .Align = TAlign::alClient,
                                             .BevelOuter = TBevelCut::bvLowered,
                                             .BevelWidth = 1},
                                            {.Kind = TControlKind::Image,
                                             .Name = "Board",
                                             .Parent = "Frame",
                                             .Left = 1,
                                             .Top = 1,
                                             .Width = 255,
                                             .Height = 360,
                                             .Align = TAlign::alClient},
                                            {.Kind = TControlKind::StatusBar,
                                             .Name = "StatusBar",
                                             .Top = 362,
                                             .Width = 257,
                                             .Height = 19,
                                             .Align = TAlign::alBottom},
                                        },
                                    .FrameWidth = 8,
                                    .FrameHeight = 70};
    return layout;
}

// AboutBox looks up each control by name and type as it is constructed, so both must match its
// fields. The two right-aligned captions end at the same column, 69 + 27 and 8 + 88 both being 96,
// which lines them up before their links. The "$V$" in the version label is the placeholder that
// MainWindow::ShowAbout has ApplyVersion replace, and the first line of KeyHelp must stay a
// heading, since KeyPhrases skips it.
const TFormLayout& AboutBoxLayout() {
    static const TFormLayout layout{
        .Name = "AboutBox",
        .Caption = "关于",
        .Left = 394,
        .Top = 219,
        .ClientWidth = 319,
        .ClientHeight = 245,
        .Position = TPosition::poDesktopCenter,
        .BorderIcons = biSystemMenu,
        .Color = clBtnFace,
        .Font = WindowFont(),
        .Controls = {
            {.Kind = TControlKind::Label,
             .Name = "HomePageCaption",
             .Left = 69,
             .Top = 90,
             .Width = 27,
             .Height = 15,
             .Caption = "主页:",
             .Alignment = TAlignment::taRightJustify,
             .AutoSize = true},
            Link("HomePageLink", 101, 89, 147, "https://kobblet.example.org/",
                 "https://kobblet.example.org/"),
            {.Kind = TControlKind::Label,
             .Name = "MailCaption",
             .Left = 8,
             .Top = 114,
             .Width = 88,
             .Height = 13,
             .Caption = "邮箱:",
             .Alignment = TAlignment::taRightJustify},
            Link("MailLink", 100, 113, 119, "kobblet@example.org", "mailto:kobblet@example.org"),
            {.Kind = TControlKind::Image,
             .Name = "Icon",
             .Left = 136,
             .Top = 8,
             .Width = 32,
             .Height = 32,
             .ShowsProgramIcon = true},
            {.Kind = TControlKind::Label,
             .Name = "Title",
             .Left = 72,
             .Top = 50,
             .Width = 144,
             .Height = 16,
             .Caption = "Kobblet(简洁版)",
             .ParentFont = false,
             .Font = {.Name = "Arial", .Height = 13, .Color = clBtnText, .Bold = true},
             .AutoSize = true},
            {.Kind = TControlKind::Label,
             .Name = "Version",
             .Left = 127,
             .Top = 70,
             .Width = 50,
             .Height = 15,
             .Caption = "(Ver $V$)",
             .AutoSize = true},
            {.Kind = TControlKind::Button,
             .Name = "Close",
             .Left = 240,
             .Top = 216,
             .Width = 75,
             .Height = 25,
             .Caption = "关闭",
             .TabOrder = 0,
             .Default = true},
            Memo("KeyHelp",
                 {"游戏控制：  ", "    ←、→       左右移动方块", "    ↑、空格   方块变形",
                  "    ↓               方块下落"},
                 1, true),
            Memo("KeyHelpInEnglish",
                 {"Game Control:  ", "  left, right key     move around the box",
                  "  up,Space key   block deformation",
                  "  down key          the whereabouts of the box", ""},
                 2, false),
        }};
    return layout;
}

namespace {

// A line of the key help as a phrase: its runs of spaces made one, its ends
// trimmed.
std::string Phrase(const std::string& ALine) {
    // Works byte by byte, which is sound for UTF-8 because a space byte never occurs inside a
    // longer character. A space is kept only after a non-space, so leading ones vanish and runs
    // shrink to one: "    ↑、空格   方块变形" becomes "↑、空格 方块变形".
    std::string phrase;
    for (const char c : ALine)
        if (c != ' ' || (!phrase.empty() && phrase.back() != ' '))
            phrase += c;
    // The loop above can leave one space at the end; a line of nothing but spaces is already empty
    // here.
    while (!phrase.empty() && phrase.back() == ' ')
        phrase.pop_back();
    return phrase;
}

// Searches the top entries and one level below them, and returns the first match as a reference
// into AItems, so the vector must outlive the result. HowToPlay passes the static layout's menu.
const TMenuLayout& MenuEntry(const std::vector<TMenuLayout>& AItems, const std::string& AName) {
    for (const TMenuLayout& item : AItems) {
        if (item.Name == AName)
            return item;
        for (const TMenuLayout& sub : item.Items)
            if (sub.Name == AName)
                return sub;
    }
    // A missing name is a mistake in the tables rather than a state to recover from, so it throws
    // instead of returning an empty caption.
    throw std::logic_error("the main window's menu has no item " + AName);
}

// Matches by name alone, whatever the control's kind. The reference stays good because the layout
// is static.
const std::vector<std::string>& KeyHelpLines(const std::string& AName) {
    for (const TControlLayout& control : AboutBoxLayout().Controls)
        if (control.Name == AName)
            return control.Lines;
    throw std::logic_error("the about box has no " + AName);
}

// The key help's lines after its heading, joined as phrases.
std::string KeyPhrases(const std::string& AMemo) {
    const std::vector<std::string>& lines = KeyHelpLines(AMemo);
    std::string joined;
    // Starts at 1 to leave out the heading; a memo with no lines gives an empty string. The
    // separator goes before every phrase, the first included, because HowToPlay appends the result
    // straight after a caption. Blank lines are dropped so that no two separators meet.
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (const std::string phrase = Phrase(lines[i]); !phrase.empty())
            joined += " · " + phrase;
    return joined;
}

} // namespace

std::string HowToPlay() {
    const std::vector<TMenuLayout>& menu = MainWindowLayout().Menu;
    // The Chinese line comes out as "游戏 → 开始 · ←、→ 左右移动方块 · ↑、空格 方块变形 · ↓ 方块下落 · Enter 暂停/继续".
    // "Enter" is written here by hand, unlike the English line's keys, so it has to follow the
    // Pause row of WindowCommands.
    return MenuEntry(menu, "GameMenu").Caption + " → " + MenuEntry(menu, "Start").Caption +
           KeyPhrases("KeyHelp") + " · Enter " + MenuEntry(menu, "Pause").Caption + "\n" +
           KeysInALine();
}
