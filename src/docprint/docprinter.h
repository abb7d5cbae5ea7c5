#pragma once
// The fixed-layout printer every case document follows. A document runs its
// steps in this order inside run(): GetMargin with its code, the origin,
// ConfirmPrint, the guard on its source row, then beginJob, its fonts,
// texts, segments and wrapped rows placed from the origin in twips, and
// endJob (one page per job). The printer lays nothing out itself.
//
// run() is the one place failures are handled: a failing printer or database
// in the middle of a document ends it with ShowError, and the job it had
// opened is killed, never left half sent. A document stopped with 取消 of a
// progress dialog (platform/longwork.h) is killed the same way, silently.
#include "docprint/valuekind.h"
#include "platform/printpage.h"

#include <QString>
#include <QSet>
#include <functional>
#include <memory>
#include <span>
#include <utility>

class QWidget;

namespace tv {

class Recordset;

inline const QString kConfirmPrintQuestion =
    QStringLiteral("请检查打印机是否接电与装纸,开始打印吗？");
inline const QString kNextPageQuestion =
    QStringLiteral("请在打印完本页后重新装纸，开始打印下一页吗？");

// The smallest size a value steps down to before it wraps or is cut.
inline constexpr qreal kLegibleFloorSize = 9;

// The page width the documents centre on, twips.
inline constexpr qint32 kCentringPageWidth = 11904;

enum class CenterMode {
    Page,   // on the middle of the page; the left offset does not move it
    Origin, // on OriginX + c
};

struct CenterOptions {
    bool roundHalfWidth = true;     // half width to a whole twip, halves to even
    bool reportedPageWidth = false; // centre on the page's own width, not 11904
};

// A value's box on one row, or on the few rows it may wrap onto: the fit
// rule's input for values printed from code (and from item tables).
struct FitBox {
    QString name; // as the question before a cut names the box
    ValueKind kind = ValueKind::Text;
    qint32 dx = 0, dy = 0, right = 0; // twips from the origin
    qreal minSize = 0;                // the first steps go 2 points down to it
    std::span<const qint32> wrapRows = {}; // the rows' dy, top first (may be empty)
    bool alignRight = false;               // the value ends at right
    bool centre = false;                   // the value is centred between dx and right
    bool part = false; // a part of a value the document split, probed whole (probe())
};

// A box of many rows: the first at dy, each pitch lower, none reaching bottom.
struct FitRowsBox {
    QString name;
    ValueKind kind = ValueKind::Text;
    qint32 dx = 0, dy = 0, pitch = 0, bottom = 0;
    bool part = false; // the document probed the value before choosing its rows
};

// Replaces each value before it is fitted (the layout test's probe): the
// box's name, its kind and the document's value give the value printed.
using ValueProbe = std::function<QString(const QString &box, ValueKind kind, const QString &value)>;

// Makes the page of one print job (tests put a page of their own here).
using JobOpener = std::function<std::unique_ptr<PrintPage>(const QString &jobName)>;

class DocPrinter {
public:
    // parent owns the message boxes.
    explicit DocPrinter(QWidget *parent = nullptr);
    ~DocPrinter();
    DocPrinter(const DocPrinter &) = delete;
    DocPrinter &operator=(const DocPrinter &) = delete;

    // The origin of the document being printed, twips. Every item lies at
    // OriginX + dx, OriginY + dy; a document may move it between blocks.
    qint32 OriginX = 0;
    qint32 OriginY = 0;

    // Where jobs go; an empty opener restores openPrintJob.
    void setJobOpener(JobOpener opener);

    // Runs one document's steps. Any exception of the printer or the
    // database kills the open job and is shown with ShowError; WorkCancelled
    // kills it without a word; a job still open when the steps return is
    // ended. True when a page was sent.
    bool run(const std::function<void()> &steps);

    // MarginCode, PrintOffsetX and PrintOffsetY for the document's code.
    void GetMargin(const QString &code);
    // OriginX = PrintOffsetX + cx, OriginY = PrintOffsetY + cy.
    void setOrigin(qint32 cx, qint32 cy);
    // The printer question (question icon, Yes and No, Yes the default);
    // true only for Yes.
    bool ConfirmPrint(const QString &question = kConfirmPrintQuestion);
    // After a multi-page document's page: go on with the next page?
    bool askNextPage();
    // The document's source row exists: the recordset is open and not at
    // its end.
    static bool guard(const Recordset &source);

    // Opens the page of a print job; nothing reaches the device before the
    // first output. The font set so far carries over.
    void beginJob(const QString &jobName);
    // Ends the open job: its page is printed.
    void endJob();
    bool hasJob() const;
    // The open job's page; throws PrintError when none is open.
    PrintPage &page();

    // The font of the items printed from now on.
    void setFont(const QString &family, qreal size, bool bold);
    void setFontSize(qreal size);
    QString fontName() const { return m_family; }
    qreal fontSize() const { return m_size; }
    bool fontBold() const { return m_bold; }

    // Printed width of a text in the current font, as one row prints it.
    qreal textWidth(const QString &text) const;
    // The x at which the text, in the current font, is centred.
    qreal CenterX(const QString &text, CenterMode mode = CenterMode::Page, qint32 c = 0,
                  CenterOptions options = {}) const;

    // A text at OriginX + dx, OriginY + dy, on one line. Here and in textAt
    // a text running past the paper's right edge is cut there, and a line
    // break in it never starts a lower line: the row prints without it.
    void text(qint32 dx, qint32 dy, const QString &text);
    // A fixed text at dx, dy; returns where it ends (dx, rounded up), where
    // a value that follows it on its row starts.
    qint32 label(qint32 dx, qint32 dy, const QString &text);
    // The fit rule: a value in its box, which starts at dx and ends at
    // OriginX + right, on the row at dy. A value of only blanks and line
    // breaks prints nothing. While the value is wider than the room the size
    // steps down by 2 points to minSize (0: no such step), then by 1 point
    // to the legible floor (9 points, or the current size when that is
    // smaller). A value still too wide wraps onto wrapRows at the floor size
    // when the box has them, breaking where a reader expects (boxRows in
    // textwrap.h: a box of names holds whatever it holds as any text).
    // Only what still does not fit is cut, and not before the user agreed
    // to it (confirmCut, naming the box). A right-aligned value ends at
    // right, never starting left of dx. The font size is the same
    // afterwards. Returns what was cut off.
    QString fit(const FitBox &box, const QString &value);
    // The rows of a value in a box of many rows: wrap gives the value's rows
    // in the current font. While they do not fit the size steps down by 1
    // point to the legible floor, the pitch in proportion; rows that still
    // do not fit are cut after confirmCut. A value of only blanks and line
    // breaks prints no row. The font size is the same afterwards. Returns
    // the rows cut off; end, when given, gets the dy a row after the last
    // one printed.
    QStringList fitRows(const FitRowsBox &box, const QString &value,
                        const std::function<QStringList(const QString &)> &wrap, qint32 *end = nullptr);
    // Where the last row fit printed ends (dx, rounded up); the box's left
    // edge when it printed nothing. A fixed text that follows a value on its
    // row starts here.
    qint32 fitEnd() const { return m_fitEnd; }
    // Whether the text takes no more than rows rows room wide in the
    // current font, broken as fit breaks them: a document that has a smaller
    // size or other rows for a value asks this before it fits the value.
    bool holds(const QString &text, qreal room, int rows) const;
    // The value as the probe gives it (the value itself without a probe):
    // a document that splits a value over several boxes probes it whole
    // and fits the parts (FitBox::part).
    QString probe(const QString &box, ValueKind kind, const QString &value) const;
    // Every value fitted from now on is first replaced by probe (none: the
    // values print as given).
    void setValueProbe(ValueProbe probe);

    // Before a value of box is cut: asks whether to print on without what
    // does not fit, once a box and document. Yes goes on; No ends the
    // document, and the job it had opened prints nothing (WorkCancelled).
    // fit and fitRows ask once a box and value: two boxes of one name (the
    // same heading in two persons' rows) ask each for its own value, while
    // a value repeated in a box of its name (a copy of the page) asks once;
    // the parts of a value the document split ask once for their name, as
    // a name asked for here does for all its values.
    void confirmCut(const QString &box);
    // A text at a page position (centred items).
    void textAt(qreal x, qreal y, const QString &text);
    // A black line from (OriginX + dx1, OriginY + dy1) to (OriginX + dx2, OriginY + dy2).
    void segment(qint32 dx1, qint32 dy1, qint32 dx2, qint32 dy2);

private:
    void abandonJob() noexcept;
    // confirmCut for one value of box (an empty value: all of them).
    void confirmCutOf(const QString &box, const QString &value);
    QStringList fitWrapped(const QString &box, const QString &value, qint32 dx, qint32 dy, qint32 pitch,
                           qint32 bottomDy, const std::function<QStringList()> &wrap, qint32 *end);

    QWidget *m_parent;
    JobOpener m_opener;
    std::unique_ptr<PrintPage> m_page;
    QString m_family = QStringLiteral("宋体");
    qreal m_size = 9;
    bool m_bold = false;
    bool m_sent = false;
    // The boxes of this document cut with the user's Yes: a name and the
    // value cut, or a name alone for all its values.
    QSet<std::pair<QString, QString>> m_agreedCuts;
    ValueProbe m_probe;
    qint32 m_fitEnd = 0;
};

} // namespace tv
