#pragma once
// A main window of its own for each test, with the error handler's message
// boxes caught so a test can read what they would have said.

#include "platform/Application.h"
#include "platform/ErrorHandler.h"
#include "platform/Keys.h"
#include "platform/Random.h"
#include "platform/Timer.h"
#include "tests/support/Well.h"
#include "ui/AboutBox.h"
#include "ui/MainWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Runs the event loop until AWindow's about box has closed and is gone, for
// at most ASeconds; whether it did. Where the system has no modal loop of its
// own, the About command returns while the box is still open.
inline bool AboutBoxGone(MainWindow& AWindow, int ASeconds = 10) {
    for (int waited = 0; AWindow.OpenAboutBox() && waited < ASeconds * 1000; waited += 10)
        ProcessMessagesFor(10);
    return AWindow.OpenAboutBox() == nullptr;
}

// Opens the about box through the About command, runs AInside while it is
// shown (from a timer, since the box is modal) and closes it unless AInside
// did. The test fails when the box never opened or AInside never ran.
inline void WithAboutBox(MainWindow& AWindow, const std::function<void(AboutBox&)>& AInside) {
    bool opened = false, ran = false;
    TTimer inside;
    inside.SetInterval(50);
    inside.SetOnTimer([&] {
        inside.SetEnabled(false);
        AboutBox* box = AWindow.OpenAboutBox();
        opened = box != nullptr;
        if (!box) {
            ADD_FAILURE() << "no about box is shown";
            return;
        }
        AInside(*box);
        ran = true;
        if (AWindow.OpenAboutBox() && AWindow.OpenAboutBox()->Visible())
            AWindow.OpenAboutBox()->Close();
    });
    AWindow.FindItem("About").Click();
    const bool gone = AboutBoxGone(AWindow);
    inside.SetEnabled(false);
    EXPECT_TRUE(opened) << "the about box never opened";
    EXPECT_TRUE(ran) << "nothing ran while the about box was shown";
    EXPECT_TRUE(gone) << "the box is destroyed once closed";
}

struct MainWindowAccess {
    static Game& GameOf(MainWindow& AWindow) { return *AWindow.FGame; }
    // A step of the window's game, shown and followed by its clock as a
    // command's would be.
    static void Play(MainWindow& AWindow, const std::function<void(Game&)>& AStep) {
        AWindow.Play(AStep);
    }
};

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
        window = new MainWindow;
        window->Show();
    }
    void close() {
        if (window)
            window->Close();
        delete window;
        window = nullptr;
    }
    // A key press as the system reports it to the window.
    void key(Key AKey) { window->KeyDown(AKey); }
    // A step of the game, as the window runs a command's.
    void play(const std::function<void(Game&)>& AStep) { MainWindowAccess::Play(*window, AStep); }

    MainWindow* window = nullptr;
    std::vector<std::string> messages;

private:
    std::uint32_t FSeed;
};
