#pragma once
// The violation-code table wzxx without widgets: the processing code (article,
// clause and item of the law), the checks of the editor's save in their
// order, and the statements that store, look up and delete a code. Every
// value reaches the database bound, never spliced into the SQL.
#include "platform/connection.h"
#include "platform/numberlimits.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace tv {

class Recordset;

// The id of the row chosen in the violation-code list, handed to the editor:
// 0 asks the editor to add a new code.
inline qint32 SelectedViolationId = 0;

// Article 38, clause 2, item 1 give "3821": the article's number, then the
// last digit of the clause and of the item (an empty box counts 0). No code
// (nullopt) while the article is below 1.
std::optional<QString> composeProcessingCode(const QString &article, const QString &clause,
                                             const QString &item);

struct ProcessingParts {
    QString article;
    QString clause;
    QString item;
};
// The boxes for a stored code: all but the last two characters, the second
// to last, the last; a part whose value is 0 stays empty, and a code shorter
// than 4 characters gives three empty boxes.
ProcessingParts splitProcessingCode(const QString &code);

// The editor's boxes as texts.
struct ViolationForm {
    QString wa;      // 违法代码
    QString txt;     // 违章行为
    QString qq;      // 罚款金额
    QString rw;      // 扣分
    QString dk;      // 扣证时间
    QString qtcf;    // 其它处罚
    QString fg;      // law box
    QString article; // 条
    QString dm2;     // processing code
};

enum class ViolationField { Law, Article, Code, ProcessingCode, Behaviour };

struct ViolationRefusal {
    QString message;
    ViolationField focus;
};

// The save's checks in their order, trimming 违法代码, the processing code and
// 违章行为 in form as they go; when all pass an empty fine or points becomes
// "0". The first failing check is returned.
std::optional<ViolationRefusal> checkViolationForm(ViolationForm &form);
// The editor's number boxes: a fine in whole yuan, the points of one
// violation (a licence holds 12), the article, clause and item of a law.
const QList<NumberLimit> &violationNumberBoxes();
// The notice before a fine of 0 is saved.
bool fineIsZero(const ViolationForm &form);

inline const QString kViolationCodeTaken = QStringLiteral("《违法代码》重复，请重新输入！");
inline const QString kZeroFineNotice = QStringLiteral("请注意《处罚金额》为0！");

// A row of wzxx has this code.
bool violationCodeTaken(Connection &db, const QString &wa);
// A new row from the form (other penalty as typed).
void insertViolation(Connection &db, const ViolationForm &form);
// Opens the row with that id for update; false when there is none.
bool openViolation(Recordset &row, Connection &db, qint32 id);
// Writes the form into the opened row (an empty other penalty as "无"),
// updates it and reads it back.
void writeViolation(Recordset &row, const ViolationForm &form);
// The form for an opened row (Null gives "" or "0"; a missing law "无").
ViolationForm violationFormOf(const Recordset &row);
void deleteViolation(Connection &db, qint32 id);

// The law names of dworwabc in their order.
QStringList lawNames(Connection &db);

} // namespace tv
