#pragma once
// The responsibility-determination number rdsbh of a case: the case year and
// a five-digit serial when allocated, unique among the cases; a typed number
// is kept as typed. Numbers are read from the case table, one row per case,
// so a case without parties keeps its number too.
#include <QString>
#include <optional>

namespace tv {

class Connection;

inline const QString kDeterminationNumberTaken = QStringLiteral(
    " 你输入的《事故责任认定书编号》已经存在,请重新输入《编号》！");
inline const QString kSerialsUsedUp = QStringLiteral(
    "本年度的事故责任认定书编号已经用完（最大序号为99999），无法自动编号，请手工输入《编号》！");

// The number the leading digits of a text stand for (blanks skipped); 0 when
// it has none (a box holding no number yet).
qint64 leadingNumber(const QString &text);

// Whether another case than caseNumber holds number, compared as the digits
// both show (see data/yearnumbers.h).
bool determinationNumberTaken(Connection &db, const QString &caseYear, const QString &number,
                              const QString &caseNumber);

// The next free number of the case year: the year's highest well-formed
// serial plus one, past any that another case holds; nothing when the year's serials are
// used up. Call it inside the transaction that stores the number.
std::optional<QString> allocateDeterminationNumber(Connection &db, const QString &caseYear,
                                                   const QString &caseNumber);

} // namespace tv
