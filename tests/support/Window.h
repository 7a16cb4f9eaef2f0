#pragma once
// A main window of its own for each test, with the error handler's message
// boxes caught so a test can read what they would have said.

#include "platform/ErrorHandler.h"
#include "platform/Random.h"
#include "ui/UFormMain.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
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
        window->show();
    }
    void close() {
        if (window)
            window->close();
        delete window;
        window = nullptr;
        FormMain = nullptr;
    }
    void key(int AQtKey, bool AAutoRepeat = false, QEvent::Type AType = QEvent::KeyPress) {
        QKeyEvent event(AType, AQtKey, Qt::NoModifier, QString(), AAutoRepeat);
        QApplication::sendEvent(window, &event);
    }

    TFormMain* window = nullptr;
    std::vector<std::string> messages;

private:
    std::uint32_t FSeed;
};
