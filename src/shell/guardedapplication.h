#pragma once
// The application object of the program and of its tests: an exception that
// escapes an event handler is shown to the user instead of ending the program
// with every unsaved window; and a box too narrow for its text shows the
// text's start whenever the officer is not working in it.
#include <QApplication>

namespace tv {

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace tv
