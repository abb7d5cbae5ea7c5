#pragma once
// Number boxes take only the digits 0-9 and Backspace from the keyboard; any
// other typed or input-method character is dropped, and a paste (by key,
// context menu or middle button) or a drop that is not all digits is
// refused. Full-width digits (an input method in full-width mode) are
// typed and pasted as the ASCII digits they show. Cursor keys, Delete, Enter, Tab, Esc and shortcuts still work.
// Text set by code is not checked.
#include <QObject>

class QWidget;

namespace tv {

class DigitsOnlyFilter : public QObject {
    Q_OBJECT
public:
    explicit DigitsOnlyFilter(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Makes w (a QLineEdit, or a widget holding one such as an editable combo
// box) a number box. The filter is owned by w.
void makeDigitsOnly(QWidget *w);

} // namespace tv
