// Kobblet: a falling-block puzzle in one window.

#include "platform/Application.h"
#include "ui/UFormMain.h"

int main(int, char** argv) {
    // The game reads no command line; the toolkit is given only the name.
    int argc = 1;
    TApplication Application(argc, argv);
    // Lets the desktop match the window to its entry and icon.
    Application.setDesktopFileName("org.example.Kobblet");
    TFormMain mainForm;
    FormMain = &mainForm;
    mainForm.show();
    const int result = Application.exec();
    FormMain = nullptr;
    return result;
}
