#pragma once
// Number boxes take only the digits 0-9 and Backspace from the keyboard; any
// other typed or input-method character is dropped. A paste (by key,
// context menu or middle button) goes in without the white space around it;
// one that is still not all digits is refused with a message naming the
// box, and a drop that is not all digits is refused. In a box of limited
// length a pasted whole number (as many digits as the box holds) replaces
// its text, and digits pasted or typed that would not fit are refused with
// a message: the box never cuts a number silently. Keys typed into a full
// box bring that message once while the box has the focus; further keys
// that do not fit are ignored until the box is left and entered again. An
// input method committing a whole number is taken as its paste. Full-width
// digits (an input method in full-width mode) are typed and pasted as the
// ASCII digits they show. Cursor keys, Delete, Enter, Tab, Esc and shortcuts
// still work. Text set by code is not checked.
#include <QObject>
#include <functional>

class QWidget;

namespace tv {

// The name a message gives a number box (empty: none).
using BoxNamer = std::function<QString(const QWidget *box)>;

class DigitsOnlyFilter : public QObject {
    Q_OBJECT
public:
    explicit DigitsOnlyFilter(QObject *parent = nullptr, const QString &boxName = QString());
    DigitsOnlyFilter(QObject *parent, BoxNamer namer);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Puts a pasted text into the box, or says why it cannot; true: the
    // event is taken.
    bool paste(QObject *watched, const QString &text);
    // Refuses typed digits that would not fit, with a message the first
    // time in a visit; true: the digits are refused.
    bool typedPastLength(QObject *watched, const QString &digits);
    QString boxName(QObject *watched) const;

    QString m_boxName;
    BoxNamer m_namer;
    // The refusal of typing was said since the box got the focus.
    bool m_typingRefusedThisVisit = false;
};

// Makes w (a QLineEdit, or a widget holding one such as an editable combo
// box) a number box. boxName names it in the message of a refused paste;
// without it its accessible name, else the text of the label whose buddy it
// is. The filter is owned by w.
void makeDigitsOnly(QWidget *w, const QString &boxName = QString());
// The same, the name asked of namer when a message names the box (a window
// that knows its boxes' captions).
void makeDigitsOnly(QWidget *w, const BoxNamer &namer);

// The message of a refused paste into the box named (no name: none).
QString refusedPasteMessage(const QString &boxName, const QString &pasted);
// The messages of digits pasted or typed that would not fit a box of
// maxLength digits.
QString tooLongPasteMessage(const QString &boxName, int maxLength, const QString &pasted);
QString tooLongTypingMessage(const QString &boxName, int maxLength, const QString &typed);

} // namespace tv
