/*
 * Keeps the state every back end shares (font, position, paper, page count) and turns the public
 * drawing calls into the protected device calls in the order the header lays down. The device job
 * begins lazily in ensurePage, which also replays the breaks that newPage queued, so a job with no
 * output sends nothing and a trailing newPage sends no blank sheet. A device exception goes
 * through failed, which finishes and aborts the job before it is rethrown. Once m_finished is set,
 * output only moves the position, and endDoc, killDoc and abandonOpenJob each act only once.
 */
#include "platform/printpage.h"
#include "platform/textmetrics.h"

#include <algorithm>

namespace tv {

PrintError::PrintError(const QString &description)
    : std::runtime_error(description.toStdString())
{
}

QString PrintError::description() const
{
    return QString::fromStdString(what());
}

PrintPage::PrintPage(const QString &jobName)
    : m_jobName(jobName), m_fontName(QStringLiteral("宋体"))
{
}

PrintPage::~PrintPage() = default;

QString PrintPage::jobName() const { return m_jobName; }

void PrintPage::setFontName(const QString &family) { m_fontName = family; }
QString PrintPage::fontName() const { return m_fontName; }
void PrintPage::setFontSize(qreal points) { m_fontSize = points; }
qreal PrintPage::fontSize() const { return m_fontSize; }
void PrintPage::setFontBold(bool bold) { m_fontBold = bold; }
bool PrintPage::fontBold() const { return m_fontBold; }

void PrintPage::setFont(const QString &family, qreal points, bool bold)
{
    m_fontName = family;
    m_fontSize = points;
    m_fontBold = bold;
}

qreal PrintPage::currentX() const { return m_x; }
qreal PrintPage::currentY() const { return m_y; }
void PrintPage::setCurrentX(qreal x) { m_x = x; }
void PrintPage::setCurrentY(qreal y) { m_y = y; }

void PrintPage::setCurrentPosition(qreal x, qreal y)
{
    m_x = x;
    m_y = y;
}

void PrintPage::printText(const QString &text)
{
    const QStringList lines = splitPrintLines(text);
    const qreal lineHeight = lineHeightTwips(m_fontSize);
    // An empty line draws nothing but still moves y down one line height, so blank lines keep
    // their space.
    if (!m_finished) {
        ensurePage();
        qreal y = m_y;
        for (const QString &line : lines) {
            if (!line.isEmpty()) {
                try {
                    deviceText(m_x, y, line);
                } catch (...) {
                    failed();
                    throw;
                }
            }
            y += lineHeight;
        }
    }
    // The position moves even when output is ignored, so layout that reads currentY gets the same
    // numbers after endDoc or a failure.
    m_x = 0;
    m_y += lineHeight * lines.size();
}

void PrintPage::printText(qreal x, qreal y, const QString &text)
{
    setCurrentPosition(x, y);
    printText(text);
}

qreal PrintPage::textWidth(const QString &text) const
{
    qreal widest = 0;
    for (const QString &line : splitPrintLines(text))
        widest = std::max(widest, lineWidthTwips(line, m_fontSize));
    return widest;
}

qreal PrintPage::textHeight(const QString &text) const
{
    return lineHeightTwips(m_fontSize) * splitPrintLines(text).size();
}

// Widths below one are raised to 1, so 0 or -3 gives a one-pixel pen.
void PrintPage::setDrawWidth(int pixels) { m_drawWidth = std::max(1, pixels); }
int PrintPage::drawWidth() const { return m_drawWidth; }

void PrintPage::drawLine(qreal x1, qreal y1, qreal x2, qreal y2)
{
    if (!m_finished) {
        ensurePage();
        try {
            deviceLine(x1, y1, x2, y2);
        } catch (...) {
            failed();
            throw;
        }
    }
    m_x = x2;
    m_y = y2;
}

void PrintPage::setPaperSize(qreal widthTwips, qreal heightTwips)
{
    m_paperWidth = widthTwips;
    m_paperHeight = heightTwips;
}

qreal PrintPage::paperWidth() const { return m_paperWidth; }
qreal PrintPage::paperHeight() const { return m_paperHeight; }
void PrintPage::setOrientation(PageOrientation orientation) { m_orientation = orientation; }
PageOrientation PrintPage::orientation() const { return m_orientation; }

qreal PrintPage::pageWidth() const
{
    return m_orientation == PageOrientation::Landscape ? m_paperHeight : m_paperWidth;
}

qreal PrintPage::pageHeight() const
{
    return m_orientation == PageOrientation::Landscape ? m_paperWidth : m_paperHeight;
}

int PrintPage::page() const { return m_page; }

void PrintPage::newPage()
{
    if (m_finished)
        return;
    // The break reaches the device only with the next output, so a job that
    // ends right after a new page sends no empty sheet.
    ++m_pendingBreaks;
    ++m_page;
    m_x = 0;
    m_y = 0;
}

void PrintPage::endDoc()
{
    if (m_finished)
        return;
    m_finished = true;
    m_pendingBreaks = 0;
    // A job with no output has no device job to end; it is only marked finished, not killed.
    if (!m_started)
        return;
    try {
        deviceEndJob();
    } catch (...) {
        // A failed end is followed by an abort so nothing stays half sent; an error from that
        // abort is dropped, so the caller sees the original error.
        m_killed = true;
        try {
            deviceAbortJob();
        } catch (...) {
        }
        throw;
    }
}

void PrintPage::killDoc()
{
    if (m_finished)
        return;
    m_finished = true;
    m_killed = true;
    m_pendingBreaks = 0;
    // Unlike endDoc and abandonOpenJob, an abort error is not caught here; the page is already
    // finished and killed when it propagates.
    if (m_started)
        deviceAbortJob();
}

bool PrintPage::isStarted() const { return m_started; }
bool PrintPage::isFinished() const { return m_finished; }
bool PrintPage::isKilled() const { return m_killed; }

void PrintPage::abandonOpenJob() noexcept
{
    if (m_finished)
        return;
    m_finished = true;
    m_pendingBreaks = 0;
    // A page that never started is finished without being marked killed.
    if (!m_started)
        return;
    m_killed = true;
    try {
        deviceAbortJob();
    } catch (...) {
    }
}

void PrintPage::ensurePage()
{
    try {
        if (!m_started) {
            // Set before deviceBeginJob so that if beginning throws, failed sees a started job and
            // calls deviceAbortJob.
            m_started = true;
            deviceBeginJob();
        }
        // Each queued break is counted down only after deviceNewPage returns.
        for (; m_pendingBreaks > 0; --m_pendingBreaks)
            deviceNewPage();
    } catch (...) {
        failed();
        throw;
    }
}

void PrintPage::failed()
{
    // A device that failed mid-job cannot be trusted with the rest: abandon
    // the job so nothing half-sent stays open.
    m_pendingBreaks = 0;
    abandonOpenJob();
}

} // namespace tv
