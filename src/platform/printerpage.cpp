/*
 * Prints on a high-resolution QPrinter with full-page, zero-margin layout. It starts from the
 * printer's own paper size and orientation, which PainterPage applies to the device only when the
 * caller sets others.
 */
#include "platform/printerpage.h"

#include <QPageLayout>
#include <QPrinter>

namespace tv {

PrinterPage::PrinterPage(const QString &jobName)
    : PainterPage(jobName), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    m_printer->setFullPage(true);
    m_printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    m_printer->setDocName(jobName);
    // The printer's own paper and orientation until the caller sets others.
    const QPageLayout layout = m_printer->pageLayout();
    const QSizeF points = layout.pageSize().size(QPageSize::Point);
    // Converts points to twips at 20 twips per point: an A4 width of about 595.28 points becomes
    // about 11906 twips.
    setPaperSize(points.width() * 20.0, points.height() * 20.0);
    setOrientation(layout.orientation() == QPageLayout::Landscape ? PageOrientation::Landscape
                                                                   : PageOrientation::Portrait);
}

PrinterPage::~PrinterPage()
{
    abandonOpenJob();
}

QPagedPaintDevice *PrinterPage::device()
{
    return m_printer.get();
}

int PrinterPage::deviceResolution() const
{
    return m_printer->resolution();
}

void PrinterPage::deviceAbortJob()
{
    // Cancels the printer's job, then ends the painter without further output.
    m_printer->abort();
    endPainter();
}

} // namespace tv
