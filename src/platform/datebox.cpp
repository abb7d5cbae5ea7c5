#include "platform/datebox.h"

#include "platform/clock.h"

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
    box->setDate(none);
}

QDate shownDate(const QDateTimeEdit *box)
{
    return showsNoDate(box) ? QDate() : box->date();
}

void startTypedDate(QDateTimeEdit *box, const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.size() != 1 || text.at(0) < u'0' || text.at(0) > u'9' || !showsNoDate(box))
        return;
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return;
    // The first of January: whatever month is typed after the year holds its day.
    QDateTime start(QDate(Clock::today().year(), 1, 1), QTime(0, 0));
    start = qBound(box->minimumDateTime().addDays(1), start, box->maximumDateTime());
    box->setDateTime(start);
    box->setSelectedSection(box->sectionAt(0));
}

} // namespace tv
