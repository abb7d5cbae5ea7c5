/*
 * Writes of the party tab against two recordsets, the case's parties and the case row, each inside
 * runInTransaction. saveParty stores a party, fills empty place and officer columns of the case,
 * recounts the case totals through applyCaseTotals and, when the case row changed, writes the
 * accident time; deleteParty removes a party and recounts. saveProcessing settles the decision and
 * approval numbers through settleNumber before it writes, and writePartyColumns does single-row
 * updates. After a failed save or delete, the case row is read again and the error is rethrown.
 */
#include "parties/partystore.h"

#include "casefile/casestore.h"
#include "parties/partyrules.h"
#include "platform/connection.h"
#include "platform/recordset.h"
#include "platform/transaction.h"

namespace tv {

namespace {

PartyBox box(const char *array, int index, const char *column, BoxKind kind)
{
    return {QString::fromLatin1(array), index, QString::fromLatin1(column), kind};
}

// Null and invalid variants both read as empty text, so a Null code column compares equal to an
// empty box value.
QString textOf(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

// The counts of the case's parties and the case columns they go to.
struct CaseTotal {
    // Each condition is pasted into the WHERE of the count query; only these fixed texts are
    // pasted, and the case number is bound.
    const char *column;
    const char *condition;
};
// dsrrs counts every party (condition 1); jdc and fjdc split the parties whose clsh is 1 to 4 by
// jtfs below 71, or 71 and above, and a Null jtfs counts as 0, so it goes to jdc.
const CaseTotal kCaseTotals[] = {
    {"dsrrs", "1"},
    {"sw", "shcd=1"},
    {"zs", "shcd=2"},
    {"ss", "shcd=3"},
    {"jdc", "clsh IN (1,2,3,4) AND IFNULL(jtfs,0)<71"},
    {"fjdc", "clsh IN (1,2,3,4) AND IFNULL(jtfs,0)>=71"},
};

bool emptyColumn(const Recordset &rs, const QString &column)
{
    return textOf(rs.value(column)).isEmpty();
}

void setIfDifferent(Recordset &rs, const QString &column, qint64 value, bool *changed)
{
    const QVariant old = rs.value(column);
    // A Null column is always written, even for 0, so a zero count replaces Null; an equal value
    // leaves the row and *changed untouched, so an unchanged case row needs no update.
    if (!old.isNull() && old.toLongLong() == value)
        return;
    rs.setValue(column, value);
    *changed = true;
}

// A DbError while reading again is swallowed so that the caller rethrows the error that made the
// save fail, not this one.
void rereadCase(Connection &db, Recordset &cases, const QString &caseNumber)
{
    try {
        openCase(cases, db, caseNumber);
    } catch (const DbError &) {
    }
}

} // namespace

const QList<PartyBox> &partyBoxes()
{
    // Built once on the first call; each entry ties a control-array member to its party column,
    // with the kind that decides how the box text is stored.
    static const QList<PartyBox> boxes{
        box("Text2", 0, "xm", BoxKind::Text),         box("Text2", 1, "sfzh", BoxKind::Text),
        box("Text2", 2, "cdbl", BoxKind::Number),     box("Text2", 3, "nl", BoxKind::Text),
        box("Text2", 4, "jl", BoxKind::Text),         box("Text2", 5, "qzkg", BoxKind::Text),
        box("Text2", 6, "dah", BoxKind::Text),        box("Text2", 7, "dwdz", BoxKind::Text),
        box("Text2", 8, "wz1", BoxKind::Text),        box("Text2", 9, "wz2", BoxKind::Text),
        box("Text2", 10, "cdje", BoxKind::Amount),    box("Text2", 11, "csje", BoxKind::Amount),
        box("Text2", 12, "ssqk", BoxKind::Text),      box("Text2", 13, "cphm", BoxKind::Text),
        box("Text2", 14, "csrq", BoxKind::Text),      box("Text2", 15, "bxzh", BoxKind::Text),
        box("Text2", 16, "fzjg", BoxKind::Text),      box("Text2", 17, "lxdh", BoxKind::Text),
        box("Text2", 26, "cfd", BoxKind::Text),       box("Text2", 27, "mdd", BoxKind::Text),
        box("Combo2", 0, "zr", BoxKind::ListText),    box("Combo2", 1, "jtfs", BoxKind::TravelMode),
        box("Combo2", 5, "jcrlx", BoxKind::Code),     box("Combo2", 6, "cxmd", BoxKind::Code),
        box("Combo2", 7, "jzzl", BoxKind::Code),      box("Combo2", 8, "clsh", BoxKind::Code),
        box("Combo2", 9, "ssbw", BoxKind::Code),      box("Combo2", 10, "shcd", BoxKind::Code),
        box("Combo2", 11, "clbx", BoxKind::Code),     box("Combo2", 12, "xb", BoxKind::Sex),
        box("Combo2", 13, "tytj", BoxKind::ListText), box("Combo2", 14, "zyyyy", BoxKind::Code),
        box("Combo2", 15, "xsfx", BoxKind::ListText), box("Combo2", 130, "wh", BoxKind::ListText),
        box("Combo2", 146, "mz", BoxKind::ListText),  box("Combo2", 147, "zl", BoxKind::ListText),
        box("Combo2", 148, "hwsh", BoxKind::ListText), box("Combo2", 149, "zddw", BoxKind::ListText),
    };
    return boxes;
}

const QList<NumberLimit> &partyNumberBoxes()
{
    // The share runs from 0 to 100 and the two amounts from 0 to kLargestAmount.
    static const QList<NumberLimit> boxes{
        {QStringLiteral("Text2(2)"), QStringLiteral("承担比例"), 0, 100},
        {QStringLiteral("Text2(10)"), QStringLiteral("承担金额"), 0, kLargestAmount, true, true},
        {QStringLiteral("Text2(11)"), QStringLiteral("车损金额"), 0, kLargestAmount, true, true},
    };
    return boxes;
}

const QList<NumberLimit> &fineNumberBoxes()
{
    static const QList<NumberLimit> boxes{
        {QStringLiteral("Text3(11)"), QStringLiteral("第一违法罚款"), 0, kLargestAmount, true, true},
        {QStringLiteral("Text3(17)"), QStringLiteral("第二违法罚款"), 0, kLargestAmount, true, true},
        {QStringLiteral("Text3(4)"), QStringLiteral("第三违法罚款"), 0, kLargestAmount, true, true},
    };
    return boxes;
}

const QList<ViolationSlot> &violationSlots()
{
    // codeBox is the Text2 index that partyBoxes maps to the same column: 8 wz1, 9 wz2, 5 qzkg.
    static const QList<ViolationSlot> list{
        {8, QStringLiteral("wz1"), QStringLiteral("bzsa")},
        {9, QStringLiteral("wz2"), QStringLiteral("bzsb")},
        {5, QStringLiteral("qzkg"), QStringLiteral("bzsc")},
    };
    return list;
}

// The totals are only set on the row; the caller must update the case row within its own
// transaction when this returns true.
bool applyCaseTotals(Connection &db, Recordset &cases, const QString &caseNumber)
{
    bool changed = false;
    for (const CaseTotal &t : kCaseTotals) {
        const qint64 count =
            db.scalar(QStringLiteral("SELECT count(*) FROM sgdsrb WHERE sgbh=? AND (%1)")
                          .arg(QLatin1String(t.condition)),
                      {caseNumber})
                .toLongLong();
        setIfDifferent(cases, QLatin1String(t.column), count, &changed);
    }
    return changed;
}

PartySaved saveParty(Connection &db, Recordset &parties, Recordset &cases,
                     const QString &caseNumber, const PartyValues &values, bool isNew,
                     const FilingSide &filing)
{
    PartySaved saved;
    try {
        runInTransaction(db, {&parties, &cases}, [&] {
            // The case row must be current before anything is written, since the filing columns
            // and totals go to it.
            if (cases.eof() || cases.bof())
                throw DbError(QStringLiteral("本案已不在数据库中。"), dbeNoCurrentRecord);
            if (isNew) {
                parties.addNew();
                parties.setValue(QStringLiteral("sgbh"), caseNumber);
            } else if (parties.eof() || parties.bof()) {
                throw DbError(QStringLiteral("当前当事人已不在数据库中。"), dbeNoCurrentRecord);
            }
            // The codes are compared before the values are written, because after the loop below
            // parties already holds the new codes. For a new party the earlier code counts as
            // empty, so any typed code sets codesChanged.
            for (const ViolationSlot &slot : violationSlots()) {
                const QString before = isNew ? QString() : textOf(parties.value(slot.codeColumn));
                if (before != values.value(slot.codeColumn).toString())
                    saved.codesChanged = true;
            }
            for (auto it = values.begin(); it != values.end(); ++it)
                parties.setValue(it.key(), it.value());
            // zr1 stores the rank of the responsibility text, so 主要 gives 1 and an unknown text
            // gives 5.
            parties.setValue(QStringLiteral("zr1"),
                             responsibilityRank(values.value(QStringLiteral("zr")).toString()));
            parties.update();
            // The id is read after update, so an added row returns the id it was stored with.
            saved.id = parties.value(QStringLiteral("id")).toLongLong();

            bool caseChanged = false;
            // Place and officer from 立案 only fill empty columns; values already on the case are
            // kept.
            if (emptyColumn(cases, QStringLiteral("sgdd"))) {
                cases.setValue(QStringLiteral("sgdd"), filing.place);
                caseChanged = true;
            }
            if (emptyColumn(cases, QStringLiteral("cbr"))) {
                cases.setValue(QStringLiteral("cbr"), filing.officer);
                caseChanged = true;
            }
            // applyCaseTotals stands first so it always runs; with caseChanged first, || would
            // skip the recount whenever place or officer had been filled.
            caseChanged = applyCaseTotals(db, cases, caseNumber) || caseChanged;
            // sgsj is rewritten, and the case stored, only when the place, the officer or a total
            // changed.
            if (caseChanged) {
                cases.setValue(QStringLiteral("sgsj"), filing.accidentTime);
                cases.update();
            }
        });
    } catch (...) {
        // Any failure reads the case row again before rethrowing, which drops the case values set
        // above.
        rereadCase(db, cases, caseNumber);
        throw;
    }
    cases.resync();
    return saved;
}

void deleteParty(Connection &db, Recordset &cases, const QString &caseNumber, qint64 partyId)
{
    try {
        runInTransaction(db, {&cases}, [&] {
            // Matching sgbh as well as id keeps a stale id from deleting a party of another case.
            db.execute(QStringLiteral("DELETE FROM sgdsrb WHERE id=? AND sgbh=?"), {partyId, caseNumber});
            // The recount needs a current case row; without one only the delete runs. The row is
            // updated only when a total moved.
            if (!cases.eof() && !cases.bof() && applyCaseTotals(db, cases, caseNumber))
                cases.update();
        });
    } catch (...) {
        rereadCase(db, cases, caseNumber);
        throw;
    }
    if (!cases.eof() && !cases.bof())
        cases.resync();
}

std::optional<QString> nextYearNumber(Connection &db, const QString &year, const NumberSeries &series,
                                      qint64 partyId)
{
    // Note that allocateNumber takes the series before the year.
    return allocateNumber(db, series, year, partyId);
}

bool yearNumberTaken(Connection &db, const QString &year, const NumberSeries &series,
                     const QString &number, qint64 partyId)
{
    return numberTaken(db, series, year, number, partyId);
}

namespace {

enum class NumberCheck { Free, Taken, UsedUp };

// An assigned number another party took meanwhile is replaced by the next
// free one; a typed one is refused.
NumberCheck settleNumber(Connection &db, const QString &year, const NumberSeries &series,
                         NumberToStore &n, qint64 partyId)
{
    // The none-number 00000 is never looked up, so parties without a number never clash; a number
    // held only by partyId counts as free.
    if (n.number == kNoNumber || !numberTaken(db, series, year, n.number, partyId))
        return NumberCheck::Free;
    // A typed number is refused and keeps its value; only an assigned one is replaced.
    if (!n.assigned)
        return NumberCheck::Taken;
    const std::optional<QString> next = allocateNumber(db, series, year, partyId);
    // When no serial of the year is left, the result is UsedUp and n keeps its old number.
    if (!next)
        return NumberCheck::UsedUp;
    n.number = *next;
    return NumberCheck::Free;
}

} // namespace

ProcessingOutcome saveProcessing(Connection &db, Recordset &parties, const QString &year,
                                 const PartyValues &values, NumberToStore &decision,
                                 NumberToStore &approval)
{
    ProcessingOutcome outcome = ProcessingOutcome::Stored;
    // The numbers are settled on copies that are copied back only after runInTransaction returns,
    // so when it throws the caller's numbers stay as they were.
    NumberToStore d = decision;
    NumberToStore a = approval;
    runInTransaction(db, {&parties}, [&] {
        if (parties.eof() || parties.bof())
            throw DbError(QStringLiteral("当前当事人已不在数据库中。"), dbeNoCurrentRecord);
        const qint64 id = parties.value(QStringLiteral("id")).toLongLong();
        // The decision is checked first; when it fails, the approval is never checked and nothing
        // is written.
        const NumberCheck dc = settleNumber(db, year, kDecisionSeries, d, id);
        if (dc != NumberCheck::Free) {
            outcome = dc == NumberCheck::Taken ? ProcessingOutcome::DecisionTaken
                                               : ProcessingOutcome::DecisionUsedUp;
            return;
        }
        const NumberCheck ac = settleNumber(db, year, kApprovalSeries, a, id);
        if (ac != NumberCheck::Free) {
            outcome = ac == NumberCheck::Taken ? ProcessingOutcome::ApprovalTaken
                                               : ProcessingOutcome::ApprovalUsedUp;
            return;
        }
        for (auto it = values.begin(); it != values.end(); ++it)
            parties.setValue(it.key(), it.value());
        parties.setValue(QStringLiteral("kg2"), d.number);
        parties.setValue(QStringLiteral("spbh"), a.number);
        parties.setValue(QStringLiteral("bcbz"), QStringLiteral("1"));
        parties.update();
    });
    // Copied back whatever the outcome: a decision renumbered before the approval was refused
    // comes back with its new number.
    decision = d;
    approval = a;
    // The row is read again only when it was written.
    if (outcome == ProcessingOutcome::Stored)
        parties.resync();
    return outcome;
}

void writePartyColumns(Recordset &parties, const PartyValues &values)
{
    // Checked before the try, so a missing row throws with no edit to cancel.
    if (parties.eof() || parties.bof())
        throw DbError(QStringLiteral("当前当事人已不在数据库中。"), dbeNoCurrentRecord);
    try {
        for (auto it = values.begin(); it != values.end(); ++it)
            parties.setValue(it.key(), it.value());
        parties.update();
    } catch (...) {
        // A pending edit is cancelled so the recordset is not left half-written before the error
        // is rethrown.
        if (parties.editMode() != EditMode::None)
            parties.cancelUpdate();
        throw;
    }
    parties.resync();
}

} // namespace tv
