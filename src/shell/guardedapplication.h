#pragma once
// The application object of the program and of its tests: an exception that
// escapes an event handler is shown to the user instead of ending the program
// with every unsaved window.
#include <QApplication>

namespace tv {

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace tv
