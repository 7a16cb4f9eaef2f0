#pragma once
// The Qt widgets behind forms, for what only Qt can say: tests that send
// real key events or open a menu of the bar.

class QAction;
class QMenuBar;
class QWidget;
class TControl;
class TForm;
class TMenuItem;

QWidget* NativeWindow(const TForm& AForm);
QMenuBar* NativeMenuBar(const TForm& AForm);
QWidget* NativeControl(const TControl& AControl);
QAction* NativeAction(const TForm& AForm, const TMenuItem& AItem);
