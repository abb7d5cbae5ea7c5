#include "shell/errorhelpers.h"

#include "data/dataerror.h"
#include "platform/connection.h"
#include "platform/longwork.h"
#include "platform/msgbox.h"
#include "platform/printpage.h"
#include "platform/sqlitemessages.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>
#include <new>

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

namespace {
bool holdsChinese(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x2E80)
            return true;
    return false;
}
} // namespace

QString errorText(const std::exception &error)
{
    if (const auto *db = dynamic_cast<const DbError *>(&error))
        return db->description();
    if (const auto *data = dynamic_cast<const data::DataError *>(&error))
        return data->description();
    if (const auto *print = dynamic_cast<const PrintError *>(&error))
        return print->description();
    if (dynamic_cast<const std::bad_alloc *>(&error))
        return QStringLiteral("内存不足，操作未能完成。");
    const QString text = QString::fromUtf8(error.what());
    // The program's own plain exceptions are worded in Chinese already; one
    // from a library is not. An empty description stays empty.
    if (text.isEmpty() || holdsChinese(text))
        return text;
    return withEngineText(QStringLiteral("程序出错，操作未能完成。"), text);
}

void ShowError(const std::exception &error)
{
    // The user stopped the work: that needs no message.
    if (dynamic_cast<const WorkCancelled *>(&error))
        return;
    ShowError(errorText(error));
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
