#pragma once
// The program's one error box and the window helpers that go with it.
#include <QString>
#include <exception>

class QWidget;

namespace tv {

// The screen's mouse pointer: normal, or the hourglass of a long operation.
void setNormalPointer();
void setHourglassPointer();
bool isHourglassPointer();

// What a failure says to the user. The program's own errors carry their
// Chinese text; any other exception gets a Chinese first line and its own
// text below it.
QString errorText(const std::exception &error);

// Normal pointer, then a message box with the failure's description, the
// exclamation icon, OK and the application title. Returns when it is closed.
void ShowError(const std::exception &error);
void ShowError(const QString &description);

// Flag 1 keeps the window above every window that is not kept on top; any
// other flag ends that. Position and size stay.
void SetTopMost(int flag, QWidget *window);

} // namespace tv
