#include "platform/painterpage.h"
#include "platform/textmetrics.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPen>
#include <cmath>

namespace tv {

namespace {

// A glyph whose own advance is this close to its cell is drawn in a run
// with its neighbours; anything else is placed on its own.
constexpr qreal kAdvanceTolerance = 0.005;

bool sameAdvance(qreal natural, qreal cell)
{
    return std::abs(natural - cell) <= cell * kAdvanceTolerance;
}

} // namespace

PainterPage::~PainterPage() = default;

QPageLayout PainterPage::currentLayout() const
{
    const qreal mmPerTwip = 25.4 / 1440.0;
    const QPageSize size(QSizeF(paperWidth() * mmPerTwip, paperHeight() * mmPerTwip),
                         QPageSize::Millimeter);
    return QPageLayout(size,
                       orientation() == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                   : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void PainterPage::applyLayout()
{
    QPagedPaintDevice *dev = device();
    const QPageLayout wanted = currentLayout();
    const QPageLayout now = dev->pageLayout();
    // Leave the device's own paper alone unless the page asks for another,
    // so a printer keeps its tray and form choice.
    if (!now.pageSize().isEquivalentTo(wanted.pageSize()))
        dev->setPageSize(wanted.pageSize());
    if (now.orientation() != wanted.orientation())
        dev->setPageOrientation(wanted.orientation());
    dev->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void PainterPage::setupPainter()
{
    const qreal scale = deviceResolution() / 1440.0;
    m_painter.resetTransform();
    m_painter.scale(scale, scale);
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
}

void PainterPage::deviceBeginJob()
{
    applyLayout();
    if (!m_painter.begin(device()))
        throw PrintError(QStringLiteral("无法开始打印“%1”。").arg(jobName()));
    setupPainter();
}

void PainterPage::deviceNewPage()
{
    applyLayout();
    if (!device()->newPage())
        throw PrintError(QStringLiteral("打印“%1”时无法换页。").arg(jobName()));
    setupPainter();
}

void PainterPage::deviceText(qreal x, qreal y, const QString &line)
{
    const qreal em = emTwips(fontSize());
    const QFont font = deviceFont(fontName(), em, fontBold());
    m_painter.setFont(font);
    m_painter.setPen(Qt::black);
    const QFontMetricsF metrics(font, device());
    const qreal baseline = y + metrics.ascent();

    // Glyphs go where the metric rule puts them: runs whose own advances
    // already match are drawn whole (keeps PDF text intact), any other
    // glyph is centred in its cell, squeezed if it is wider.
    QString run;
    qreal runX = x;
    qreal cellX = x;
    auto flush = [&] {
        if (!run.isEmpty())
            m_painter.drawText(QPointF(runX, baseline), run);
        run.clear();
    };
    for (char32_t ch : line.toUcs4()) {
        const QString glyph = QString::fromUcs4(&ch, 1);
        const qreal cell = charWidthTwips(ch, fontSize());
        const qreal natural = metrics.horizontalAdvance(glyph);
        if (sameAdvance(natural, cell)) {
            if (run.isEmpty())
                runX = cellX;
            run += glyph;
        } else {
            flush();
            if (natural > cell && natural > 0) {
                m_painter.save();
                m_painter.translate(cellX, baseline);
                m_painter.scale(cell / natural, 1.0);
                m_painter.drawText(QPointF(0, 0), glyph);
                m_painter.restore();
            } else {
                m_painter.drawText(QPointF(cellX + (cell - natural) / 2, baseline), glyph);
            }
        }
        cellX += cell;
    }
    flush();
}

void PainterPage::deviceLine(qreal x1, qreal y1, qreal x2, qreal y2)
{
    const qreal penTwips = drawWidth() * 1440.0 / deviceResolution();
    m_painter.setPen(QPen(Qt::black, penTwips, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    m_painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void PainterPage::deviceEndJob()
{
    if (m_painter.isActive() && !m_painter.end())
        throw PrintError(QStringLiteral("无法完成打印“%1”。").arg(jobName()));
}

void PainterPage::deviceAbortJob()
{
    endPainter();
}

void PainterPage::endPainter()
{
    if (m_painter.isActive())
        m_painter.end();
}

} // namespace tv
