// Kobblet: a falling-block puzzle in one window.

#include "platform/Application.h"
#include "ui/UFormMain.h"

int main(int, char** argv) {
    // The game reads no command line; the toolkit is given only the name.
    int argc = 1;
    TApplication Application(argc, argv);
    TFormMain mainForm;
    FormMain = &mainForm;
    mainForm.show();
    const int result = Application.exec();
    FormMain = nullptr;
    return result;
}
