#pragma once

class QIcon;

namespace tv {
// Starts the program: settings, login, main window, event loop, shut-down.
int runApplication(int argc, char **argv);
// The program's own window icon (drawn for this program, in four sizes).
QIcon programIcon();
}
