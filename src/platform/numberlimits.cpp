/*
 * Checks the texts of number boxes against a table of NumberLimit ranges and builds the refusal
 * messages. numberRefusal decides one box, and checkNumberBoxes walks the table in order, stopping
 * at the first refusal. acceptNumberBoxes reads a window's QLineEdits through that check, warns,
 * and brings the refused box into view with its text selected. Amount boxes are read by readAmount
 * and compared as Money; other boxes are read by numberInBox.
 */
#include "platform/numberlimits.h"

#include "platform/amounttext.h"
#include "platform/asciidigits.h"
#include "platform/basic.h"
#include "platform/controlarray.h"
#include "platform/msgbox.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QWidget>
#include <cmath>

namespace tv {

namespace {
QString limitText(double v)
{
    // Whole limits print without decimals, e.g. 2147483647. The 9.2e18 bound keeps the cast inside
    // qint64.
    if (v == std::trunc(v) && std::fabs(v) < 9.2e18)
        return QString::number(qint64(v));
    return numberToText(v);
}
// A box on a tab page not shown brings its page forward.
void showPageOf(QWidget *box, const QWidget *window)
{
    // Walks up from the box to the window. A widget held as a page by the QTabWidget above its
    // parent is made the current page, so tabs nested inside tabs are all brought forward.
    for (QWidget *w = box; w && w != window; w = w->parentWidget()) {
        QWidget *stack = w->parentWidget();
        auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
        if (tabs && tabs->indexOf(w) >= 0)
            tabs->setCurrentWidget(w);
    }
}
} // namespace

QString numberRangeMessage(const NumberLimit &limit)
{
    return QStringLiteral("《%1》必须是%2至%3之间的数字，请重新输入！")
        .arg(limit.label, limitText(limit.minimum), limitText(limit.maximum));
}

std::optional<double> numberInBox(const QString &text)
{
    // Full-width digits (an input method in full-width mode) are the digits
    // they show, as every number box takes them.
    const QString t = trimWhiteSpace(asciiDigits(text));
    qsizetype i = 0;
    // The text must begin with an optional sign, an optional point and then a digit. "-.5" and
    // "3abc" pass; ".", "-" and "abc" give nullopt before val reads anything.
    if (i < t.size() && (t.at(i) == u'-' || t.at(i) == u'+'))
        ++i;
    if (i < t.size() && t.at(i) == u'.')
        ++i;
    if (i >= t.size() || t.at(i) < u'0' || t.at(i) > u'9')
        return std::nullopt;
    const double v = val(t);
    // An infinite or NaN reading is refused like a non-number.
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<QString> numberRefusal(const NumberLimit &limit, const QString &text)
{
    // A text of blanks only counts as empty: it stands for the caller's default, or is refused
    // with the range message.
    if (text.trimmed().isEmpty()) {
        if (limit.emptyAllowed)
            return std::nullopt;
        return numberRangeMessage(limit);
    }
    if (limit.amount) {
        const AmountReading a = readAmount(text);
        if (a.form == AmountReading::NotAnAmount)
            return notAnAmountMessage(limit.label);
        // Compared as money: a cent above the largest amount is above it.
        if (a.form != AmountReading::Amount || a.value < Money::fromDouble(limit.minimum)
            || a.value > Money::fromDouble(limit.maximum))
            return numberRangeMessage(limit);
        // Stored as typed or not at all.
        if (const Money stored = a.value.asStored(); stored != a.value)
            return notStoredExactlyMessage(limit.label, stored);
        return std::nullopt;
    }
    // Other boxes compare as double, with both limits included.
    const std::optional<double> v = numberInBox(text);
    if (v && *v >= limit.minimum && *v <= limit.maximum)
        return std::nullopt;
    return numberRangeMessage(limit);
}

const NumberLimit *findNumberLimit(const QList<NumberLimit> &limits, const QString &box)
{
    // When a name is listed twice, the first entry wins.
    for (const NumberLimit &l : limits)
        if (l.box.compare(box, Qt::CaseInsensitive) == 0)
            return &l;
    return nullptr;
}

std::optional<NumberBoxRefusal> checkNumberBoxes(const QList<NumberLimit> &limits,
                                                 const std::function<QString(const QString &)> &textOf)
{
    for (const NumberLimit &l : limits)
        if (const auto message = numberRefusal(l, textOf(l.box)))
            return NumberBoxRefusal{*message, l.box};
    return std::nullopt;
}

bool acceptNumberBoxes(QWidget *window, const QList<NumberLimit> &limits)
{
    auto boxOf = [window](const QString &name) { return requiredChild<QLineEdit>(window, name); };
    // Every box of the table is looked up by name under the window, and its line edit text is
    // checked in table order.
    const auto refusal = checkNumberBoxes(limits, [&](const QString &name) { return boxOf(name)->text(); });
    if (!refusal)
        return true;
    warn(window, refusal->message);
    // The refused box is looked up again. A null result skips only the focusing; the warning has
    // already been shown.
    if (QLineEdit *box = boxOf(refusal->box)) {
        showPageOf(box, window);
        box->setFocus();
        box->selectAll();
    }
    return false;
}

} // namespace tv
