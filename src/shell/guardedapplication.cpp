#include "shell/guardedapplication.h"

#include "shell/errorhelpers.h"
#include "platform/textstart.h"

#include <exception>

namespace tv {

namespace {

const QString kUnknownFailure = QStringLiteral("程序出错，操作未能完成。");

// The box itself may fail (no memory left); the event loop must go on anyway.
void showEscaped(const std::exception *error)
{
    try {
        if (error)
            ShowError(*error);
        else
            ShowError(kUnknownFailure);
    } catch (...) {
    }
}

} // namespace

GuardedApplication::GuardedApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    showStartOfTexts(this);
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        showEscaped(&e);
    } catch (...) {
        showEscaped(nullptr);
    }
    return false;
}

} // namespace tv
