/*
 * Converts line breaks between the stored CR LF form and Qt's LF form with one scanner, withBreak.
 * It then reads or writes a widget's text through it according to the widget's kind. Multi-line
 * boxes convert both ways; line edits and combos pass their text unchanged.
 */
#include "platform/multilinetext.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>

namespace tv {

namespace {

QString withBreak(const QString &text, QStringView lineBreak)
{
    QString out;
    // Leaves some room for growth, since each LF may become two characters.
    out.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r') {
            // A CR followed by LF is one break. The LF is skipped so the pair does not become two
            // breaks: "a\r\nb" gives "a", the break, then "b".
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            out += lineBreak;
        } else if (c == u'\n') {
            out += lineBreak;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

QString storedLines(const QString &plainText)
{
    return withBreak(plainText, u"\r\n");
}

QString plainLines(const QString &storedText)
{
    return withBreak(storedText, u"\n");
}

QString storedTextOf(const QWidget *box)
{
    // MultiLineBox is tested first. It is also a QPlainTextEdit, and either branch yields the same
    // CR LF text.
    if (const auto *m = qobject_cast<const MultiLineBox *>(box))
        return m->storedText();
    if (const auto *p = qobject_cast<const QPlainTextEdit *>(box))
        return storedLines(p->toPlainText());
    if (const auto *t = qobject_cast<const QTextEdit *>(box))
        return storedLines(t->toPlainText());
    if (const auto *e = qobject_cast<const QLineEdit *>(box))
        return e->text();
    if (const auto *c = qobject_cast<const QComboBox *>(box))
        return c->currentText();
    return QString();
}

void setStoredText(QWidget *box, const QString &storedText)
{
    // A MultiLineBox is a QPlainTextEdit, so this branch covers it too. A widget of any other kind
    // is left as it is.
    if (auto *p = qobject_cast<QPlainTextEdit *>(box))
        p->setPlainText(plainLines(storedText));
    else if (auto *t = qobject_cast<QTextEdit *>(box))
        t->setPlainText(plainLines(storedText));
    else if (auto *e = qobject_cast<QLineEdit *>(box))
        e->setText(storedText);
    else if (auto *c = qobject_cast<QComboBox *>(box))
        c->setEditText(storedText);
}

MultiLineBox::MultiLineBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    // Officers walk a window with Tab: it moves on from a multi-line box as
    // from any other box (Enter still breaks the line). A typed tab would
    // also push the printed text out of its ruled lines.
    setTabChangesFocus(true);
}

QString MultiLineBox::storedText() const
{
    return storedLines(toPlainText());
}

void MultiLineBox::setStoredText(const QString &storedText)
{
    setPlainText(plainLines(storedText));
}

} // namespace tv
