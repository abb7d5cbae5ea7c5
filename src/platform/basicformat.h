#pragma once
// Format(value, formatText) as the grids, reports and documents use it.
//
// Numbers: placeholders "0" and "#", one ".", "," for thousands (between
// digit placeholders) or, right before the point or the end, for scaling by
// 1000, "%" (value times 100), literal text ("\x", "..." or any other
// character, Chinese included), up to four ";" sections (positive; negative;
// zero; empty value). Rounding is half away from zero. Named formats:
// "General Number", "Fixed", "Standard", "Percent", "Currency", "Scientific",
// "Yes/No", "True/False", "On/Off".
//
// Dates and times: yyyy yy y(day of year) q m mm mmm mmmm d dd ddd dddd
// ddddd(short date) dddddd(long date) w ww h hh n nn s ss ttttt c
// AM/PM am/pm A/P a/p, "/" and ":" as separators, letters without regard to
// case; "m" and "mm" mean minutes when the nearest date/time part before them
// is an hour or the next one after them is a second, months otherwise. Named
// formats: "General Date", "Long Date", "Medium Date", "Short Date",
// "Long Time", "Medium Time", "Short Time".
//
// Values: a number (or a text that reads as one) formats as a number, and as
// a date (days since 1899-12-30) under a date format; a QDate, QDateTime,
// QTime (or a date text) formats as a date, and as its serial number under a
// number format. An empty format gives the general form: numberToText for
// numbers, formatGeneralDate for dates. Null or invalid values give "" (or the
// fourth section). Any other text, and any text under an empty format, is
// returned unchanged.
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace tv {

QString format(const QVariant &value, const QString &formatText = QString());

// Day serial of the old date type: days since 1899-12-30, the time as the
// fraction of a day.
double dateToSerial(const QDateTime &dt);
QDateTime serialToDate(double serial);

} // namespace tv
