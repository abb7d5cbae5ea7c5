#pragma once
// Print jobs on the system's default printer, with its own paper unless the
// caller sets one; the whole sheet is the page (no margins of our own).
#include "platform/painterpage.h"
#include <memory>

class QPrinter;

namespace tv {

class PrinterPage : public PainterPage {
public:
    explicit PrinterPage(const QString &jobName);
    ~PrinterPage() override;

protected:
    QPagedPaintDevice *device() override;
    int deviceResolution() const override;
    void deviceAbortJob() override;

private:
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace tv
