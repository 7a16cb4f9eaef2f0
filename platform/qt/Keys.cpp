#include "platform/qt/QtKeys.h"

#include <QKeyEvent>

std::uint16_t VirtualKeyOf(int AQtKey) {
    if (AQtKey >= Qt::Key_A && AQtKey <= Qt::Key_Z)
        return std::uint16_t('A' + (AQtKey - Qt::Key_A));
    if (AQtKey >= Qt::Key_0 && AQtKey <= Qt::Key_9)
        return std::uint16_t('0' + (AQtKey - Qt::Key_0));
    if (AQtKey >= Qt::Key_F1 && AQtKey <= Qt::Key_F12)
        return std::uint16_t(112 + (AQtKey - Qt::Key_F1));
    switch (AQtKey) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    default:
        return 0;
    }
}

std::uint16_t VirtualKeyOf(const QKeyEvent& AEvent) {
    return VirtualKeyOf(AEvent.key());
}

TShiftState ShiftStateOf(const QKeyEvent& AEvent) {
    TShiftState state = 0;
    if (AEvent.modifiers() & Qt::ShiftModifier)
        state |= ssShift;
    if (AEvent.modifiers() & Qt::AltModifier)
        state |= ssAlt;
    if (AEvent.modifiers() & Qt::ControlModifier)
        state |= ssCtrl;
    return state;
}
