#include "penaltydocs/notificationrecord.h"

#include "docprint/docitems.h"
#include "docprint/docprinter.h"
#include "docprint/textwrap.h"
#include "penaltydocs/paperrows.h"
#include "platform/amounttext.h"
#include "platform/basic.h"
#include "shell/appstate.h"
#include "platform/codepoints.h"
#include "platform/blanks.h"

#include <array>

namespace tv {

namespace {

enum Source { Unit, Officer, Party, HearingOffice };

constexpr std::array kHeader = {
    DocText{kSongti, 22, true, 3600, 400, nullptr, Unit, Place::OriginCentre, 7950, 0, "单位", 0, ValueKind::Unit},
    DocText{kHeiti, 20, true, 3600, 1000, "公安行政处罚告知笔录", -1, Place::OriginCentre},
};

constexpr std::array kRowsAbove = {
    DocText{kSongti, 15, false, -400, 2000, "告知单位_________________________告知人______________"},
    DocText{kSongti, 15, false, -400, 2460, "被告知人_____________________________________________"},
    DocText{kSongti, 15, false, -400, 2920, "被告知单位名称___________________法定代表人__________"},
    DocText{kSongti, 15, false, -400, 3380, "告知内容："},
    DocText{kSongti, 15, false, 200, 3840, "1、根据《中华人民共和国行政处罚法》第三十一条规定，"},
    DocText{kSongti, 15, false, -400, 4300, "现将拟作出行政处罚决定的事实、理由、依据告知如下："},
    DocText{kSongti, 15, false, 200, 6680, "对上述告知事项，你（单位）有权进行陈述和申辩。"},
    DocText{kSongti, 15, false, 200, 7140, "2、拟作出的行政处罚：__________________________"},
};

constexpr std::array kRowsBelow = {
    DocText{kSongti, 15, false, 200, 7600, "对公安机关拟作出的上述行政处罚，根据《中华人民共"},
    DocText{kSongti, 15, false, -400, 8060, "和国行政处罚法》第四十二条规定，你（单位）有权要求听"},
    DocText{kSongti, 15, false, -400, 8520, "证。如果要求听证，你(单位)应在被告知后3日内向________"},
    DocText{kSongti, 15, false, -400, 9010, "___________________________提出，逾期视为放弃听证。"},
    DocText{kSongti, 15, false, 200, 9700, "问：对以上告知内容你听清楚了吗？"},
    DocText{kSongti, 15, false, 200, 10230, "答：_____________________________________________"},
    DocText{kSongti, 15, false, 200, 10690, "问：对上述告知事项，你是否提出陈述和申辩？"},
    DocText{kSongti, 15, false, 200, 11150, "答：_____________________________________________"},
    DocText{kSongti, 15, false, 3780, 11900, "被告知人（签名）："},
    DocText{kSongti, 15, false, 4500, 12280, "200   年    月    日"},
};

constexpr std::array kFrame = {
    DocSegment{-800, 80, 8000, 80},
    DocSegment{-800, 12780, 8000, 12780},
    DocSegment{-800, 80, -800, 12780},
    DocSegment{8000, 80, 8000, 12780},
};

// The unit's blank ends at 「告知人」; the officer's and the party's run to
// the frame. A unit of more than 20 characters (a long county's name) takes
// two rows at the floor size, 100 above and below the row: the lower one
// stands on the blank, the upper one in the free band under the title.
// The names stay on their rows: they lie too close for a second one.
constexpr qint32 kUnitRight = 4550;
constexpr qint32 kUnitWrapGap = 100;
constexpr qint32 kFrameInside = 7950;
constexpr std::array kValues = {
    DocText{kFangsong, 13, true, 880, 2000, nullptr, Unit, Place::Origin, kUnitRight, 0, "告知单位", kUnitWrapGap,
            ValueKind::Unit},
    DocText{kFangsong, 15, true, 5980, 1990, nullptr, Officer, Place::Origin, kFrameInside, 0, "告知人", 0, ValueKind::Name},
    DocText{kFangsong, 15, true, 1080, 2450, nullptr, Party, Place::Origin, kFrameInside, 0, "被告知人", 0, ValueKind::Name},
};

// A hearing is asked for at the county's public security bureau, in the
// blank before 「提出」.
constexpr DocText kHearingOffice{kFangsong, 15, true, 280, 9000, nullptr, HearingOffice, Place::Origin, 3650, 0,
                                 "听证机关", 0, ValueKind::Unit};

// The proposed penalty ends at the frame; a long one takes two rows
// between the row above and the row below.
constexpr std::array<qint32, 2> kPenaltyRows = {7120, 7320};

// Row 11: the proposed penalty 50 twips after its label, when it gives a hearing.
void printProposedPenalty(DocPrinter &printer, const QString &penalty)
{
    const qint32 labelWidth = qint32(roundToWhole(printer.textWidth(QStringLiteral("2、拟作出的行政处罚："))));
    const bool longText = charCount(penalty) > 14;
    printer.setFont(QString::fromUtf8(kFangsong), longText ? 12 : 15, true);
    printer.fit({.name = QStringLiteral("拟作出的行政处罚"), .dx = labelWidth + 250, .dy = longText ? 7140 : 7110,
                 .right = kFrameInside, .wrapRows = kPenaltyRows},
                penalty);
    printer.setFontSize(15);
}

constexpr qint32 kBodyBottom = 6680;

void printBody(DocPrinter &printer, const QString &noticeText)
{
    const QString body = QStringLiteral("    ") + trimBlanks(noticeText);
    const BodyStep step = noticeBodyStep(charCount(body));
    printer.setFont(QString::fromUtf8(kFangsong), step.size, true);
    const TextWidthFn width = [&](const QString &s) { return printer.textWidth(s); };
    // The body's rows end above the row that follows it on the form.
    printer.fitRows({.name = QStringLiteral("告知内容"), .dx = -370, .dy = 4720, .pitch = step.pitch, .bottom = kBodyBottom},
                    body, [&](const QString &text) { return widthLines(text, 8200, 8000, width); });
}

} // namespace

int hearingFlag(const QString &penalty, const QString &fineBox)
{
    return penalty.contains(QStringLiteral("吊销"))
                   || amountOf(fineBox).value_or(Money()) >= Money::fromWhole(2000)
               ? 1
               : 0;
}

NoticeTexts composeNotice(const PenaltyBoxes &b, const QVariant &gg)
{
    NoticeTexts t;
    t.hearingFlag = hearingFlag(b.penalty, b.fine);
    QString basisClause;
    if (!b.penalty.isEmpty()) {
        basisClause = legalBasis(b, ArticleRule::Notice) + QStringLiteral("之规定");
        t.penalty = b.penalty;
    }
    const QString list = evidenceList(gg);
    const QString evidence = list.isEmpty() ? QString()
                                            : QStringLiteral("以上事实有") + list + QStringLiteral("等证据证实。");
    t.body = QStringLiteral("    你") + b.facts + evidence + basisClause;
    return t;
}

BodyStep noticeBodyStep(int length)
{
    if (length < 180)
        return {14, 330};
    if (length < 210)
        return {13, 300};
    return {12, 250};
}

bool Setpgzs(DocPrinter &printer, const NoticeTexts &t, const PenaltyBoxes &b, const Recordset &parties)
{
    return printer.run([&] {
        printer.GetMargin(QStringLiteral("c61"));
        if (!printer.ConfirmPrint())
            return;
        if (!DocPrinter::guard(parties))
            return;
        drawNotice(printer, t, b);
    });
}

void drawNotice(DocPrinter &printer, const NoticeTexts &t, const PenaltyBoxes &b)
{
    printer.setOrigin(2110, 1750);
    printer.beginJob(kNotificationTitle);
    const DocValues values = [&](int source) {
        switch (source) {
        case Unit:
            return UnitName;
        case Officer:
            return b.officer1;
        case HearingOffice:
            return CountyName + QStringLiteral("公安局");
        default:
            return b.partyName;
        }
    };
    drawTexts(printer, kHeader, values);
    drawTexts(printer, kRowsAbove);
    if (t.hearingFlag == 1)
        printProposedPenalty(printer, t.penalty);
    drawTexts(printer, kRowsBelow);
    drawSegments(printer, kFrame);
    drawTexts(printer, kValues, values);
    printBody(printer, t.body);
    if (t.hearingFlag == 1)
        drawTexts(printer, std::span(&kHearingOffice, 1), values);
    printer.endJob();
}

} // namespace tv
