/*
 * Turns the open case row, and optionally a party row, into the values of the 立案 boxes. Column
 * values are read as text, with Null as empty, and dates go through dateTimeOf. Missing values
 * fall back to kDefaultCause, or to the current minute or today from Clock.
 */
#include "casefile/filingboxes.h"

#include "platform/clock.h"
#include "platform/recordset.h"

#include <QVariant>

namespace tv {

namespace {

QString textOf(const Recordset &rs, const char *column)
{
    const QVariant v = rs.value(QString::fromLatin1(column));
    return v.isNull() ? QString() : v.toString();
}

// A stored date or date and time as the date picker shows it.
QDateTime dateTimeOf(const QVariant &v)
{
    // Null or invalid input gives an invalid QDateTime, which callers replace with now or today.
    if (v.isNull() || !v.isValid())
        return QDateTime();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    // Text is tried as an ISO date and time, then as an ISO date at midnight; text that is neither
    // stays invalid.
    QDateTime t = QDateTime::fromString(v.toString(), Qt::ISODate);
    if (!t.isValid())
        t = QDateTime(QDate::fromString(v.toString(), Qt::ISODate), QTime(0, 0));
    return t;
}

void setFilingDate(FilingBoxes &boxes, const QDate &date)
{
    boxes.filingYear = QString::number(date.year());
    boxes.filingMonth = QString::number(date.month());
    boxes.filingDay = QString::number(date.day());
}

} // namespace

QString caseFactsSection(const QString &caseSections)
{
    // Only the text before the first "**" is the facts section; with no "**", all of it is.
    const int p = caseSections.indexOf(QStringLiteral("**"));
    if (p < 0)
        return caseSections;
    // A "**" at position 0 or 1 leaves an empty section.
    return p <= 1 ? QString() : caseSections.left(p);
}

QString partyNameShown(const Recordset &parties)
{
    if (!parties.isOpen() || parties.eof() || parties.bof())
        return QString();
    const QString name = textOf(parties, "xm");
    // A stored name "0" shows as empty.
    return name == QLatin1String("0") ? QString() : name;
}

FilingBoxes filingBoxesFromCaseRow(const Recordset &caseRow, const Recordset *parties)
{
    FilingBoxes boxes;
    // A closed recordset, or one off its rows, is taken as a new case.
    if (!caseRow.isOpen() || caseRow.eof() || caseRow.bof()) {
        // A new case: empty boxes, the default cause, now and today.
        boxes.newCase = true;
        boxes.cause = kDefaultCause;
        boxes.reportTime = Clock::nowToTheMinute();
        setFilingDate(boxes, Clock::today());
        return boxes;
    }
    if (parties)
        boxes.partyName = partyNameShown(*parties);
    boxes.caseNumber = textOf(caseRow, "sgbh");
    boxes.cause = textOf(caseRow, "anyou");
    // An empty stored cause shows kDefaultCause, as a new case does.
    if (boxes.cause.isEmpty())
        boxes.cause = kDefaultCause;
    boxes.reportWay = textOf(caseRow, "jbfs");
    boxes.reportTime = dateTimeOf(caseRow.value(QStringLiteral("jbsj")));
    // A report time that is missing or unreadable shows the current minute.
    if (!boxes.reportTime.isValid())
        boxes.reportTime = Clock::nowToTheMinute();
    boxes.reportContent = textOf(caseRow, "jbnr");
    boxes.place = textOf(caseRow, "sgdd");
    boxes.losses = textOf(caseRow, "swqk");
    boxes.reporterName = textOf(caseRow, "barxm");
    boxes.reporterSex = textOf(caseRow, "barxb");
    boxes.reporterPhone = textOf(caseRow, "bardh");
    boxes.reporterAddress = textOf(caseRow, "barzz");
    boxes.reporterRemark = textOf(caseRow, "barbz");
    boxes.opinion = textOf(caseRow, "saryj");
    boxes.officer = textOf(caseRow, "cbr");
    boxes.officer2 = textOf(caseRow, "cbr2");
    const QDateTime filed = dateTimeOf(caseRow.value(QStringLiteral("tbsj")));
    // The filing date is the date part of tbsj, or today when tbsj is missing or unreadable.
    setFilingDate(boxes, filed.isValid() ? filed.date() : Clock::today());
    boxes.facts = caseFactsSection(textOf(caseRow, "bzs1"));
    return boxes;
}

} // namespace tv
