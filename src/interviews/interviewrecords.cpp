/*
 * Lays out and prints the two interview record forms from constant tables. Page 1 carries the form
 * labels, the filled-in values and the start of the record text; continuation pages take the rest.
 * A RecordLayout holds, for each form, the margin code, job name, both page layouts, the value
 * items and the fixed first answer, and value maps each Source to a string from the
 * InterviewSheet. drawPages prints each page as its own printer job. takeRecordRows cuts the text
 * into rows by measured width and marks rows that start a question or an answer.
 */
#include "interviews/interviewrecords.h"

#include "docprint/docitems.h"
#include "docprint/docprinter.h"
#include "platform/basic.h"
#include "platform/codepoints.h"
#include "platform/printpage.h"

#include <array>
#include <span>

namespace tv {

namespace {

// What the values of page 1 show.
enum Source {
    // Each value item's source is one of these, and value turns it into text.
    StartYear, StartMonth, StartDay, StartHour, StartMinute,
    EndYear, EndMonth, EndDay, EndHour, EndMinute,
    Unit, SubUnit, Interviewers, Recorder,
    Name, Sex, Birth, IdNumber, Ethnicity, Education, Phone, Domicile, Address, WorkUnit,
};

// The text rows of a page.
struct RowBlock {
    // Rows the page holds for the record text, the first row's y and the pitch between rows.
    int rows;
    qint32 y;
    qint32 dy;
    // Rows marked as question or answer start at questionX and wrap near questionWidth; all others
    // use plainX and plainWidth.
    qint32 questionX;
    qint32 plainX;
    // Wrap thresholds for takeRecordRows; the hard limit is the ruled line's printed end minus the
    // row's x.
    qreal questionWidth;
    qreal plainWidth;
};

// Ruled lines drawn as rows of underscores.
struct RuledBlock {
    // Font size, number of lines, underscores per line, the first line's position and the line
    // pitch; the printed width of one line also bounds the text rows.
    qreal size;
    int count;
    int underscores;
    qint32 x;
    qint32 y;
    qint32 dy;
};

struct Footer {
    qint32 y;
    const char *signature;
    qint32 signatureX;
    const char *pages;   // ends at pagesEnd
    qint32 pagesEnd;
    // x at which drawForm prints the page number; numberBold chooses its weight.
    qint32 numberX;
    bool numberBold;
};

struct RecordPage {
    qint32 cx;   // origin: the offsets plus these
    qint32 cy;
    DocText title;
    std::span<const DocText> labels;
    RuledBlock ruled;
    Footer footer;
    RowBlock rows;
};

struct RecordLayout {
    const char *marginCode;
    const char *jobName;
    RecordPage first;
    RecordPage continuation;
    // Value items of page 1 only; continuation pages print just the form and the rows.
    std::span<const DocText> values;
    DocText firstAnswer;
    // Adds a leading space to years and makes drawPages draw the joined lines kAddressLine and
    // kWorkLine; only the inquiry form sets it.
    bool spacedYears;
};

// --- 讯问笔录 ----------------------------------------------------------------

constexpr std::array kInterrogationLabels = {
    DocText{kSongti, 13, false, -400, 1800, "时间：______年____月____日____时___分至______年____月____日____时___分"},
    DocText{kSongti, 13, false, -400, 2250, "地点：_______________________________________________________________"},
    DocText{kSongti, 13, false, -400, 2700, "讯问人___________________工作单位____________________________________"},
    DocText{kSongti, 13, false, -400, 3150, "记录人___________________工作单位____________________________________"},
    DocText{kSongti, 13, false, -400, 3600, "被讯问人：______________________曾用名：______________性别___________"},
    DocText{kSongti, 13, false, -400, 4050, "出生日期：____________________身份证号码_____________________________"},
    DocText{kSongti, 13, false, -400, 4500, "民族_____________文化程度_________________联系电话：_________________"},
    DocText{kSongti, 13, false, -400, 4950, "户籍所在地（国籍、护照号）：_________________________________________"},
    DocText{kSongti, 13, false, -400, 5400, "现住址：_____________________________________________________________"},
    DocText{kSongti, 13, false, -400, 5850, "工作单位_____________________________________________________________"},
    DocText{kSongti, 13, false, -100, 6300, "问：我们是_________________________________的工作人员，现依法对你"},
    DocText{kSongti, 13, false, -400, 6750, "进行讯问，你应当如实回答，对与本案无关的问题有拒绝回答的权利，听明白"},
    DocText{kSongti, 13, false, -400, 7200, "了没有？"},
    DocText{kSongti, 13, false, -400, 7650, "答：________________________________________________________________"},
};

// The printable edge of the paper: values whose blank runs to the end of
// its row end here. A value too wide at 9 points takes a second row where
// the rows below leave room for one.
constexpr qint32 kInterrogationEdge = 9790;
// Pitch of the second row of a value item whose rows is set, unless valueItem is given another.
constexpr qint32 kSecondRowPitch = 210;

// Builds a 15 pt kFangsong value item by default. source is resolved through value, right is where
// its blank ends and box is the item's name. A rows value above 0 allows that many rows at pitch,
// and rows 0 sets the pitch to 0.
constexpr DocText valueItem(qint32 dx, qint32 dy, int source, qint32 right, const char *box, ValueKind kind,
                            int rows = 0, qreal size = 15, qint32 pitch = kSecondRowPitch)
{
    DocText item{kFangsong, size, false, dx, dy, nullptr, source, Place::Origin, right, 0, box, 0, kind};
    item.rows = rows;
    item.rowPitch = rows > 0 ? pitch : 0;
    return item;
}

constexpr std::array kInterrogationValues = {
    valueItem(400, 1750, StartYear, 1160, "开始时间", ValueKind::Date),
    valueItem(1530, 1750, StartMonth, 1940, "开始时间", ValueKind::Date),
    valueItem(2300, 1750, StartDay, 2720, "开始时间", ValueKind::Date),
    valueItem(3060, 1750, StartHour, 3500, "开始时间", ValueKind::Date),
    valueItem(3820, 1750, StartMinute, 4150, "开始时间", ValueKind::Date),
    valueItem(4730, 1750, EndYear, 5450, "结束时间", ValueKind::Date),
    valueItem(5850, 1750, EndMonth, 6230, "结束时间", ValueKind::Date),
    valueItem(6600, 1750, EndDay, 7010, "结束时间", ValueKind::Date),
    valueItem(7350, 1750, EndHour, 7790, "结束时间", ValueKind::Date),
    valueItem(8070, 1750, EndMinute, 8440, "结束时间", ValueKind::Date),
    valueItem(630, 2190, Unit, kInterrogationEdge, "地点", ValueKind::Unit),
    valueItem(630, 2630, Interviewers, 2850, "讯问人", ValueKind::Name, 2),
    valueItem(4500, 2630, SubUnit, kInterrogationEdge, "工作单位", ValueKind::Unit),
    valueItem(630, 3070, Recorder, 2850, "记录人", ValueKind::Name, 2),
    valueItem(4500, 3070, SubUnit, kInterrogationEdge, "工作单位", ValueKind::Unit),
    valueItem(1050, 3510, Name, 3760, "被讯问人", ValueKind::Name, 2),
    DocText{kFangsong, 15, false, 4700, 3510, "  无"},
    valueItem(7400, 3510, Sex, kInterrogationEdge, "性别", ValueKind::Text),
    valueItem(1050, 4000, Birth, 3500, "出生日期", ValueKind::Date),
    valueItem(4900, 3950, IdNumber, kInterrogationEdge, "身份证号码", ValueKind::Number),
    valueItem(450, 4440, Ethnicity, 1810, "民族", ValueKind::Text),
    valueItem(3000, 4440, Education, 5060, "文化程度", ValueKind::Text),
    valueItem(6400, 4440, Phone, kInterrogationEdge, "联系电话", ValueKind::Phone, 2),
    valueItem(3500, 4880, Domicile, kInterrogationEdge, "户籍所在地", ValueKind::Address, 2),
    valueItem(930, 5330, Address, kInterrogationEdge, "现住址", ValueKind::Address, 2),
    valueItem(930, 5780, WorkUnit, kInterrogationEdge, "工作单位", ValueKind::Unit, 2),
    valueItem(1250, 6250, Unit, 5490, "我们是", ValueKind::Unit, 2, 14),
};

// Page 1 holds 10 record rows and each continuation page 21; spacedYears is false, so the joined
// lines are not drawn.
const RecordLayout kInterrogation{
    "x61",
    "讯问笔录",
    {1750, 1020, DocText{kSongti, 20, true, 0, 750, "讯问笔录（第　次）", -1, Place::PageCentre},
     kInterrogationLabels, RuledBlock{13, 11, 69, -400, 7650, 440},
     Footer{13250, "被讯问人（签名捺指印）：", -400, "第　　页　共　　页", 8300, 6400, false},
     RowBlock{10, 8050, 435, -400, 180, 8500, 7900}},
    {-420, 840, DocText{kSongti, 20, true, 0, 950, "续    页", -1, Place::PageCentre},
     {}, RuledBlock{20, 21, 44, 1800, 1900, 530},
     Footer{13500, "被讯问人签名：", 1850, "第　　页　共　　页", 10400, 8350, true},
     RowBlock{21, 1950, 530, 1850, 2400, 8600, 8200}},
    kInterrogationValues,
    DocText{kFangsong, 15, false, 300, 7600, "听明白了。"},
    false,
};

// --- 询问笔录 ----------------------------------------------------------------

constexpr std::array kInquiryLabels = {
    DocText{kSongti, 13, false, -400, 2100, "时间：______年____月____日___时___分至______年____月____日___时___分"},
    DocText{kSongti, 13, false, -400, 2550, "地点：______________________________________________________________"},
    DocText{kSongti, 13, false, -400, 3000, "询问人____________________工作单位__________________________________"},
    DocText{kSongti, 13, false, -400, 3450, "记录人____________________工作单位__________________________________"},
    DocText{kSongti, 13, false, -400, 3900, "被询问人______________性别___出生日期______________文化程度_________"},
    DocText{kSongti, 13, false, -400, 4350, "户籍所在地（国籍、护照号）：______________________________________"},
    DocText{kSongti, 13, false, -400, 4800, "现住址及身份证号：_________________________________________________"},
    DocText{kSongti, 13, false, -400, 5250, "工作单位及联系电话：_______________________________________________"},
    DocText{kSongti, 13, false, -400, 5700, "问：我们是_________________________________民警，现依法向你询问有关"},
    DocText{kSongti, 13, false, -400, 6150, "问没题，请你如实回答。对与本案无关的问题，你有拒绝回答的权利。你听"},
    DocText{kSongti, 13, false, -400, 6600, "清楚有？"},
    DocText{kSongti, 13, false, -400, 7050, "答：________________________________________________________________"},
};

constexpr qint32 kInquiryEdge = 9760;

constexpr std::array kInquiryValues = {
    valueItem(250, 2030, StartYear, 1160, "开始时间", ValueKind::Date),
    valueItem(1550, 2030, StartMonth, 1940, "开始时间", ValueKind::Date),
    valueItem(2300, 2030, StartDay, 2720, "开始时间", ValueKind::Date),
    valueItem(3000, 2030, StartHour, 3370, "开始时间", ValueKind::Date),
    valueItem(3660, 2030, StartMinute, 4020, "开始时间", ValueKind::Date),
    valueItem(4460, 2030, EndYear, 5320, "结束时间", ValueKind::Date),
    valueItem(5700, 2030, EndMonth, 6100, "结束时间", ValueKind::Date),
    valueItem(6450, 2030, EndDay, 6880, "结束时间", ValueKind::Date),
    valueItem(7160, 2030, EndHour, 7530, "结束时间", ValueKind::Date),
    valueItem(7820, 2030, EndMinute, 8180, "结束时间", ValueKind::Date),
    valueItem(700, 2480, Unit, kInquiryEdge, "地点", ValueKind::Unit),
    valueItem(700, 2930, Interviewers, 2980, "询问人", ValueKind::Name, 2),
    valueItem(4650, 2930, SubUnit, kInquiryEdge, "工作单位", ValueKind::Unit),
    valueItem(700, 3380, Recorder, 2980, "记录人", ValueKind::Name, 2),
    valueItem(4650, 3380, SubUnit, kInquiryEdge, "工作单位", ValueKind::Unit),
    valueItem(850, 3830, Name, 2460, "被询问人", ValueKind::Name, 2),
    valueItem(3000, 3830, Sex, 3370, "性别", ValueKind::Text),
    valueItem(4450, 3880, Birth, 6230, "出生日期", ValueKind::Date, 0, 12),
    valueItem(7400, 3830, Education, kInquiryEdge, "文化程度", ValueKind::Text),
    valueItem(3500, 4280, Domicile, kInquiryEdge, "户籍所在地", ValueKind::Address, 2, 15, 200),
    valueItem(1000, 5630, Unit, 5190, "我们是", ValueKind::Unit, 2, 14),
};

// Page 1 holds 12 record rows and each continuation page 21; spacedYears is true, so years are
// spaced and the joined lines are drawn.
const RecordLayout kInquiry{
    "x71",
    "询问笔录",
    {1780, 710, DocText{kSongti, 20, true, 0, 1050, "询问笔录（第　次）", -1, Place::PageCentre},
     kInquiryLabels, RuledBlock{13, 12, 68, -400, 7500, 450},
     Footer{13550, "被询问人（签名捺指印）： ", -400, "第   页 共   页", 8200, 6600, true},
     RowBlock{12, 7450, 450, -450, 200, 8600, 8200}},
    {-330, 1320, DocText{kSongti, 20, true, 0, 400, "续　　页", -1, Place::PageCentre},
     {}, RuledBlock{20, 21, 42, 1700, 1500, 530},
     Footer{12900, "被询问人签名：", 1700, "第　　页　共　　页", 10400, 8360, false},
     RowBlock{21, 1550, 530, 1700, 2150, 8600, 8200}},
    kInquiryValues,
    DocText{kFangsong, 15, false, 250, 7000, "听清楚了。"},
    true,
};

// The joined lines of the inquiry record step down in size with their
// length; the longest may take two rows.
struct JoinedLine {
    const char *box;
    ValueKind kind;
    qint32 x;
    int fullSizeMax;   // up to this many characters at 15 pt
    qint32 fullY;
    qint32 smallY;     // up to 35 characters at 11 pt, more at 10 pt
    qint32 upperY;     // the two rows of a line too wide for one
    qint32 lowerY;
};
// An address line of 30 characters is over 21, so it prints at 11 pt on one row at y 4800; one of
// 40 characters prints at 10 pt, wrapped onto rows 4660 and 4840.
constexpr JoinedLine kAddressLine{"现住址及身份证号", ValueKind::Address, 2000, 21, 4730, 4800, 4660, 4840};
constexpr JoinedLine kWorkLine{"工作单位及联系电话", ValueKind::Unit, 2300, 20, 5180, 5250, 5110, 5290};
constexpr int kSmallSizeMax = 35;

QString number(int n)
{
    return QString::number(n);
}

// Both the start and end dates come from s.date, so only the times differ. Person values are read
// from s.box with the Text52 index of that field.
QString value(const InterviewSheet &s, bool spacedYears, int source)
{
    const QString yearLead = spacedYears ? QStringLiteral(" ") : QString();
    switch (source) {
    case StartYear:
    case EndYear:
        return yearLead + number(s.date.year());
    case StartMonth:
    case EndMonth:
        return number(s.date.month());
    case StartDay:
    case EndDay:
        return number(s.date.day());
    case StartHour:
        return number(s.start.time().hour());
    case StartMinute:
        return number(s.start.time().minute());
    case EndHour:
        return number(s.end.time().hour());
    case EndMinute:
        return number(s.end.time().minute());
    case Unit:
        return s.unitName;
    case SubUnit:
        return s.subUnitName;
    case Interviewers:
        return s.interviewer + QLatin1Char(' ') + s.recorder;
    case Recorder:
        return s.recorder;
    case Name:
        return s.box(16);
    case Sex:
        return s.box(18);
    case Birth:
        return s.box(17);
    case IdNumber:
        return s.box(15);
    case Ethnicity:
        return s.box(24);
    case Education:
        return s.box(19);
    case Phone:
        return s.box(22);
    case Domicile:
        return s.box(14);
    case Address:
        return s.box(20);
    case WorkUnit:
        return s.box(21);
    }
    // Any source not handled above gives an empty string.
    return QString();
}

void drawJoinedLine(DocPrinter &printer, const JoinedLine &line, const QString &text)
{
    // The character count, as charCount measures it, alone picks the size: up to fullSizeMax at 15
    // pt, up to 35 at 11 pt, otherwise 10 pt.
    const int length = charCount(text);
    const bool full = length <= line.fullSizeMax;
    const bool small = !full && length <= kSmallSizeMax;
    printer.setFont(QString::fromUtf8(kFangsong), full ? 15 : small ? 11 : 10, false);
    const std::array<qint32, 2> rows = {line.upperY, line.lowerY};
    // Only the 10 pt case gets the two wrap rows; the 15 pt and 11 pt lines are given no wrap rows
    // and end at kInquiryEdge.
    printer.fit({.name = QString::fromUtf8(line.box), .kind = line.kind, .dx = line.x,
                 .dy = full ? line.fullY : line.smallY, .right = kInquiryEdge,
                 .wrapRows = full || small ? std::span<const qint32>() : std::span<const qint32>(rows)},
                text);
}

// A text whose right end lies at endX.
void textEndingAt(DocPrinter &printer, qint32 endX, qint32 dy, const QString &text)
{
    // With endX 8300 and a text 1894.6 wide, roundToWhole gives 1895 and the text starts at 6405.
    printer.text(endX - qint32(roundToWhole(printer.textWidth(text))), dy, text);
}

// Draws the fixed parts of a page: the title, the labels, the ruled lines of underscores, and the
// footer with its signature text, the page-count text right-aligned at pagesEnd, and the page
// number.
void drawForm(DocPrinter &printer, const RecordPage &page, const QString &pageNumber)
{
    drawTexts(printer, std::span<const DocText>(&page.title, 1));
    drawTexts(printer, page.labels);
    printer.setFont(QString::fromUtf8(kSongti), page.ruled.size, false);
    const QString rule(page.ruled.underscores, QLatin1Char('_'));
    // Interrogation page 1 draws 11 lines, from y 7650 down to 7650 + 10·440 = 12050.
    for (int k = 0; k < page.ruled.count; ++k)
        printer.text(page.ruled.x, page.ruled.y + page.ruled.dy * k, rule);
    const Footer &f = page.footer;
    printer.setFont(QString::fromUtf8(kSongti), 13, false);
    printer.text(f.signatureX, f.y, QString::fromUtf8(f.signature));
    textEndingAt(printer, f.pagesEnd, f.y, QString::fromUtf8(f.pages));
    printer.setFont(QString::fromUtf8(kSongti), 13, f.numberBold);
    printer.text(f.numberX, f.y, pageNumber);
}

// Where the ruled lines of a page end, as printed in their font.
qint32 ruledEnd(DocPrinter &printer, const RuledBlock &ruled)
{
    printer.setFont(QString::fromUtf8(kSongti), ruled.size, false);
    // The measured width is cast to qint32, which drops any fraction.
    return ruled.x + qint32(printer.textWidth(QString(ruled.underscores, QLatin1Char('_'))));
}

// Prints the rows of a page from text; returns what is left. Every row ends
// within the ruled line it is written on.
QString drawRows(DocPrinter &printer, const RecordPage &page, const QString &text)
{
    const RowBlock &block = page.rows;
    // Measured first, in the ruled lines' own font, because the font is switched next.
    const qint32 lineEnd = ruledEnd(printer, page.ruled);
    // The row text is measured through the callback in this 15 pt font, so it must be set before
    // takeRecordRows runs.
    printer.setFont(QString::fromUtf8(kFangsong), 15, false);
    // A text of nothing but blanks and line breaks is an empty record.
    if (isBlankOnly(text))
        return {};
    QString rest;
    // For each row kind, the room is the distance from that kind's x to lineEnd; the width is its
    // soft wrap threshold.
    const QList<RecordRow> rows = takeRecordRows(
        text, block.rows, {block.questionWidth, qreal(lineEnd - block.questionX)},
        {block.plainWidth, qreal(lineEnd - block.plainX)},
        [&printer](const QString &t) { return printer.textWidth(t); }, &rest);
    // Row r is drawn at y + r·dy, e.g. interrogation continuation row 3 at 1950 + 3·530 = 3540.
    for (int r = 0; r < rows.size(); ++r)
        printer.text(rows.at(r).questionOrAnswer ? block.questionX : block.plainX,
                     block.y + block.dy * r, rows.at(r).text);
    return rest;
}

const RecordLayout &layoutOf(InterviewRecordKind kind)
{
    // Any kind other than Interrogation uses the inquiry layout.
    return kind == InterviewRecordKind::Interrogation ? kInterrogation : kInquiry;
}

void drawPages(DocPrinter &printer, const RecordLayout &layout, const InterviewSheet &sheet)
{
    const QString jobName = QString::fromUtf8(layout.jobName);
    // Each page sets its origin before beginJob; page 1 and the continuation pages use different
    // origins.
    printer.setOrigin(layout.first.cx, layout.first.cy);
    printer.beginJob(jobName);
    drawForm(printer, layout.first, QStringLiteral("1"));
    drawTexts(printer, layout.values,
              [&](int source) { return value(sheet, layout.spacedYears, source); });
    if (layout.spacedYears) {
        drawJoinedLine(printer, kAddressLine, sheet.box(20) + QLatin1Char(' ') + sheet.box(15));
        drawJoinedLine(printer, kWorkLine, sheet.box(21) + QLatin1Char(' ') + sheet.box(22));
    }
    drawTexts(printer, std::span<const DocText>(&layout.firstAnswer, 1));
    // The record is one value over all its pages: it goes through the probe
    // whole, then fills the rows page by page, never cut.
    QString rest = drawRows(printer, layout.first,
                            printer.probe(QStringLiteral("笔录内容"), ValueKind::Text, sheet.text));
    // Page 1 is ended on its own, and each continuation page is a separate job under the same
    // name.
    printer.endJob();
    // Pages continue while the rest holds anything but blanks and line breaks; numbers start at 2
    // and get a leading space.
    for (int page = 2; !isBlankOnly(rest); ++page) {
        printer.setOrigin(layout.continuation.cx, layout.continuation.cy);
        printer.beginJob(jobName);
        drawForm(printer, layout.continuation, QLatin1Char(' ') + number(page));
        rest = drawRows(printer, layout.continuation, rest);
        printer.endJob();
    }
}

} // namespace

// Reads the layout's margin code before asking for confirmation, and a declined confirmation
// prints nothing. Any std::exception inside becomes PrintError(kPrinterFailed). The result is
// whatever printer.run returns.
bool printInterviewRecord(DocPrinter &printer, InterviewRecordKind kind, const InterviewSheet &sheet)
{
    const RecordLayout &layout = layoutOf(kind);
    return printer.run([&] {
        try {
            printer.GetMargin(QString::fromLatin1(layout.marginCode));
            if (printer.ConfirmPrint())
                drawPages(printer, layout, sheet);
        } catch (const std::exception &) {
            // Pages already ended stay printed; the one in progress is dropped.
            throw PrintError(kPrinterFailed);
        }
    });
}

// Draws the pages directly, with no margin lookup, no confirmation and no exception translation.
void drawInterviewRecord(DocPrinter &printer, InterviewRecordKind kind, const InterviewSheet &sheet)
{
    drawPages(printer, layoutOf(kind), sheet);
}

// Fills up to capacity rows. Each paragraph from nextParagraph is wrapped by WrapWidth at its
// threshold, and a row that then measures past its room is cut again with FitWidth. If not even
// one character fits, that single code point becomes the row, so every pass takes something.
// *rest, if given, gets what did not fit.
QList<RecordRow> takeRecordRows(const QString &text, int capacity, RowWidths question,
                                RowWidths plain, const TextWidthFn &width, QString *rest)
{
    QList<RecordRow> rows;
    QString paragraph;
    QString after = text;
    // A capacity of 0 gives no rows and leaves the whole text as the rest.
    while (rows.size() < capacity) {
        if (paragraph.isEmpty()) {
            if (after.isEmpty())
                break;
            const TextSplit next = nextParagraph(after);
            paragraph = next.line;
            after = next.rest;
            // An empty line is an empty row of its own.
            if (paragraph.isEmpty()) {
                // An empty paragraph still uses up one row of the capacity.
                rows.append({QString(), false});
                continue;
            }
        }
        // Checked on what is left of the paragraph each pass, so a wrapped question's later rows
        // use the plain x and widths unless they too start with one of these characters.
        const bool qa = paragraph.startsWith(QStringLiteral("问"))
                        || paragraph.startsWith(QStringLiteral("答"));
        const RowWidths widths = qa ? question : plain;
        TextSplit cut = WrapWidth(paragraph, widths.threshold, widths.threshold, true, width);
        // The threshold is reached by overshooting it, and the last character
        // joins its row: a row that then runs past its line is cut inside it.
        if (width(cut.line) > widths.room) {
            cut = FitWidth(paragraph, widths.room, width);
            if (cut.line.isEmpty()) {
                // codePointUnits gives the UTF-16 length of the first code point, so a surrogate
                // pair is never split.
                const qsizetype one = codePointUnits(paragraph, 0);
                cut = {paragraph.left(one), paragraph.mid(one)};
            }
        }
        rows.append({cut.line, qa});
        paragraph = cut.rest;
    }
    if (rest) {
        // A cut paragraph and the text after it are joined with CRLF between them. With no later
        // text the rest is the paragraph alone, and with the paragraph used up it is the later
        // text unchanged.
        if (!paragraph.isEmpty() && !after.isEmpty())
            *rest = paragraph + QStringLiteral("\r\n") + after;
        else
            *rest = paragraph.isEmpty() ? after : paragraph;
    }
    return rows;
}

} // namespace tv
