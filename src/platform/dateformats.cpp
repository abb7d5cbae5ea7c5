/*
 * Writes and reads the program's fixed date and time texts. Each format function applies one fixed
 * format string and gives an empty text for an invalid value. Each parser matches its text against
 * one cached expression, then builds the result through dateOf, timeOf and dateTimeOf, which turn
 * an impossible date or time into an invalid result. parseTypedDateTime passes the text through
 * asciiDateText first, tries the digits-only form, and otherwise falls back to parseDateTime.
 */
#include "platform/dateformats.h"

#include "platform/asciidigits.h"

#include <QRegularExpression>

namespace tv {

QString longDateFormat()
{
    return QStringLiteral("yyyy'年'M'月'd'日'");
}

QString shortDateFormat()
{
    return QStringLiteral("yyyy-M-d");
}

QString timeFormat()
{
    return QStringLiteral("H:mm:ss");
}

QString formatLongDate(const QDate &d)
{
    return d.isValid() ? d.toString(longDateFormat()) : QString();
}

QString formatShortDate(const QDate &d)
{
    return d.isValid() ? d.toString(shortDateFormat()) : QString();
}

QString formatTime(const QTime &t)
{
    return t.isValid() ? t.toString(timeFormat()) : QString();
}

QString formatGeneralDate(const QDateTime &dt)
{
    if (!dt.isValid())
        return QString();
    const QTime t = dt.time();
    // Only an exact midnight (milliseconds not checked) drops the time: 2024-3-5 09:05:00 gives
    // 「2024-3-5 9:05:00」, 2024-3-5 00:00:00 gives 「2024-3-5」.
    if (t.hour() == 0 && t.minute() == 0 && t.second() == 0)
        return formatShortDate(dt.date());
    return formatShortDate(dt.date()) + u' ' + formatTime(t);
}

namespace {

// QDate refuses a day the month lacks (2024-2-30) instead of carrying it
// into the next month.
QDate dateOf(const QString &y, const QString &m, const QString &d)
{
    const QDate date(y.toInt(), m.toInt(), d.toInt());
    return date;
}

QTime timeOf(const QString &h, const QString &m, const QString &s)
{
    // Seconds may be absent (「9:30」), and then count as 0; an hour or minute out of range
    // (「24:00」) gives an invalid time.
    const int hour = h.toInt(), minute = m.toInt(), second = s.isEmpty() ? 0 : s.toInt();
    if (!QTime::isValid(hour, minute, second))
        return QTime();
    return QTime(hour, minute, second);
}

const QRegularExpression &shortDateRe()
{
    // Static, so the expression is compiled once and shared by every call.
    static const QRegularExpression re(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    return re;
}

const QRegularExpression &longDateRe()
{
    static const QRegularExpression re(QStringLiteral("^(\\d{4})年(\\d{1,2})月(\\d{1,2})日$"));
    return re;
}

const QRegularExpression &timeRe()
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2}):(\\d{1,2}):(\\d{1,2})$"));
    return re;
}

const QRegularExpression &typedDateTimeRe()
{
    // The backreference \2 makes both separators alike, so 「1991-5/20」 does not match; groups 3
    // and 4 hold month and day of that form, 5 and 6 those of the 年月日 form, 7 to 9 the time.
    static const QRegularExpression re(QStringLiteral(
        "^(\\d{4})(?:([-/.])(\\d{1,2})\\2(\\d{1,2})|年(\\d{1,2})月(\\d{1,2})日)"
        "(?:\\s*(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?$"));
    return re;
}

// The date boxes go on from a part typed full by themselves, so digits
// alone give a date: 「20260109」, and with the time 「202601090930」. Only
// the length that cannot be read two ways is a date here (「2026119」 may
// be 2026-11-9 or 2026-1-19).
const QRegularExpression &digitsDateTimeRe()
{
    // Groups 4 and 5 hold a digits-only time 「HHmm」, 6 to 8 a colon time: 「202601090930」 gives
    // 2026-1-9 9:30.
    static const QRegularExpression re(QStringLiteral(
        "^\\s*(\\d{4})(\\d{2})(\\d{2})(?:\\s*(\\d{2})(\\d{2})|\\s*(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?\\s*$"));
    return re;
}

// The date of the parts given, at the time given (midnight when none);
// invalid when either is no date or time.
QDateTime dateTimeOf(const QString &y, const QString &mo, const QString &d, const QString &h,
                     const QString &mi, const QString &s)
{
    const QDate date = dateOf(y, mo, d);
    if (!date.isValid())
        return QDateTime();
    QTime time(0, 0, 0);
    if (!h.isEmpty()) {
        time = timeOf(h, mi, s);
        if (!time.isValid())
            return QDateTime();
    }
    return QDateTime(date, time);
}

} // namespace

QDate parseShortDate(const QString &text)
{
    const auto m = shortDateRe().match(text);
    return m.hasMatch() ? dateOf(m.captured(1), m.captured(2), m.captured(3)) : QDate();
}

QDate parseLongDate(const QString &text)
{
    const auto m = longDateRe().match(text);
    return m.hasMatch() ? dateOf(m.captured(1), m.captured(2), m.captured(3)) : QDate();
}

QTime parseTime(const QString &text)
{
    const auto m = timeRe().match(text);
    return m.hasMatch() ? timeOf(m.captured(1), m.captured(2), m.captured(3)) : QTime();
}

QDateTime parseDateTime(const QString &text)
{
    const auto m = typedDateTimeRe().match(text.trimmed());
    if (!m.hasMatch())
        return QDateTime();
    // Group 2, the separator, is captured only by the separator form; otherwise the month and day
    // come from the 年月日 groups.
    const bool dashed = m.capturedLength(2) > 0;
    return dateTimeOf(m.captured(1), m.captured(dashed ? 3 : 5), m.captured(dashed ? 4 : 6), m.captured(7),
                      m.captured(8), m.captured(9));
}

QDateTime parseTypedDateTime(const QString &text)
{
    const QString ascii = asciiDateText(text);
    const auto m = digitsDateTimeRe().match(ascii);
    if (!m.hasMatch())
        return parseDateTime(ascii);
    // Group 8 is empty after a digits-only time, so its seconds become 0.
    const bool digitTime = m.capturedLength(4) > 0;
    return dateTimeOf(m.captured(1), m.captured(2), m.captured(3), m.captured(digitTime ? 4 : 6),
                      m.captured(digitTime ? 5 : 7), m.captured(8));
}

} // namespace tv
