#pragma once
// Every message box of the system: a modal QMessageBox with the application
// title "Tollvane" as caption. Unless a default is given, the default button
// is the first of the box, as the old boxes had it: Yes for Yes/No
// questions, OK for refusals and notices.
#include <QMessageBox>
#include <QString>

class QWidget;

namespace tv {

QMessageBox::StandardButton msgBox(QWidget *parent, const QString &text,
                                   QMessageBox::Icon icon = QMessageBox::Warning,
                                   QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                   QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// The usual forms: a Yes/No question (question icon) and a refusal or
// failure (exclamation icon: QMessageBox::Warning, OK), an information
// notice (information icon, OK).
bool askYesNo(QWidget *parent, const QString &text);
void warn(QWidget *parent, const QString &text);
void inform(QWidget *parent, const QString &text);

} // namespace tv
