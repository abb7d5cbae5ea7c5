/*
 * Reads the case row and its parties into a ReportSources. When the rebuild flag is 0, it also
 * reads the other casualties and the vehicle-type table. composeReportBoxes then chooses, box by
 * box, between the stored text and the text the composer builds. loadReportBoxes does all the
 * reading and leaves the recordsets where its header states, while composeReportBoxes only reads
 * the sources it is given.
 */
#include "report/reportloader.h"

#include "platform/blanks.h"
#include "platform/recordset.h"

namespace tv {

namespace {

QString textOf(const QVariant &v)
{
    return !v.isValid() || v.isNull() ? QString() : v.toString();
}

QDate dateOf(const QVariant &v)
{
    // A stored date-time gives its date part. A null or absent value gives an invalid date, which
    // makes composeReportBoxes fall back to today.
    if (!v.isValid() || v.isNull())
        return QDate();
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

QHash<QString, QString> readVehicleTypes(Connection &db, Recordset &lookup)
{
    // Reopening first closes any earlier query, and the lookup is closed again before returning.
    if (lookup.isOpen())
        lookup.close();
    lookup.open(db, QStringLiteral("SELECT cllx,dm From cllxb"));
    QHash<QString, QString> types;
    for (; !lookup.eof(); lookup.moveNext()) {
        const QString code = textOf(lookup.value(QStringLiteral("dm")));
        // The first row of a code wins, as a search from the first row finds it.
        if (!types.contains(code))
            types.insert(code, textOf(lookup.value(QStringLiteral("cllx"))));
    }
    lookup.close();
    return types;
}

} // namespace

const QStringList &reportCaseColumns()
{
    static const QStringList columns{
        QStringLiteral("sgbh"),  QStringLiteral("zhbasj"), QStringLiteral("bzs24"),
        QStringLiteral("bzs5"),  QStringLiteral("bzs6"),   QStringLiteral("bzs27"),
        QStringLiteral("bzs28"), QStringLiteral("bzs29"),  QStringLiteral("bgbcbz"),
        QStringLiteral("sgsj"),  QStringLiteral("sgdd"),   QStringLiteral("cbr"),
        QStringLiteral("cbr2"),  QStringLiteral("bzs1"),   QStringLiteral("bzs4"),
        QStringLiteral("pcfa")};
    return columns;
}

ReportRow rowValues(const Recordset &rs, const QStringList &columns)
{
    ReportRow row;
    for (const QString &column : columns)
        row.insert(column, rs.value(column));
    return row;
}

QList<ReportRow> walkRows(Recordset &rs, const QStringList &columns)
{
    QList<ReportRow> rows;
    // moveFirst is called only when rows exist; every row up to eof is then copied.
    if (rs.recordCount() > 0)
        rs.moveFirst();
    for (; !rs.eof(); rs.moveNext())
        rows << rowValues(rs, columns);
    return rows;
}

ReportBoxes composeReportBoxes(const ReportSources &s)
{
    const ReportRow &c = s.caseRow;
    ReportBoxes b;
    b.title = reportTitle(s.parties);
    QDate date = dateOf(c.value(QStringLiteral("zhbasj")));
    if (!date.isValid())
        date = s.today;
    b.year = QString::number(date.year());
    b.month = QString::number(date.month());
    b.day = QString::number(date.day());

    b.parties = textOf(c.value(QStringLiteral("bzs5")));
    // The stored boxes are read first. When the flag is 0, or Null, most of them are overwritten
    // by composed text below.
    const int flag = reportRebuildFlag(c.value(QStringLiteral("bgbcbz")));
    b.consequences = trimBlanks(textOf(c.value(QStringLiteral("bzs6"))));
    b.introduction = trimBlanks(textOf(c.value(QStringLiteral("bzs24"))));
    b.opinion = trimBlanks(textOf(c.value(QStringLiteral("bzs27"))));
    b.responsibility = trimBlanks(textOf(c.value(QStringLiteral("bzs28"))));
    b.course = trimBlanks(textOf(c.value(QStringLiteral("bzs29"))));

    // The introduction is also rebuilt when the stored one is empty or blank, whatever the flag.
    // Officer, second officer and share always come from the case row.
    if (b.introduction.isEmpty() || flag == 0)
        b.introduction = reportIntroduction(c.value(QStringLiteral("sgsj")), c.value(QStringLiteral("sgdd")),
                                            c.value(QStringLiteral("cbr")), c.value(QStringLiteral("cbr2")));
    b.officer = textOf(c.value(QStringLiteral("cbr")));
    b.secondOfficer = textOf(c.value(QStringLiteral("cbr2")));
    b.share = textOf(c.value(QStringLiteral("pcfa")));
    if (flag == 0) {
        const ReportTexts texts =
            composeReportTexts(s.parties, s.casualties, s.vehicleTypes, s.countyName);
        b.parties = texts.parties;
        b.consequences = texts.consequences;
        const ReportSections sections =
            reportSections(c.value(QStringLiteral("bzs1")), c.value(QStringLiteral("bzs4")));
        b.course = sections.course;
        b.responsibility = sections.responsibility;
        b.opinion = sections.opinion;
    }
    return b;
}

ReportBoxes loadReportBoxes(Connection &db, const Recordset &cases, Recordset &parties,
                            Recordset &casualties, Recordset &lookup, const QString &countyName,
                            const QDate &today)
{
    ReportSources s;
    s.caseRow = rowValues(cases, reportCaseColumns());
    s.parties = walkRows(parties, reportPartyColumns());
    s.countyName = countyName;
    s.today = today;
    // Casualties and vehicle types are read only when the report will be composed. Otherwise both
    // stay empty, and the casualties and lookup recordsets are left untouched.
    if (reportRebuildFlag(s.caseRow.value(QStringLiteral("bgbcbz"))) == 0) {
        if (casualties.isOpen())
            casualties.close();
        casualties.open(db, QStringLiteral("SELECT * From sgswryb Where sgbh=? order by id"),
                        {s.caseRow.value(QStringLiteral("sgbh"))}, LockType::BatchOptimistic);
        casualties.detach();
        s.casualties = walkRows(casualties, reportCasualtyColumns());
        // After the walk to the end, the casualties are put back on their first row when there are
        // any.
        if (s.casualties.size() > 0)
            casualties.moveFirst();
        s.vehicleTypes = readVehicleTypes(db, lookup);
    }
    return composeReportBoxes(s);
}

} // namespace tv
