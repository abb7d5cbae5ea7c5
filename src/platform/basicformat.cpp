/*
 * Renders a QVariant through a Basic-style format text. classify sorts the value into null,
 * number, date or text, and format then chooses a named format, a date pattern or a number pattern
 * for it. Number patterns are split into ';' sections, tokenized and laid out on their digit
 * placeholders. Date patterns are tokenized into date and time parts and filled from a QDateTime.
 * Dates and numbers convert into each other through serials: days counted from kSerialEpoch, with
 * the time as a fraction of a day.
 */
#include "platform/basicformat.h"

#include "platform/basic.h"
#include "platform/dateformats.h"

#include <QLocale>
#include <QStringList>

#include <cmath>
#include <optional>

namespace tv {

namespace {

// Day zero of the serials. A time value without a date is also anchored on this day, which
// generalDate then shows as a time only.
const QDate kSerialEpoch(1899, 12, 30);

// ---------------------------------------------------------------- sections

// Splits a format at the ';' that are not quoted or escaped.
QStringList splitSections(const QString &fmt)
{
    QStringList sections;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < fmt.size(); ++i) {
        const QChar c = fmt.at(i);
        // Quote characters stay in the section so the tokenizers still see them; inside quotes a
        // ';' is plain text.
        if (c == u'"') {
            quoted = !quoted;
        } else if (c == u'\\' && !quoted && i + 1 < fmt.size()) {
            // An escaped character is copied together with its backslash and then skipped, so an
            // escaped ';' never splits a section.
            current += c;
            current += fmt.at(++i);
            continue;
        } else if (c == u';' && !quoted) {
            sections.append(current);
            current.clear();
            continue;
        }
        current += c;
    }
    // The last section is always appended, so the list has at least one element even for an empty
    // format; formatNumber relies on sections.at(0).
    sections.append(current);
    return sections;
}

// ---------------------------------------------------------------- numbers

struct NumToken {
    enum Kind { Zero, Hash, Point, Comma, Percent, Exp, Literal } kind;
    QString text; // literal text, or "E+"/"E-" for Exp
};

QList<NumToken> tokenizeNumber(const QString &fmt)
{
    QList<NumToken> tokens;
    // Adjacent literal pieces merge into one Literal token, so a run of text between placeholders
    // stays a single item.
    auto literal = [&tokens](const QString &s) {
        if (!tokens.isEmpty() && tokens.last().kind == NumToken::Literal)
            tokens.last().text += s;
        else
            tokens.append(NumToken{NumToken::Literal, s});
    };
    for (qsizetype i = 0; i < fmt.size(); ++i) {
        const QChar c = fmt.at(i);
        switch (c.unicode()) {
        case u'0': tokens.append(NumToken{NumToken::Zero, {}}); break;
        case u'#': tokens.append(NumToken{NumToken::Hash, {}}); break;
        case u'.': tokens.append(NumToken{NumToken::Point, {}}); break;
        case u',': tokens.append(NumToken{NumToken::Comma, {}}); break;
        case u'%':
            tokens.append(NumToken{NumToken::Percent, {}});
            break;
        case u'"': {
            // An unclosed quote takes the rest of the format as literal text and ends the scan.
            const qsizetype close = fmt.indexOf(u'"', i + 1);
            literal(fmt.mid(i + 1, close < 0 ? -1 : close - i - 1));
            i = close < 0 ? fmt.size() : close;
            break;
        }
        case u'\\':
            if (i + 1 < fmt.size())
                literal(fmt.at(++i));
            break;
        case u'E':
        case u'e':
            // An E or e counts as an exponent only when a sign follows it; the letter and sign are
            // kept as written so the output repeats their case.
            if (i + 1 < fmt.size() && (fmt.at(i + 1) == u'+' || fmt.at(i + 1) == u'-')) {
                tokens.append(NumToken{NumToken::Exp, QString(c) + fmt.at(i + 1)});
                ++i;
                break;
            }
            literal(c);
            break;
        default:
            literal(c);
        }
    }
    return tokens;
}

bool isDigitToken(const NumToken &t)
{
    return t.kind == NumToken::Zero || t.kind == NumToken::Hash;
}

// Places `digits` (the integer digits, already padded to the minimum) on the
// placeholders of `tokens`, right to left; surplus digits go to the first
// placeholder. Literals stay where they are; `group` puts a "," before every
// third digit from the right.
QString renderInteger(const QList<NumToken> &tokens, const QString &digits, bool group)
{
    QList<int> placeholders;
    for (int i = 0; i < tokens.size(); ++i)
        if (isDigitToken(tokens.at(i)))
            placeholders.append(i);
    QList<QString> at(tokens.size());
    // Digits are dealt from the right, one per placeholder, and the leftmost placeholder takes
    // every digit left over: digits "12345" on "#0" put "5" on the second placeholder and "1234"
    // on the first.
    qsizetype next = digits.size();
    for (qsizetype p = placeholders.size() - 1; p >= 0; --p) {
        if (next <= 0)
            break;
        if (p == 0) {
            at[placeholders.at(p)] = digits.left(next);
            next = 0;
        } else {
            at[placeholders.at(p)] = digits.at(--next);
        }
    }
    QString out;
    qsizetype emitted = 0;
    for (int i = 0; i < tokens.size(); ++i) {
        const NumToken &t = tokens.at(i);
        if (t.kind == NumToken::Literal) {
            out += t.text;
        } else if (t.kind == NumToken::Percent) {
            out += u'%';
        } else if (isDigitToken(t)) {
            for (const QChar d : at.at(i)) {
                // A comma goes before a digit when the digits from this one to the end number a
                // multiple of three, so "1234567" becomes "1,234,567".
                if (group && emitted > 0 && (digits.size() - emitted) % 3 == 0)
                    out += u',';
                out += d;
                ++emitted;
            }
        }
    }
    return out;
}

// The fraction digits on their placeholders; zeros at trailing "#" are left
// out.
QString renderFraction(const QList<NumToken> &tokens, const QString &digits)
{
    QList<QString> at(tokens.size());
    qsizetype next = 0;
    for (int i = 0; i < tokens.size(); ++i)
        if (isDigitToken(tokens.at(i)) && next < digits.size())
            at[i] = digits.at(next++);
    // Working back from the end, each trailing '#' holding a 0 is blanked until a '0' placeholder
    // or a non-zero digit is met. E.g. "0.0#" on 1.50 has the digits "50" and shows "1.5".
    for (qsizetype i = tokens.size() - 1; i >= 0; --i) {
        if (!isDigitToken(tokens.at(i)))
            continue;
        if (tokens.at(i).kind == NumToken::Hash && at.at(i) == QStringLiteral("0"))
            at[i].clear();
        else
            break;
    }
    QString out;
    for (int i = 0; i < tokens.size(); ++i) {
        const NumToken &t = tokens.at(i);
        if (t.kind == NumToken::Literal)
            out += t.text;
        else if (t.kind == NumToken::Percent)
            out += u'%';
        else if (isDigitToken(t))
            out += at.at(i);
    }
    return out;
}

// Integer and fraction digits of a non-negative value rounded half away from
// zero to `decimals` places.
void splitDigits(double value, int decimals, QString *intDigits, QString *fracDigits)
{
    const double rounded = roundHalfAway(value, decimals);
    // After rounding, fixed notation with exactly `decimals` places gives the digit text: 1234.5
    // at 2 decimals splits into "1234" and "50".
    const QString s = QString::number(rounded, 'f', decimals);
    const qsizetype point = s.indexOf(u'.');
    *intDigits = point < 0 ? s : s.left(point);
    *fracDigits = point < 0 ? QString() : s.mid(point + 1);
    // A lone 0 integer part is dropped so that '#' placeholders show nothing; formatNumberSection
    // pads zeros back for its '0' placeholders. Thus "#.00" on 0.5 gives ".50", while "0.00" gives
    // "0.50".
    if (*intDigits == QStringLiteral("0"))
        intDigits->clear();
}

// One number section applied to a non-negative value.
QString formatNumberSection(double value, const QString &section)
{
    QList<NumToken> tokens = tokenizeNumber(section);

    // Only the first point and the first exponent split the section; the integer part ends at the
    // point or at the exponent, whichever comes first.
    qsizetype pointAt = -1, expAt = -1;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens.at(i).kind == NumToken::Point && pointAt < 0)
            pointAt = i;
        if (tokens.at(i).kind == NumToken::Exp && expAt < 0)
            expAt = i;
    }
    const qsizetype mantissaEnd = expAt < 0 ? tokens.size() : expAt;
    const qsizetype intEnd = pointAt < 0 ? mantissaEnd : qMin(pointAt, mantissaEnd);

    bool hasDigits = false;
    for (qsizetype i = 0; i < mantissaEnd; ++i)
        hasDigits |= isDigitToken(tokens.at(i));
    bool percent = false;
    for (const NumToken &t : tokens)
        percent |= t.kind == NumToken::Percent;

    // Commas: between integer placeholders they group thousands; right after
    // the last integer placeholder each one divides by 1000.
    bool group = false;
    int scale = 0;
    qsizetype lastIntDigit = -1, firstIntDigit = -1;
    for (qsizetype i = 0; i < intEnd; ++i) {
        if (isDigitToken(tokens.at(i))) {
            lastIntDigit = i;
            if (firstIntDigit < 0)
                firstIntDigit = i;
        }
    }
    for (qsizetype i = 0; i < intEnd; ++i) {
        if (tokens.at(i).kind != NumToken::Comma)
            continue;
        // A comma groups only when it stands strictly between the first and last integer
        // placeholders. Each comma after the last one divides by 1000, so "0," shows 12345 as
        // "12". A comma before the first placeholder does nothing.
        if (i > firstIntDigit && i < lastIntDigit && firstIntDigit >= 0)
            group = true;
        else if (i > lastIntDigit && lastIntDigit >= 0)
            ++scale;
    }

    // The percent scaling comes before rounding, so 0.1234 with "0.0%" becomes 12.34 and shows
    // "12.3%".
    if (percent)
        value *= 100;
    for (int i = 0; i < scale; ++i)
        value /= 1000;

    // A section with no placeholder before the exponent, such as one made only of quoted text,
    // shows just its literals and percent signs.
    if (!hasDigits) {
        QString out;
        for (const NumToken &t : tokens)
            if (t.kind == NumToken::Literal)
                out += t.text;
            else if (t.kind == NumToken::Percent)
                out += u'%';
        return out;
    }

    QList<NumToken> intTokens, fracTokens, expTokens;
    // Commas, points and the exponent marker only steer the layout. Every other token goes to the
    // integer, fraction or exponent list according to its position.
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const NumToken &t = tokens.at(i);
        if (t.kind == NumToken::Comma || t.kind == NumToken::Point || t.kind == NumToken::Exp)
            continue;
        if (i < intEnd)
            intTokens.append(t);
        else if (i < mantissaEnd)
            fracTokens.append(t);
        else
            expTokens.append(t);
    }

    int decimals = 0;
    for (const NumToken &t : fracTokens)
        decimals += isDigitToken(t) ? 1 : 0;
    int minInt = 0, intPlaces = 0;
    bool seenZero = false;
    // minInt counts the placeholders from the first '0' on. "#,##0" therefore always shows at
    // least one integer digit, while a '#' before any '0' adds none.
    for (const NumToken &t : intTokens) {
        if (!isDigitToken(t))
            continue;
        ++intPlaces;
        seenZero |= t.kind == NumToken::Zero;
        if (seenZero)
            ++minInt;
    }

    int exponent = 0;
    // The exponent gives the mantissa as many integer digits as there are integer placeholders,
    // plus one more if rounding reaches the next power. E.g. 99.96 with "0.00E+00" first gets
    // exponent 1 and mantissa 9.996, which rounds to 10.00; so the exponent becomes 2 and the
    // result is "1.00E+02". A zero value keeps exponent 0.
    if (expAt >= 0 && value != 0.0) {
        const int lead = qMax(intPlaces, 1);
        exponent = int(std::floor(std::log10(value))) - (lead - 1);
        double mantissa = value / std::pow(10.0, exponent);
        if (roundHalfAway(mantissa, decimals) >= std::pow(10.0, lead)) {
            ++exponent;
            mantissa = value / std::pow(10.0, exponent);
        }
        value = mantissa;
    }

    QString intDigits, fracDigits;
    splitDigits(value, decimals, &intDigits, &fracDigits);
    while (intDigits.size() < minInt)
        intDigits.prepend(u'0');

    QString out = renderInteger(intTokens, intDigits, group);
    if (pointAt >= 0 && pointAt < mantissaEnd)
        out += u'.';
    out += renderFraction(fracTokens, fracDigits);

    if (expAt >= 0) {
        const QString e = tokens.at(expAt).text;
        // The E keeps its written case. A '-' is written for a negative exponent, a '+' only when
        // the format wrote E+, and the exponent digits are padded to the number of exponent
        // placeholders.
        out += e.at(0);
        if (exponent < 0)
            out += u'-';
        else if (e.at(1) == u'+')
            out += u'+';
        int expPlaces = 0;
        for (const NumToken &t : expTokens)
            expPlaces += isDigitToken(t) ? 1 : 0;
        QString digits = QString::number(std::abs(exponent));
        while (digits.size() < expPlaces)
            digits.prepend(u'0');
        out += renderInteger(expTokens, digits, false);
    }
    return out;
}

QString formatNumber(double value, const QString &fmt)
{
    const QStringList sections = splitSections(fmt);
    // A non-empty second section gets the magnitude of a negative value and must supply any sign
    // itself; a non-empty third section serves zero in the same way. Otherwise the first section
    // formats the magnitude.
    if (value < 0 && sections.size() >= 2 && !sections.at(1).isEmpty())
        return formatNumberSection(-value, sections.at(1));
    if (value == 0 && sections.size() >= 3 && !sections.at(2).isEmpty())
        return formatNumberSection(0, sections.at(2));
    const QString out = formatNumberSection(std::fabs(value), sections.at(0));
    if (value >= 0)
        return out;
    // A negative value that shows as nothing but zeros gets no sign.
    for (const QChar c : out)
        if (c >= u'1' && c <= u'9')
            return u'-' + out;
    // E.g. -0.001 with "0.00" shows "0.00", without a minus.
    return out;
}

// ---------------------------------------------------------------- dates

struct DateToken {
    enum Kind {
        Literal, Year4, Year2, DayOfYear, Quarter, Month, Month2, MonthShort, MonthLong,
        Day, Day2, WeekdayShort, WeekdayLong, ShortDate, LongDate, Weekday, WeekOfYear,
        Hour, Hour2, Minute, Minute2, Second, Second2, LongTime, GeneralDate, AmPm
    } kind;
    QString text; // literal text, or the AM/PM form as written
};

bool startsWithCI(const QString &s, qsizetype at, const QString &word)
{
    return s.mid(at, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

QList<DateToken> tokenizeDate(const QString &fmt)
{
    QList<DateToken> tokens;
    auto literal = [&tokens](const QString &s) {
        if (!tokens.isEmpty() && tokens.last().kind == DateToken::Literal)
            tokens.last().text += s;
        else
            tokens.append(DateToken{DateToken::Literal, s});
    };
    // run counts how many characters from `at` on equal the letter, ignoring case; the callers cap
    // that count, so longer runs split into several tokens.
    auto run = [&fmt](qsizetype at, QChar letter) {
        qsizetype n = 0;
        while (at + n < fmt.size() && fmt.at(at + n).toLower() == letter)
            ++n;
        return n;
    };
    for (qsizetype i = 0; i < fmt.size();) {
        const QChar c = fmt.at(i);
        const QChar lower = c.toLower();
        if (c == u'"') {
            const qsizetype close = fmt.indexOf(u'"', i + 1);
            literal(fmt.mid(i + 1, close < 0 ? -1 : close - i - 1));
            i = close < 0 ? fmt.size() : close + 1;
        } else if (c == u'\\') {
            if (i + 1 < fmt.size())
                literal(fmt.at(i + 1));
            i += 2;
        } else if (c == u'/') {
            literal(QStringLiteral("-")); // the date separator of the short date
            ++i;
        } else if (startsWithCI(fmt, i, QStringLiteral("AM/PM"))
                   || startsWithCI(fmt, i, QStringLiteral("A/P"))) {
            // AM/PM and A/P are tested before the single letters, so their letters never become
            // date parts; the text is kept as written so that its case carries to the output.
            const qsizetype len = startsWithCI(fmt, i, QStringLiteral("AM/PM")) ? 5 : 3;
            tokens.append(DateToken{DateToken::AmPm, fmt.mid(i, len)});
            i += len;
        } else if (startsWithCI(fmt, i, QStringLiteral("AMPM"))) {
            // AMPM without the slash is stored as the AM/PM form, so it prints "AM" or "PM".
            tokens.append(DateToken{DateToken::AmPm, QStringLiteral("AM/PM")});
            i += 4;
        } else if (lower == u'y') {
            // A run of y's is consumed in fours, then twos, then ones, so "yyyyy" gives the
            // four-digit year followed by the day of the year.
            qsizetype n = run(i, u'y');
            while (n > 0) {
                if (n >= 4) {
                    tokens.append(DateToken{DateToken::Year4, {}});
                    n -= 4; i += 4;
                } else if (n >= 2) {
                    tokens.append(DateToken{DateToken::Year2, {}});
                    n -= 2; i += 2;
                } else {
                    tokens.append(DateToken{DateToken::DayOfYear, {}});
                    n -= 1; i += 1;
                }
            }
        } else if (lower == u'm') {
            // Letters beyond the cap are left to the next pass: five m's give the full month name
            // followed by a month number.
            const qsizetype n = qMin<qsizetype>(run(i, u'm'), 4);
            static const DateToken::Kind kinds[] = {DateToken::Month, DateToken::Month2,
                                                    DateToken::MonthShort, DateToken::MonthLong};
            tokens.append(DateToken{kinds[n - 1], {}});
            i += n;
        } else if (lower == u'd') {
            const qsizetype n = qMin<qsizetype>(run(i, u'd'), 6);
            static const DateToken::Kind kinds[] = {DateToken::Day, DateToken::Day2,
                                                    DateToken::WeekdayShort, DateToken::WeekdayLong,
                                                    DateToken::ShortDate, DateToken::LongDate};
            tokens.append(DateToken{kinds[n - 1], {}});
            i += n;
        } else if (lower == u'h' || lower == u'n' || lower == u's') {
            const qsizetype n = qMin<qsizetype>(run(i, lower), 2);
            DateToken::Kind k = lower == u'h' ? DateToken::Hour
                                : lower == u'n' ? DateToken::Minute
                                                : DateToken::Second;
            // Each doubled form directly follows its single form in Kind, so adding one selects
            // it.
            if (n == 2)
                k = DateToken::Kind(k + 1);
            tokens.append(DateToken{k, {}});
            i += n;
        } else if (lower == u'w') {
            const qsizetype n = qMin<qsizetype>(run(i, u'w'), 2);
            tokens.append(DateToken{n == 2 ? DateToken::WeekOfYear : DateToken::Weekday, {}});
            i += n;
        } else if (lower == u'q') {
            tokens.append(DateToken{DateToken::Quarter, {}});
            ++i;
        } else if (lower == u't' && run(i, u't') >= 5) {
            tokens.append(DateToken{DateToken::LongTime, {}});
            i += 5;
        } else if (lower == u'c') {
            tokens.append(DateToken{DateToken::GeneralDate, {}});
            ++i;
        } else {
            // Any other character, including a t that starts a run of fewer than five, is copied
            // as literal text.
            literal(c);
            ++i;
        }
    }

    // "m" and "mm" are minutes next to an hour before them or a second after
    // them, months otherwise.
    auto isHour = [](DateToken::Kind k) { return k == DateToken::Hour || k == DateToken::Hour2; };
    auto isSecond = [](DateToken::Kind k) { return k == DateToken::Second || k == DateToken::Second2; };
    // Each month token looks past literal tokens to its nearest neighbours only. "hh:mm" and
    // "mm:ss" therefore give minutes, while "yyyy-mm-dd" keeps months.
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        DateToken &t = tokens[i];
        if (t.kind != DateToken::Month && t.kind != DateToken::Month2)
            continue;
        bool minute = false;
        for (qsizetype j = i - 1; j >= 0; --j) {
            if (tokens.at(j).kind == DateToken::Literal)
                continue;
            minute = isHour(tokens.at(j).kind);
            break;
        }
        if (!minute) {
            for (qsizetype j = i + 1; j < tokens.size(); ++j) {
                if (tokens.at(j).kind == DateToken::Literal)
                    continue;
                minute = isSecond(tokens.at(j).kind);
                break;
            }
        }
        if (minute)
            t.kind = t.kind == DateToken::Month ? DateToken::Minute : DateToken::Minute2;
    }
    return tokens;
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString generalDate(const QDateTime &dt)
{
    // A date-time on the serial epoch day counts as a bare time of day.
    if (dt.date() == kSerialEpoch)
        return formatTime(dt.time());
    return formatGeneralDate(dt);
}

QString formatDate(const QDateTime &dt, const QString &fmt)
{
    // Month and weekday names always come from the Chinese (China) locale, whatever the system
    // locale is.
    const QLocale zh(QLocale::Chinese, QLocale::China);
    const QList<DateToken> tokens = tokenizeDate(fmt);
    bool twelveHour = false;
    for (const DateToken &t : tokens)
        twelveHour |= t.kind == DateToken::AmPm;

    const QDate d = dt.date();
    const QTime tm = dt.time();
    int hour = tm.hour();
    // Any AM/PM token puts every hour token on a 12-hour clock: 13:05 shows hour 1, and 0:30 shows
    // 12.
    if (twelveHour) {
        hour %= 12;
        if (hour == 0)
            hour = 12;
    }
    QString out;
    for (const DateToken &t : tokens) {
        switch (t.kind) {
        case DateToken::Literal: out += t.text; break;
        case DateToken::Year4: out += QString::number(d.year()); break;
        case DateToken::Year2: out += twoDigits(d.year() % 100); break;
        case DateToken::DayOfYear: out += QString::number(d.dayOfYear()); break;
        case DateToken::Quarter: out += QString::number((d.month() - 1) / 3 + 1); break;
        case DateToken::Month: out += QString::number(d.month()); break;
        case DateToken::Month2: out += twoDigits(d.month()); break;
        case DateToken::MonthShort: out += zh.monthName(d.month(), QLocale::ShortFormat); break;
        case DateToken::MonthLong: out += zh.monthName(d.month(), QLocale::LongFormat); break;
        case DateToken::Day: out += QString::number(d.day()); break;
        case DateToken::Day2: out += twoDigits(d.day()); break;
        case DateToken::WeekdayShort: out += zh.dayName(d.dayOfWeek(), QLocale::ShortFormat); break;
        case DateToken::WeekdayLong: out += zh.dayName(d.dayOfWeek(), QLocale::LongFormat); break;
        case DateToken::ShortDate: out += formatShortDate(d); break;
        case DateToken::LongDate: out += formatLongDate(d); break;
        // Qt numbers Monday 1 through Sunday 7; the modulo makes Sunday 1 and Saturday 7.
        case DateToken::Weekday: out += QString::number(d.dayOfWeek() % 7 + 1); break;
        case DateToken::WeekOfYear: {
            // Week 1 holds January 1; weeks start on Sunday.
            const int jan1 = QDate(d.year(), 1, 1).dayOfWeek() % 7;
            // E.g. with January 1 on a Wednesday (jan1 is 3), January 5 gives (4 + 3) / 7 + 1 = 2.
            out += QString::number((d.dayOfYear() - 1 + jan1) / 7 + 1);
            break;
        }
        case DateToken::Hour: out += QString::number(hour); break;
        case DateToken::Hour2: out += twoDigits(hour); break;
        case DateToken::Minute: out += QString::number(tm.minute()); break;
        case DateToken::Minute2: out += twoDigits(tm.minute()); break;
        case DateToken::Second: out += QString::number(tm.second()); break;
        case DateToken::Second2: out += twoDigits(tm.second()); break;
        case DateToken::LongTime: out += formatTime(tm); break;
        case DateToken::GeneralDate: out += generalDate(dt); break;
        case DateToken::AmPm: {
            // The choice reads the 24-hour hour, not the reduced one. A five-letter form gives its
            // first or its last two letters, and a three-letter form gives its first or its last
            // letter.
            const bool pm = tm.hour() >= 12;
            const QString form = t.text;
            if (form.size() == 5) // AM/PM or am/pm, as written
                out += pm ? form.mid(3, 2) : form.left(2);
            else
                out += pm ? form.mid(2, 1) : form.left(1);
            break;
        }
        }
    }
    return out;
}

// A format with any unquoted date or time letter formats dates.
bool isDateFormat(const QString &fmt)
{
    for (qsizetype i = 0; i < fmt.size(); ++i) {
        const QChar c = fmt.at(i);
        // Quoted text is skipped, and an unclosed quote ends the scan, so letters after it do not
        // count.
        if (c == u'"') {
            const qsizetype close = fmt.indexOf(u'"', i + 1);
            if (close < 0)
                break;
            i = close;
            continue;
        }
        // A backslash skips the character it escapes.
        if (c == u'\\') {
            ++i;
            continue;
        }
        switch (c.toLower().unicode()) {
        // A single unquoted letter from this set makes the whole text a date format. E is not in
        // the set, so "0.00E+00" stays a number format.
        case u'y': case u'm': case u'd': case u'h': case u'n': case u's':
        case u'w': case u'q': case u'c': case u't':
            return true;
        default:
            break;
        }
        // Only characters outside the list reach this test, so in practice it catches an 'a' that
        // starts A/P or AM/PM.
        if (startsWithCI(fmt, i, QStringLiteral("A/P")) || startsWithCI(fmt, i, QStringLiteral("AM/PM")))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------- values

struct Value {
    // Only the member that matches kind is used, except that a text read as a number or a date
    // also keeps its text.
    enum Kind { Null, Number, Date, Text } kind = Null;
    double number = 0;
    QDateTime date;
    QString text;
};

Value classify(const QVariant &v)
{
    Value out;
    // An invalid or null variant is Null, which format renders from the fourth section.
    if (!v.isValid() || v.isNull())
        return out;
    switch (v.typeId()) {
    case QMetaType::QDate:
        out.kind = Value::Date;
        // A date alone becomes midnight of that day, and a time alone is placed on the serial
        // epoch day so that it formats as a time.
        out.date = QDateTime(v.toDate(), QTime(0, 0));
        return out;
    case QMetaType::QDateTime:
        out.kind = Value::Date;
        out.date = v.toDateTime();
        return out;
    case QMetaType::QTime:
        out.kind = Value::Date;
        out.date = QDateTime(kSerialEpoch, v.toTime());
        return out;
    case QMetaType::Bool:
        out.kind = Value::Number;
        // True is -1, false 0.
        out.number = v.toBool() ? -1 : 0;
        return out;
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Float:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        out.kind = Value::Number;
        out.number = v.toDouble();
        return out;
    default:
        break;
    }
    out.text = v.toString();
    bool ok = false;
    // A text is tried first as a number from its trimmed form, then as a date; only when both fail
    // does it stay Text, and it is then printed unchanged.
    const double n = out.text.trimmed().toDouble(&ok);
    if (ok && !out.text.trimmed().isEmpty()) {
        out.kind = Value::Number;
        out.number = n;
        return out;
    }
    const QDateTime dt = parseDateTime(out.text);
    if (dt.isValid()) {
        out.kind = Value::Date;
        out.date = dt;
        return out;
    }
    out.kind = Value::Text;
    return out;
}

std::optional<QString> namedFormat(const Value &v, const QString &fmt)
{
    // Names match after trimming and lower-casing. number() and date() turn a date into its serial
    // and a number into a date, so every named format works on either kind.
    const QString name = fmt.trimmed().toLower();
    auto number = [&v] { return v.kind == Value::Date ? dateToSerial(v.date) : v.number; };
    auto date = [&v] { return v.kind == Value::Date ? v.date : serialToDate(v.number); };
    if (name == u"general number")
        return v.kind == Value::Date ? numberToText(number()) : numberToText(v.number);
    if (name == u"fixed")
        return formatNumber(number(), QStringLiteral("0.00"));
    if (name == u"standard")
        return formatNumber(number(), QStringLiteral("#,##0.00"));
    if (name == u"percent")
        return formatNumber(number(), QStringLiteral("0.00%"));
    if (name == u"scientific")
        return formatNumber(number(), QStringLiteral("0.00E+00"));
    // The negative section carries its own minus after the currency sign, so formatNumber adds no
    // second sign: -3 gives "¥-3.00".
    if (name == u"currency")
        return formatNumber(number(), QStringLiteral("¥#,##0.00;¥-#,##0.00"));
    if (name == u"yes/no")
        return number() != 0 ? QStringLiteral("Yes") : QStringLiteral("No");
    if (name == u"true/false")
        return number() != 0 ? QStringLiteral("True") : QStringLiteral("False");
    if (name == u"on/off")
        return number() != 0 ? QStringLiteral("On") : QStringLiteral("Off");
    if (name == u"general date")
        return generalDate(date());
    if (name == u"long date")
        return formatLongDate(date().date());
    if (name == u"short date" || name == u"medium date")
        return formatShortDate(date().date());
    if (name == u"long time")
        return formatTime(date().time());
    if (name == u"medium time")
        return formatDate(date(), QStringLiteral("hh:nn AMPM"));
    if (name == u"short time")
        return formatDate(date(), QStringLiteral("hh:nn"));
    // Any other text is not a name, and format then treats it as a pattern.
    return std::nullopt;
}

} // namespace

double dateToSerial(const QDateTime &dt)
{
    const qint64 days = kSerialEpoch.daysTo(dt.date());
    const double fraction = dt.time().msecsSinceStartOfDay() / 86400000.0;
    // The day fraction is added away from zero, so a time before the epoch keeps the sign of its
    // day count: 1899-12-29 06:00 is -1.25.
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime serialToDate(double serial)
{
    const double whole = std::trunc(serial);
    // The fraction's magnitude is rounded to whole seconds, and a value that rounds to a full day
    // moves the date one day further from zero. E.g. -1.25 gives the day before the epoch at
    // 06:00.
    int seconds = int(std::lround(std::fabs(serial - whole) * 86400.0));
    qint64 days = qint64(whole);
    if (seconds >= 86400) {
        seconds -= 86400;
        days += serial < 0 ? -1 : 1;
    }
    return QDateTime(kSerialEpoch.addDays(days), QTime(0, 0).addSecs(seconds));
}

QString format(const QVariant &value, const QString &formatText)
{
    const Value v = classify(value);
    // A Null value uses the fourth section, applied to 0, when the format has four sections;
    // otherwise it shows as an empty text.
    if (v.kind == Value::Null) {
        const QStringList sections = splitSections(formatText);
        return sections.size() >= 4 ? formatNumberSection(0, sections.at(3)) : QString();
    }
    // A text that reads as neither number nor date is returned unchanged, whatever the format.
    if (v.kind == Value::Text)
        return v.text;
    // A text keeps its own form when no format is asked for ("00015" stays).
    if (formatText.isEmpty() && value.typeId() == QMetaType::QString)
        return value.toString();
    // With no format, a date shows in general date form and a number as numberToText writes it.
    if (formatText.isEmpty())
        return v.kind == Value::Date ? generalDate(v.date) : numberToText(v.number);
    // Named formats take precedence over patterns. A pattern with any date letter formats a date,
    // with a number taken as a serial; any other pattern formats a number, with a date turned into
    // its serial.
    if (const auto named = namedFormat(v, formatText))
        return *named;
    if (isDateFormat(formatText))
        return formatDate(v.kind == Value::Date ? v.date : serialToDate(v.number), formatText);
    return formatNumber(v.kind == Value::Date ? dateToSerial(v.date) : v.number, formatText);
}

} // namespace tv
