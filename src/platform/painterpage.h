#pragma once
// Shared drawing of the device back ends (printer and PDF): a QPainter whose
// transform makes one unit one twip, texts drawn so each glyph sits where the
// metric rule puts it.
#include "platform/printpage.h"
#include <QPagedPaintDevice>
#include <QPainter>

namespace tv {

class PainterPage : public PrintPage {
public:
    using PrintPage::PrintPage;
    ~PainterPage() override;

protected:
    // The device to paint on, its resolution in dots per inch, and the work
    // around the painter that differs between devices.
    virtual QPagedPaintDevice *device() = 0;
    virtual int deviceResolution() const = 0;

    void deviceBeginJob() override;
    void deviceNewPage() override;
    void deviceText(qreal x, qreal y, const QString &line) override;
    void deviceLine(qreal x1, qreal y1, qreal x2, qreal y2) override;
    void deviceEndJob() override;
    void deviceAbortJob() override;

    // Ends the painter (if active) without further output.
    void endPainter();
    QPageLayout currentLayout() const;

private:
    void applyLayout();
    void setupPainter();
    QPainter m_painter;
};

} // namespace tv
