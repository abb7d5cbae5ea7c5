#pragma once
// Typing as the officer does it. Characters beyond ASCII come as key events
// carrying only their text, as an input method of another script sends them.
#include <QApplication>
#include <QString>
#include <QTest>

namespace tvtest {

// Each character as a key pressed in w.
inline void typeInto(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Each key goes to whatever has the focus when it is pressed, so a key that
// opens an editor (a grid cell) sends the keys after it into that editor.
inline void typeIntoFocus(const QString &text)
{
    for (const QChar c : text)
        typeInto(QApplication::focusWidget(), QString(c));
}

// A key (Enter, Tab, Esc …) pressed wherever the focus is.
inline void keyIntoFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

} // namespace tvtest
