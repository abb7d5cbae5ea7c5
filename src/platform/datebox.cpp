#include "platform/datebox.h"

#include "platform/asciidigits.h"
#include "platform/clock.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

namespace tv {

namespace {

bool showsNoDate(const QDateTimeEdit *box)
{
    return !box->specialValueText().isEmpty() && box->dateTime() == box->minimumDateTime();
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

QString committedDigits(const QInputMethodEvent *event)
{
    if (!event->preeditString().isEmpty() || event->replacementLength() != 0)
        return {};
    const QString digits = asciiDigits(event->commitString());
    return isAsciiDigits(digits) ? digits : QString();
}

} // namespace tv
