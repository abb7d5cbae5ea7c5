/*
 * Keeps one registered receipt opener in a function-local static, and opening forwards to it or
 * does nothing without one. The casualty opening takes the chosen row of the grid's recordset, and
 * hiding first settles the panel's unsaved typing.
 */
#include "casefile/receiptopener.h"

#include "casefile/frmvxlmcl.h"
#include "platform/datagrid.h"
#include "platform/panels.h"
#include "platform/recordset.h"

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

bool hideServiceReceipt(Frmvxlmcl &window)
{
    // Hidden, the panel shows nobody: what it holds for its person is
    // settled the one way it is before any other person is shown.
    if (!window.settleBeforeShowing(ShownPerson{}))
        return false;
    if (auto *frame = window.findControl<QWidget>(QStringLiteral("SSFrame18")))
        hidePanel(frame);
    return true;
}

ReceiptOpening casualtyReceiptOpening(Frmvxlmcl &window, const QString &kind)
{
    CaseFormState &s = window.state();
    Recordset &rows = s.GridRecordset;
    ReceiptOpening o;
    o.kind = kind;
    // n is set before the checks, so even an opening with no source carries the row counted from
    // 1: CasualtyRow 0 gives 1, and -1 gives 0.
    o.n = s.CasualtyRow + 1;
    if (!rows.isOpen() || s.CasualtyRow < 0 || s.CasualtyRow >= rows.recordCount())
        return o;
    // Positions here count from 1, so CasualtyRow 2 moves the recordset to position 3.
    rows.setAbsolutePosition(s.CasualtyRow + 1);
    // The grid is moved along only when it shows this same recordset.
    if (auto *grid = window.findControl<DataGrid>(QStringLiteral("DataGrid1")); grid && grid->dataSource() == &rows)
        grid->followRecordset();
    o.source = &rows;
    o.recipient = rows.value(QStringLiteral("xm")).toString();
    return o;
}

} // namespace tv
