#include "report/reportprinter.h"

#include "docprint/docitems.h"
#include "docprint/docprinter.h"
#include "docprint/textwrap.h"
#include "platform/codepoints.h"
#include "platform/blanks.h"

#include <array>

namespace tv {

namespace {

constexpr qint32 kPitch = 500;
constexpr qint32 kPageLimit = 14200;
constexpr qreal kWrapWidth = 8600;
constexpr qint32 kTextX = 1200;
constexpr int kTitleOneLine = 20;
// The right edge of the text's rows: values of the closing end there.
constexpr qint32 kRight = kTextX + qint32(kWrapWidth);

// Printing ended by a No to the reload question.
struct Stopped {};

class ReportRun {
public:
    ReportRun(DocPrinter &printer, const ReportPrintout &report) : p(printer), r(report) {}

    void print()
    {
        p.beginJob(kReportJobName);
        header();
        introduction();
        sections();
        closing();
    }

private:
    void setFont(const char *family, qreal size, bool bold = false)
    {
        p.setFont(QString::fromUtf8(family), size, bold);
    }
    // Centred on the printer's page width, moved by the left offset.
    void centred(qreal y, const QString &text)
    {
        p.textAt(p.page().pageWidth() / 2 + p.OriginX - p.textWidth(text) / 2, y, text);
    }
    // One line at a slot; a line break left inside it is not drawn.
    void line(qint32 dx, qint32 slot, QString text)
    {
        text.remove(QLatin1Char('\r'));
        text.remove(QLatin1Char('\n'));
        p.text(dx, 200 + slot, text);
    }
    // Ends the page; on Yes the next one begins at slot 500.
    void breakPage()
    {
        p.endJob();
        if (!p.askNextPage())
            throw Stopped();
        p.beginJob(kReportJobName);
        c = 500;
    }
    bool beyondPage(qint32 slot) const { return qint64(p.OriginY) + slot > kPageLimit; }

    // A header row centred on the page, inside the text's margins.
    void centredValue(const QString &box, ValueKind kind, qint32 dy, const QString &value)
    {
        const qint32 half = qint32(p.page().pageWidth() / 2);
        p.fit({.name = box, .kind = kind, .dx = half - (kRight - half), .dy = dy, .right = kRight, .centre = true,
               .part = true},
              value);
    }

    void header()
    {
        setFont(kHeiti, 18, true);
        centredValue(QStringLiteral("单位"), ValueKind::Unit, 700,
                     p.probe(QStringLiteral("单位"), ValueKind::Unit, r.countyName + QStringLiteral("公安交通巡逻警察大队")));
        const QString titleBox = QStringLiteral("标题");
        const QString title = QStringLiteral("关于") + p.probe(titleBox, ValueKind::Text, r.title);
        if (charCount(title) <= kTitleOneLine) {
            centredValue(titleBox, ValueKind::Text, 1200, title);
            c = 2000;
            return;
        }
        const int at = title.indexOf(QStringLiteral("一案的"));
        const qsizetype split = at >= 1 ? at + 2 : CutChars(title, 15).line.size();
        centredValue(titleBox, ValueKind::Text, 1150, title.left(split));
        centredValue(titleBox, ValueKind::Text, 1600, title.mid(split));
        c = 2400;
    }

    QStringList wrap(const QString &paragraph) const
    {
        return wrapWidthLines(paragraph, kWrapWidth, kWrapWidth, false,
                              [this](const QString &t) { return p.textWidth(t); });
    }

    // Prints the lines from slot c on, breaking the page below the limit;
    // the cursor ends below the last line.
    void lines(const QStringList &wrapped)
    {
        qint32 n = 0;
        for (const QString &l : wrapped) {
            line(kTextX, c + kPitch * n, l);
            ++n;
            if (beyondPage(c + kPitch * n)) {
                breakPage();
                n = 0;
            }
        }
        c += kPitch * n;
    }

    void introduction()
    {
        setFont(kFangsong, 14);
        QString text = QStringLiteral("    ") + trimBlanks(r.introduction);
        // One paragraph: its line breaks are not printed.
        text.remove(QLatin1Char('\r'));
        text.remove(QLatin1Char('\n'));
        lines(wrap(text));
    }

    void section(const char *heading, const QString &boxText, bool course)
    {
        if (charCount(trimBlanks(boxText)) <= 5)
            return;
        setFont(kKaiti, 16);
        centred(p.OriginY + 200 + c, QString::fromUtf8(heading));
        setFont(kFangsong, 14);
        // The heading stays at the foot of its page; its text goes on the next.
        if (beyondPage(c))
            breakPage();
        QString text = trimBlanks(boxText);
        if (course)
            text = withoutParentheticals(text);
        QString rest = QStringLiteral("    ") + text;
        c += kPitch;
        QStringList wrapped;
        while (!rest.isEmpty()) {
            const TextSplit part = nextParagraph(rest);
            if (!part.line.isEmpty())
                wrapped += wrap(part.line);
            rest = part.rest;
        }
        // A text of nothing but its indent keeps its row.
        if (wrapped.isEmpty())
            wrapped << QStringLiteral("    ");
        lines(wrapped);
    }

    void sections()
    {
        section("当 事 人 情 况", r.parties, false);
        section("损 害 后 果", r.consequences, false);
        section("事 故 经 过", r.course, true);
        section("责 任 认 定", r.responsibility, false);
        section("处 理 意 见", r.opinion, false);
    }

    void closing()
    {
        const QString share = trimBlanks(r.share);
        if (!share.isEmpty()) {
            setFont(kFangsong, 14);
            const QString label = QStringLiteral("    经济赔偿比例：");
            p.text(700, 200 + c, label);
            p.fit({.name = QStringLiteral("经济赔偿比例"), .dx = qint32(700 + p.textWidth(label)), .dy = 200 + c,
                   .right = kRight},
                  share);
        }
        if (beyondPage(c + 500))
            breakPage();
        setFont(kKaiti, 16);
        line(700, c + 500, QStringLiteral("    特此报告。"));
        if (beyondPage(c + 1000))
            breakPage();
        else
            c += 500;
        p.text(6000, 1200 + c, QStringLiteral("办案人："));
        // The officers wrap onto two rows above the date's row.
        const std::array<qint32, 2> officerRows = {1100 + c, 1290 + c};
        p.fit({.name = QStringLiteral("办案人"), .kind = ValueKind::Name, .dx = 7500, .dy = 1200 + c, .right = kRight,
               .wrapRows = officerRows},
              trimBlanks(r.officer) + QStringLiteral("  ") + trimBlanks(r.secondOfficer));
        p.fit({.name = QStringLiteral("年"), .kind = ValueKind::Date, .dx = 6500, .dy = 1580 + c, .right = 7650},
              r.year + QStringLiteral(" 年"));
        p.fit({.name = QStringLiteral("月"), .kind = ValueKind::Date, .dx = 7700, .dy = 1580 + c, .right = 8400},
              r.month + QStringLiteral(" 月"));
        p.fit({.name = QStringLiteral("日"), .kind = ValueKind::Date, .dx = 8450, .dy = 1580 + c, .right = kRight},
              r.day + QStringLiteral(" 日"));
        p.endJob();
    }

    DocPrinter &p;
    const ReportPrintout &r;
    qint32 c = 0; // the slot cursor
};

} // namespace

QString withoutParentheticals(const QString &text)
{
    const QChar open(0xFF08);
    const QChar close(0xFF09);
    QString t = text;
    for (;;) {
        const int from = t.indexOf(open);
        if (from < 0)
            return t;
        const int to = t.indexOf(close, from + 1);
        if (to < 0)
            return t.left(from);
        t.remove(from, to - from + 1);
    }
}

bool printReport(DocPrinter &printer, const ReportPrintout &report)
{
    return printer.run([&] {
        printer.GetMargin(QStringLiteral("x21"));
        printer.setOrigin(200, 1100);
        if (!printer.ConfirmPrint())
            return;
        drawReport(printer, report);
    });
}

void drawReport(DocPrinter &printer, const ReportPrintout &report)
{
    try {
        ReportRun(printer, report).print();
    } catch (const Stopped &) {
        // The pages ended so far stay printed.
    }
}

} // namespace tv
