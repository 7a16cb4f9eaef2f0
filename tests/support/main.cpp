// Every test program runs its widgets on the offscreen platform, so no test
// needs a display unless it starts one of its own.

#include "platform/Application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    int qtArgc = 1;
    TApplication application(qtArgc, argv);
    return RUN_ALL_TESTS();
}
