#include "mediation/terminationdocument.h"

#include "docprint/docitems.h"
#include "docprint/docprinter.h"
#include "docprint/margins.h"
#include "docprint/textwrap.h"
#include "platform/blanks.h"

#include <array>

namespace tv {

namespace {

enum Source { Year, Month, Day, PlaceHead, PlaceRest, Party, OtherSide, Reason1, Reason2, Reason3, DateYear,
              DateMonth, DateDay };

constexpr qint32 kOriginX = -100;
constexpr qint32 kOriginY = 700;
// Rows are centred on OriginX + 5900; the number stands 400 right of its row.
constexpr qint32 kCentre = 5900;
constexpr qint32 kNumberShift = 400;
constexpr char kNumberRow[] = "第           号";
constexpr int kPlaceHeadUnits = 14;
constexpr int kReasonHead = 13;
constexpr int kReasonRow = 33;

constexpr char kRule[] = "____________________________________________________________________";

constexpr std::array kTemplate = {
    DocText{kHeiti, 21, true, kCentre, 1100, "交通事故损害赔偿调解终结书", -1, Place::OriginCentre},
    DocText{kSongti, 13, false, kCentre, 2100, kNumberRow, -1, Place::OriginCentre},
    DocText{kSongti, 13, false, 2100, 3100,
            "事故时间__________年______月______日，事故地点_________________"},
    DocText{kSongti, 13, false, 1500, 3700,
            "___________________________，当事人_______________________________与"},
    DocText{kSongti, 13, false, 1500, 4300,
            "_______________________发生交通事故，因_____________________________"},
    DocText{kSongti, 13, false, 1500, 4900, kRule},
    DocText{kSongti, 13, false, 1500, 5500, kRule},
    DocText{kSongti, 13, false, 1500, 6100,
            "未能达成协议，公安机关交通管理部门于__________年_______月_______日"},
    DocText{kSongti, 13, false, 1500, 6700, "调解终结。对损害赔偿争议，当事人可以向人民法院提起民事诉讼。"},
    DocText{kSongti, 13, false, 8000, 10100, "（印   章）"},
    DocText{kSongti, 13, false, 7200, 10600, "年        月        日"},
    DocText{kSongti, 13, false, 1500, 11200, kRule},
    DocText{kSongti, 13, false, 2100, 11800, "注：《民法通则》第一百三十五条规定，“向人民法院请求保护民事权"},
    DocText{kSongti, 13, false, 1500, 12400, "利的诉讼时效期间为二年”。"},
    DocText{kSongti, 13, false, 2100, 13000, "《民法通则》第一百三十六条第一款规定，“身体受到伤害要求赔偿的"},
    DocText{kSongti, 13, false, 1500, 13600, "民事权利诉讼时效期间为一年”。"},
};

// Where the underscores of the names and of the place's second row end:
// a longer value steps down, and is cut only after a question, rather than
// run over the template's words.
constexpr qint32 kPlaceRestRight = 5010;
constexpr qint32 kPartyRight = 10080;
constexpr qint32 kOtherSideRight = 4490;

// Each value sits 30 twips above the template row it fills, and its box
// ends where the template's next word begins (13 points: 260 twips a
// character, 130 an underscore). The place and the reason are split over
// several boxes: they are probed whole.
constexpr std::array kValues = {
    DocText{kSongti, 13, false, 3400, 3070, nullptr, Year, Place::Origin, 4440, 0, "事故时间", 0, ValueKind::Date},
    DocText{kSongti, 13, false, 4800, 3070, nullptr, Month, Place::Origin, 5480, 0, "事故时间", 0, ValueKind::Date},
    DocText{kSongti, 13, false, 6000, 3070, nullptr, Day, Place::Origin, 6520, 0, "事故时间", 0, ValueKind::Date},
    DocText{kSongti, 13, false, 8200, 3070, nullptr, PlaceHead, Place::Origin, 10290, 0, "事故地点", 0,
            ValueKind::Place, false, 0, 0, true},
    // The place's second row may take two rows of its own at the floor size.
    DocText{kSongti, 13, false, 1500, 3670, nullptr, PlaceRest, Place::Origin, kPlaceRestRight, 0, "事故地点", 100,
            ValueKind::Place, false, 0, 0, true},
    DocText{kFangsong, 13, false, 6600, 3670, nullptr, Party, Place::Origin, kPartyRight, 0, "当事人", 0,
            ValueKind::Name},
    DocText{kFangsong, 13, true, 1700, 4270, nullptr, OtherSide, Place::Origin, kOtherSideRight, 0, "对方当事人", 0,
            ValueKind::Name},
    DocText{kFangsong, 13, true, 6700, 4270, nullptr, Reason1, Place::Origin, 10300, 0, "调解终结理由", 0,
            ValueKind::Text, false, 0, 0, true},
    DocText{kFangsong, 13, true, 1500, 4870, nullptr, Reason2, Place::Origin, 10300, 0, "调解终结理由", 0,
            ValueKind::Text, false, 0, 0, true},
    DocText{kFangsong, 13, true, 1500, 5470, nullptr, Reason3, Place::Origin, 10300, 0, "调解终结理由", 0,
            ValueKind::Text, false, 0, 0, true},
    DocText{kSongti, 13, false, 6800, 6070, nullptr, DateYear, Place::Origin, 7480, 0, "终结日期", 0, ValueKind::Date},
    DocText{kSongti, 13, false, 8300, 6070, nullptr, DateMonth, Place::Origin, 8650, 0, "终结日期", 0, ValueKind::Date},
    DocText{kSongti, 13, false, 9200, 6070, nullptr, DateDay, Place::Origin, 9820, 0, "终结日期", 0, ValueKind::Date},
};

QString timePart(const QDateTime &t, int part)
{
    if (!t.isValid())
        return QString();
    return QLatin1Char(' ') + QString::number(part);
}

// The reason's three rows: 13 characters after 「因」, then 33, then all
// the rest (what its row cannot hold is asked about), each cut where the
// break rule allows, so that an amount stays whole on its row.
struct ReasonRows {
    QString head, second, rest;
};

ReasonRows reasonRows(const QString &reason)
{
    const TextSplit head = CutChars(reason, kReasonHead);
    const TextSplit second = CutChars(head.rest, kReasonRow);
    return {head.line, second.line, second.rest};
}

QString value(const TerminationBoxes &b, const TextSplit &place, const ReasonRows &reason, int source)
{
    switch (source) {
    case Year:
        return timePart(b.accidentTime, b.accidentTime.date().year());
    case Month:
        return timePart(b.accidentTime, b.accidentTime.date().month());
    case Day:
        return timePart(b.accidentTime, b.accidentTime.date().day());
    case PlaceHead:
        return place.line;
    case PlaceRest:
        return place.rest;
    case Party:
        return b.party;
    case OtherSide:
        return b.otherSide;
    case Reason1:
        return reason.head;
    case Reason2:
        return reason.second;
    case Reason3:
        return reason.rest;
    case DateYear:
        return b.year;
    case DateMonth:
        return b.month;
    case DateDay:
        return b.day;
    }
    return QString();
}

} // namespace

bool printTermination(DocPrinter &printer, const TerminationBoxes &boxes)
{
    return printer.run([&] {
        PrintOffsetX = 0;
        PrintOffsetY = 0;
        printer.setOrigin(kOriginX, kOriginY);
        if (!printer.ConfirmPrint())
            return;
        printer.beginJob(kTerminationTitle);
        drawTexts(printer, kTemplate);
        // The number shares its row's half width: 400 right of where it starts.
        printer.setFont(QString::fromUtf8(kSongti), 13, false);
        // The number's box reaches from there to the row's 号.
        const QString numberRow = QString::fromUtf8(kNumberRow);
        const qint32 rowStart = qint32(printer.CenterX(numberRow, CenterMode::Origin, kCentre)) - printer.OriginX;
        const qint32 numberEnd = rowStart + qint32(printer.textWidth(numberRow.chopped(1)));
        printer.fit({QStringLiteral("终结书编号"), ValueKind::Number, rowStart + kNumberShift, 2100, numberEnd},
                    boxes.number);
        const ReasonRows reason = reasonRows(printer.probe(QStringLiteral("调解终结理由"), ValueKind::Text, boxes.reason));
        const TextSplit place = WrapUnits(
            printer.probe(QStringLiteral("事故地点"), ValueKind::Place, trimBlanks(boxes.place)), kPlaceHeadUnits);
        drawTexts(printer, kValues, [&](int source) { return value(boxes, place, reason, source); });
        printer.endJob();
    });
}

} // namespace tv
