#pragma once

namespace tv {
// Starts the program: settings, login, main window, event loop, shut-down.
int runApplication(int argc, char **argv);
}
