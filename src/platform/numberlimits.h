#pragma once
// Limits of the number boxes. Every box that stores a number has a range
// that fits its column and its meaning; a window lists its boxes in one
// table (box name -> range) and checks them with one routine. A refused text
// gets a message naming the box, and nothing is stored: the old value stays.
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace tv {

// The largest whole amount a money column holds: amount boxes keep below it.
inline constexpr double kLargestAmount = 922337203685477.0;

struct NumberLimit {
    QString box;     // the control's objectName, or a grid column's field
    QString label;   // the box's name in the message
    double minimum;
    double maximum;
    bool emptyAllowed = true;   // an empty box stands for the caller's default
    // An amount box: read by the one amount reader (amounttext.h), which its
    // save uses too; a text that is no amount is refused as such, and so is
    // an amount the money column would not give back as typed.
    bool amount = false;
};

// "《死亡》必须是0至2147483647之间的数字，请重新输入！"
QString numberRangeMessage(const NumberLimit &limit);

// The number a box's text stands for, read as every box is read (its
// leading number, full-width digits as digits); nullopt for a text that
// does not begin with one.
std::optional<double> numberInBox(const QString &text);

// The refusal of text in limit's box (its message), or nullopt when the text
// is accepted: empty (when allowed), or a number within the range.
std::optional<QString> numberRefusal(const NumberLimit &limit, const QString &text);

// The limit of a box (names compared without regard to case), or nullptr.
const NumberLimit *findNumberLimit(const QList<NumberLimit> &limits, const QString &box);

struct NumberBoxRefusal {
    QString message;
    QString box;
};
// The first box of the table whose text (textOf(box)) is refused.
std::optional<NumberBoxRefusal> checkNumberBoxes(const QList<NumberLimit> &limits,
                                                 const std::function<QString(const QString &)> &textOf);

// The same for the boxes under window, found by name: a refusal is shown as
// a warning and the box gets the focus. False when a box was refused.
bool acceptNumberBoxes(QWidget *window, const QList<NumberLimit> &limits);

} // namespace tv
