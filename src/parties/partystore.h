#pragma once
// Storage of tab 人员 without widgets: the party boxes and their columns,
// the party save with the case totals, the delete, and the writes of
// processing (fees, facts, re-processing, the processing record with its
// numbers). Every save runs in one transaction and binds its values.
#include "data/yearnumbers.h"
#include "platform/money.h"
#include "platform/numberlimits.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <optional>

namespace tv {

class Connection;
class Recordset;

// How a box is stored.
enum class BoxKind {
    Text,       // trimmed text
    Number,     // the number the text begins with (double)
    Amount,     // the amount the text begins with (money)
    Code,       // the chosen entry's code, Null when none
    TravelMode, // the code of the entry whose text is the trimmed box text
    Sex,        // 0 for 女, Null for an empty box, else 1
    ListText,   // the combo's text as it stands
};

struct PartyBox {
    QString array;   // "Text2" or "Combo2"
    int index;
    QString column;
    BoxKind kind;
};
// The number boxes among them: the share in percent and two amounts in
// yuan (currency columns).
const QList<NumberLimit> &partyNumberBoxes();
// The fine boxes of the processing frame: amounts as the penalty texts show them.
const QList<NumberLimit> &fineNumberBoxes();
const QList<PartyBox> &partyBoxes();

// The three violation-code boxes (Text2 members) and their columns.
struct ViolationSlot {
    int codeBox;
    QString codeColumn;
    QString factsColumn;
};
const QList<ViolationSlot> &violationSlots();

// The party boxes in their stored form, by column.
using PartyValues = QMap<QString, QVariant>;

// What the save takes from tab 立案.
struct FilingSide {
    QString place;          // Text1(5)
    QDateTime accidentTime; // DTPicker1(1)
    QString officer;        // Combo1(135)
};

struct PartySaved {
    qint64 id = 0;
    bool codesChanged = false;
};

// Saves the shown party (or adds a new one) and brings the case row's
// place, officer and totals up to date, in one transaction. On failure
// nothing is stored, the party list's pending edit is dropped, the case is
// read again, and the error is thrown. The list stays on the saved row.
PartySaved saveParty(Connection &db, Recordset &parties, Recordset &cases,
                     const QString &caseNumber, const PartyValues &values, bool isNew,
                     const FilingSide &filing);

// Deletes the party with that key and recounts the case; one transaction.
void deleteParty(Connection &db, Recordset &cases, const QString &caseNumber, qint64 partyId);

// Writes the true counts of the case's parties into the case row (not
// stored); true when a value changed.
bool applyCaseTotals(Connection &db, Recordset &cases, const QString &caseNumber);

// ---- Processing ----

// The number after the highest decision or approval number of the year
// (nothing once the year's serials are used up), and whether a party of the
// year other than partyId holds a number.
std::optional<QString> nextYearNumber(Connection &db, const QString &year, const NumberSeries &series,
                                      qint64 partyId);
bool yearNumberTaken(Connection &db, const QString &year, const NumberSeries &series,
                     const QString &number, qint64 partyId);

struct NumberToStore {
    QString number;          // "00000": none
    bool assigned = false;   // proposed by the save, may be renumbered
};

enum class ProcessingOutcome { Stored, DecisionTaken, ApprovalTaken, DecisionUsedUp, ApprovalUsedUp };

// Stores the processing record of the current party with its two numbers
// (kg2, spbh) and bcbz "1", testing the numbers against the other parties
// of the year inside the same transaction: an assigned number taken
// meanwhile is replaced by the next one. Nothing is stored unless Stored.
ProcessingOutcome saveProcessing(Connection &db, Recordset &parties, const QString &year,
                                 const PartyValues &values, NumberToStore &decision,
                                 NumberToStore &approval);

// The single-row writes of processing: each updates and re-reads the row.
void writePartyColumns(Recordset &parties, const PartyValues &values);

} // namespace tv
