#include "mediation/meetingrecorddocument.h"

#include "docprint/docitems.h"
#include "docprint/docprinter.h"
#include "docprint/textwrap.h"
#include "platform/recordset.h"
#include "platform/textmetrics.h"
#include "platform/transaction.h"
#include "shell/appstate.h"
#include "platform/blanks.h"

#include <algorithm>
#include <cmath>
#include <array>

namespace tv {

namespace {

enum Source { StartYear, StartMonth, StartDay, StartHour, StartMinute, EndYear, EndMonth, EndDay, EndHour,
              EndMinute, MeetingPlace, Officers, FirstPerson };

// The ruled lines' right end: values whose blank runs to the end of their
// row end there too.
constexpr qint32 kRuleRight = 10300;

constexpr std::array kFirstPage = {
    DocText{kSongti, 20, true, 0, 1750, "交通事故调解记录", -1, Place::PageCentre},
    DocText{kSongti, 13, true, 1900, 3100, "开 始 时 间 _________年______月______日______时______分"},
    DocText{kSongti, 13, true, 1900, 3550, "结 束 时 间 _________年______月______日______时______分"},
    DocText{kFangsong, 15, false, 3800, 3060, nullptr, StartYear, Place::Origin, 4630, 0, "开始时间", 0, ValueKind::Date},
    DocText{kFangsong, 15, false, 5200, 3060, nullptr, StartMonth, Place::Origin, 5670, 0, "开始时间", 0, ValueKind::Date},
    DocText{kFangsong, 15, false, 6300, 3060, nullptr, StartDay, Place::Origin, 6710, 0, "开始时间", 0, ValueKind::Date},
    DocText{kFangsong, 15, false, 7200, 3060, nullptr, StartHour, Place::Origin, 7750, 0, "开始时间", 0, ValueKind::Date},
    DocText{kFangsong, 15, false, 8300, 3060, nullptr, StartMinute, Place::Origin, 8790, 0, "开始时间", 0, ValueKind::Date},
    DocText{kFangsong, 15, false, 3800, 3500, nullptr, EndYear, Place::Origin, 4630, 0, "结束时间", 0, ValueKind::Date},
    DocText{kFangsong, 15, false, 5200, 3500, nullptr, EndMonth, Place::Origin, 5670, 0, "结束时间", 0, ValueKind::Date},
    DocText{kFangsong, 15, false, 6300, 3500, nullptr, EndDay, Place::Origin, 6710, 0, "结束时间", 0, ValueKind::Date},
    DocText{kFangsong, 15, false, 7200, 3500, nullptr, EndHour, Place::Origin, 7750, 0, "结束时间", 0, ValueKind::Date},
    DocText{kFangsong, 15, false, 8300, 3500, nullptr, EndMinute, Place::Origin, 8790, 0, "结束时间", 0, ValueKind::Date},
    DocText{kSongti, 13, true, 1900, 4300, "调 解 地 点___________________________________________________"},
    DocText{kSongti, 13, true, 1900, 4750, "交 通 警 察___________________________________________________"},
    // A long place takes a second row above the officers' row.
    DocText{kFangsong, 13, false, 3600, 4250, nullptr, MeetingPlace, Place::Origin, kRuleRight, 0, "调解地点", 0,
            ValueKind::Place, false, 2, 210},
    DocText{kFangsong, 13, false, 3600, 4700, nullptr, Officers, Place::Origin, kRuleRight, 0, "交通警察", 0,
            ValueKind::Name},
    DocText{kSongti, 13, true, 1500, 5200, "(1)当事人（或代理人）：姓名___________性别___________年龄________"},
    DocText{kSongti, 13, true, 1900, 5650, "身份证号__________________________联系方式____________________"},
    DocText{kSongti, 13, true, 1900, 6100, "现住址或单位__________________________________________________"},
    DocText{kSongti, 13, true, 1500, 6550, "(2)当事人（或代理人）：姓名___________性别___________年龄________"},
    DocText{kSongti, 13, true, 1900, 7000, "身份证号_________________________联系方式_____________________"},
    DocText{kSongti, 13, true, 1900, 7450, "现住址或单位__________________________________________________"},
    DocText{kSongti, 13, true, 1500, 7900, "(3)当事人（或代理人）：姓名___________性别___________年龄________"},
    DocText{kSongti, 13, true, 1900, 8350, "身份证号__________________________联系方式____________________"},
    DocText{kSongti, 13, true, 1900, 8800, "现住址或单位__________________________________________________"},
    DocText{kSongti, 13, true, 1900, 9500, "各方意见及调解结果："},
};

// One person's six boxes, 30 twips above their label rows; the next person
// stands 1350 lower.
constexpr std::array kPersonFields = {
    // The name starts where its blank after 「姓名」 starts: from 5550 its
    // room before 「性别」 holds three characters. A long name takes two rows.
    DocText{kFangsong, 13, true, 5050, 5170, nullptr, 0, Place::Origin, 6440, 0, "姓名", 0, ValueKind::Name, false,
            2, 190},
    DocText{kFangsong, 13, true, 7900, 5170, nullptr, 1, Place::Origin, 8390, 0, "性别", 0, ValueKind::Text},
    DocText{kFangsong, 13, true, 9300, 5170, nullptr, 2, Place::Origin, kRuleRight, 0, "年龄", 0, ValueKind::Number},
    // Address or work unit; a long one takes a second row above the next person's.
    DocText{kFangsong, 13, true, 3600, 6070, nullptr, 3, Place::Origin, kRuleRight, 0, "现住址或单位", 0,
            ValueKind::Address, false, 2, 210},
    // The identity-card number ends at 「联系方式」 (whose row starts earliest for
    // the second person).
    DocText{kSongti, 13, true, 3400, 5620, nullptr, 4, Place::Origin, 6190, 0, "身份证号", 0, ValueKind::Number},
    DocText{kFangsong, 13, true, 7800, 5620, nullptr, 5, Place::Origin, kRuleRight, 0, "联系方式", 0, ValueKind::Phone},
};
constexpr qint32 kPersonStep = 1350;

constexpr auto kPersons = [] {
    std::array<DocText, kRecordPersonBoxes> all{};
    for (int k = 0; k < 3; ++k)
        for (std::size_t f = 0; f < kPersonFields.size(); ++f) {
            DocText item = kPersonFields[f];
            item.dy += kPersonStep * k;
            item.source = FirstPerson + 6 * k + int(f);
            all[6 * k + f] = item;
        }
    return all;
}();

// Rows and lines: page 1 writes on its ten ruled lines, a continuation page
// rules a line under each of its twenty rows.
constexpr qint32 kRowLeft = 1500;
constexpr int kFirstRows = 10;
constexpr qint32 kFirstRowTop = 10110;
constexpr qint32 kFirstRuleTop = 10450;
constexpr qint32 kFirstRowStep = 450;
constexpr qreal kFirstWidth = 8800;
constexpr int kNextRows = 20;
constexpr qint32 kNextRowTop = 2300;
constexpr qint32 kNextRuleTop = 2630;
constexpr qint32 kNextRowStep = 530;
constexpr qreal kNextWidth = 8600;

const QString kIndent = QStringLiteral("   ");
const QString kItemBoxes[] = {QStringLiteral("意见1）"), QStringLiteral("意见2）")};
const QString kFreeTextBox = QStringLiteral("各方意见及调解结果");

QString timeValue(const QDateTime &t, int source)
{
    const bool withTime = t.time().hour() > 0;
    switch (source) {
    case 0:
        return QString::number(t.date().year());
    case 1:
        return QString::number(t.date().month());
    case 2:
        return QString::number(t.date().day());
    case 3:
        return withTime ? QString::number(t.time().hour()) : QString();
    case 4:
        return withTime ? QString::number(t.time().minute()) : QString();
    }
    return QString();
}

QString value(const MeetingRecordPage &b, int source)
{
    if (source >= FirstPerson)
        return b.record.persons.value(source - FirstPerson);
    if (source < EndYear)
        return timeValue(b.start, source - StartYear);
    if (source < MeetingPlace)
        return timeValue(b.end, source - EndYear);
    if (source == MeetingPlace)
        return trimBlanks(b.place).isEmpty() ? UnitName : b.place;
    return b.officer2.isEmpty() ? b.officer1 : b.officer1 + QStringLiteral("、") + b.officer2;
}

// The rows of a text's paragraphs until the page holds limit rows (counting
// the used ones; the text has at least one row), and the text left then.
struct PageRows {
    QStringList rows;
    QString rest;
};

PageRows fillRows(const QString &text, qreal w, int used, int limit, const TextWidthFn &width)
{
    PageRows page;
    page.rows = wrapWidthLines(text, w, w, false, width, std::max(limit - used, 1), &page.rest);
    return page;
}

// The opinion items from the first row on, each starting a row of its own;
// the row limit does not hold them: their rows go on below the ruled lines,
// 450 apart, down to where the paper keeps a row for the free text. An item
// with rows past there is cut after the question (its size stays: a smaller
// pitch would run the rows over the ruled lines). An empty item still takes
// its row, so the free text keeps its place. Returns the dy of the row after
// them.
qint32 drawItems(DocPrinter &printer, const MediationRecordBoxes &record, const TextWidthFn &width)
{
    const qint32 bottom = qint32(printer.page().pageHeight()) - printer.OriginY - kFirstRowStep
                          - qint32(std::ceil(lineHeightTwips(printer.fontSize())));
    qint32 dy = kFirstRowTop;
    for (const auto &[box, item] : {std::pair{kItemBoxes[0], record.item1}, std::pair{kItemBoxes[1], record.item2}}) {
        const QString text = kIndent + trimBlanks(printer.probe(box, ValueKind::Text, item));
        QStringList rows = wrapWidthLines(text, kFirstWidth, kFirstWidth, false, width);
        if (rows.isEmpty())
            rows << text;
        const qsizetype room = dy > bottom ? 0 : (bottom - dy) / kFirstRowStep + 1;
        if (rows.size() > room) {
            // An empty item past the paper loses nothing: no question.
            if (!isBlankOnly(text))
                printer.confirmCut(box);
            rows = rows.first(room);
        }
        for (const QString &row : rows) {
            printer.text(kRowLeft, dy, row);
            dy += kFirstRowStep;
        }
    }
    return dy;
}

void storeRest(Connection &db, Recordset &cases, const QString &rest)
{
    updateRowInTransaction(db, cases, [&] { cases.setValue(kMeetingRestColumn, rest); });
}

// Settles the page end: a rest left is stored once the page went out.
bool settleRest(DocPrinter &printer, Connection &db, Recordset &cases, const QString &rest)
{
    printer.endJob();
    if (rest.isEmpty())
        return false;
    storeRest(db, cases, rest);
    return true;
}

} // namespace

MeetingPrintResult printMeetingRecord(DocPrinter &printer, Connection &db, Recordset &cases,
                                      const MeetingRecordPage &boxes)
{
    MeetingPrintResult result;
    result.printed = printer.run([&] {
        printer.GetMargin(QStringLiteral("x41"));
        printer.setOrigin(-200, 0);
        if (!printer.ConfirmPrint())
            return;
        // Without a case row there is nowhere to keep a rest: no page at all.
        if (!DocPrinter::guard(cases))
            return;
        printer.beginJob(kMeetingRecordTitle);
        drawTexts(printer, kFirstPage, [&](int source) { return value(boxes, source); });
        for (int j = 0; j < kFirstRows; ++j)
            printer.segment(kRowLeft, kFirstRuleTop + kFirstRowStep * j, kRuleRight,
                            kFirstRuleTop + kFirstRowStep * j);
        drawTexts(printer, kPersons, [&](int source) { return value(boxes, source); });
        printer.setFont(QString::fromUtf8(kFangsong), 13, true);
        const TextWidthFn width = [&printer](const QString &s) { return printer.textWidth(s); };
        const qint32 below = drawItems(printer, boxes.record, width);
        // The free text is one value over all pages: probed whole here, it
        // stops at the row limit and its rest goes on over continuation pages.
        const int used = int((below - kFirstRowTop) / kFirstRowStep);
        const QString freeText = printer.probe(kFreeTextBox, ValueKind::Text, boxes.record.freeText);
        const PageRows free = fillRows(kIndent + trimBlanks(freeText), kFirstWidth, used, kFirstRows, width);
        for (int r = 0; r < free.rows.size(); ++r)
            printer.text(kRowLeft, below + kFirstRowStep * r, free.rows.at(r));
        result.restLeft = settleRest(printer, db, cases, free.rest);
    });
    return result;
}

MeetingPrintResult printMeetingContinuation(DocPrinter &printer, Connection &db, Recordset &cases)
{
    MeetingPrintResult result;
    result.printed = printer.run([&] {
        printer.GetMargin(QStringLiteral("x51"));
        printer.setOrigin(-100, 450);
        if (!printer.ConfirmPrint())
            return;
        if (!DocPrinter::guard(cases))
            return;
        printer.beginJob(kMeetingContinuationTitle);
        printer.setFont(QString::fromUtf8(kSongti), 20, true);
        printer.textAt(printer.CenterX(kMeetingContinuationTitle), qint64(printer.OriginY) + 1300,
                       kMeetingContinuationTitle);
        printer.setFont(QString::fromUtf8(kFangsong), 13, true);
        const QVariant stored = cases.value(kMeetingRestColumn);
        const TextWidthFn width = [&printer](const QString &s) { return printer.textWidth(s); };
        const PageRows page =
            fillRows(trimBlanks(stored.isNull() ? QString() : stored.toString()), kNextWidth, 0, kNextRows, width);
        // Every page carries twenty lines, written or blank.
        for (int j = 0; j < kNextRows; ++j) {
            if (j < page.rows.size())
                printer.text(kRowLeft, kNextRowTop + kNextRowStep * j, page.rows.at(j));
            printer.segment(kRowLeft, kNextRuleTop + kNextRowStep * j, kRuleRight, kNextRuleTop + kNextRowStep * j);
        }
        printer.text(kRowLeft, 13700, QStringLiteral("当事人（签字）："));
        result.restLeft = settleRest(printer, db, cases, page.rest);
    });
    return result;
}

} // namespace tv
