#pragma once
// The date and time boxes of every window. Tab and Shift+Tab leave a box for
// the next and previous control, as from any other box (and Enter, where the
// window moves on with Enter); no other key does. Inside it typing fills the
// year, month, day and time parts: a part typed full goes on to the next by
// itself, and a separator typed as the box shows the date (「-」「/」「.」
// 「:」, a blank, their full-width forms, or the box's own 年, 月, 日, 时, 分)
// goes on to the next part, or does nothing where the part just typed
// already went on and at the last part. A run of separators counts as one
// (「日 」, two blanks), so 「1991-5-20」, 「1991/05/20」, 「19910520」 and the
// box's own text typed back 「1991年5月20日 08时30分」 all give what was
// typed. Ctrl+Left and Ctrl+Right step between the parts and stop at the
// first and the last. A click into a part selects it, and so do Home (the
// first part) and End (the last), so the digits typed next replace it.
//
// What the box shows is what it holds: a part half typed (「3」 in the
// minutes) is its value for whatever reads the box before the typing is
// finished, and a key that may be a shortcut (Alt+V of 保存) finishes the
// typing first, as leaving the box does. A box that shows no seconds holds
// none once a key changed its value: the seconds of a time nobody typed
// would otherwise be stored with the time typed.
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
#include <QMouseEvent>
#include <QScopedValueRollback>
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

// The keys an input method's commit types into a date box when it holds
// digits and separators only (an input method in full-width mode commits
// each key typed, and may commit several at once), its digits in ASCII;
// empty for any other event.
QString committedKeys(const QInputMethodEvent *event);
// The key code of c typed alone.
int keyOf(QChar c);
// A full-width digit typed as a key: its ASCII digit; empty for any other key.
QString fullWidthDigit(const QKeyEvent *event);
// A separator typed, which goes on to the next part.
bool isPartSeparator(const QKeyEvent *event);
// 1 for Ctrl+Right, -1 for Ctrl+Left, 0 for any other key.
int partStep(const QKeyEvent *event);
// Home or End, without Shift (which selects text up to there).
bool goesToAnEnd(const QKeyEvent *event);
// Selects the first part of box, or its last one.
void selectEndPart(QDateTimeEdit *box, bool last);
// A key that may be a shortcut of the window rather than typing.
bool mayBeShortcut(const QKeyEvent *event);
// After a click into edit (the box's line): the part at the cursor, or the
// part nearest to it, selected; a drag that selected text keeps it.
void selectClickedPart(QDateTimeEdit *box, QLineEdit *edit);
// After a key: takes a half-typed part as the box's value (as leaving the
// box would read it), and a value changed from before without the seconds
// the box does not show, while the text and the cursor stay, so the typing
// can go on.
void followShownText(QDateTimeEdit *box, QLineEdit *edit, const QDateTime &before);

template <class Box>
class DateBoxOf : public Box {
public:
    explicit DateBoxOf(QWidget *parent = nullptr) : Box(parent) { this->lineEdit()->installEventFilter(this); }

protected:
    // The box's own rule walks its parts with Tab and, while it shows no
    // date, keeps Tab for good: the window's rule leaves the box. The same
    // rule asked from within a key the box handles (a separator it knows)
    // steps to a part instead, so no typed key ever leaves the box.
    bool focusNextPrevChild(bool next) override
    {
        if (!m_inKey)
            return QWidget::focusNextPrevChild(next);
        stepPart(next);
        return true;
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (const int step = partStep(event)) {
            // At the first or the last part the part itself is taken whole,
            // as when coming to it, so the digits typed next replace it.
            if (!stepPart(step > 0) && shownDate(this).isValid()) {
                this->interpretText();
                this->setSelectedSection(this->currentSection());
            }
            m_passSeparator = false;
            event->accept();
            return;
        }
        if (goesToAnEnd(event)) {
            selectEndPart(this, event->key() == Qt::Key_End);
            m_passSeparator = false;
            event->accept();
            return;
        }
        if (isPartSeparator(event)) {
            if (!m_passSeparator)
                stepPart(true);
            m_passSeparator = true;   // the next one is of the same run
            event->accept();
            return;
        }
        if (const QString digit = fullWidthDigit(event); !digit.isEmpty()) {
            typeKeys(digit);
            event->accept();
            return;
        }
        const QDateTime before = this->dateTime();
        if (startTypedDate(this, event))
            m_typedFromNone = true;
        const int part = this->currentSectionIndex();
        {
            const QScopedValueRollback<bool> inKey(m_inKey, true);
            Box::keyPressEvent(event);
        }
        m_passSeparator = event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9
                          && this->currentSectionIndex() != part;
        followShownText(this, this->lineEdit(), before);
    }
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::InputMethod) {
            const QString keys = committedKeys(static_cast<QInputMethodEvent *>(event));
            if (!keys.isEmpty()) {
                typeKeys(keys);
                event->accept();
                return true;
            }
        }
        if (event->type() == QEvent::ShortcutOverride) {
            // A key the box does not take as its own may run a command of
            // the window, which reads the box as it shows.
            const bool taken = Box::event(event);
            if (!event->isAccepted() && mayBeShortcut(static_cast<QKeyEvent *>(event)))
                finishTyping();
            return taken;
        }
        return Box::event(event);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool click = event->type() == QEvent::MouseButtonDblClick || event->type() == QEvent::MouseButtonRelease;
        if (watched == this->lineEdit() && click && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            // A double click is two clicks into the part, not a word of
            // the text to select.
            if (event->type() == QEvent::MouseButtonDblClick)
                return true;
            m_passSeparator = false;
            selectClickedPart(this, this->lineEdit());
        }
        return Box::eventFilter(watched, event);
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        // The box puts back its last whole date on leaving; for a date begun
        // in an empty box that is the start no one typed.
        const bool unfinished = unfinishedFromNone();
        m_typedFromNone = false;
        m_passSeparator = false;
        Box::focusOutEvent(event);
        if (unfinished)
            showNoDate(this);
    }

private:
    bool unfinishedFromNone()
    {
        QString text = this->lineEdit()->text();
        int pos = 0;
        return m_typedFromNone && this->validate(text, pos) != QValidator::Acceptable;
    }
    void finishTyping()
    {
        const bool unfinished = unfinishedFromNone();
        m_typedFromNone = false;
        this->interpretText();
        if (unfinished)
            showNoDate(this);
    }
    // To the next or previous part; false at the last or first one.
    bool stepPart(bool next)
    {
        const int part = this->currentSectionIndex();
        const int to = part + (next ? 1 : -1);
        if (!shownDate(this).isValid() || part < 0 || to < 0 || to >= this->sectionCount())
            return false;
        Box::focusNextPrevChild(next);
        return true;
    }
    // Keys an input method committed, or a full-width digit, typed as keys.
    void typeKeys(const QString &keys)
    {
        for (const QChar c : keys) {
            QKeyEvent key(QEvent::KeyPress, keyOf(c), Qt::NoModifier, QString(c));
            keyPressEvent(&key);
        }
    }

    bool m_typedFromNone = false;
    // A separator typed now is passed over: the last digit filled its part
    // and the box went on by itself, or the last key was a separator.
    bool m_passSeparator = false;
    bool m_inKey = false;
};

using DateBox = DateBoxOf<QDateTimeEdit>;      // date and time
using DateOnlyBox = DateBoxOf<QDateEdit>;

} // namespace tv
