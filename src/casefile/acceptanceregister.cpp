/*
 * Prints the acceptance register page from the filing boxes. Fixed tables of texts and rule
 * segments, in page units from the printer's origin, go through drawTexts and drawSegments, and
 * value() fills each value entry by its Source index. The cause and the opinion are placed by
 * hand, with the font size and the number of rows chosen by length. Setpla runs every step inside
 * printer.run: margin, origin, the print question and the recordset guard come first, then
 * beginJob, the drawing, and endJob.
 */
#include "casefile/acceptanceregister.h"

#include "casefile/filingboxes.h"
#include "docprint/docitems.h"
#include "docprint/docprinter.h"
#include "docprint/textwrap.h"
#include "platform/codepoints.h"
#include "platform/recordset.h"
#include "platform/blanks.h"

#include <QVariant>
#include <array>

namespace tv {

namespace {

// Indices carried by the DocText entries of kHeader and kValues; value() switches on them to pick
// the text.
enum Source { Serial, CaseSource, ReportTime, ReportWay, Name, Sex, Phone, Address, Remark };

// The title, then the serial from source Serial, both centred on the page.
constexpr std::array kHeader = {
    DocText{kSongti, 23, true, 0, 1050, "受理交通事故案件登记表", -1, Place::PageCentre},
    DocText{kSongti, 13, true, 0, 1690, nullptr, Serial, Place::PageCentre, 4000, 0, "编号", 0, ValueKind::Number},
};

// Fixed captions. The 报警人 column is written one character per row at x -200, and the phone caption
// is split across two rows.
constexpr std::array kLabels = {
    DocText{kSongti, 13, false, -150, 2300, "案    由"},
    DocText{kSongti, 13, false, -150, 2930, "案件来源"},
    DocText{kSongti, 13, false, -150, 3560, "报警时间"},
    DocText{kSongti, 13, false, -150, 4190, "报警方式"},
    DocText{kSongti, 13, false, 500, 4950, "姓   名"},
    DocText{kSongti, 13, false, 3900, 4950, "性别"},
    DocText{kSongti, 13, false, 5300, 4830, "报警(联"},
    DocText{kSongti, 13, false, 5350, 5100, "系电话)"},
    DocText{kSongti, 13, false, 500, 5630, "住址(或"},
    DocText{kSongti, 13, false, 500, 5900, "单 位 )"},
    DocText{kSongti, 13, false, 500, 6600, "附   注"},
    DocText{kSongti, 13, false, -200, 5300, "报"},
    DocText{kSongti, 13, false, -200, 5800, "警"},
    DocText{kSongti, 13, false, -200, 6300, "人"},
    DocText{kSongti, 13, false, -150, 7300, "报案内容："},
    DocText{kSongti, 13, false, -150, 12500, "受案意见"},
    DocText{kSongti, 13, false, -150, 13320, "领导审批"},
};

// The horizontal rules' y values bound the rows, so each caption and value above sits between two
// of them.
constexpr std::array kRules = {
    DocSegment{-400, 2100, 8400, 2100},   // top of the table
    DocSegment{-400, 2730, 8400, 2730},   // under 案由
    DocSegment{-400, 3360, 8400, 3360},   // under 案件来源
    DocSegment{-400, 3990, 8400, 3990},   // under 报警时间
    DocSegment{-400, 4620, 8400, 4620},   // under 报警方式
    DocSegment{250, 5460, 8400, 5460},    // under name, sex and phone
    DocSegment{250, 6300, 8400, 6300},    // under the address
    DocSegment{-400, 7140, 8400, 7140},   // under the reporter block
    DocSegment{-400, 12170, 8400, 12170}, // under the report
    DocSegment{-400, 13020, 8400, 13020}, // under the opinion
    DocSegment{-400, 13780, 8400, 13780}, // bottom of the table
    DocSegment{-400, 2100, -400, 13780},  // left edge
    DocSegment{8400, 2100, 8400, 13780},  // right edge
    DocSegment{1250, 2100, 1250, 4620},   // label column of the first four rows
    DocSegment{250, 4620, 250, 7140},     // right of the column 报警人
    DocSegment{1800, 4620, 1800, 7140},   // right of the reporter labels
    DocSegment{3750, 4620, 3750, 5460},   // left of 性别
    DocSegment{4550, 4620, 4550, 5460},   // right of 性别
    DocSegment{5200, 4620, 5200, 5460},   // left of 报警(联系电话)
    DocSegment{6300, 4620, 6300, 5460},   // right of 报警(联系电话)
    DocSegment{1250, 12170, 1250, 13780}, // label column of opinion and approval
};

// The table's right rule; every value stays inside its box, stepping down
// to 11 points before it is cut.
constexpr qint32 kRight = 8400;
constexpr qreal kMinValueSize = 11;

// Each value's right limit is kRight or the next vertical rule: the name starts at x 2100 and may
// run to 3750, the rule left of 性别, and the sex may run to 5200, the rule left of the phone
// caption.
constexpr std::array kValues = {
    DocText{kFangsong, 15, false, 1500, 2900, nullptr, CaseSource, Place::Origin, kRight, kMinValueSize, "案件来源", 140, ValueKind::Text},
    DocText{kFangsong, 15, false, 1500, 3550, nullptr, ReportTime, Place::Origin, kRight, kMinValueSize, "报警时间", 140, ValueKind::Date},
    DocText{kFangsong, 15, false, 1500, 4150, nullptr, ReportWay, Place::Origin, kRight, kMinValueSize, "报警方式", 140, ValueKind::Text},
    DocText{kFangsong, 15, false, 2100, 4950, nullptr, Name, Place::Origin, 3750, kMinValueSize, "姓名", 140, ValueKind::Name},
    DocText{kFangsong, 15, false, 4750, 4950, nullptr, Sex, Place::Origin, 5200, kMinValueSize, "性别", 140, ValueKind::Text},
    DocText{kFangsong, 15, false, 6400, 4950, nullptr, Phone, Place::Origin, kRight, kMinValueSize, "联系电话", 140, ValueKind::Phone},
    DocText{kFangsong, 15, false, 1900, 5750, nullptr, Address, Place::Origin, kRight, kMinValueSize, "住址", 140, ValueKind::Address},
    DocText{kFangsong, 15, false, 1900, 6550, nullptr, Remark, Place::Origin, kRight, kMinValueSize, "附注", 140, ValueKind::Text},
};

// Seven rows for the report text. The first begins at x 1300, right of the caption 报案内容： on the
// same line; the other six start at -150, each 370 units below the last.
constexpr std::array kReportRows = {
    UnitRow{50, 1300, 7300}, UnitRow{62, -150, 7670}, UnitRow{62, -150, 8040},
    UnitRow{62, -150, 8410}, UnitRow{62, -150, 8780}, UnitRow{62, -150, 9150},
    UnitRow{62, -150, 9520},
};

// The cut position passed to CutChars for a cause of 32 or more characters.
constexpr int kCauseCut = 26;
const QString kCauseBox = QStringLiteral("案由");
const QString kOpinionBox = QStringLiteral("受案意见");
constexpr int kOpinionCut = 26;

// An invalid time prints nothing. Only the minute is padded, so 2099-03-07 14:05 prints as
// 2099年3月7日14时05分.
QString reportTimeText(const QDateTime &t)
{
    if (!t.isValid())
        return QString();
    return QStringLiteral("%1年%2月%3日%4时%5分")
        .arg(t.date().year())
        .arg(t.date().month())
        .arg(t.date().day())
        .arg(t.time().hour())
        .arg(t.time().minute(), 2, 10, QLatin1Char('0'));
}

// The text of one Source index, taken from the boxes as they stand.
QString value(const FilingBoxes &boxes, int source)
{
    switch (source) {
    case Serial:
        // The case number's right five characters between 第 and 号, e.g. 209900001 gives " 第 00001
        // 号".
        return QStringLiteral(" 第 ") + rightChars(boxes.caseNumber, 5) + QStringLiteral(" 号");
    case CaseSource:
        // Any report way containing 110 is printed as 110指令; otherwise the way itself is printed.
        return boxes.reportWay.contains(QLatin1String("110")) ? QStringLiteral("110指令")
                                                              : boxes.reportWay;
    case ReportTime:
        return reportTimeText(boxes.reportTime);
    case ReportWay:
        // A way containing 电话 or 110 is printed as 电话, so 110报警 shows 110指令 as the source and 电话
        // as the way.
        return boxes.reportWay.contains(QStringLiteral("电话"))
                       || boxes.reportWay.contains(QLatin1String("110"))
                   ? QStringLiteral("电话")
                   : boxes.reportWay;
    case Name:
        return trimBlanks(boxes.reporterName);
    case Sex:
        return trimBlanks(boxes.reporterSex);
    case Phone:
        return trimBlanks(boxes.reporterPhone);
    case Address:
        return trimBlanks(boxes.reporterAddress);
    case Remark:
        return trimBlanks(boxes.reporterRemark);
    }
    // Reached only for an index outside the enum.
    return QString();
}

// 案由 steps down in size with its length; a long one goes on two rows.
void printCause(DocPrinter &printer, const QString &boxText)
{
    // An empty box prints kDefaultCause.
    const QString cause = boxText.isEmpty() ? kDefaultCause : boxText;
    const int length = charCount(cause);
    // A cause of 32 or more characters goes on two rows at 12 points (y 2180 and 2420). A shorter
    // one goes on one row at y 2300, its size chosen by sizeForLength from its length.
    if (length >= 32) {
        const TextSplit rows = CutChars(cause, kCauseCut);
        printer.setFont(QString::fromUtf8(kFangsong), 12, false);
        printer.fit({.name = kCauseBox, .dx = 1500, .dy = 2180, .right = kRight}, rows.line);
        printer.fit({.name = kCauseBox, .dx = 1500, .dy = 2420, .right = kRight}, rows.rest);
    } else {
        printer.setFont(QString::fromUtf8(kFangsong), sizeForLength(length, {{22, 15}, {26, 13}}, 11),
                        false);
        printer.fit({.name = kCauseBox, .dx = 1500, .dy = 2300, .right = kRight}, cause);
    }
    // Leaves the printer at 15 points, the size the value entries drawn next are listed at.
    printer.setFontSize(15);
}

void printOpinion(DocPrinter &printer, const QString &opinion)
{
    printer.setFont(QString::fromUtf8(kFangsong), 13, false);
    const int length = charCount(opinion);
    // Up to 27 characters take one row at x 1500. Exactly 28 start 100 units further left, at
    // 1400, for room. 29 or more take two rows, at y 12250 and 12520, and only the first of them
    // may step down to kMinValueSize.
    if (length <= 27) {
        printer.fit({.name = kOpinionBox, .dx = 1500, .dy = 12500, .right = kRight, .minSize = kMinValueSize},
            opinion);
    } else if (length == 28) {
        printer.fit({.name = kOpinionBox, .dx = 1400, .dy = 12500, .right = kRight, .minSize = kMinValueSize},
            opinion);
    } else {
        // Longer than 50 characters too: the two rows rather than nothing,
        // the second cut at the right rule.
        const TextSplit rows = CutChars(opinion, kOpinionCut);
        printer.fit({.name = kOpinionBox, .dx = 1500, .dy = 12250, .right = kRight, .minSize = kMinValueSize},
            rows.line);
        printer.fit({.name = kOpinionBox, .dx = 1500, .dy = 12520, .right = kRight}, rows.rest);
    }
}

} // namespace

QString acceptanceReportText(const QVariant &bzs, const QString &factsBox)
{
    // Both a null and an empty bzs fall back to the facts box.
    QString text = bzs.isNull() ? QString() : bzs.toString();
    if (text.isEmpty())
        text = factsBox;
    // A star at index 0 cuts nothing, so "*甲" prints whole, while "经过**责任" prints as 经过.
    const int star = text.indexOf(QLatin1Char('*'));
    return star >= 1 ? text.left(star) : text;
}

QString acceptanceOpinion(const QString &opinionBox, const QString &partyName)
{
    QString opinion = trimBlanks(opinionBox);
    // An opinion without 建议受理 is printed trimmed and unchanged.
    if (!opinion.contains(QStringLiteral("建议受理")))
        return opinion;
    const QString lead = QStringLiteral("经初查：");
    const int at = opinion.indexOf(lead);
    // With the lead missing, it goes in front: 建议受理 for party 甲 becomes 经初查：甲建议受理.
    if (at < 0)
        return lead + partyName + opinion;
    // The name goes straight after the lead, before the rest of the text.
    return opinion.insert(at + lead.size(), partyName);
}

bool Setpla(DocPrinter &printer, const FilingBoxes &boxes, const Recordset &caseRecordset)
{
    // Returns the result of printer.run. An early return inside the lambda draws nothing, which
    // covers a No to the print question and a recordset with no current row.
    return printer.run([&] {
        printer.GetMargin(QStringLiteral("c31"));
        printer.setOrigin(1800, 790);
        if (!printer.ConfirmPrint())
            return;
        if (!DocPrinter::guard(caseRecordset))
            return;
        // Every drawing call below falls between beginJob and endJob.
        printer.beginJob(kAcceptanceRegisterTitle);
        // Binds the boxes so that the table drawers can ask for any Source index.
        const DocValues values = [&](int source) { return value(boxes, source); };
        drawTexts(printer, kHeader, values);
        drawTexts(printer, kLabels);
        drawSegments(printer, kRules);
        // The cause is drawn between the rules and the values, and it resets the size to 15 for
        // them.
        printCause(printer, boxes.cause);
        drawTexts(printer, kValues, values);
        // The report rows are drawn at 13 points.
        printer.setFont(QString::fromUtf8(kFangsong), 13, false);
        // The current row is still the case shown before a new one.
        const QVariant stored = boxes.newCase ? QVariant() : caseRecordset.value(QStringLiteral("bzs"));
        const QString reportBox = QStringLiteral("报案内容");
        // When drawUnitRows returns text that is not blank, confirmCut is called for the report
        // box.
        if (!trimBlanks(drawUnitRows(printer, reportBox, ValueKind::Text, acceptanceReportText(stored, boxes.facts),
                                     kReportRows))
                 .isEmpty())
            printer.confirmCut(reportBox);
        // The opinion carries the party's name when it proposes acceptance.
        printOpinion(printer, acceptanceOpinion(boxes.opinion, boxes.partyName));
        // Back to 15 points before the job ends.
        printer.setFontSize(15);
        printer.endJob();
    });
}

} // namespace tv
