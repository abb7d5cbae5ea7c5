#pragma once
// A command button as the windows have them: it is never a dialog's default
// button, so Enter in a text box moves on to the next field instead of
// pressing a button; Enter on a focused button presses that button.
class QPushButton;
class QString;
class QWidget;

namespace tv {

QPushButton *commandButton(const QString &caption, const QString &objectName, QWidget *parent);

} // namespace tv
