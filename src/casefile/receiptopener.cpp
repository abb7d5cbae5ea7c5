#include "casefile/receiptopener.h"

#include "casefile/frmvxlmcl.h"
#include "platform/panels.h"

namespace tv {

namespace {

ServiceReceiptOpener &registeredOpener()
{
    static ServiceReceiptOpener opener;
    return opener;
}

} // namespace

void registerServiceReceiptOpener(ServiceReceiptOpener opener)
{
    registeredOpener() = std::move(opener);
}

void openServiceReceipt(Frmvxlmcl &window, const ReceiptOpening &opening)
{
    if (const ServiceReceiptOpener &open = registeredOpener())
        open(window, opening);
}

void hideServiceReceipt(Frmvxlmcl &window)
{
    if (auto *frame = window.findControl<QWidget>(QStringLiteral("SSFrame18")))
        hidePanel(frame);
}

} // namespace tv
