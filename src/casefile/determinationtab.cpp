/*
 * Helpers for the tabs that show the open case's columns. They read a column of CaseRecordset, get
 * and set box text through the window's control arrays, and ask before a composer overwrites text.
 * They also report a failed write, reloading the tab over the stored row when another save changed
 * it.
 */
#include "casefile/determinationtab.h"

#include "casefile/caseformstate.h"
#include "casefile/casestore.h"
#include "casefile/frmvxlmcl.h"
#include "platform/blanks.h"
#include "platform/commandbutton.h"
#include "platform/controlarray.h"
#include "platform/msgbox.h"
#include "platform/multilinetext.h"
#include "shell/errorhelpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tv {

QString recomposeQuestion()
{
    return QStringLiteral("已有编辑内容,开始重新编辑吗？");
}

bool DeterminationTab::mayRecompose(const QWidget *box)
{
    // Short-circuits, so a blank box is recomposed without asking; blanks are judged on the stored
    // text.
    return trimBlanks(storedTextOf(box)).isEmpty() || askYesNo(&window(), recomposeQuestion());
}

QVariant DeterminationTab::caseValue(const QString &column) const
{
    const Recordset &rs = state().CaseRecordset;
    // A closed recordset, or one off its rows, gives an invalid QVariant, which caseText shows as
    // empty.
    if (!rs.isOpen() || rs.eof() || rs.bof())
        return {};
    return rs.value(column);
}

QString DeterminationTab::caseText(const QString &column) const
{
    const QVariant v = caseValue(column);
    return v.isNull() ? QString() : v.toString();
}

QString DeterminationTab::boxText(const QString &arrayName, int index) const
{
    return storedTextOf(window().findControl<QWidget>(arrayName, index));
}

void DeterminationTab::setBoxText(const QString &arrayName, int index, const QString &text) const
{
    // A missing control is ignored.
    if (QWidget *box = window().findControl<QWidget>(arrayName, index))
        setStoredText(box, text);
}

void DeterminationTab::reportFailedWrite(const DbError &error, const std::function<void()> &reshow)
{
    // Only dbeRowChanged reshows the stored row; every other error is just shown.
    if (error.number() != dbeRowChanged) {
        ShowError(error);
        return;
    }
    // The stored row is shown, with what was typed on the tab put back.
    try {
        keepTypingOverStored(&window(), [this, &reshow] {
            // resync comes first so that load fills the page from the stored row; reshow runs
            // after load, which would otherwise hide what it shows.
            state().CaseRecordset.resync();
            load();
            if (reshow)
                reshow();
        });
    } catch (const DbError &e) {
        // An error raised while reshowing is shown rather than passed on to the caller.
        ShowError(e);
    }
}

QLabel *captionLabel(QWidget *parent, const QString &caption, const QString &name)
{
    auto *label = new QLabel(caption, parent);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

QPushButton *tabButton(QWidget *parent, const QString &name, const QString &caption)
{
    return commandButton(caption, name, parent);
}

QWidget *arrayBox(QWidget *parent, const QString &arrayName, int index, bool multiLine)
{
    if (multiLine)
        return createArrayMember<MultiLineBox>(parent, arrayName, index);
    return createArrayMember<QLineEdit>(parent, arrayName, index);
}

} // namespace tv
