/*
 * Runs the fee frame of tab 伤亡 for one other casualty at a time. build adopts or creates the frame
 * and wires its buttons, and load resets it with the buttons off. 编辑调解方案 takes the grid's selected
 * row through DeleteRows, which fixes m_chosenId and CasualtyRow, then showStoredItems fills the
 * boxes from that row's tjnr. 保存调解费用 writes back to the same id inside a transaction, passing the
 * tjnr last shown so the save can notice a change made meanwhile. After every fill or save,
 * rememberStoredBoxes records the boxes so hasUnsavedEdits can compare the typing with them.
 */
#include "mediation/casualtyfees.h"

#include "casefile/caseformstate.h"
#include "casefile/frmvxlmcl.h"
#include "casefile/receiptopener.h"
#include "casefile/compensationitems.h"
#include "mediation/mediationplan.h"
#include "mediation/mediationstore.h"
#include "casefile/separatorguard.h"
#include "platform/commandbutton.h"
#include "platform/connection.h"
#include "platform/controlarray.h"
#include "platform/datagrid.h"
#include "platform/msgbox.h"
#include "platform/recordset.h"
#include "platform/twips.h"
#include "shell/appstate.h"
#include "shell/errorhelpers.h"

#include <QAbstractButton>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tv {

namespace {

// The caption labels of items 1 to 14 and of the total.
const int kItemLabels[kCompensationAmounts] = {39, 40, 41, 42, 43, 37, 38, 34, 35, 36, 33, 31, 30, 32};
// Label31 index of the 合计 caption; like kItemLabels, these indices do not follow item order.
constexpr int kTotalLabel = 29;

} // namespace

QString casualtyFeesCaption(const QString &name)
{
    return QStringLiteral("《") + (name.isEmpty() ? QStringLiteral("    ") : name) + QStringLiteral("》事故调解费用编辑");
}

void CasualtyFees::build(QWidget *page)
{
    // Tab 伤亡 lays the frame out among its own controls; this class gives
    // it its work. On a page without it, the frame is built here.
    if (auto *laidOut = page->findChild<QFrame *>(QStringLiteral("SSFrame17")))
        adopt(laidOut);
    else
        buildFrame(page);
    // Looks a button up in m_frame by its array member name when an index is given, by its plain
    // name otherwise.
    const auto button = [this](const QString &name, int index = -1) {
        return requiredChild<QAbstractButton>(m_frame, index < 0 ? name : arrayMemberName(name, index));
    };
    QObject::connect(button(QStringLiteral("SSCommand55")), &QAbstractButton::clicked, m_frame,
                     [this] { SSCommand55_Click(); });
    for (int index : {0, 1, 2})
        QObject::connect(button(QStringLiteral("SSCommand54"), index), &QAbstractButton::clicked, m_frame,
                         [this, index] { SSCommand54_Click(index); });
    // The buttons stay off until a casualty's items are shown by SSCommand55_Click, since no row
    // is chosen yet.
    setButtonsEnabled(false);
}

void CasualtyFees::adopt(QFrame *frame)
{
    m_frame = frame;
    // A laid-out frame keeps its own boxes; only the separator guard is added, to every Text39
    // member found there.
    for (QLineEdit *box : arrayMembers<QLineEdit>(frame, QStringLiteral("Text39")))
        refuseFieldSeparator(box);
}

void CasualtyFees::buildFrame(QWidget *page)
{
    auto *frame = new QFrame(page);
    frame->setObjectName(QStringLiteral("SSFrame17"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setGeometry(twipsToPixels(120), twipsToPixels(4080), twipsToPixels(9735), twipsToPixels(2880));
    m_frame = frame;
    auto *layout = new QGridLayout(frame);
    auto *title = new QLabel(casualtyFeesCaption(QString()), frame);
    title->setObjectName(QStringLiteral("SSPanel3"));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title, 0, 0, 1, 8);
    const QStringList captions = compensationItemCaptions();
    for (int i = 0; i < kCompensationAmounts; ++i) {
        // Four items per row below the title: item i goes to row 1 + i/4, caption in column
        // 2*(i%4) and box one column right; i = 13 (item 14) lands in row 4, columns 2 and 3,
        // which leaves columns 4 and 5 of that row to the total.
        const int row = 1 + i / 4;
        const int column = 2 * (i % 4);
        auto *label = createArrayMember<QLabel>(frame, QStringLiteral("Label31"), kItemLabels[i]);
        // Items 1 to 12 take fixed captions; 13 and 14 show only their number, as their name is
        // typed beside the amount.
        label->setText(i < 12 ? captions.at(i) : QString::number(i + 1) + QStringLiteral("、"));
        layout->addWidget(label, row, column);
        auto *amount = createArrayMember<QLineEdit>(frame, QStringLiteral("Text39"), i);
        refuseFieldSeparator(amount);
        if (i < 12) {
            layout->addWidget(amount, row, column + 1);
            continue;
        }
        // Items 13 and 14: the free name (field 15 or 14), then the amount.
        auto *pair = new QHBoxLayout;
        // Text39 indices 0 to 13 hold the amounts, so the two name boxes take 14 and 15, in
        // reverse item order.
        auto *name = createArrayMember<QLineEdit>(frame, QStringLiteral("Text39"), i == 12 ? 15 : 14);
        refuseFieldSeparator(name);
        pair->addWidget(name);
        pair->addWidget(amount);
        layout->addLayout(pair, row, column + 1);
    }
    auto *totalLabel = createArrayMember<QLabel>(frame, QStringLiteral("Label31"), kTotalLabel);
    totalLabel->setText(QStringLiteral("合计："));
    layout->addWidget(totalLabel, 4, 4);
    // Text38 is a single box, not an array member, and gets no separator guard; the program writes
    // it, from the stored total or the save's computed total.
    auto *total = new QLineEdit(frame);
    total->setObjectName(QStringLiteral("Text38"));
    layout->addWidget(total, 4, 5);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(commandButton(QStringLiteral("编辑调解方案"), QStringLiteral("SSCommand55"), frame));
    buttons->addWidget(commandButton(QStringLiteral("保存调解费用"), arrayMemberName(QStringLiteral("SSCommand54"), 0), frame));
    buttons->addWidget(commandButton(QStringLiteral("打印调解方案"), arrayMemberName(QStringLiteral("SSCommand54"), 1), frame));
    buttons->addWidget(commandButton(QStringLiteral("伤残评定书回执"), arrayMemberName(QStringLiteral("SSCommand54"), 2), frame));
    layout->addLayout(buttons, 5, 0, 1, 8);
}

void CasualtyFees::load()
{
    requiredChild<QLabel>(m_frame, QStringLiteral("SSPanel3"))->setText(casualtyFeesCaption(QString()));
    clearItems();
    setButtonsEnabled(false);
    // With m_itemsShown false, hasUnsavedEdits reports nothing whatever is typed; the cleared
    // boxes are then remembered as the stored state.
    m_itemsShown = false;
    rememberStoredBoxes(m_frame, itemBoxNames());
}

QStringList CasualtyFees::itemBoxNames() const
{
    QStringList names;
    // Covers every Text39 field, the free names of items 13 and 14 included, so typing a name also
    // counts as an edit.
    for (int i = 0; i < kCompensationFields; ++i)
        names << arrayMemberName(QStringLiteral("Text39"), i);
    return names;
}

bool CasualtyFees::hasUnsavedEdits() const
{
    // Items typed with no casualty chosen have nowhere to go.
    return m_itemsShown && boxesEdited();
}

QString CasualtyFees::unsavedSubject() const
{
    return QStringLiteral("调解费用");
}

void CasualtyFees::clearItems()
{
    for (QLineEdit *box : arrayMembers<QLineEdit>(m_frame, QStringLiteral("Text39"))) {
        box->setReadOnly(false);
        box->clear();
    }
    requiredChild<QLineEdit>(m_frame, QStringLiteral("Text38"))->clear();
}

void CasualtyFees::setButtonsEnabled(bool enabled)
{
    // Looked up on the whole window, not m_frame, because SSCommand73(3) lies outside this frame;
    // a control the form lacks is skipped.
    for (QWidget *w : {window().findControl<QWidget>(QStringLiteral("SSCommand54"), 0),
                       window().findControl<QWidget>(QStringLiteral("SSCommand54"), 1),
                       window().findControl<QWidget>(QStringLiteral("SSCommand54"), 2),
                       window().findControl<QWidget>(QStringLiteral("SSCommand73"), 3)})
        if (w)
            w->setEnabled(enabled);
}

int CasualtyFees::selectedPosition() const
{
    auto *grid = window().findControl<DataGrid>(QStringLiteral("DataGrid1"));
    // No grid, a closed GridRecordset or no selected row all give 0; with several rows selected
    // the first counts, and grid row 0 gives position 1.
    if (!grid || !state().GridRecordset.isOpen() || grid->selectedRows().isEmpty())
        return 0;
    return grid->selectedRows().first() + 1;
}

QString CasualtyFees::DeleteRows()
{
    Recordset &rows = state().GridRecordset;
    const int position = selectedPosition();
    if (position == 0)
        return QString();
    // A selected row beyond the casualties counted or the recordset's rows clears the boxes and
    // returns no name, leaving m_chosenId and CasualtyRow as they were.
    if (position > state().CasualtyCount || position > rows.recordCount()) {
        clearItems();
        return QString();
    }
    rows.setAbsolutePosition(position);
    // Position counts from 1 and CasualtyRow from 0: the third grid row gives position 3 and
    // CasualtyRow 2, the row printCasualtyPlan reads from DataGrid1.
    state().CasualtyRow = position - 1;
    // The id, not the name, names the row for later reads and saves, so two casualties with the
    // same name stay apart.
    m_chosenId = rows.value(QStringLiteral("id")).toLongLong();
    return rows.value(QStringLiteral("xm")).toString();
}

void CasualtyFees::SSCommand55_Click()
{
    // The items shown are replaced: their typing is asked about first.
    if (hasUnsavedEdits() && !window().settlePartEdits(*this))
        return;
    // Another casualty shown: what the tab holds for the one before (the
    // receipt panel) is settled first.
    const int position = selectedPosition();
    if (position > 0 && position <= state().GridRecordset.recordCount()) {
        try {
            // A clone is positioned so the shared GridRecordset cursor stays put while the settle
            // is asked; a refused settle changes nothing.
            Recordset chosen = state().GridRecordset.clone();
            chosen.setAbsolutePosition(position);
            if (!window().settleBeforeShowing({QStringLiteral("sgswryb"), chosen.value(QStringLiteral("id"))}))
                return;
        } catch (const DbError &e) {
            ShowError(e);
            return;
        }
    }
    // DeleteRows moves GridRecordset itself only after both settles passed; an empty name stops
    // here with the buttons unchanged.
    CasualtyName = DeleteRows();
    if (CasualtyName.isEmpty())
        return;
    if (!showStoredItems())
        return;
    setButtonsEnabled(true);
}

bool CasualtyFees::showStoredItems()
{
    // The chosen row itself, not the first casualty of the same name, as
    // stored (the grid's detached copy does not see the fee saves).
    QVariant stored;
    try {
        stored = openDbConnection().scalar(QStringLiteral("SELECT tjnr FROM sgswryb WHERE id=?"), {m_chosenId});
    } catch (const DbError &e) {
        ShowError(e);
        return false;
    }
    // A NULL tjnr reads as no items, so the boxes come out empty.
    const CompensationDisplay items = readCompensationItems(stored.isNull() ? QString() : stored.toString());
    requiredChild<QLabel>(m_frame, QStringLiteral("SSPanel3"))->setText(casualtyFeesCaption(CasualtyName));
    for (int i = 0; i < kCompensationFields; ++i) {
        auto *box = arrayMember<QLineEdit>(m_frame, QStringLiteral("Text39"), i);
        box->setReadOnly(false);
        box->setText(items.boxes.at(i));
    }
    requiredChild<QLineEdit>(m_frame, QStringLiteral("Text38"))->setText(items.total);
    // Kept as read, NULL included, as the version a save expects still to find stored.
    m_shownItems = stored;
    m_itemsShown = true;
    // The filled boxes become the baseline, so hasUnsavedEdits stays false until the user types.
    rememberStoredBoxes(m_frame, itemBoxNames());
    return true;
}

void CasualtyFees::SSCommand54_Click(int index)
{
    if (index == 1) {
        // Prints the boxes as they show, saved or not, for the casualty chosen last.
        printCasualtyPlan(window(), CasualtyName);
        return;
    }
    if (index == 2) {
        try {
            openServiceReceipt(window(), casualtyReceiptOpening(window(), QStringLiteral("scpds")));
        } catch (const DbError &e) {
            ShowError(e);
        }
        return;
    }
    // Saving needs a chosen casualty; any other index does nothing.
    if (index != 0 || CasualtyName.isEmpty())
        return;
    QStringList boxes;
    for (int i = 0; i < kCompensationFields; ++i)
        boxes << arrayMember<QLineEdit>(m_frame, QStringLiteral("Text39"), i)->text();
    // The checks run in order and the first failure stops the save with its message: a field
    // separator in a box, then the amount boxes as numbers, then compensationToSave's own refusal.
    const int withSeparator = boxWithSeparator(boxes);
    if (withSeparator >= 0) {
        warn(&window(), separatorInBox(compensationBoxName(withSeparator)));
        return;
    }
    if (!acceptNumberBoxes(&window(), compensationNumberBoxes(QStringLiteral("Text39"))))
        return;
    const CompensationSave save = compensationToSave(boxes);
    if (save.refusal) {
        warn(&window(), *save.refusal);
        return;
    }
    try {
        const CompensationText &items = save.items;
        // The computed total is written before the database write, so the box shows it even when
        // the write fails or finds the row gone.
        requiredChild<QLineEdit>(m_frame, QStringLiteral("Text38"))->setText(items.total.toString());
        Connection &db = openDbConnection();
        // Any exception inside the write rolls the transaction back and is rethrown, so a DbError
        // reaches the outer handler and is shown.
        db.beginTrans();
        FeesSaved saved = FeesSaved::Gone;
        try {
            // m_shownItems goes in as the tjnr expected to be still stored; the result chooses the
            // case below.
            saved = saveCasualtyFees(db, window().openCaseNumber(), m_chosenId, m_shownItems, items.tjnr,
                                     items.total);
            db.commitTrans();
        } catch (...) {
            db.rollbackTrans();
            throw;
        }
        switch (saved) {
        case FeesSaved::Stored:
            // The saved text becomes the expected version for the next save, and the boxes as
            // typed become the new baseline.
            m_shownItems = items.tjnr;
            rememberStoredBoxes(m_frame, itemBoxNames());
            break;
        case FeesSaved::Gone:
            // Nothing is stored; the typing stays in the boxes and m_shownItems is unchanged.
            warn(&window(), QStringLiteral("伤亡人员“") + CasualtyName + QStringLiteral("”已不在本案中，调解费用未保存。"));
            break;
        case FeesSaved::Changed:
            // The stored items under the typing, which the next save may store.
            keepTypingOverStored(&window(), [this] { showStoredItems(); },
                                 QStringLiteral("“") + CasualtyName + QStringLiteral("”的调解费用"));
            break;
        }
    } catch (const DbError &e) {
        ShowError(e);
    }
}

void registerCasualtyFees()
{
    // Each form's casualties tab gets its own CasualtyFees, made for the Frmvxlmcl passed in.
    registerCaseTabContribution(kCasualtiesTab, QStringLiteral("mediation-casualty-fees"),
                                [](Frmvxlmcl &w) { return std::make_unique<CasualtyFees>(w); });
}

} // namespace tv
