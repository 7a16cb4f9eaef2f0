// Qt's keys as the keys the program tells apart.

#include "platform/qt/QtKeys.h"
#include "tests/support/KeyCases.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

TEST(QtKeys, EachQtKeyIsTheKeyTheTableSays) {
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every wrong row.
    for (const KeyCase& key : kKeyCases)
        EXPECT_EQ(KeyOf(key.QtKey), key.Is)
            << key.Says << " (Qt key " << std::hex << key.QtKey << ")";
}

TEST(QtKeys, AKeyEventIsItsKeyWhateverIsHeldWithIt) {
    // Two modifiers are held at once; the event must still give plain Key::Left.
    QKeyEvent event(QEvent::KeyPress, Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(KeyOf(event), Key::Left);
}

} // namespace
