#pragma once
// What the boxes of the filing tab show, as the two filing documents read
// them. The case window fills it from its boxes as they stand (saved or
// not); filingBoxesFromCaseRow fills it from a stored case the way the tab's
// loader shows that case, so the documents print the same either way.
#include <QDateTime>
#include <QString>

namespace tv {

class Recordset;

// The cause shown for a case whose cause is empty.
inline const QString kDefaultCause = QStringLiteral("违反交通规则造成交通事故");

struct FilingBoxes {
    // A new case being entered: no stored row and no other tab is its own.
    bool newCase = false;
    QString caseNumber;      // Textkg (sgbh)
    QString cause;           // Combo1(197) (anyou)
    QString reportWay;       // Combo1(132) (jbfs)
    QDateTime reportTime;    // DTPicker1(0) (jbsj)
    QString reportContent;   // Text1(0) (jbnr)
    QString place;           // Text1(5) (sgdd)
    QString losses;          // Text1(7) (swqk)
    QString reporterName;    // Text1(8) (barxm)
    QString reporterSex;     // Text1(9) (barxb)
    QString reporterPhone;   // Text1(10) (bardh)
    QString reporterAddress; // Text1(17) (barzz)
    QString reporterRemark;  // Text1(18) (barbz)
    QString opinion;         // Combo1(128) (saryj)
    QString officer;         // Combo1(135) (cbr)
    QString officer2;        // Combo1(136) (cbr2)
    QString filingYear;      // Text12(18): year of tbsj
    QString filingMonth;     // Text12(19): month of tbsj
    QString filingDay;       // Text12(20): day of tbsj
    // Boxes of other tabs that the acceptance register reads.
    QString facts;           // Text9 of tab 审批: the facts section of bzs1
    QString partyName;       // Text2(0) of tab 人员: xm of the party shown
};

// The boxes as the loader shows the current row of caseRow: texts as stored
// (empty for Null), an empty cause as the default cause, a Null report time
// as now and a Null filing date as today (read through the clock). parties,
// when given, supplies the party name box from its current row. Without a
// current case row: the boxes of a new case. Throws DbError for a missing
// column.
FilingBoxes filingBoxesFromCaseRow(const Recordset &caseRow, const Recordset *parties = nullptr);

// The facts section of a CaseSections text (bzs1): the text before its
// first "**", empty when that separator starts at the first or second
// character; the whole text when it has none.
QString caseFactsSection(const QString &caseSections);

// The party name box for the current row of parties: xm, with a Null or a
// stored "0" shown empty; empty without a current row.
QString partyNameShown(const Recordset &parties);

} // namespace tv
