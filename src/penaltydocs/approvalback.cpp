#include "penaltydocs/approvalform.h"

#include "docprint/docitems.h"
#include "docprint/docprinter.h"
#include "docprint/textwrap.h"
#include "penaltydocs/paperrows.h"
#include "platform/recordset.h"

#include <array>

namespace tv {

namespace {

// A box label, one character a row down the narrow column.
struct BoxLabel {
    const char *characters;
    qint32 dy;
    qint32 step;
};

constexpr std::array<BoxLabel, 4> kBoxLabels = {{
    {"承办人意见", 900, 500},
    {"承办单位意见", 4100, 400},
    {"审核部门意见", 7250, 400},
    {"领导审批意见", 10400, 350},
}};

constexpr std::array kSignatureRows = {
    DocText{kSongti, 13, true, 1200, 3100, "承办人："},
    DocText{kSongti, 13, true, 5550, 3100, "年"},
    DocText{kSongti, 13, true, 6500, 3100, "月"},
    DocText{kSongti, 13, true, 7400, 3100, "日"},
    DocText{kSongti, 13, true, 6100, 5750, "（印章）"},
    DocText{kSongti, 13, true, 1200, 6250, "负责人："},
    DocText{kSongti, 13, true, 5550, 6250, "年"},
    DocText{kSongti, 13, true, 6500, 6250, "月"},
    DocText{kSongti, 13, true, 7400, 6250, "日"},
    DocText{kSongti, 13, true, 6100, 8850, "（印章）"},
    DocText{kSongti, 13, true, 1200, 9400, "负责人："},
    DocText{kSongti, 13, true, 5550, 9350, "年"},
    DocText{kSongti, 13, true, 6500, 9350, "月"},
    DocText{kSongti, 13, true, 7400, 9350, "日"},
    DocText{kSongti, 13, true, 6100, 12000, "（印章）"},
    DocText{kSongti, 13, true, 1200, 12500, "领导："},
    DocText{kSongti, 13, true, 5800, 12500, "年"},
    DocText{kSongti, 13, true, 6700, 12500, "月"},
    DocText{kSongti, 13, true, 7600, 12500, "日"},
};

constexpr std::array kBoxes = {
    DocSegment{-500, 400, 8300, 400},     // top edge
    DocSegment{-500, 3600, 8300, 3600},   // between boxes 1 and 2
    DocSegment{-500, 6700, 8300, 6700},   // between boxes 2 and 3
    DocSegment{-500, 9900, 8300, 9900},   // between boxes 3 and 4
    DocSegment{-500, 13100, 8300, 13100}, // bottom edge
    DocSegment{-500, 400, -500, 13100},   // left edge
    DocSegment{8300, 400, 8300, 13100},   // right edge
    DocSegment{350, 400, 350, 13100},     // right side of the label column
};

enum Source { Officers, Year, Month, Day };

// The officers end where the year begins; two long names take two rows
// between the signature row and the box's rule. Year, month and day end at
// their captions 年, 月 and 日.
constexpr qint32 kOfficersRight = 6600;
constexpr std::array<qint32, 2> kOfficerRows = {4040, 4240};
constexpr std::array kApprovalDate = {
    DocText{kSongti, 15, true, 6600, 4000, nullptr, Year, Place::Origin, 7240, 0, "审批日期", 0, ValueKind::Date},
    DocText{kSongti, 15, true, 7800, 4000, nullptr, Month, Place::Origin, 8190, 0, "审批日期", 0, ValueKind::Date},
    DocText{kSongti, 15, true, 8700, 4000, nullptr, Day, Place::Origin, 9090, 0, "审批日期", 0, ValueKind::Date},
};

void printLabels(DocPrinter &printer)
{
    printer.setFont(QString::fromUtf8(kHeiti), 13, false);
    for (const BoxLabel &label : kBoxLabels) {
        const QString characters = QString::fromUtf8(label.characters);
        for (int i = 0; i < characters.size(); ++i)
            printer.text(-200, label.dy + label.step * i, characters.at(i));
    }
}

// The opinion after six blanks, wrapped by width in the font in force, one
// row per line from dy on, down to the box's signature or seal above
// bottom (DocPrinter::fitRows).
void printOpinion(DocPrinter &printer, const QString &box, const QString &opinion, qint32 dy, qint32 pitch,
                  qint32 bottom)
{
    const TextWidthFn width = [&](const QString &s) { return printer.textWidth(s); };
    printer.fitRows({.name = box, .dx = 2400, .dy = dy, .pitch = pitch, .bottom = bottom}, opinion,
                    [&](const QString &text) { return widthLines(QStringLiteral("      ") + text, 7400, 7200, width); });
}

} // namespace

bool Setpspb2(DocPrinter &printer, const ApprovalTexts &t, const PenaltyBoxes &b, const Recordset &parties)
{
    return printer.run([&] {
        printer.GetMargin(QStringLiteral("c81"));
        printer.setOrigin(200, -180);
        if (!printer.ConfirmPrint(kApprovalBackQuestion))
            return;
        if (!DocPrinter::guard(parties))
            return;
        drawApprovalBack(printer, t, b);
    });
}

void drawApprovalBack(DocPrinter &printer, const ApprovalTexts &t, const PenaltyBoxes &b)
{
    printer.setOrigin(200, -180);
    printer.beginJob(kApprovalTitle);
    printer.OriginX += 1690;
    printer.OriginY += 1580;
    printLabels(printer);
    drawTexts(printer, kSignatureRows);
    drawSegments(printer, kBoxes);
    printer.OriginX -= 1690;
    printer.OriginY -= 930;
    const DocValues values = [&](int source) {
        switch (source) {
        case Officers:
            return b.officer1 + QStringLiteral("  ") + b.officer2;
        case Year:
            return b.approvalYear;
        case Month:
            return b.approvalMonth;
        default:
            return b.approvalDay;
        }
    };
    printer.setFont(QString::fromUtf8(kFangsong), 15, true);
    // The labels' rows lie 930 lower here: 承办人： at 4030, （印章） at 6680.
    printOpinion(printer, QStringLiteral("承办人意见"), t.officerOpinion, 1800, 450, 4030);
    printer.fit({.name = QStringLiteral("承办人"), .kind = ValueKind::Name, .dx = 4200, .dy = 4000,
                 .right = kOfficersRight, .wrapRows = kOfficerRows},
                values(Officers));
    drawTexts(printer, kApprovalDate, values);
    printOpinion(printer, QStringLiteral("承办单位意见"), t.unitOpinion, 4900, 400, 6680);
    printer.endJob();
}

} // namespace tv
