#pragma once
// The compensation items of a party or an other casualty (column tjnr) and
// the money rules around them. This is the one reader and writer of the
// packed text: sixteen fields, each opened by "$", fields 0 to 13 the
// amounts of items 1 to 14, field 14 the free name of item 14 and field 15
// that of item 13. A "$" is never escaped, so readers stop quietly at the
// first field that no "$" closes.
#include "platform/money.h"
#include "platform/numberlimits.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace tv {

inline constexpr int kCompensationFields = 16;
inline constexpr int kCompensationAmounts = 14;
inline const QChar kFieldSeparator = QLatin1Char('$');

// The captions of items 1 to 12 as the item frames show them.
QStringList compensationItemCaptions();
// The name of item n (1 to 12) in the cost text: its caption without the
// number and "、", e.g. "医药费：".
QString compensationItemName(int item);

// The amount of an item field or box: the amount it is by the one amount
// reader ("1,234.50" 1234.5, "２ ０００元" 2000, "" 0). A field that is no
// amount (only rows stored by earlier versions hold one, every save now
// refuses it) counts its leading number as those versions did: blanks
// skipped, an optional sign, digits with one point, an optional exponent
// ("1.5e3" 1500, "一千" 0). Throws std::overflow_error beyond the money
// range.
Money amountValue(const QString &text);
// Rule V: the stored text spread over the sixteen boxes. The total is empty
// when the text holds no "$", otherwise the sum of the amounts read (at
// least "0"); the free names never add.
struct CompensationDisplay {
    QStringList boxes;
    QString total;
};
CompensationDisplay readCompensationItems(const QString &tjnr);

// Rule S: adds the amounts of a row into the summary boxes (an empty field
// leaves its box as it is); a row read to its end names the free items
// "其他费用二" and "其他费用一". Throws AmountOutOfRange naming the item.
void sumCompensationItems(const QString &tjnr, QStringList &boxes);

// Rule A: the amount fields read (a field counts only when the "$" after it
// is found) and, when all fourteen were read, the free names.
struct CostItems {
    QStringList amounts;   // up to 14
    QString name13;        // field 15
    QString name14;        // field 14
};
CostItems costItems(const QString &tjnr);

// Rule W: "$" before each box text as typed; the total sums items 1 to 14.
// Throws AmountOutOfRange naming the item or the total.
struct CompensationText {
    QString tjnr;
    Money total;
};
CompensationText writeCompensationItems(const QStringList &boxes);

// Rule W for a save: the text and total, or why they cannot be stored: an
// item or the total beyond the money range, or a total its column would
// give back as another amount. The message names the item or the total.
struct CompensationSave {
    CompensationText items;
    std::optional<QString> refusal;
};
CompensationSave compensationToSave(const QStringList &boxes);

// The first box holding the field separator, -1 when none does.
int boxWithSeparator(const QStringList &boxes);

// What the officer calls box i of an item frame: "医药费", "第13项费用",
// "第13项名称".
QString compensationBoxName(int box);
// The ranges of the fourteen amount boxes of the item frame whose boxes are
// the members of arrayName: no amount below 0 or beyond a money column.
QList<NumberLimit> compensationNumberBoxes(const QString &arrayName);
// The message for a box holding the separator, naming the box.
QString separatorInBox(const QString &boxName);
inline const QString kAmountOutOfRange = QStringLiteral("金额超出范围！");

// An amount of an item frame beyond the money range, naming the item
// ("医药费") or the total (kTotalBox) it happened in.
class AmountOutOfRange : public std::overflow_error {
public:
    explicit AmountOutOfRange(const QString &boxName);
    QString box;
};
inline const QString kTotalBox = QStringLiteral("合计");
// "《合计》的金额超出范围……": the message of AmountOutOfRange.
QString amountOutOfRangeMessage(const QString &boxName);
// amountValue(text), and sum + amount, throwing AmountOutOfRange naming
// boxName beyond the money range.
Money amountFor(const QString &text, const QString &boxName);
Money added(const Money &sum, const Money &amount, const QString &boxName);
// The amount of item box i (0 to 13); AmountOutOfRange naming the item.
Money itemAmount(const QStringList &boxes, int i);
// The refusal of a total that its money column would give back as another
// amount (Money::asStored), naming kTotalBox; nothing when it stores exactly.
std::optional<QString> totalRefusal(const Money &total);

} // namespace tv

namespace tv {

// The summary over the persons of a case: Rule S over every row, the total
// of items 1 to 14. Throws AmountOutOfRange naming the item or the total.
struct CompensationSummary {
    QStringList boxes;
    QString total;
};
CompensationSummary summarizeCompensation(const QStringList &tjnrs);
// The share text of the mediation plan: the share box trimmed, or the stored
// share text; the trimmed text after the first "=" when it holds one.
QString shareTextOf(const QString &shareBox, const QString &storedShares);

} // namespace tv
