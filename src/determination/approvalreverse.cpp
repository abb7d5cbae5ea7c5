/*
 * Prints the fixed reverse of the approval form as a set of static texts and ruled lines, with no
 * case data. The job runs inside the printer's run wrapper: margin and origin first, then the
 * confirmation, then the texts and the rules.
 */
#include "determination/approvalreverse.h"

#include "docprint/docitems.h"
#include "docprint/docprinter.h"

#include <array>

namespace tv {

namespace {

// Each label is drawn one character per entry down a single column, so the labels read vertically.
// Each opinion row also gets a signature and a date line.
constexpr std::array kTexts = {
    DocText{kHeiti, 13, false, 1950, 2800, "审"},  DocText{kHeiti, 13, false, 1950, 3300, "案"},
    DocText{kHeiti, 13, false, 1950, 3800, "人"},  DocText{kHeiti, 13, false, 1950, 4300, "意"},
    DocText{kHeiti, 13, false, 1950, 4800, "见"},  DocText{kSongti, 13, true, 5150, 5600, "签名："},
    DocText{kSongti, 13, true, 7750, 5600, "年   月   日"},
    DocText{kHeiti, 13, false, 1950, 6500, "审"},  DocText{kHeiti, 13, false, 1950, 6900, "批"},
    DocText{kHeiti, 13, false, 1950, 7300, "部"},  DocText{kHeiti, 13, false, 1950, 7700, "门"},
    DocText{kHeiti, 13, false, 1950, 8100, "领"},  DocText{kHeiti, 13, false, 1950, 8500, "导"},
    DocText{kHeiti, 13, false, 1950, 8900, "意"},  DocText{kHeiti, 13, false, 1950, 9300, "见"},
    DocText{kSongti, 13, true, 5150, 9670, "签名："}, DocText{kSongti, 13, true, 7750, 9670, "年   月   日"},
    DocText{kHeiti, 13, false, 1950, 11450, "长"}, DocText{kHeiti, 13, false, 1950, 12050, "批"},
    DocText{kHeiti, 13, false, 1950, 12650, "示"}, DocText{kSongti, 13, true, 5150, 13920, "签名："},
    DocText{kSongti, 13, true, 7750, 13920, "年   月   日"},
};

// The outer box, two horizontal dividers between the three opinion rows, and one vertical rule
// that closes off the label column.
constexpr std::array kRules = {
    DocSegment{1500, 1800, 10300, 1800},  DocSegment{1500, 14400, 10300, 14400},
    DocSegment{1500, 6080, 10300, 6080},  DocSegment{1500, 10150, 10300, 10150},
    DocSegment{1500, 1800, 1500, 14400},  DocSegment{10300, 1800, 10300, 14400},
    DocSegment{2750, 1800, 2750, 14400},
};

} // namespace

bool printApprovalReverse(DocPrinter &printer)
{
    return printer.run([&] {
        printer.GetMargin(QStringLiteral("s51"));
        printer.setOrigin(-80, 0);
        // Declining returns from the lambda before beginJob, so no job is started.
        if (!printer.ConfirmPrint())
            return;
        printer.beginJob(kApprovalReverseTitle);
        drawTexts(printer, kTexts);
        drawSegments(printer, kRules);
        printer.endJob();
    });
}

} // namespace tv
