#include "mediation/mediationplan.h"

#include "casefile/caseformstate.h"
#include "casefile/compensationitems.h"
#include "casefile/frmvxlmcl.h"
#include "docprint/docprinter.h"
#include "casefile/receiptopener.h"
#include "mediation/amountguard.h"
#include "mediation/mediationplandocument.h"
#include "mediation/planpersons.h"
#include "platform/controlarray.h"
#include "platform/datagrid.h"
#include "platform/multilinetext.h"
#include "platform/numberlimits.h"
#include "shell/appstate.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>

namespace tv {

namespace {

// DataGrid1's designed columns the casualty row reads.
enum CasualtyColumn { Name = 0, Sex = 1, Age = 2, Address = 3, Travel = 7 };

QString boxText(const Frmvxlmcl &w, const QString &name, int index = -1)
{
    auto *box = index < 0 ? w.findControl<QLineEdit>(name) : w.findControl<QLineEdit>(name, index);
    return box ? box->text() : QString();
}

QString comboText(const Frmvxlmcl &w, int index)
{
    auto *combo = w.findControl<QComboBox>(QStringLiteral("Combo1"), index);
    return combo ? combo->currentText() : QString();
}

// The filing tab's accident and officers, and the item frame's boxes.
PlanBoxes frameBoxes(const Frmvxlmcl &w, PlanVariant variant, const QString &items, const QString &total)
{
    PlanBoxes b;
    b.variant = variant;
    if (auto *picker = w.findControl<QDateTimeEdit>(QStringLiteral("DTPicker1"), 1))
        b.accidentTime = picker->dateTime();
    b.place = boxText(w, QStringLiteral("Text1"), 5);
    b.officer1 = comboText(w, 135);
    b.officer2 = comboText(w, 136);
    for (int i = 0; i < kCompensationFields; ++i)
        b.items << boxText(w, items, i);
    b.total = boxText(w, total);
    return b;
}

// Reads the party rows (and checks the amounts the page will print); a
// database failure or an amount out of range is reported, false then.
bool readParties(Frmvxlmcl &w, PlanBoxes &b)
{
    CaseFormState &s = w.state();
    return readAmounts(&w, [&] {
        for (int i = 0; i < kCompensationAmounts; ++i)
            itemAmount(b.items, i);
        if (b.variant == PlanVariant::Casualty && !s.PartyRecordset.isOpen())
            w.reopenPartyRecordset();
        b.parties = readPlanParties(s.PartyRecordset, openDbConnection(),
                                    planPartyPositions(b.variant, s.PartyCount, s.PartyIndex), s.PartyIndex);
    });
}

} // namespace

void printPartyPlan(Frmvxlmcl &w, bool summaryShown, const QString &shareText)
{
    // The receipt's typing is settled before the print is offered; 取消
    // keeps it and prints nothing.
    if (!hideServiceReceipt(w))
        return;
    // The plan prints what the boxes show, saved or not: only as amounts.
    // (The summary's boxes hold sums the program wrote.)
    if (!summaryShown && !acceptNumberBoxes(&w, compensationNumberBoxes(QStringLiteral("Text36"))))
        return;
    PlanBoxes b = frameBoxes(w, summaryShown ? PlanVariant::AllParties : PlanVariant::Party,
                             QStringLiteral("Text36"), QStringLiteral("Text37"));
    b.person = boxText(w, QStringLiteral("Text2"), 0);
    b.shares = shareText;
    if (b.shares.isEmpty())
        if (QWidget *shares = w.findControl<QWidget>(QStringLiteral("Text11")))
            b.shares = storedTextOf(shares);
    if (!readParties(w, b))
        return;
    DocPrinter printer(&w);
    printMediationPlan(printer, b);
}

void printCasualtyPlan(Frmvxlmcl &w, const QString &casualtyName)
{
    if (!acceptNumberBoxes(&w, compensationNumberBoxes(QStringLiteral("Text39"))))
        return;
    PlanBoxes b = frameBoxes(w, PlanVariant::Casualty, QStringLiteral("Text39"), QStringLiteral("Text38"));
    b.person = casualtyName;
    const int row = w.state().CasualtyRow;
    if (auto *grid = w.findControl<DataGrid>(QStringLiteral("DataGrid1")); grid && row < grid->rowCount()) {
        b.casualty = planCasualty(grid->cellText(row, Name), grid->cellText(row, Sex), grid->cellText(row, Age),
                                  grid->cellText(row, Address), grid->cellText(row, Travel));
        grid->setCurrentIndex(grid->model()->index(row, 0));
    }
    if (!readParties(w, b))
        return;
    DocPrinter printer(&w);
    printMediationPlan(printer, b);
}

} // namespace tv
