/*
 * Prints the site investigation record. The first page holds the accident's header, the
 * investigators, the signatures and the start of the notes; continuation pages carry the rest of
 * the notes. Notes that do not fit are handed to a keeper callback, which the print functions wire
 * to storeRest, so each rest is saved into the case row. Each continuation page reads that stored
 * rest, prints what fits and stores the new rest. pageNo is reset by the first page and advanced
 * by each continuation, and restLeft tells the caller whether another continuation is needed.
 */
#include "casualties/siterecord.h"

#include "casualties/rowsave.h"
#include "casualties/sitestore.h"
#include "docprint/docitems.h"
#include "docprint/docprinter.h"
#include "platform/cp936.h"
#include "platform/recordset.h"
#include "shell/appstate.h"

#include <array>

namespace tv {

namespace {

// Tags for the value items in the DocText tables; continuation pages answer only Investigators,
// Recorder and Remark and give other tags an empty text.
enum Source { AccidentTime, Weather, Start, End, Investigators, Unit, Recorder, Remark };

// Values end 50 twips inside the frame's right rule; a long recorder or
// remark takes a second row of its cell.
constexpr qint32 kInside = 10300;

// Items with nullptr text take their text from the values callback by their Source tag.
constexpr std::array kFirstHead = {
    DocText{kSongti, 20, true, 0, 1300, "交通事故现场勘查笔录", -1, Place::PageCentre},
    DocText{kSongti, 13, false, 1650, 2150, "事故时间"},
    DocText{kSongti, 13, true, 3000, 2150, nullptr, AccidentTime, Place::Origin, 7850, 0, "事故时间", 0, ValueKind::Date},
    DocText{kSongti, 13, true, 8050, 2150, "天气"},
    DocText{kSongti, 13, true, 9000, 2150, nullptr, Weather, Place::Origin, kInside, 0, "天气", 0, ValueKind::Text},
    DocText{kSongti, 13, false, 1650, 3050, "事故地点"},
};

constexpr std::array kFirstBody = {
    DocText{kSongti, 13, false, 1650, 4000, "勘查时间"},
    DocText{kSongti, 13, true, 3000, 4000, nullptr, Start, Place::Origin, 6300, 0, "勘查时间", 0, ValueKind::Date},
    DocText{kSongti, 13, false, 6350, 4000, "至"},
    DocText{kSongti, 13, true, 6900, 4000, nullptr, End, Place::Origin, kInside, 0, "勘查时间", 0, ValueKind::Date},
    DocText{kSongti, 13, false, 1650, 4800, "勘查人员姓名、单位："},
    DocText{kSongti, 13, false, 4500, 4800, nullptr, Investigators, Place::Origin, kInside, 0, "勘查人员", 0, ValueKind::Name},
    DocText{kSongti, 13, false, 4500, 5250, nullptr, Unit, Place::Origin, kInside, 0, "单位", 0, ValueKind::Unit},
    DocText{kSongti, 13, false, 1650, 6600, "勘查记录如下："},
    DocText{kSongti, 13, false, 2500, 13700, "共        页"},
    DocText{kSongti, 13, false, 8950, 13700, "第    页"},
    DocText{kSongti, 13, false, 1650, 12500, "现场勘查人员："},
    DocText{kSongti, 13, false, 3650, 12500, nullptr, Investigators, Place::Origin, 7950, 0, "勘查人员", 0, ValueKind::Name},
    DocText{kSongti, 13, false, 8000, 12500, "记录人："},
    DocText{kSongti, 13, false, 9000, 12500, nullptr, Recorder, Place::Origin, kInside, 0, "记录人", 0, ValueKind::Name,
            false, 2, 200},
    DocText{kSongti, 13, false, 1650, 13100, "备注："},
    DocText{kSongti, 13, false, 2450, 13100, nullptr, Remark, Place::Origin, kInside, 0, "备注", 0, ValueKind::Text,
            false, 2, 200},
};

constexpr std::array kNextTitle = {
    DocText{kSongti, 20, true, 0, 1300, "交通事故现场勘查笔录(续页)", -1, Place::PageCentre},
};

constexpr std::array kNextSigns = {
    DocText{kSongti, 13, false, 1650, 12400, "现场勘查人员："},
    DocText{kSongti, 13, false, 3650, 12400, nullptr, Investigators, Place::Origin, 7950, 0, "勘查人员", 0, ValueKind::Name},
    DocText{kSongti, 13, false, 8000, 12400, "记录人："},
    DocText{kSongti, 13, false, 9000, 12400, nullptr, Recorder, Place::Origin, kInside, 0, "记录人", 0, ValueKind::Name,
            false, 2, 200},
    DocText{kSongti, 13, false, 1650, 13000, "备注："},
    DocText{kSongti, 13, false, 2450, 13000, nullptr, Remark, Place::Origin, kInside, 0, "备注", 0, ValueKind::Text,
            false, 2, 200},
};

// Frame edges and notes layout: notes rows are 450 twips apart and start at x 1800.
constexpr qint32 kLeft = 1500;
constexpr qint32 kRight = 10350;
constexpr qint32 kPitch = 450;
constexpr qint32 kNotesX = 1800;

// Puts spaces around each unit character for the header cell; plainTime packs the same parts
// without them. Numbers are not padded, so minute 7 prints as "7 分".
QString spacedTime(const QDateTime &t)
{
    return QStringLiteral("%1 年 %2 月 %3 日 %4 时 %5 分")
        .arg(t.date().year()).arg(t.date().month()).arg(t.date().day())
        .arg(t.time().hour()).arg(t.time().minute());
}

QString plainTime(const QDateTime &t)
{
    return QStringLiteral("%1年%2月%3日%4时%5分")
        .arg(t.date().year()).arg(t.date().month()).arg(t.date().day())
        .arg(t.time().hour()).arg(t.time().minute());
}

// Null columns count as empty; the second investigator is joined with 、 only when kcr1 is not
// null.
QString investigators(const Recordset &cases)
{
    const QVariant kcr = cases.value(QStringLiteral("kcr"));
    const QVariant kcr1 = cases.value(QStringLiteral("kcr1"));
    QString text = kcr.isNull() ? QString() : kcr.toString();
    if (!kcr1.isNull())
        text += QStringLiteral("、") + kcr1.toString();
    return text;
}

QString storedText(const Recordset &cases, const QString &column)
{
    const QVariant v = cases.value(column);
    return v.isNull() ? QString() : v.toString();
}

void setNotesFont(DocPrinter &printer)
{
    printer.setFont(QString::fromUtf8(kFangsong), 13, true);
}

// The lambda holds printer by reference and measures with whatever font is set when it is called,
// so setNotesFont must come before the wrap.
TextWidthFn widthIn(const DocPrinter &printer)
{
    return [&printer](const QString &s) { return printer.textWidth(s); };
}

void drawFirstRules(DocPrinter &printer)
{
    // The first page's full-width rules: frame top 1800 and bottom 13500, the header rows, the
    // signature line at 12900 and the notes' top at 6500.
    for (qint32 y : {1800, 13500, 2680, 3610, 4590, 12900, 6500})
        printer.segment(kLeft, y, kRight, y);
    // Thirteen notes rules below 6500, each 450 apart, the last at 6500 + 13*450 = 12350.
    for (int k = 1; k <= 13; ++k)
        printer.segment(kLeft, 6500 + kPitch * k, kRight, 6500 + kPitch * k);
    printer.segment(kLeft, 1800, kLeft, 13500);
    printer.segment(2800, 1800, 2800, 4590);
    printer.segment(kRight, 1800, kRight, 13500);
    printer.segment(7900, 1800, 7900, 2680);
    printer.segment(8700, 1800, 8700, 2680);
}

void drawNextRules(DocPrinter &printer)
{
    // 23 rules from 2350 to 2350 + 22*450 = 12250 frame the continuation's notes rows.
    for (int k = 0; k <= 22; ++k)
        printer.segment(kLeft, 2350 + kPitch * k, kRight, 2350 + kPitch * k);
    for (qint32 y : {12820, 13390, 13960})
        printer.segment(kLeft, y, kRight, y);
    printer.segment(kLeft, 2350, kLeft, 13960);
    printer.segment(kRight, 2350, kRight, 13960);
}

void printRows(DocPrinter &printer, const QStringList &rows, qint32 firstRow)
{
    // Row r sits at firstRow + 450*r; the first page starts at 7050 and continuations at 2450, 100
    // below their first rule (6950 and 2350).
    for (int r = 0; r < rows.size(); ++r)
        printer.text(kNotesX, firstRow + kPitch * r, rows.at(r));
}

void storeRest(Connection &db, Recordset &cases, const QString &rest)
{
    // The rest is written into the case row in its own transaction; a failing save throws DbError
    // out of the keeper.
    saveCurrentRow(db, cases, [&] { cases.setValue(kSiteRestColumn, rest); });
}

} // namespace

// Draws the header, place, body and rules, then the notes. keepRest is called once with the rest
// after the first page's rows, even when that rest is empty, so the stored rest is always
// replaced.
bool composeSiteFirstPage(DocPrinter &printer, const Recordset &cases, const SiteBoxes &boxes,
                          const RestKeeper &keepRest)
{
    // Computed once so the top investigators cell and the signature row show the same text.
    const QString team = investigators(cases);
    const DocValues values = [&](int source) -> QString {
        switch (source) {
        case AccidentTime: return spacedTime(boxes.accidentTime);
        case Weather: return boxes.weather;
        case Start: return plainTime(boxes.start);
        case End: return plainTime(boxes.end);
        case Investigators: return team;
        case Unit: return UnitName;
        case Recorder: return boxes.recorder;
        case Remark: return boxes.remark;
        }
        return QString();
    };
    printer.beginJob(QStringLiteral("交通事故现场勘查笔录"));
    drawTexts(printer, kFirstHead, values);
    // A place longer than 24 by cp936Length starts at 12 points instead of 13.
    printer.setFont(QString::fromUtf8(kSongti), cp936Length(boxes.place) > 24 ? 12 : 13, true);
    // A place too long for one row at 9 points takes two rows of its cell.
    static constexpr std::array<qint32, 2> placeRows = {2900, 3180};
    printer.fit({.name = QStringLiteral("事故地点"), .kind = ValueKind::Place, .dx = 3000, .dy = 3050,
                 .right = kInside, .wrapRows = placeRows},
                boxes.place);
    drawTexts(printer, kFirstBody, values);
    drawFirstRules(printer);
    setNotesFont(printer);
    // The notes are one value over all pages: probed whole here, their rest
    // goes on over continuation pages and is never cut.
    const QString notes = printer.probe(QStringLiteral("勘查记录"), ValueKind::Text,
                                        storedText(cases, QStringLiteral("bzs3")));
    // The first page's rows are printed and the remainder goes to keepRest before the page total
    // is counted.
    const NotesPage page = wrapNotes(notes, kFirstNotesPage, widthIn(printer));
    printRows(printer, page.rows, 7050);
    keepRest(page.rest);
    // A rest needing two continuation pages gives a total of 3, printed in the 共 页 slot.
    const int total = 1 + continuationPages(page.rest, widthIn(printer));
    printer.text(3200, 13700, QString::number(total));
    printer.text(9400, 13700, QStringLiteral("1"));
    printer.endJob();
    // True when hasText finds text in the rest, so the caller knows a continuation is due.
    return hasText(page.rest);
}

bool composeSiteContinuation(DocPrinter &printer, const Recordset &cases, const SiteBoxes &boxes,
                             int pageNo, const RestKeeper &keepRest)
{
    // The page is laid out before anything prints: its total counts the
    // pages its own rest will need.
    setNotesFont(printer);
    // Reads the rest stored by the previous page's keeper from the case row.
    const NotesPage page =
        wrapNotes(storedText(cases, kSiteRestColumn), kNextNotesPage, widthIn(printer));
    const QString number = QString::number(pageNo + 1);
    // Only a full page can leave a rest, so only then are further pages added; pageNo 1 prints as
    // page 2, with total 2 if the page is not full.
    const QString total =
        QString::number(pageNo + 1 + (page.full ? continuationPages(page.rest, widthIn(printer)) : 0));
    const QString team = investigators(cases);
    printer.beginJob(QStringLiteral("交通事故现场勘查笔录(续页)"));
    drawTexts(printer, kNextTitle);
    printer.setFont(QString::fromUtf8(kSongti), 13, false);
    printer.text(1650, 13550, QStringLiteral("共        页"));
    printer.text(2350, 13550, total);
    printer.text(8450, 13550, QStringLiteral("第    页"));
    printer.text(8900, 13550, number);
    drawTexts(printer, kNextSigns, [&](int source) -> QString {
        switch (source) {
        case Investigators: return team;
        case Recorder: return boxes.recorder;
        case Remark: return boxes.remark;
        }
        return QString();
    });
    drawNextRules(printer);
    setNotesFont(printer);
    printRows(printer, page.rows, 2450);
    // The rest is stored only when more remains; otherwise the stored column is left as it is.
    const bool left = page.full && !page.rest.isEmpty();
    if (left)
        keepRest(page.rest);
    printer.endJob();
    return left;
}

SitePrintResult printSiteRecord(DocPrinter &printer, Connection &db, Recordset &cases,
                                const SiteBoxes &boxes, int *pageNo)
{
    SitePrintResult result;
    // restLeft is set only when the page is actually composed; confirmation or the guard can stop
    // it first.
    result.printed = printer.run([&] {
        printer.GetMargin(QStringLiteral("s21"));
        printer.setOrigin(-100, 500);
        if (!printer.ConfirmPrint())
            return;
        // Nothing is composed when guard on the case rows fails.
        if (!DocPrinter::guard(cases))
            return;
        *pageNo = 0;
        result.restLeft = composeSiteFirstPage(printer, cases, boxes,
                                               [&](const QString &rest) { storeRest(db, cases, rest); });
    });
    return result;
}

SitePrintResult printSiteContinuation(DocPrinter &printer, Connection &db, Recordset &cases,
                                      const SiteBoxes &boxes, int *pageNo)
{
    SitePrintResult result;
    result.printed = printer.run([&] {
        // Continuation pages load margin set s31 instead of the first page's s21, with the same
        // origin.
        printer.GetMargin(QStringLiteral("s31"));
        printer.setOrigin(-100, 500);
        if (!printer.ConfirmPrint())
            return;
        if (!DocPrinter::guard(cases))
            return;
        // Advanced before composing, so the first continuation gets pageNo 1 and prints as page 2.
        ++*pageNo;
        result.restLeft = composeSiteContinuation(printer, cases, boxes, *pageNo,
                                                  [&](const QString &rest) { storeRest(db, cases, rest); });
    });
    return result;
}

} // namespace tv
