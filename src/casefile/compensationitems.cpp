/*
 * Reads and writes the packed compensation text and sums its amounts as Money. amountValue is the
 * one path from text to amount: readAmount first, then a lenient parse of the leading number for
 * older stored text. walkAmounts drives both summing and cost listing over the fourteen amount
 * fields. Overflow comes out of amountValue and Money as std::overflow_error, and amountFor and
 * added rethrow it as AmountOutOfRange naming the box; compensationToSave turns that into a
 * refusal message.
 */
#include "casefile/compensationitems.h"

#include "platform/amounttext.h"
#include "platform/controlarray.h"

#include <QRegularExpression>
#include <stdexcept>

namespace tv {

namespace {

// Digits beyond these cannot be money: the range ends below 10^15 yuan.
constexpr int kMostWholeDigits = 20;
// Keeps the zero padding that placePoint builds bounded, however long the exponent.
constexpr int kMostExponent = 1000;

// The decimal text of digits with the point moved to pointAt (which may lie
// before or after them).
QString placePoint(const QString &digits, qsizetype pointAt)
{
    // "15" at 4 gives "1500", at -1 gives "0.015", at 1 gives "1.5".
    if (pointAt >= digits.size())
        return digits + QString(pointAt - digits.size(), QLatin1Char('0'));
    if (pointAt <= 0)
        return QStringLiteral("0.") + QString(-pointAt, QLatin1Char('0')) + digits;
    return digits.left(pointAt) + QLatin1Char('.') + digits.mid(pointAt);
}

} // namespace

QStringList compensationItemCaptions()
{
    return {QStringLiteral("1、医药费："),       QStringLiteral("2、误工费："),
            QStringLiteral("3、住院伙食补助费："), QStringLiteral("4、护理费："),
            QStringLiteral("5、残疾赔偿金："),   QStringLiteral("6、残疾辅助器具费："),
            QStringLiteral("7、丧葬费："),       QStringLiteral("8、死亡补偿费："),
            QStringLiteral("9、被抚养人生活费："), QStringLiteral("10、交通费："),
            QStringLiteral("11、住宿费："),      QStringLiteral("12、车辆修理费：")};
}

QString compensationItemName(int item)
{
    const QString caption = compensationItemCaptions().value(item - 1);
    return caption.mid(caption.indexOf(QStringLiteral("、")) + 1);
}

Money amountValue(const QString &text)
{
    const AmountReading reading = readAmount(text);
    if (reading.form == AmountReading::Amount)
        return reading.value;
    if (reading.form == AmountReading::BeyondRange)
        throw std::overflow_error("溢出");
    // Only rows stored before every save read its boxes as amounts can hold
    // other text; they count as they always did, by their leading number.
    static const QRegularExpression number(
        QStringLiteral("^\\s*([+-]?)(\\d*)(?:\\.(\\d*))?(?:[eE]([+-]?\\d+))?"));
    // Anchored only at the start, so trailing text such as "元" is ignored: capture 1 is the sign,
    // 2 the whole digits, 3 the fraction, 4 the exponent.
    const QRegularExpressionMatch m = number.match(text);
    const QString whole = m.captured(2);
    QString digits = whole + m.captured(3);
    if (digits.isEmpty())
        return Money();
    // For "1.5e3" the digits are "15" and pointAt is 1 + 3 = 4, which gives "1500".
    qsizetype pointAt = whole.size();
    if (m.hasCaptured(4)) {
        const QString exponent = m.captured(4);
        // An exponent longer than six characters is clamped by its sign, since toInt cannot hold
        // it.
        const int e = exponent.size() > 6 ? (exponent.startsWith(u'-') ? -kMostExponent : kMostExponent)
                                          : exponent.toInt();
        pointAt += qBound(-kMostExponent, e, kMostExponent);
    }
    // Leading zeros neither count nor may make a small number look large.
    while (digits.size() > 1 && digits.startsWith(u'0')) {
        // For "007.5e1", digits "0075" at 4 become "75" at 2, that is 75.
        digits.remove(0, 1);
        --pointAt;
    }
    if (digits == QStringLiteral("0"))
        return Money();
    // More than kMostWholeDigits digits before the point counts as beyond the money range.
    if (pointAt > kMostWholeDigits)
        throw std::overflow_error("溢出");
    return Money::fromText(m.captured(1) + placePoint(digits, pointAt)).value_or(Money());
}

CompensationDisplay readCompensationItems(const QString &tjnr)
{
    CompensationDisplay out;
    out.boxes = QStringList(kCompensationFields);
    if (!tjnr.contains(kFieldSeparator))
        return out;
    QString rest = tjnr;
    for (int i = 0; i < kCompensationFields; ++i) {
        rest = rest.mid(1);
        if (i == kCompensationFields - 1) {
            // The last field takes everything left, any further "$" included.
            out.boxes[i] = rest;
            break;
        }
        const qsizetype next = rest.indexOf(kFieldSeparator);
        // A field that no "$" closes ends the reading; it and every box after it stay empty.
        if (next < 0)
            break;
        out.boxes[i] = rest.left(next);
        rest = rest.mid(next);
    }
    try {
        Money total;
        for (int i = 0; i < kCompensationAmounts; ++i)
            total += amountValue(out.boxes.at(i));
        out.total = total.toString();
    } catch (const std::overflow_error &) {
        // A stored total out of range shows no total rather than a wrong one.
    }
    return out;
}

namespace {

// Walks the amount fields of a packed text; returns the rest after the
// fourteenth amount (starting at the "$" that closes it), or nothing when a
// field lacks its closing "$".
template <typename Visit>
std::optional<QString> walkAmounts(const QString &tjnr, Visit visit)
{
    if (!tjnr.contains(kFieldSeparator))
        return std::nullopt;
    QString rest = tjnr;
    for (int i = 0; i < kCompensationAmounts; ++i) {
        rest = rest.mid(1);
        const qsizetype next = rest.indexOf(kFieldSeparator);
        if (next < 0)
            return std::nullopt;
        visit(i, rest.left(next));
        rest = rest.mid(next);
    }
    // rest now starts at the "$" that opens field 14; sumCompensationItems only checks that it
    // exists.
    return rest;
}

} // namespace

AmountOutOfRange::AmountOutOfRange(const QString &boxName)
    : std::overflow_error("溢出"), box(boxName)
{
}

QString amountOutOfRangeMessage(const QString &boxName)
{
    return QStringLiteral("《%1》的金额超出范围（最大为922337203685477元），请检查各项费用！").arg(boxName);
}

Money added(const Money &sum, const Money &amount, const QString &boxName)
{
    try {
        return sum + amount;
    } catch (const std::overflow_error &) {
        // Rethrown so that the caller learns which box overflowed.
        throw AmountOutOfRange(boxName);
    }
}

Money amountFor(const QString &text, const QString &boxName)
{
    try {
        return amountValue(text);
    } catch (const std::overflow_error &) {
        throw AmountOutOfRange(boxName);
    }
}

Money itemAmount(const QStringList &boxes, int i)
{
    return amountFor(boxes.value(i), compensationBoxName(i));
}

std::optional<QString> totalRefusal(const Money &total)
{
    const Money stored = total.asStored();
    if (stored == total)
        return std::nullopt;
    return notStoredExactlyMessage(kTotalBox, stored);
}

void sumCompensationItems(const QString &tjnr, QStringList &boxes)
{
    while (boxes.size() < kCompensationFields)
        boxes << QString();
    const auto rest = walkAmounts(tjnr, [&](int i, const QString &field) {
        // Empty fields are skipped, so a box keeps its own text; "100" plus field "50" becomes
        // "150".
        if (!field.isEmpty()) {
            const QString name = compensationBoxName(i);
            boxes[i] = added(amountFor(boxes.at(i), name), amountFor(field, name), name).toString();
        }
    });
    if (!rest)
        return;
    // Set only when all fourteen amounts had their closing "$".
    boxes[14] = QStringLiteral("其他费用二");
    boxes[15] = QStringLiteral("其他费用一");
}

CostItems costItems(const QString &tjnr)
{
    CostItems out;
    const auto rest = walkAmounts(tjnr, [&](int, const QString &field) { out.amounts << field; });
    if (!rest)
        return out;
    // Skips the "$" opening field 14; name14 runs to the next "$", and name13 is everything after
    // it.
    const QString names = rest->mid(1);
    const qsizetype next = names.indexOf(kFieldSeparator);
    out.name14 = next < 0 ? names : names.left(next);
    out.name13 = next < 0 ? QString() : names.mid(next + 1);
    return out;
}

CompensationText writeCompensationItems(const QStringList &boxes)
{
    CompensationText out;
    for (int i = 0; i < kCompensationFields; ++i) {
        // Boxes are written as typed; indexes beyond the list write empty fields, so the text
        // always has sixteen fields.
        out.tjnr += kFieldSeparator + boxes.value(i);
        if (i < kCompensationAmounts)
            out.total = added(out.total, itemAmount(boxes, i), kTotalBox);
    }
    return out;
}

CompensationSave compensationToSave(const QStringList &boxes)
{
    CompensationSave out;
    try {
        out.items = writeCompensationItems(boxes);
        out.refusal = totalRefusal(out.items.total);
    } catch (const AmountOutOfRange &e) {
        out.refusal = amountOutOfRangeMessage(e.box);
    }
    return out;
}

int boxWithSeparator(const QStringList &boxes)
{
    for (int i = 0; i < boxes.size(); ++i)
        if (boxes.at(i).contains(kFieldSeparator))
            return i;
    return -1;
}

QString compensationBoxName(int box)
{
    if (box < 12)
        return compensationItemName(box + 1).chopped(1);
    if (box < kCompensationAmounts)
        return QStringLiteral("第%1项费用").arg(box + 1);
    // Box 14 is the name of item 14 and box 15 that of item 13, as in the field order.
    return QStringLiteral("第%1项名称").arg(box == 14 ? 14 : 13);
}

QList<NumberLimit> compensationNumberBoxes(const QString &arrayName)
{
    QList<NumberLimit> boxes;
    for (int i = 0; i < kCompensationAmounts; ++i)
        boxes.append({arrayMemberName(arrayName, i), compensationBoxName(i), 0, kLargestAmount, true, true});
    return boxes;
}

QString separatorInBox(const QString &boxName)
{
    return QStringLiteral("“") + boxName + QStringLiteral("”中含有分隔符“$”，不能保存！");
}

} // namespace tv

namespace tv {

CompensationSummary summarizeCompensation(const QStringList &tjnrs)
{
    CompensationSummary out;
    out.boxes = QStringList(kCompensationFields);
    for (const QString &tjnr : tjnrs)
        sumCompensationItems(tjnr, out.boxes);
    Money total;
    // The total is read back from the summed box texts.
    for (int i = 0; i < kCompensationAmounts; ++i)
        total = added(total, itemAmount(out.boxes, i), kTotalBox);
    out.total = total.toString();
    return out;
}

QString shareTextOf(const QString &shareBox, const QString &storedShares)
{
    // A typed share box wins over the stored text; "甲=60%" gives "60%".
    const QString typed = shareBox.trimmed();
    const QString text = typed.isEmpty() ? storedShares : typed;
    const qsizetype equals = text.indexOf(u'=');
    return equals < 0 ? text : text.mid(equals + 1).trimmed();
}

} // namespace tv
