#pragma once
// The date and time boxes of every window. Tab and Shift+Tab leave a box for
// the next and previous control, as from any other box; inside it the arrows
// and typing move between the year, month, day and time parts.
//
// A box may show no date: its special-value text stands for its lowest date
// (allowNoDate). Such a box takes a typed date too: the first digit starts a
// date at the first part, so 「19910520」 typed into an empty birth-date box
// gives 1991-5-20 as it would over a shown date. Left with a date not typed
// whole (「19」), it shows no date again rather than a date nobody typed.
#include <QDate>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

class QInputMethodEvent;

namespace tv {

// Lets box show no date: `none` becomes its lowest date, shown empty; the
// box starts empty.
void allowNoDate(QDateTimeEdit *box, const QDate &none);
// The box's date, or a null date while it shows none.
QDate shownDate(const QDateTimeEdit *box);

// A digit typed while box shows no date: the box takes a date of this year
// with its first part selected, so the key goes into that part. True when
// the box so left its empty state.
bool startTypedDate(QDateTimeEdit *box, const QKeyEvent *event);
// Back to no date (the box's lowest date).
void showNoDate(QDateTimeEdit *box);
// The digits, in ASCII, of an input method's commit that holds digits only
// (an input method in full-width mode commits each digit typed, and may
// commit several at once); empty for any other event.
QString committedDigits(const QInputMethodEvent *event);

template <class Box>
class DateBoxOf : public Box {
public:
    using Box::Box;

protected:
    // The box's own rule walks its parts with Tab and, while it shows no
    // date, keeps Tab for good; the window's rule leaves the box.
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (startTypedDate(this, event))
            m_typedFromNone = true;
        Box::keyPressEvent(event);
    }
    // Digits committed by an input method are typed, key by key, as the
    // box's own rule would refuse them as one text.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::InputMethod) {
            const QString digits = committedDigits(static_cast<QInputMethodEvent *>(event));
            if (!digits.isEmpty()) {
                for (const QChar digit : digits) {
                    QKeyEvent key(QEvent::KeyPress, Qt::Key_0 + digit.digitValue(), Qt::NoModifier,
                                  QString(digit));
                    keyPressEvent(&key);
                }
                event->accept();
                return true;
            }
        }
        return Box::event(event);
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        // The box puts back its last whole date on leaving; for a date begun
        // in an empty box that is the start no one typed.
        QString text = this->lineEdit()->text();
        int pos = 0;
        const bool unfinished = m_typedFromNone && this->validate(text, pos) != QValidator::Acceptable;
        m_typedFromNone = false;
        Box::focusOutEvent(event);
        if (unfinished)
            showNoDate(this);
    }

private:
    bool m_typedFromNone = false;
};

using DateBox = DateBoxOf<QDateTimeEdit>;      // date and time
using DateOnlyBox = DateBoxOf<QDateEdit>;

} // namespace tv
