#include "shell/errorhelpers.h"

#include "platform/connection.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

namespace tv {

void setNormalPointer()
{
    // Nested hourglasses are one pointer, as the screen has only one.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void setHourglassPointer()
{
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

bool isHourglassPointer()
{
    const QCursor *c = QApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor;
}

void ShowError(const std::exception &error)
{
    if (const auto *db = dynamic_cast<const DbError *>(&error))
        ShowError(db->description());
    else
        ShowError(QString::fromUtf8(error.what()));
}

void ShowError(const QString &description)
{
    setNormalPointer();
    msgBox(nullptr, description, QMessageBox::Warning, QMessageBox::Ok);
}

void SetTopMost(int flag, QWidget *window)
{
    if (!window)
        return;
    const bool onTop = flag == 1;
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop)
        return;
    // Changing the flag re-creates the native window; keep where it was.
    const QRect geometry = window->geometry();
    const bool visible = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    window->setGeometry(geometry);
    if (visible)
        window->show();
}

} // namespace tv
