#pragma once
// The case record of the filing tab without any window: what the tab's boxes
// hold, the checks before a save, the save itself in one transaction, and
// the removal of a case with every row that belongs to it.
#include "platform/numberlimits.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace tv {

class Connection;
class Recordset;

inline const QString kDefaultCaseCause = QStringLiteral("违反交通规则造成交通事故");
// A save refused because the row was saved elsewhere since it was shown.
inline const QString kCaseChangedElsewhere = QStringLiteral(
    "本案已在其他窗口或由其他用户修改并保存，本次保存没有写入任何内容。\n"
    "现重新显示本案最新的内容，请核对后再修改。");

// A filing-tab control and the sgxxzb column it edits.
struct FilingColumn {
    int index;        // the control's index in its array
    QString column;
};

// Text1 boxes; the count and loss boxes among them store numbers.
const QList<FilingColumn> &filingTextBoxes();
bool isNumberBox(int text1Index);
// The amount box among them (直接损失), shown and stored as an exact amount.
bool isAmountBox(int text1Index);
// The boxes storing a number, by name ("Text1(11)"), with their labels on the
// tab and the values their columns hold. Counts and amounts are never below 0.
const QList<NumberLimit> &filingNumberBoxes();
// The three casualty boxes show the parties' count plus the other
// casualties' count: box index -> {party column, other-casualty column}.
struct CasualtyBox {
    int index;
    QString partyColumn;
    QString otherColumn;
};
const QList<CasualtyBox> &casualtyBoxes();
// Combo1 members up to 30 hold fixed lists stored as codes; 31 to 208 store
// their text.
const QList<FilingColumn> &filingCodeCombos();
const QList<FilingColumn> &filingTextCombos();
// The fixed entries (text, code) of a code combo, in list order.
QList<QPair<QString, int>> codeComboEntries(int combo1Index);

// What the filing tab's boxes hold when 保存(&V) is pressed.
struct FilingEntry {
    QString caseNumber;                  // Textkg
    QString caseYear;                    // Textnd, as typed
    QString filingYear, filingMonth, filingDay;   // Text12(18), (19), (20)
    QMap<int, QString> textBoxes;        // Text1 index -> text as typed
    QMap<int, QVariant> codeCombos;      // Combo1 index -> code of the entry chosen, or null
    QMap<int, QString> textCombos;       // Combo1 index -> text as typed
    QDateTime reportTime;                // DTPicker1(0), jbsj
    QDateTime accidentTime;              // DTPicker1(1), sgsj
};

// A refused save: the message and the object name of the box to focus.
struct FilingRefusal {
    QString message;
    QString focus;
};

// The checks of a save, in their order, up to the filing date, then the
// number boxes against what their columns hold. They fill an empty filer
// with the officer in charge and compose an empty place from the road,
// kilometre and metres, and leave those in entry even when a later check
// refuses. *filingDate gets the date when all checks pass.
std::optional<FilingRefusal> checkFiling(FilingEntry &entry, QDate *filingDate);

// Road & kilometres & "KM" [& "+" & metres & "M"] & "路段", joined as typed.
QString composeAccidentPlace(const QString &road, const QString &kilometres, const QString &metres);
// The saved-flags text after a save of the filing tab.
QString nextSaveFlags(const QVariant &old);
// The party count stored for a casualty box that shows parties plus other
// casualties: the box less the other casualties, never below 0.
qint64 partyCountFromBox(const QString &boxText, const QVariant &otherCount);

// The one case row, optimistic: "SELECT * From sgxxzb where sgbh=?".
void openCase(Recordset &cases, Connection &db, const QString &caseNumber);
bool caseExists(Connection &db, const QString &caseNumber);
bool anyCase(Connection &db);
// The highest stored case number as text, the case shown when the window
// opens (null when none).
QVariant highestCaseNumber(Connection &db);
// The highest well-formed case number of the years up to lastYear (the
// year a new case gets), blanks around a stored one dropped (null when
// none): proposals follow it, and a number typed with a later year never
// steers them.
QVariant highestWellFormedCaseNumber(Connection &db, const QString &lastYear);
// The highest well-formed case or termination number of a year (null when
// none).
QVariant highestCaseNumberOfYear(Connection &db, const QString &year);
QVariant highestTerminationNumberOfYear(Connection &db, const QString &year);
// Whether a stored case holds the number, blanks around it dropped.
bool caseNumberTaken(Connection &db, const QString &caseNumber);

// Saves the entry into the current row of cases (a new row with sgbh and
// xzqh when isNew) in one transaction, then leaves cases on the saved row,
// read back from the table. On any failure the transaction is rolled back
// whole, cases is read again on the case it showed before (empty when none)
// and the DbError is thrown on. A new case whose number a stored case holds
// (tested inside the transaction) is not stored: false.
bool saveFiling(Connection &db, Recordset &cases, const FilingEntry &entry,
                const QDate &filingDate, bool isNew, const QString &regionCode);

// Writes the open case's row for a tab: write() sets the columns, then the
// row is sent in one transaction (a row changed elsewhere since it was read
// throws DbError(dbeRowChanged)) and read back. check(), when given, runs
// first inside the transaction; false rolls back and returns false. Any
// failure rolls back whole, drops the pending edit and is thrown on. No
// open row: DbError(dbeNoCurrentRecord).
bool writeCaseRow(Connection &db, Recordset &cases, const std::function<void()> &write,
                  const std::function<bool()> &check = {});

// A table holding rows of a case, and the column naming the case.
struct CaseRowTable {
    QString table;
    QString column;
};
const QList<CaseRowTable> &caseRowTables();
// Deletes the case and every row of it in those tables in one transaction;
// nothing is removed when one delete fails (DbError is thrown on).
void deleteCase(Connection &db, const QString &caseNumber);

} // namespace tv
