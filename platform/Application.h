#pragma once
// The application object: the system's message loop, with the default error
// handler installed. The first form shown is the main form; the loop ends
// when it closes.

#include "platform/Backend.h"

#include <memory>

class TApplication {
public:
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Runs the message loop until the main form closes; the program's exit
    // code.
    int Run();

    struct TSystem;

private:
    std::unique_ptr<TSystem> FSystem;
};
