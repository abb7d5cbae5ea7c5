#pragma once
// The date and time texts the program writes and reads everywhere (queries,
// files, boxes): long date "yyyy'年'M'月'd'日'", short date "yyyy-M-d" and
// time "H:mm:ss". They live in the program; the machine's own regional
// settings are never changed.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace tv {

QString longDateFormat();   // "yyyy'年'M'月'd'日'"
QString shortDateFormat();  // "yyyy-M-d"
QString timeFormat();       // "H:mm:ss"

QString formatLongDate(const QDate &d);   // 2024年3月5日
QString formatShortDate(const QDate &d);  // 2024-3-5
QString formatTime(const QTime &t);       // 9:05:00
// Short date, then " " and the time when the time is not midnight.
QString formatGeneralDate(const QDateTime &dt);

// Strict parsers of the forms above (leading zeros allowed: "2024-03-05");
// an invalid result when the text is not such a date or time.
QDate parseShortDate(const QString &text);
QDate parseLongDate(const QString &text);
QTime parseTime(const QString &text);
// A date text as a user may type it: short date (also with "/" or "."),
// long date, either followed by a time ("H:mm" or "H:mm:ss"). Surrounding
// blanks are ignored. Invalid when it is none of these.
QDateTime parseDateTime(const QString &text);
// A date typed into a cell or a filter value, read as the date boxes take
// it: the forms above, or the digits alone ("yyyyMMdd", followed by a time
// "HHmm" or "H:mm"), and in an input method's full-width mode its digits,
// slashes, points, colons and blanks read as their ASCII forms.
QDateTime parseTypedDateTime(const QString &text);

} // namespace tv
