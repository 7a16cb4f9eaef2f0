#include "platform/qt/QtKeys.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

TEST(Keys, MapToTheVirtualKeyCodesTheGameSpeaks) {
    const std::vector<std::pair<int, int>> table = {
        {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},  {Qt::Key_Space, 32}, {Qt::Key_Left, 37},
        {Qt::Key_Up, 38},     {Qt::Key_Right, 39},  {Qt::Key_Down, 40},  {Qt::Key_A, 65},
        {Qt::Key_Z, 90},      {Qt::Key_0, 48},      {Qt::Key_9, 57},     {Qt::Key_F1, 112},
        {Qt::Key_F12, 123},   {Qt::Key_Escape, 27}, {Qt::Key_Tab, 9},    {Qt::Key_F13, 0},
        {Qt::Key_Eacute, 0},  {Qt::Key_unknown, 0}};
    for (auto [qtKey, code] : table)
        EXPECT_EQ(VirtualKeyOf(qtKey), code) << "Qt key " << std::hex << qtKey;
}

TEST(Keys, ShiftStateComesFromTheModifiers) {
    QKeyEvent event(QEvent::KeyPress, Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(VirtualKeyOf(event), VK_LEFT);
    EXPECT_EQ(ShiftStateOf(event), unsigned(ssShift | ssCtrl));
}

} // namespace
