/*
 * Shows each message box as a modal QMessageBox captioned with appTitle(), and maps the clicked
 * button back to its standard button. askYesNo, warn and inform are fixed forms of msgBox. When no
 * default is given, firstButton picks the first of the box's buttons in a fixed order.
 */
#include "platform/msgbox.h"

#include "platform/apptitle.h"

namespace tv {

namespace {
// The first button in the order the old boxes laid them out.
QMessageBox::StandardButton firstButton(QMessageBox::StandardButtons buttons)
{
    // Yes comes before No and Cancel, so a Yes/No question defaults to Yes. A set holding none of
    // these gives NoButton.
    static const QMessageBox::StandardButton order[] = {
        QMessageBox::Ok, QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore,
        QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    for (const auto b : order)
        if (buttons.testFlag(b))
            return b;
    return QMessageBox::NoButton;
}
} // namespace

QMessageBox::StandardButton msgBox(QWidget *parent, const QString &text, QMessageBox::Icon icon,
                                   QMessageBox::StandardButtons buttons,
                                   QMessageBox::StandardButton defaultButton)
{
    // An empty button set becomes OK, so the default chosen below is always a button of the box.
    if (buttons == QMessageBox::NoButton)
        buttons = QMessageBox::Ok;
    QMessageBox box(icon, appTitle(), text, buttons, parent);
    box.setDefaultButton(defaultButton != QMessageBox::NoButton ? defaultButton
                                                                : firstButton(buttons));
    box.exec();
    // Null when no button closed the box; that case returns NoButton.
    const QAbstractButton *clicked = box.clickedButton();
    return clicked ? box.standardButton(const_cast<QAbstractButton *>(clicked))
                   : QMessageBox::NoButton;
}

bool askYesNo(QWidget *parent, const QString &text)
{
    // Anything but Yes, NoButton included, counts as no.
    return msgBox(parent, text, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

void warn(QWidget *parent, const QString &text)
{
    msgBox(parent, text, QMessageBox::Warning, QMessageBox::Ok);
}

void inform(QWidget *parent, const QString &text)
{
    msgBox(parent, text, QMessageBox::Information, QMessageBox::Ok);
}

} // namespace tv
