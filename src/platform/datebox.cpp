#include "platform/datebox.h"

#include "platform/asciidigits.h"
#include "platform/clock.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QSignalBlocker>

namespace tv {

namespace {

constexpr Qt::KeyboardModifiers kCommandModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

bool showsNoDate(const QDateTimeEdit *box)
{
    return !box->specialValueText().isEmpty() && box->dateTime() == box->minimumDateTime();
}

// A date is typed the way it is written: 1991-5-20, 1991/05/20, 1991.5.20,
// 20:30, 2026年12月16日 08时30分, with the blanks and full-width forms an
// input method types.
bool isDateSeparator(QChar c)
{
    return QStringView(u"-/.: \u3000\uFF0D\uFF0F\uFF0E\uFF1A年月日时分秒").contains(c);
}

void selectPart(QDateTimeEdit *box, int part)
{
    box->setCurrentSectionIndex(part);
    box->setSelectedSection(box->sectionAt(part));
}

} // namespace

void allowNoDate(QDateTimeEdit *box, const QDate &none)
{
    box->setMinimumDate(none);
    box->setSpecialValueText(QStringLiteral(" "));
    showNoDate(box);
}

QDate shownDate(const QDateTimeEdit *box)
{
    return showsNoDate(box) ? QDate() : box->date();
}

bool startTypedDate(QDateTimeEdit *box, const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.size() != 1 || text.at(0) < u'0' || text.at(0) > u'9' || !showsNoDate(box))
        return false;
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    // The first of January: whatever month is typed after the year holds its day.
    QDateTime start(QDate(Clock::today().year(), 1, 1), QTime(0, 0));
    start = qBound(box->minimumDateTime().addDays(1), start, box->maximumDateTime());
    box->setDateTime(start);
    box->setSelectedSection(box->sectionAt(0));
    return true;
}

void showNoDate(QDateTimeEdit *box)
{
    box->setDateTime(box->minimumDateTime());
}

QString committedKeys(const QInputMethodEvent *event)
{
    if (!event->preeditString().isEmpty() || event->replacementLength() != 0)
        return {};
    const QString keys = asciiDigits(event->commitString());
    if (keys.isEmpty())
        return {};
    for (const QChar c : keys)
        if (!(c >= u'0' && c <= u'9') && !isDateSeparator(c))
            return {};
    return keys;
}

int keyOf(QChar c)
{
    return c.unicode() < 0x80 ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
}

QString fullWidthDigit(const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.size() != 1 || text.at(0) < u'\uFF10' || text.at(0) > u'\uFF19')
        return {};
    return asciiDigits(text);
}

bool isPartSeparator(const QKeyEvent *event)
{
    const QString text = event->text();
    return text.size() == 1 && !(event->modifiers() & kCommandModifiers) && isDateSeparator(text.at(0));
}

int partStep(const QKeyEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier))
        return 0;
    return event->key() == Qt::Key_Right ? 1 : event->key() == Qt::Key_Left ? -1 : 0;
}

bool goesToAnEnd(const QKeyEvent *event)
{
    return (event->key() == Qt::Key_Home || event->key() == Qt::Key_End)
           && !(event->modifiers() & (Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier));
}

void selectEndPart(QDateTimeEdit *box, bool last)
{
    if (shownDate(box).isValid() && box->sectionCount() > 0)
        selectPart(box, last ? box->sectionCount() - 1 : 0);
}

bool mayBeShortcut(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Shift:
    case Qt::Key_Meta:
        return false;   // a modifier pressed alone types nothing and runs nothing
    case Qt::Key_Escape:
        return true;
    default:
        return (event->modifiers() & kCommandModifiers)
               || (event->key() >= Qt::Key_F1 && event->key() <= Qt::Key_F35);
    }
}

void selectClickedPart(QDateTimeEdit *box, QLineEdit *edit)
{
    if (edit->hasSelectedText() || !shownDate(box).isValid() || box->sectionCount() == 0)
        return;
    int part = box->currentSectionIndex();
    // Before the first part or after the last one the box stands on none.
    if (part < 0 || part >= box->sectionCount())
        part = edit->cursorPosition() == 0 ? 0 : box->sectionCount() - 1;
    selectPart(box, part);
}

void followShownText(QDateTimeEdit *box, QLineEdit *edit, const QDateTime &before)
{
    if (!shownDate(box).isValid())
        return;
    const QString shown = edit->text();
    QString text = shown;
    const int cursor = edit->cursorPosition();
    int pos = cursor;
    const int selectionStart = edit->selectionStart();
    const int selectionLength = int(edit->selectedText().size());
    if (static_cast<QAbstractSpinBox *>(box)->validate(text, pos) != QValidator::Acceptable)
        box->interpretText();
    // Seconds the box does not show were not typed: a value the key changed
    // holds none, one that stays as it came keeps its own.
    const QTime time = box->time();
    if (!(box->displayedSections() & QDateTimeEdit::SecondSection) && box->dateTime() != before
        && QTime(time.hour(), time.minute()) != time)
        box->setTime(QTime(time.hour(), time.minute()));
    if (edit->text() == shown)
        return;
    // The box writes the value it took in full (「03」); the officer goes on
    // typing into the text as it was.
    const QSignalBlocker quiet(edit);
    edit->setText(shown);
    if (selectionLength > 0 && cursor == selectionStart)
        edit->setSelection(selectionStart + selectionLength, -selectionLength);
    else if (selectionLength > 0)
        edit->setSelection(selectionStart, selectionLength);
    else
        edit->setCursorPosition(cursor);
}

} // namespace tv
