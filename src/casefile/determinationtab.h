#pragma once
// What the tabs reading the open case's columns share (审批 and 通案, 调解 and
// 记录): building their controls, reading those columns, and reporting a
// failed write.
#include "casefile/casetab.h"

#include <QString>
#include <QVariant>
#include <functional>

class QLabel;
class QPushButton;
class QWidget;

namespace tv {

class DbError;

// Asked before a composer overwrites text already on the tab.
QString recomposeQuestion();

class DeterminationTab : public CaseTab {
public:
    using CaseTab::CaseTab;

protected:
    // A column of the open case, Null and a missing row as an invalid value.
    QVariant caseValue(const QString &column) const;
    QString caseText(const QString &column) const;
    // The stored text of a box of the window ("Text1", 7), empty when absent.
    QString boxText(const QString &arrayName, int index) const;
    void setBoxText(const QString &arrayName, int index, const QString &text) const;
    // A write that failed was rolled back: tell the user, and when another
    // window saved the case meanwhile show the stored row afresh (the tab
    // loaded again, then reshow, when given, shows what the save was made
    // from: a panel the load hides), the typing put back over it.
    void reportFailedWrite(const DbError &error, const std::function<void()> &reshow = {});
    // Before a composer replaces a box's text: true when the box holds
    // nothing but blanks, or the officer agreed to recomposeQuestion().
    bool mayRecompose(const QWidget *box);
};

// Controls as the tabs build them.
QLabel *captionLabel(QWidget *parent, const QString &caption, const QString &name = QString());
QPushButton *tabButton(QWidget *parent, const QString &name, const QString &caption);
QWidget *arrayBox(QWidget *parent, const QString &arrayName, int index, bool multiLine = false);

} // namespace tv
