#pragma once
// Number boxes take only the digits 0-9 and Backspace from the keyboard; any
// other typed or input-method character is dropped. A paste (by key,
// context menu or middle button) goes in without the white space around it;
// one that is still not all digits is refused with a message naming the
// box, and a drop that is not all digits is refused. In a box of limited
// length a pasted whole number (as many digits as the box holds) replaces
// its text, and digits pasted or typed that would not fit are refused with
// a message: the box never cuts a number silently. Full-width digits (an
// input method in full-width mode) are typed and pasted as the ASCII digits
// they show. Cursor keys, Delete, Enter, Tab, Esc and shortcuts still work.
// Text set by code is not checked.
#include <QObject>

class QWidget;

namespace tv {

class DigitsOnlyFilter : public QObject {
    Q_OBJECT
public:
    explicit DigitsOnlyFilter(QObject *parent = nullptr, const QString &boxName = QString());

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Puts a pasted text into the box, or says why it cannot; true: the
    // event is taken.
    bool paste(QObject *watched, const QString &text);
    // Refuses, with a message, typed digits that would not fit; true: the
    // digits are refused.
    bool typedPastLength(QObject *watched, const QString &digits);
    QString boxName(QObject *watched) const;

    QString m_boxName;
};

// Makes w (a QLineEdit, or a widget holding one such as an editable combo
// box) a number box. boxName names it in the message of a refused paste;
// without it the text of the label whose buddy it is. The filter is owned
// by w.
void makeDigitsOnly(QWidget *w, const QString &boxName = QString());

// The message of a refused paste into the box named (no name: none).
QString refusedPasteMessage(const QString &boxName, const QString &pasted);
// The messages of digits pasted or typed that would not fit a box of
// maxLength digits.
QString tooLongPasteMessage(const QString &boxName, int maxLength, const QString &pasted);
QString tooLongTypingMessage(const QString &boxName, int maxLength, const QString &typed);

} // namespace tv
