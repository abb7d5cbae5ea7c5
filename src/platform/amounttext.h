#pragma once
// Amounts as officers type them: full-width digits from an input method and
// thousands separators ("2,000", "２，０００") are read as the amount they
// show, never as a shorter one.
#include "platform/money.h"

#include <QString>
#include <optional>

namespace tv {

// text with full-width digits, commas and points in ASCII and the commas
// between digits dropped ("罚款2,000元" -> "罚款2000元"; "50元，暂扣" keeps
// its comma).
QString plainAmountText(const QString &text);

// The amount text begins with, after plainAmountText: blanks skipped, an
// optional sign, digits with at most one point; whatever follows is not read
// ("200元" 200). Nothing when text does not begin with a number or the
// number is beyond what Money holds.
std::optional<Money> leadingAmountOf(const QString &text);

} // namespace tv
