#pragma once
// A main window of its own for each test, with the error handler's message
// boxes caught so a test can read what they would have said.

#include "platform/ErrorHandler.h"
#include "platform/Keys.h"
#include "platform/Random.h"
#include "ui/UFormMain.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

class WindowTest : public ::testing::Test {
protected:
    // Pieces come from ASeed, the same in every run.
    explicit WindowTest(std::uint32_t ASeed = 11) : FSeed(ASeed) {}

    void SetUp() override {
        seam::FixRandomSeed(FSeed);
        seam::ShowExceptionsWith(
            [this](const std::string& AMessage) { messages.push_back(AMessage); });
        open();
    }
    void TearDown() override {
        close();
        seam::ShowExceptionsWith(nullptr);
        seam::FixRandomSeed(std::nullopt);
    }
    void open() {
        window = new TFormMain;
        FormMain = window;
        window->Show();
    }
    void close() {
        if (window)
            window->Close();
        delete window;
        window = nullptr;
        FormMain = nullptr;
    }
    // A key press as the system reports it to the window.
    void key(std::uint16_t AKey, TShiftState AShift = 0) { window->KeyDown(AKey, AShift); }

    TFormMain* window = nullptr;
    std::vector<std::string> messages;

private:
    std::uint32_t FSeed;
};
