#include "platform/textstart.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QObject>

namespace tv {

namespace {

// A spin box (the date boxes) keeps its own caret.
bool inSpinBox(const QLineEdit *edit)
{
    return qobject_cast<const QAbstractSpinBox *>(edit->parentWidget()) != nullptr;
}

QLineEdit *editOf(QObject *box)
{
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        return edit;
    if (auto *combo = qobject_cast<QComboBox *>(box))
        return combo->lineEdit();
    return nullptr;
}

// Watches the boxes for the focus leaving them. An editable list has the
// focus itself and hands the event to its line edit directly, so the list
// is watched, not its line edit.
class StartOnLeaving : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                if (QLineEdit *edit = editOf(watched))
                    edit->setCursorPosition(0);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void showStartOfTexts(QWidget *root)
{
    auto *leaving = new StartOnLeaving(root);
    for (QComboBox *combo : root->findChildren<QComboBox *>())
        combo->installEventFilter(leaving);
    for (QLineEdit *edit : root->findChildren<QLineEdit *>()) {
        if (inSpinBox(edit))
            continue;
        if (!qobject_cast<QComboBox *>(edit->parentWidget()))
            edit->installEventFilter(leaving);
        // Setting a text puts the caret at its end. A typed text (the box
        // then counts as modified) keeps its caret.
        QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] {
            if (!edit->isModified() && !edit->hasFocus())
                edit->setCursorPosition(0);
        });
    }
}

} // namespace tv
