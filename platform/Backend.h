#pragma once
// What a backend supplies to the portable core, all of it: a new system is
// one folder (platform/<name>/) that implements what this header lists and
// nothing else. Everything runs on the one thread that runs the message
// loop, unless said otherwise. The core decides every policy (placement,
// focus, the timer's range, when the loop ends, when pictures are shown); a
// backend only carries it out.

#include "platform/Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct TFont;
struct TPixels;
class TForm;
class TFormPeer;
class TSystemTimer;

// --- The message loop (the class TApplication, platform/Application.h) -----
// TApplication(argc, argv): starts the toolkit; throws where it cannot.
// TApplication::Run(): runs the loop until EndMessageLoop, the exit status.

// Handles the messages that arrive for about AMilliseconds, so that timers
// tick: what tests wait with. Where the program cannot sleep (the page),
// only a program built to wait may call it.
void ProcessMessagesFor(int AMilliseconds);
// Ends Run's loop once the current handler returns; nothing when no loop
// runs. Called by the core when the main form closes.
void EndMessageLoop();

// --- The command line -------------------------------------------------------
// The toolkit's own options, which the core hands on to TApplication with
// what follows those that take a value; any other option of the command
// line is unknown. Taken with one dash or two; named here with one.
struct TToolkitOptions {
    std::vector<std::string> WithValue;
    std::vector<std::string> Flags;
    std::string InTheUsage; // as --help's usage line shows them, or empty
};
const TToolkitOptions& ToolkitOptions();

// --- The display ------------------------------------------------------------
// Called on the main thread before the application object exists. Empty when
// the system can show a window; otherwise one line saying what is missing.
// AToolkitOptions are the command line's options that the backend's
// toolkit takes (-platform, -display and the like), in order.
std::string MissingDisplay(const std::vector<std::string>& AToolkitOptions = {});

// --- The windows (the class TFormPeer, platform/FormPeer.h) ----------------
// The native window of a form, with its menu bar (made from the form's menu:
// bar items, drop-downs, their items and separators, each choosing its
// TMenuItem::Click) and its controls; kept in step with the form, reporting
// keys, clicks and closes back through the form's own calls, a modal showing
// ending in the callback the core gave it. Throws EOutOfResources where the
// system refuses a window.
std::unique_ptr<TFormPeer> NewFormPeer(TForm& AForm);

// --- The clock (the class TSystemTimer, platform/SystemTimer.h) ------------
// A stopped repeating wait that calls AOnTick on this thread. Start throws
// EOutOfResources where the system has no timer left.
std::unique_ptr<TSystemTimer> NewSystemTimer(std::function<void()> AOnTick);

// --- Text -------------------------------------------------------------------
// AText in AFont and its colour, over a box of ABackground as wide as the
// text and as high as the font; the first character cell's top left is the
// box's top left. A face the system lacks falls back to one it has.
TPixels RenderText(const TFont& AFont, const std::string& AText, TColor ABackground);
// The width in pixels of AText in AFont.
int MeasureTextWidth(const TFont& AFont, const std::string& AText);
// The height in pixels of a line of AFont.
int MeasureTextHeight(const TFont& AFont);
// The characters of AText that no face of the system can draw, each once,
// in order: empty where every one is covered, or where the system falls
// back on faces of its own it does not tell of (Windows, a browser).
std::string MissingGlyphs(const std::string& AText);
// What brings the glyphs MissingGlyphs found missing, said after them ("the
// package fonts-wqy-microhei brings them"); empty where the backend has no
// advice.
std::string MissingGlyphsAdvice();

// --- Resources --------------------------------------------------------------
// Bitmap resource AId as a device-independent bitmap, header first and
// without a file header; empty when the program has no such resource.
std::vector<std::uint8_t> BitmapResource(int AId);

// --- The error box ----------------------------------------------------------
// Shows AMessage in the system's message box over the active window, and
// returns once the player has closed it (the page: at once, the box stays
// until closed). The last resort for errors: it must not throw.
void ShowErrorBox(const std::string& AMessage);

// --- The shell --------------------------------------------------------------
// Asks the system to open a web address or a mail link; true when it did,
// false (never an error) when it could not. The core passes only web and
// mail addresses.
bool OpenURL(const std::string& AURL);
