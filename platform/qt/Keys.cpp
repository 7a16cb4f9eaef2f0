/*
 * Finds the program's key for a Qt key number by searching a small table. The event overload
 * passes on only the event's key number, so modifiers and auto-repeat do not change the answer.
 */
#include "platform/qt/QtKeys.h"

#include <QKeyEvent>

Key KeyOf(int AQtKey) {
    struct Named {
        int QtKey;
        Key Is;
    };
    // Qt names the keypad's Enter apart from the main one.
    static constexpr Named kKeys[] = {
        {Qt::Key_Return, Key::Enter}, {Qt::Key_Enter, Key::Enter}, {Qt::Key_Space, Key::Space},
        {Qt::Key_Left, Key::Left},    {Qt::Key_Up, Key::Up},       {Qt::Key_Right, Key::Right},
        {Qt::Key_Down, Key::Down},
    };
    for (const Named& named : kKeys)
        if (named.QtKey == AQtKey)
            return named.Is;
    // A key outside the table, such as Qt::Key_A, ends here.
    return Key::None;
}

Key KeyOf(const QKeyEvent& AEvent) {
    return KeyOf(AEvent.key());
}
