#pragma once
// The service receipt of one served document without any window: the
// stored text (fourteen fields, each behind a "$"), the kinds of served
// documents with their number bases, columns and default titles, and the
// numbers the openers give a new receipt.
#include <QDate>
#include <QString>
#include <QVariant>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace tv {

class Connection;
class Recordset;

inline constexpr int kReceiptFieldCount = 14;
inline constexpr int kReceiptBoxCount = 12;   // Text46(0) to Text46(11)
inline constexpr int kPrefixField = 12;       // Text47
inline constexpr int kNumberField = 13;       // Text48
using ReceiptFields = std::array<QString, kReceiptFieldCount>;

// "$" field 0 "$" field 1 … "$" field 13; nothing is escaped.
QString packReceipt(const ReceiptFields &fields);
// Whether a column value holds a stored receipt: not empty, with a "$".
bool holdsReceipt(const QString &stored);
// Field k (0 to 12) is what stands between the (k+1)-th and the (k+2)-th
// "$", field 13 everything after the fourteenth; a text with fewer fields
// reads the missing ones as empty.
ReceiptFields readReceipt(const QString &stored);
// The first field holding a "$" (which the stored text cannot keep), or
// nothing.
std::optional<int> fieldWithDollar(const ReceiptFields &fields);

// The kind of the served document (the case window's DocKind while the
// panel is open).
struct ReceiptKind {
    const char *code;
    int base;
    const char *partyColumn;    // column of a party row (sgdsrb)
    const char *casualtyColumn; // column of another casualty's row (sgswryb); nullptr: none
};
const ReceiptKind *receiptKind(const QString &code);
const std::array<ReceiptKind, 6> &receiptKinds();

// What the default titles read from the case window's boxes.
struct ReceiptTitleBoxes {
    QString caseYear;            // Textnd
    QString decisionNumber;      // Text4
    QString secondCode;          // Text2(9)
    QString thirdCode;           // Text2(5)
    QString determinationNumber; // Text41
};
QString defaultReceiptTitle(const QString &kindCode, const ReceiptTitleBoxes &boxes);

// The defaults of a new receipt (fields 1 to 3, 10, 12 and 13 besides the
// title and the recipient).
struct ReceiptDefaults {
    QString title;
    QString recipient;
    QString place;      // UnitName & SubUnitName
    QString officers;   // cbr "、" cbr2
    QString caseYear;   // Textnd
    QString caseNumber; // Textkg
    int number = 0;     // base + n
};
ReceiptFields newReceipt(const ReceiptDefaults &defaults, const QDate &today);

// The number of a vehicle on tab 车辆: the whole number in front of the
// first "、" of the chooser's trimmed text; 0 when there is no "、".
int vehicleNumber(const QString &chooserText);

// 附加: fields 4 to 9 emptied and the number turned into its first two
// characters followed by "00".
ReceiptFields extraReceipt(const ReceiptFields &fields);

// Where a receipt of a kind opened on a tab of the case window is kept:
// tab 人员 and 车辆 in the party row, tab 伤亡 in the casualty row, tab 通案
// in the case row. Nothing for a kind that does not belong to the tab.
struct ReceiptColumn {
    QString table;
    QString column;
};
std::optional<ReceiptColumn> receiptColumn(int tab, const QString &kindCode);

// The row a receipt belongs to, fixed when the panel opens: the receipt is
// stored there whichever row its source shows by the time it is saved.
struct ReceiptRow {
    ReceiptColumn where;
    QVariant key;   // a party's or casualty's id, the case's number
};
// The column that tells the rows of where's table apart: sgbh for the case
// row, id for party and casualty rows.
QString receiptKeyColumn(const ReceiptColumn &where);
// The current row of source (Null key when there is none).
ReceiptRow receiptRowOf(const Recordset &source, const ReceiptColumn &where);

// The column's text in the current row of source; empty when there is no
// current row or the value is Null.
QString storedReceipt(const Recordset &source, const QString &column);
// The column's text in the current row of source as it is stored now: a
// grid's detached copy (the casualty grid) does not follow the receipts
// other windows store, so its row is read from the table by its id.
QString currentReceipt(Connection &db, const Recordset &source, const ReceiptColumn &where);

struct ReceiptStored {
    enum Outcome { Stored, Refused, Changed, Gone };
    Outcome outcome = Stored;
    QString now;   // Stored, Changed: the column's text as stored now
};
// Writes the text into the row by its key, never into another row source
// may show meanwhile, and reads that row of source back (a row of the
// casualty grid with edits of its own keeps them). Inside one transaction:
// a column that no longer holds shown (the text the panel was opened with;
// another window stored a receipt meanwhile) stores nothing and gives
// Changed; a row gone gives Gone; check(), when given, runs next, and false
// stores nothing and gives Refused. On failure nothing is written and the
// DbError is thrown on.
ReceiptStored storeReceipt(Connection &db, Recordset &source, const ReceiptRow &row, const QString &text,
                           const QString &shown, const std::function<bool()> &check = {});

// A receipt number as it is compared: white space around it dropped,
// full-width digits as ASCII, leading zeros of a number dropped.
QString receiptNumberText(const QString &text);
// The numbers of the stored receipts of a kind in a case's party, casualty
// and case rows, all but the row own/ownKey (id of a party or casualty,
// sgbh of the case) that is being saved.
QStringList otherReceiptNumbers(Connection &db, const QString &caseNumber, const QString &kindCode,
                                const ReceiptColumn &own, const QVariant &ownKey);
bool receiptNumberHeld(Connection &db, const QString &caseNumber, const QString &kindCode,
                       const QString &number, const ReceiptColumn &own, const QVariant &ownKey);
// The first number from `from` on that no other receipt of the kind holds.
int freeReceiptNumber(Connection &db, const QString &caseNumber, const QString &kindCode, int from,
                      const ReceiptColumn &own, const QVariant &ownKey);

} // namespace tv
