#include "determination/receiptopeners.h"

#include "casefile/caseformstate.h"
#include "casefile/frmvxlmcl.h"
#include "platform/clock.h"
#include "platform/msgbox.h"
#include "platform/multilinetext.h"
#include "platform/panels.h"
#include "shell/appstate.h"
#include "shell/errorhelpers.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace tv {

namespace {

void fillPanelByName(Frmvxlmcl &window, const ReceiptOpening &o)
{
    for (int i = 0; i < kReceiptNumberPrefixField; ++i)
        if (QWidget *box = window.control<QWidget>(QStringLiteral("Text46"), i))
            setStoredText(box, o.fields.at(i));
    if (QWidget *box = window.control<QWidget>(QStringLiteral("Text47")))
        setStoredText(box, o.fields.at(kReceiptNumberPrefixField));
    if (QWidget *box = window.control<QWidget>(QStringLiteral("Text48")))
        setStoredText(box, o.fields.at(kReceiptNumberField));
    const std::pair<const char *, bool> buttons[] = {
        {"SSCommand75", o.canSave}, {"SSCommand76", o.canPrint}, {"SSCommand10", o.canPrint}};
    for (const auto &[name, enabled] : buttons)
        if (QWidget *b = window.control<QWidget>(QString::fromLatin1(name)))
            b->setEnabled(enabled);
    if (QWidget *panel = window.control<QWidget>(QStringLiteral("SSFrame18"))) {
        moveTwips(panel, 2880, 1000);
        panel->show();
        panel->raise();
    }
}

ReceiptPanelSeam &panelSeam()
{
    static ReceiptPanelSeam seam = fillPanelByName;
    return seam;
}

QString controlText(const Frmvxlmcl &window, const QString &name, int index = -1)
{
    const QWidget *w = index < 0 ? window.control<QWidget>(name) : window.control<QWidget>(name, index);
    if (const auto *combo = qobject_cast<const QComboBox *>(w))
        return combo->currentText();
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    return storedTextOf(w);
}

} // namespace

void registerReceiptPanelSeam(ReceiptPanelSeam seam)
{
    panelSeam() = seam ? std::move(seam) : ReceiptPanelSeam(fillPanelByName);
}

ReceiptOpening receiptOpeningFor(Frmvxlmcl &window, int opener)
{
    CaseFormState &s = window.state();
    ReceiptContext c;
    c.opener = opener;
    c.determinationNumber = controlText(window, QStringLiteral("Text41"));
    c.today = Clock::today();
    c.unitName = UnitName;
    c.subUnitName = SubUnitName;
    c.officer1 = controlText(window, QStringLiteral("Combo1"), 135);
    c.officer2 = controlText(window, QStringLiteral("Combo1"), 136);
    c.caseYear = controlText(window, QStringLiteral("Textnd"));
    c.caseNumber = controlText(window, QStringLiteral("Textkg"));
    std::optional<QString> stored;
    if (opener == 3) {
        // The casualty's own receipt of the agreement, never its
        // disability-assessment receipt.
        Recordset rs;
        rs.open(openDbConnection(),
                QStringLiteral("SELECT xm, tjshz FROM sgswryb WHERE sgbh=? ORDER BY id LIMIT 1 OFFSET ?"),
                {window.openCaseNumber(), std::max(s.CasualtyRow, 0)});
        if (!rs.eof()) {
            stored = rs.value(QStringLiteral("tjshz")).toString();
            c.recipient = rs.value(QStringLiteral("xm")).toString();
        }
        c.position = s.CasualtyRow + 1;
    } else {
        Recordset &parties = s.PartyRecordset;
        if (!parties.isOpen())
            window.reopenPartyRecordset();
        if (!parties.eof() && !parties.bof()) {
            stored = parties.value(opener == 0 ? QStringLiteral("zrrdhz") : QStringLiteral("tjshz")).toString();
            const bool nameBox = window.control<QWidget>(QStringLiteral("Text2"), 0) != nullptr;
            c.recipient = nameBox ? controlText(window, QStringLiteral("Text2"), 0)
                                  : parties.value(QStringLiteral("xm")).toString();
            const bool indexLabel = window.control<QWidget>(QStringLiteral("Label8")) != nullptr;
            c.position = indexLabel ? controlText(window, QStringLiteral("Label8")).toInt()
                                    : parties.absolutePosition();
        }
    }
    return openReceipt(c, stored);
}

void openReceiptPanel(Frmvxlmcl &window, int opener)
{
    ReceiptOpening opening;
    try {
        opening = receiptOpeningFor(window, opener);
    } catch (const DbError &e) {
        ShowError(e);
        return;
    }
    window.state().DocKind = opening.kind;
    window.state().ReceiptBase = opening.base;
    panelSeam()(window, opening);
}

} // namespace tv
