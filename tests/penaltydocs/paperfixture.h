/*
 * Header-only fixture for the penalty-document tests. fullPenaltyBoxes fills a tv::PenaltyBoxes
 * with one of three violation variants plus the party, case and approval fields they share.
 * itemOf, where and textsAt search a tv::RecordedPage a print recorder captured, matching texts
 * and heights exactly. where builds on itemOf, and none of them keep state.
 */
#pragma once
// One full party with three violations as tab 人员 shows them, and helpers
// to find the items a paper printed on the recording page.
#include "penaltydocs/penaltyboxes.h"
#include "platform/recordingpage.h"

#include <optional>

namespace tvtest {

// Violation 1 fills article, clause, item and both further parts, with a fine of 200 and 3 points.
// Violation 2 has article 90 and clause " 2" with its leading blank, with a fine of 2000 and 12
// points. Any other value gives article 5 alone and a fine of "0". The fields after the switch are
// the same for every variant.
inline tv::PenaltyBoxes fullPenaltyBoxes(int violation = 1)
{
    tv::PenaltyBoxes b;
    b.violation = violation;
    b.law = QStringLiteral("道路交通安全法");
    switch (violation) {
    case 1:
        b.article = QStringLiteral("47");
        b.clause = QStringLiteral("1");
        b.item = QStringLiteral("0");
        b.furtherClause = QStringLiteral("2");
        b.furtherItem = QStringLiteral("3");
        b.penalty = QStringLiteral("罚款200元，暂扣驾驶证三个月");
        b.fine = QStringLiteral("200");
        b.days = QStringLiteral("15");
        b.payPlace = QStringLiteral("某银行");
        b.points = QStringLiteral("3");
        break;
    case 2:
        b.article = QStringLiteral("90");
        b.clause = QStringLiteral(" 2");
        b.penalty = QStringLiteral("罚款2000元");
        b.fine = QStringLiteral("2000");
        b.days = QStringLiteral("15");
        b.payPlace = QStringLiteral("农业银行");
        b.points = QStringLiteral("12");
        break;
    default:
        b.article = QStringLiteral("5");
        b.penalty = QStringLiteral("吊销驾驶证");
        b.fine = QStringLiteral("0");
        b.days = QStringLiteral("15");
        b.payPlace = QStringLiteral("农业银行");
        b.points = QStringLiteral("7");
        break;
    }
    b.violationLabel = QStringLiteral("超速行驶");
    b.facts = QStringLiteral("于2024年3月1日14时05分驾驶X12345号小型轿车超速行驶");
    // The decision number prints in the approval form's number line joined with the violation, as
    // 第00017-2号 for violation 2.
    b.approvalNumber = QStringLiteral("00000");
    b.decisionNumber = QStringLiteral("00017");
    b.partyName = QStringLiteral("张三");
    // The blanks around the address are kept as they are.
    b.address = QStringLiteral(" 城关镇东街5号 ");
    b.phone = QStringLiteral("13800000000");
    b.idNumber = QStringLiteral("110101199001011234");
    b.licenceFile = QStringLiteral("123456789012");
    b.authority = QStringLiteral("某市交警支队");
    b.plate = QStringLiteral("X12345");
    b.travelMode = QStringLiteral("小型轿车");
    b.caseYear = QStringLiteral("2024");
    b.caseNumber = QStringLiteral("202400001");
    // 14:05 has a non-zero hour, so the approval form prints separate date and time rows.
    b.accidentTime = QDateTime(QDate(2004, 1, 31), QTime(14, 5));
    b.officer1 = QStringLiteral("李警官");
    b.officer2 = QStringLiteral("王警官");
    b.approvalYear = QStringLiteral("2024");
    b.approvalMonth = QStringLiteral("3");
    b.approvalDay = QStringLiteral("5");
    return b;
}

// The first item of the page whose text is text.
inline std::optional<tv::PrintedText> itemOf(const tv::RecordedPage &page, const QString &text)
{
    // Only the first of several equal texts is returned, and the comparison is exact, so padding
    // or blanks prevent a match.
    for (const tv::PrintedText &t : page.texts) {
        if (t.text == text)
            return t;
    }
    return std::nullopt;
}

// "font size bold @x,y" of an item, for compact comparisons.
inline QString where(const tv::RecordedPage &page, const QString &text)
{
    const std::optional<tv::PrintedText> t = itemOf(page, text);
    // "missing" can never equal a real position string, so a missing item fails the comparison
    // readably.
    if (!t)
        return QStringLiteral("missing");
    // For example "仿宋_GB2312 13 bold @4220,4030". Non-bold items have no " bold" and print as "黑体
    // 13 @1790,11800".
    return QStringLiteral("%1 %2%3 @%4,%5")
        .arg(t->family)
        .arg(t->size)
        .arg(t->bold ? QStringLiteral(" bold") : QString())
        .arg(t->x)
        .arg(t->y);
}

// Every text printed at the height y.
inline QStringList textsAt(const tv::RecordedPage &page, qreal y)
{
    QStringList found;
    for (const tv::PrintedText &t : page.texts) {
        // y is compared exactly as qreal. The tests pass heights built from integer sums, which
        // compare equal to the recorded positions.
        if (t.y == y)
            found << t.text;
    }
    return found;
}

} // namespace tvtest
