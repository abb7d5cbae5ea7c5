#pragma once
// Amounts as officers type them. One reader serves every amount box: a text
// is an amount only as a whole, so an amount is never stored other than it
// shows. Full-width digits from an input method count as ASCII digits;
// thousands separators ("," "，" or a blank, ASCII or full-width) may stand
// only between groups of three; one point with at most two decimals; an
// optional 元 at the end; white space around the text (blanks, tabs, line
// breaks) is dropped. A minus in
// front gives a negative amount, for the box's range to refuse.
// "1,234.50", "２ ０００元", "　200" are amounts; "1e3", "0x10", "0.005",
// "20 0", "0,500", "+5", "一千" are not.
#include "platform/money.h"

#include <QString>
#include <optional>

namespace tv {

struct AmountReading {
    enum Form { Empty, Amount, NotAnAmount, BeyondRange };
    Form form = Empty;
    Money value;   // the amount when form is Amount
};

// What text is as an amount. BeyondRange: written as an amount, but larger
// than a money column holds.
AmountReading readAmount(const QString &text);

// The amount text is, or nothing when it is empty, not an amount or beyond
// the money range.
std::optional<Money> amountOf(const QString &text);

// The refusal of a text in an amount box that is not an amount:
// "《医药费》不是金额：……请重新输入！".
QString notAnAmountMessage(const QString &label);

// The refusal of an amount that a money column would give back as stored
// (Money::asStored), other than typed: "《合计》的金额位数太多，保存后会变成…".
QString notStoredExactlyMessage(const QString &label, const Money &stored);

// The text of the amount written just before position end of text: the
// digits, points and separators (full-width too) that stand there
// ("处2 000元罚款" with end at 元: "2 000").
QString amountTextBefore(const QString &text, qsizetype end);

} // namespace tv
