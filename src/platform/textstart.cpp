#include "platform/textstart.h"

#include "platform/focuspass.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QObject>

namespace tv {

namespace {

// A spin box (the date boxes) keeps its own caret, and so does a grid's cell
// editor, which is opened by the key that starts the typing.
bool keepsItsCaret(const QLineEdit *edit)
{
    const QWidget *parent = edit->parentWidget();
    if (qobject_cast<const QAbstractSpinBox *>(parent))
        return true;
    return parent && qobject_cast<const QAbstractItemView *>(parent->parentWidget());
}

QLineEdit *editOf(QObject *box)
{
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        return edit;
    if (auto *combo = qobject_cast<QComboBox *>(box))
        return combo->lineEdit();
    return nullptr;
}

bool showsStartOnLeaving(QObject *box)
{
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        return !keepsItsCaret(edit);
    return qobject_cast<QComboBox *>(box) != nullptr;
}

// Setting a text puts the caret at its end. A typed text (the box then
// counts as modified) keeps its caret.
void showStartOfSetTexts(QLineEdit *edit)
{
    if (keepsItsCaret(edit) || edit->property("tvShowsStart").toBool())
        return;
    edit->setProperty("tvShowsStart", true);
    if (!edit->isModified() && !edit->hasFocus())
        edit->setCursorPosition(0);
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] {
        if (!edit->isModified() && !edit->hasFocus())
            edit->setCursorPosition(0);
    });
}

// Watches every box of the program for the focus leaving it, and takes each
// line edit in hand when it is first polished (before it is first shown). An
// editable list has the focus itself and hands the event to its line edit
// directly, so the list is watched, not only its line edit.
class StartOnLeaving : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish) {
            if (auto *edit = qobject_cast<QLineEdit *>(watched))
                showStartOfSetTexts(edit);
        } else if (event->type() == QEvent::FocusOut && showsStartOnLeaving(watched)) {
            if (!focusOnlyPasses(event)) {
                if (QLineEdit *edit = editOf(watched))
                    edit->setCursorPosition(0);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void showStartOfTexts(QCoreApplication *app)
{
    app->installEventFilter(new StartOnLeaving(app));
}

} // namespace tv
