/*
 * Writes the report texts into the current case row through writeCaseRow, with flag bgbcbz set to
 * 1 for a saved report and 0 for a discarded one, and turns the three date boxes into a QDate.
 */
#include "report/reportstore.h"

#include "casefile/casestore.h"
#include "platform/blanks.h"
#include "platform/basic.h"
#include "platform/recordset.h"

namespace tv {

namespace {

void setTexts(Recordset &cases, const ReportEntry &e)
{
    // Parties go in as typed; the other five texts are trimmed of blanks first.
    cases.setValue(QStringLiteral("bzs5"), e.parties);
    cases.setValue(QStringLiteral("bzs6"), trimBlanks(e.consequences));
    cases.setValue(QStringLiteral("bzs24"), trimBlanks(e.introduction));
    cases.setValue(QStringLiteral("bzs27"), trimBlanks(e.opinion));
    cases.setValue(QStringLiteral("bzs28"), trimBlanks(e.responsibility));
    cases.setValue(QStringLiteral("bzs29"), trimBlanks(e.course));
}

} // namespace

QDate reportDate(const QString &year, const QString &month, const QString &day)
{
    QDate date;
    // Any set of boxes that dateFromBoxes rejects yields an invalid QDate, which 保存 turns into a
    // warning.
    if (!dateFromBoxes(year, month, day, &date))
        return QDate();
    return date;
}

void saveReport(Connection &db, Recordset &cases, const ReportEntry &entry, const QDate &date)
{
    writeCaseRow(db, cases, [&] {
        cases.setValue(QStringLiteral("zhbasj"), date);
        setTexts(cases, entry);
        cases.setValue(QStringLiteral("bgbcbz"), 1);
    });
}

void resetReport(Connection &db, Recordset &cases)
{
    writeCaseRow(db, cases, [&] {
        // A default ReportEntry blanks all six texts; zhbasj is left as it was.
        setTexts(cases, ReportEntry());
        cases.setValue(QStringLiteral("bgbcbz"), 0);
    });
}

} // namespace tv
