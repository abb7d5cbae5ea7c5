/*
 * Wraps one print job for a document. run clears the per-run state, runs the document's steps,
 * ends any job they left open, and turns WorkCancelled into a silent false and any other exception
 * into an error box. Positions are twip offsets from OriginX and OriginY; text, label and segment
 * add them before reaching the page. The font is kept even without a page, so text measures before
 * beginJob, which applies it to the new page. fit and fitWrapped shrink text toward the legible
 * floor, then wrap or cut, asking through confirmCutOf, whose Yes answers last until the next run.
 */
#include "docprint/docprinter.h"

#include "docprint/margins.h"
#include "docprint/textwrap.h"
#include "platform/basic.h"
#include "platform/longwork.h"
#include "platform/msgbox.h"
#include "platform/printjob.h"
#include "platform/recordset.h"
#include "platform/textmetrics.h"
#include "shell/errorhelpers.h"

#include <algorithm>
#include <cmath>

namespace tv {

DocPrinter::DocPrinter(QWidget *parent) : m_parent(parent) {}

DocPrinter::~DocPrinter()
{
    // A job still open when the printer goes is dropped, not printed.
    abandonJob();
}

void DocPrinter::setJobOpener(JobOpener opener)
{
    m_opener = std::move(opener);
}

bool DocPrinter::run(const std::function<void()> &steps)
{
    // A Yes to a cut from an earlier run does not carry over.
    m_sent = false;
    m_agreedCuts.clear();
    try {
        steps();
        // The steps may leave the job open; it is ended here so the page is sent.
        if (hasJob())
            endJob();
    } catch (const WorkCancelled &) {
        // The user stopped it: the job is dropped and nothing is said.
        abandonJob();
        return false;
    } catch (const std::exception &error) {
        abandonJob();
        ShowError(error);
        return false;
    }
    // True only when some job in this run ended with a started page.
    return m_sent;
}

void DocPrinter::GetMargin(const QString &code)
{
    tv::GetMargin(code);
}

void DocPrinter::setOrigin(qint32 cx, qint32 cy)
{
    // With a print offset of 300 and cx -120, OriginX is 180.
    OriginX = qint32(PrintOffsetX) + cx;
    OriginY = qint32(PrintOffsetY) + cy;
}

bool DocPrinter::ConfirmPrint(const QString &question)
{
    return msgBox(m_parent, question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                  QMessageBox::Yes)
           == QMessageBox::Yes;
}

bool DocPrinter::askNextPage()
{
    return ConfirmPrint(kNextPageQuestion);
}

bool DocPrinter::guard(const Recordset &source)
{
    // True only while the recordset is open and has a current row.
    return source.isOpen() && !source.eof();
}

void DocPrinter::beginJob(const QString &jobName)
{
    // A job already open is killed, not ended, before the new one opens.
    abandonJob();
    m_page = m_opener ? m_opener(jobName) : openPrintJob(jobName);
    // The font chosen before the job is carried onto the new page.
    m_page->setFont(m_family, m_size, m_bold);
}

void DocPrinter::endJob()
{
    if (!m_page)
        return;
    // Taken first so a failing end leaves no page behind to end twice.
    std::unique_ptr<PrintPage> page = std::move(m_page);
    // Read before endDoc: a page never started does not count as sent.
    const bool printed = page->isStarted();
    page->endDoc();
    // Sent stays true across several jobs in one run.
    m_sent = m_sent || printed;
}

bool DocPrinter::hasJob() const
{
    return m_page != nullptr;
}

PrintPage &DocPrinter::page()
{
    if (!m_page)
        throw PrintError(QStringLiteral("没有打开的打印作业。"));
    return *m_page;
}

void DocPrinter::abandonJob() noexcept
{
    if (!m_page)
        return;
    // killDoc may throw; the failure is swallowed because this method is noexcept.
    try {
        m_page->killDoc();
    } catch (...) {
        // The job is dropped all the same when its page goes.
    }
    m_page.reset();
}

void DocPrinter::setFont(const QString &family, qreal size, bool bold)
{
    m_family = family;
    m_size = size;
    m_bold = bold;
    if (m_page)
        m_page->setFont(family, size, bold);
}

void DocPrinter::setFontSize(qreal size)
{
    setFont(m_family, size, m_bold);
}

qreal DocPrinter::textWidth(const QString &text) const
{
    const QString row = withoutLineBreaks(text);
    // Without a page the width comes from lineWidthTwips at the current size alone.
    return m_page ? m_page->textWidth(row) : lineWidthTwips(row, m_size);
}

qreal DocPrinter::CenterX(const QString &text, CenterMode mode, qint32 c, CenterOptions options) const
{
    const qreal half = textWidth(text) / 2;
    const qreal w = options.roundHalfWidth ? qreal(roundToWhole(half)) : half;
    // Origin mode centres on OriginX + c; page mode centres on half the page width, the reported
    // width only when asked and a page exists.
    if (mode == CenterMode::Origin)
        return OriginX + c - w;
    const qreal pageWidth = options.reportedPageWidth && m_page ? m_page->pageWidth()
                                                                 : qreal(kCentringPageWidth);
    return pageWidth / 2 - w;
}

void DocPrinter::text(qint32 dx, qint32 dy, const QString &text)
{
    textAt(qint64(OriginX) + dx, qint64(OriginY) + dy, text);
}

qint32 DocPrinter::label(qint32 dx, qint32 dy, const QString &text)
{
    this->text(dx, dy, text);
    // Returns the label's right edge, rounded up, so a value can start right after it.
    return dx + qint32(std::ceil(textWidth(text)));
}

void DocPrinter::setValueProbe(ValueProbe probe)
{
    m_probe = std::move(probe);
}

QString DocPrinter::probe(const QString &box, ValueKind kind, const QString &value) const
{
    return m_probe ? m_probe(box, kind, value) : value;
}

QString DocPrinter::fit(const FitBox &box, const QString &value)
{
    // A blank value leaves the fit end at the box's start.
    m_fitEnd = box.dx;
    // A part was already probed whole by the document and is not probed again.
    QString text = withoutLineBreaks(box.part ? value : probe(box.name, box.kind, value));
    if (isBlankOnly(text))
        return {};
    const qreal room = qreal(box.right) - box.dx;
    // A right-aligned value's leading blanks only keep it off its label,
    // which its box already does: they go before the value shrinks.
    if (box.alignRight && textWidth(text) > room)
        while (text.startsWith(QLatin1Char(' ')))
            text.remove(0, 1);
    // The starting size is restored at the end and before a cancel leaves.
    const qreal size = m_size;
    // The floor is never above the starting size.
    const qreal floor = std::min(size, kLegibleFloorSize);
    // First steps of 2 down to minSize, only when minSize is set: 13 with minSize 10 tries 11 and
    // stops, as 9 is below 10.
    for (qreal smaller = size - 2; box.minSize > 0 && smaller >= box.minSize && textWidth(text) > room;
         smaller -= 2)
        setFontSize(smaller);
    // Then steps of 1 to the floor: from 11 it tries 10, 9 and so on; a size of 10.5 starts at 10.
    for (qreal smaller = std::min(m_size, std::ceil(m_size) - 1);
         smaller >= floor && textWidth(text) > room; smaller -= 1)
        setFontSize(smaller);
    // A fractional gap left above the floor is closed here.
    if (textWidth(text) > room && m_size > floor)
        setFontSize(floor);
    const TextWidthFn width = [this](const QString &t) { return textWidth(t); };
    // It wraps only when still too wide at the floor and wrap rows are given, and then it uses all
    // of them.
    const bool wraps = textWidth(text) > room && !box.wrapRows.empty();
    const int rows = wraps ? int(box.wrapRows.size()) : 1;
    const BoxRows fitted =
        boxRows(text, room, rows, width, box.kind == ValueKind::Name ? Breaks::Names : Breaks::Text);
    const QStringList &lines = fitted.rows;
    const QString &rest = fitted.rest;
    // For a part the question names only the box, so one Yes covers all its parts.
    if (!rest.isEmpty()) {
        try {
            confirmCutOf(box.name, box.part ? QString() : text);
        } catch (...) {
            setFontSize(size);
            throw;
        }
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        const qint32 dy = wraps ? box.wrapRows[size_t(i)] : box.dy;
        // m_fitEnd becomes the right edge of the last printed line, as the box's right for a
        // right-aligned value.
        m_fitEnd = box.alignRight ? box.right
                   : box.centre   ? qint32(std::ceil((qreal(box.dx) + box.right + textWidth(line)) / 2))
                                  : box.dx + qint32(std::ceil(textWidth(line)));
        if (box.alignRight)
            textAt(qreal(OriginX) + box.right - textWidth(line), qint64(OriginY) + dy, line);
        else if (box.centre)
            textAt(OriginX + (qreal(box.dx) + box.right) / 2 - qreal(roundToWhole(textWidth(line) / 2)),
                   qint64(OriginY) + dy, line);
        else
            this->text(box.dx, dy, line);
    }
    setFontSize(size);
    return rest;
}

bool DocPrinter::holds(const QString &text, qreal room, int rows) const
{
    const TextWidthFn width = [this](const QString &t) { return textWidth(t); };
    // Tests at the current font whether the text fits in rows rows of room, printing nothing.
    return boxRows(withoutLineBreaks(text), room, rows, width, Breaks::Text).rest.isEmpty();
}

QStringList DocPrinter::fitRows(const FitRowsBox &box, const QString &value,
                                const std::function<QStringList(const QString &)> &wrap, qint32 *end)
{
    const QString text = box.part ? value : probe(box.name, box.kind, value);
    // A blank value prints nothing and reports the end at dy.
    if (isBlankOnly(text)) {
        if (end)
            *end = box.dy;
        return {};
    }
    return fitWrapped(box.name, box.part ? QString() : text, box.dx, box.dy, box.pitch, box.bottom,
                      [&] { return wrap(text); }, end);
}

QStringList DocPrinter::fitWrapped(const QString &box, const QString &value, qint32 dx, qint32 dy,
                                   qint32 pitch, qint32 bottomDy, const std::function<QStringList()> &wrap,
                                   qint32 *end)
{
    const qreal size = m_size;
    const qreal floor = std::min(size, kLegibleFloorSize);
    // The rows from dy that end above bottomDy at the current size.
    const auto rowsAt = [&](qint32 step) {
        const qreal height = lineHeightTwips(m_size);
        qsizetype n = 0;
        // Counts rows whose top plus line height stays at or above bottomDy: with dy 4100, step
        // 350, bottom 6700 and a line height of 300, seven rows fit.
        while (dy + qint64(n) * step + height <= bottomDy)
            ++n;
        return n;
    };
    qint32 step = pitch;
    QStringList lines = wrap();
    // Each step lowers the size by one point and scales the pitch: 350 at 13 points becomes
    // round(350 × 12 / 13) = 323 at 12.
    while (lines.size() > rowsAt(step) && m_size > floor) {
        setFontSize(std::max(floor, std::ceil(m_size) - 1));
        step = qint32(roundToWhole(pitch * m_size / size));
        lines = wrap();
    }
    const qsizetype rows = rowsAt(step);
    QStringList cut;
    // Lines beyond the rows are cut only after a Yes and returned to the caller.
    if (lines.size() > rows) {
        cut = lines.mid(rows);
        lines = lines.first(rows);
        try {
            confirmCutOf(box, value);
        } catch (...) {
            setFontSize(size);
            throw;
        }
    }
    for (qsizetype i = 0; i < lines.size(); ++i)
        text(dx, qint32(dy + i * step), lines.at(i));
    // The end is the row after the last one printed.
    if (end)
        *end = qint32(dy + lines.size() * step);
    setFontSize(size);
    return cut;
}

void DocPrinter::confirmCut(const QString &box)
{
    confirmCutOf(box, QString());
}

void DocPrinter::confirmCutOf(const QString &box, const QString &value)
{
    // A Yes for the box's name as a whole (a value the document cuts
    // itself, or the parts of one value) covers every value of that name.
    if (m_agreedCuts.contains({box, QString()}) || m_agreedCuts.contains({box, value}))
        return;
    const QString question = QStringLiteral("《%1》太长，超出部分将不能打印，继续打印吗？").arg(box);
    // The default is No; anything but Yes throws WorkCancelled, which run catches without a
    // message.
    if (msgBox(m_parent, question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
               QMessageBox::No)
        != QMessageBox::Yes)
        throw WorkCancelled();
    m_agreedCuts.insert({box, value});
}

void DocPrinter::textAt(qreal x, qreal y, const QString &item)
{
    PrintPage &p = page();
    // A row is one line: a break left in it would print the rest a line
    // lower, over the rows below, so it prints joined on this row. The
    // wraps end their rows at the breaks and hand over none.
    const QString text = withoutLineBreaks(item);
    // Whatever a document's own rules leave too long stops at the paper's edge.
    const qreal room = p.pageWidth() - x;
    if (p.textWidth(text) <= room) {
        p.printText(x, y, text);
        return;
    }
    // A text too wide prints only what FitWidth fits before the edge.
    p.printText(x, y, FitWidth(text, room, [&p](const QString &t) { return p.textWidth(t); }).line);
}

void DocPrinter::segment(qint32 dx1, qint32 dy1, qint32 dx2, qint32 dy2)
{
    page().drawLine(qint64(OriginX) + dx1, qint64(OriginY) + dy1, qint64(OriginX) + dx2,
                    qint64(OriginY) + dy2);
}

} // namespace tv
