#pragma once
// The interview records without any window: the temporary records of
// persons who are not parties (table lsthjl, one row per name, shared by
// every case), the templates (table thjl), the interview columns of a party
// row, and the small display rules of tab 谈话. Every value is bound; every
// write that touches more than one row runs in one transaction.
#include "platform/numberlimits.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

namespace tv {

class Connection;
class Recordset;

// The interview itself: what a temporary record holds and a recall brings
// back. The text is in its stored form (CR LF between paragraphs).
struct InterviewRecord {
    QString text;        // thjl
    QString interviewer; // xwr
    QString recorder;    // jlr
    QDate date;          // xwsj
    QDateTime start;     // kssj
    QDateTime end;       // jssj
};

// The interviewee's boxes Text52(14) to Text52(24), in that order, and the
// party columns they show.
inline constexpr int kFirstPersonBox = 14;
inline constexpr int kPersonBoxCount = 11;
inline constexpr int kNameBox = 16;
inline constexpr int kSexBox = 18;
inline constexpr int kPlaceBox = 23;
using PersonBoxes = std::array<QString, kPersonBoxCount>;
const std::array<const char *, kPersonBoxCount> &personColumns();

// --- Display rules ----------------------------------------------------------

// A party column as its box shows it: Null and a value that reads "0" show
// empty; dates as "yyyy-M-d".
QString partyBoxText(const QVariant &value);
// The sex code 1 shows "男", anything else (Null included) "女"; stored back,
// "女" is 0 and any other text 1.
QString sexText(const QVariant &code);
int sexCode(const QString &text);

// 问答确认: the question and answer appended to the record text, on a new
// line unless the text is empty.
QString appendQuestion(const QString &text, const QString &question, const QString &answer);

// --- Temporary records (lsthjl) ----------------------------------------------

// Reads every lsthjl row into rs ("SELECT * From lsthjl ", optimistic) and
// detaches it; the names of its rows in the order read.
void readHistory(Recordset &rs, Connection &db);
QStringList historyNames(Recordset &rs);
// Moves rs to the first row whose XM equals name exactly (quotes and all);
// false, leaving rs at its end, when none does.
bool findHistory(Recordset &rs, const QString &name);
// The interview held in the current row.
InterviewRecord historyRecord(const Recordset &rs);

// A temporary record as a window read it: its row and its stored values.
// Records are kept by name across cases, so two officers may hold one.
struct HistoryRow {
    qint64 id = 0;
    QVariantList stored;
};
// The current row of rs (read by readHistory).
HistoryRow historyRow(const Recordset &rs);

// Stores the record under name, in one transaction: over the row as read
// when one is given (a recalled or found row), else as a new row. Another
// window's save meanwhile is not overwritten: when that row was changed or
// deleted since it was read, or a record of that name was stored since the
// window found none, DbError(dbeRowChanged) is thrown and nothing written.
void storeHistory(Connection &db, const std::optional<HistoryRow> &read, const QString &name,
                  const InterviewRecord &record);
// Deletes every row of that name.
void deleteHistory(Connection &db, const QString &name);

// --- Party interviews (sgdsrb) -----------------------------------------------

// The interview in a party row; empty texts for Null, and "now" (today)
// where the dates are Null.
InterviewRecord partyRecord(const Recordset &parties);
PersonBoxes partyBoxes(const Recordset &parties);

// What became of the temporary record recalled into a party's interview.
enum class RecalledRecord {
    None,   // none was recalled
    Moved,  // deleted: it now lives in the party row (or was already gone)
    Kept,   // changed by another window since it was recalled: left stored
};
// The party-mode save: the boxes (trimmed; the sex box as its code) and the
// interview into the current party row, and, when a temporary record was
// recalled, the removal of that record as it was read, in one transaction;
// the row is read back. A recalled record changed since it was read (or
// stored anew under its name) is kept, and the party's save goes through.
// On any failure nothing is written, the row is read again as stored and
// the DbError is thrown on. zjmc is left as it is.
// Said after a party's save that kept the recalled record.
QString recalledRecordKeptMessage(const QString &party, const QString &recalledName);
RecalledRecord saveParty(Connection &db, Recordset &parties, const PersonBoxes &boxes,
                         const InterviewRecord &record, const std::optional<HistoryRow> &recalled);

// --- Templates (thjl) -----------------------------------------------------------

inline const QString kTemplateNumberNeeded = QStringLiteral("必须确定模板编号！");
inline const QString kSaveTemplateQuestion = QStringLiteral("需要保存该违章的谈话记录吗？");
inline const QString kOverwriteTemplateQuestion =
    QStringLiteral("该违章的谈话记录已存在，需要覆盖吗？");

// The range of the template number box (column wzdmid): whole numbers a
// double keeps and prints exactly.
const NumberLimit &templateNumberLimit();
// The template number of a trimmed box: nothing for an empty box or a
// number whose value is 0; otherwise the number, written back plainly
// ("007" becomes "7").
std::optional<double> templateNumber(const QString &boxText);
QString templateNumberText(double number);
// The text of the first template with that number (Null as empty); nothing
// when there is none.
std::optional<QString> readTemplate(Connection &db, double number);
// A new template, or the text of the first one with that number replaced.
void insertTemplate(Connection &db, double number, const QString &violationCode,
                    const QString &text);
void replaceTemplate(Connection &db, double number, const QString &text);

} // namespace tv
