// Tab 人员: the page, its loader, the party display and the party commands.
#include "parties/partiestab.h"

#include "casefile/casestore.h"
#include "casefile/frmvxlmcl.h"
#include "platform/blanks.h"
#include "casefile/compensationitems.h"
#include "casefile/separatorguard.h"
#include "parties/partiespage.h"
#include "parties/partyrules.h"
#include "platform/digitbox.h"
#include "platform/basic.h"
#include "platform/controlarray.h"
#include "platform/entermovesfocus.h"
#include "platform/msgbox.h"
#include "platform/multilinetext.h"
#include "platform/panels.h"
#include "shell/appstate.h"
#include "shell/errorhelpers.h"
#include "shell/picklist.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace tv {

namespace {

QString textOf(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

// A stored value as its box shows it.
QString shownValue(const QVariant &v, BoxKind kind)
{
    if (v.isNull() || !v.isValid())
        return QString();
    if (kind == BoxKind::Amount)
        return Money::fromVariant(v).value_or(Money()).toString();
    if (kind == BoxKind::Number || v.typeId() == QMetaType::Double)
        return numberToText(v.toDouble());
    return v.toString();
}

// The entry whose code equals the stored value, compared as numbers.
int entryOfCode(const QComboBox *c, const QVariant &stored)
{
    // The stored value is read as trimmed text and then as a number, so a stored " 03 " reads as 3
    // and matches an item whose data is 3 or 3.0; stored text that is not a number gives -1 at
    // once, without looking at the items.
    bool ok = false;
    const double code = stored.toString().trimmed().toDouble(&ok);
    if (!ok)
        return -1;
    for (int i = 0; i < c->count(); ++i) {
        const QVariant data = c->itemData(i);
        // Items with no data or empty data are skipped, so a blank entry, whose data would convert
        // to 0, never matches a stored 0.
        if (data.isValid() && !data.toString().isEmpty() && data.toDouble() == code)
            return i;
    }
    // No matching entry gives -1, and setCurrentIndex(-1) then leaves the box with nothing
    // selected.
    return -1;
}

const QString kNameMissing = QStringLiteral("必须填写当事人《姓名》！");
const QString kTravelModeMissing = QStringLiteral("必须填写当事人的《交通方式》！");
const QString kCodesChanged = QStringLiteral("《违法代码》发生变化，建议“重新处理”！");
const QString kDeleteRefused = QStringLiteral("必须先《保存》或《恢复》信息后，才能删除！");
const QString kDeleteQuestion = QStringLiteral("你确实要删除该当事人的全部信息吗？");
const QString kBrowseRefused = QStringLiteral("请[恢复]或[保存]当前信息！");

} // namespace

PartiesTab::PartiesTab(Frmvxlmcl &window)
    : QObject(nullptr), CaseTab(window)
{
}

QLineEdit *PartiesTab::text2(int index) const { return member<QLineEdit>("Text2", index); }
QComboBox *PartiesTab::combo2(int index) const { return member<QComboBox>("Combo2", index); }
QLineEdit *PartiesTab::text3(int index) const { return member<QLineEdit>("Text3", index); }
// Clearing only the index would leave typed text in an editable box, so its edit text is emptied
// as well.
void PartiesTab::clearCombo(QComboBox *c)
{
    c->setCurrentIndex(-1);
    if (c->isEditable())
        c->setEditText(QString());
}

// An editable box shows any text, listed or not, with no entry selected; a fixed list selects the
// entry with exactly that text, or none (-1) when the text is not among its items.
void PartiesTab::setComboText(QComboBox *c, const QString &text)
{
    if (c->isEditable()) {
        c->setCurrentIndex(-1);
        c->setEditText(text);
    } else {
        c->setCurrentIndex(c->findText(text));
    }
}

QComboBox *PartiesTab::combo3(int index) const { return member<QComboBox>("Combo3", index); }

QAbstractButton *PartiesTab::command(const char *name) const
{
    return find<QAbstractButton>(QString::fromLatin1(name));
}

// A control that find does not return is skipped, so enabling never touches a null widget.
void PartiesTab::enable(const char *name, bool on) const
{
    if (QWidget *w = find<QWidget>(QString::fromLatin1(name)))
        w->setEnabled(on);
}

// The page is built and wired only on the first call; later calls return the same widget, so
// connectPage runs once per tab.
QWidget *PartiesTab::page()
{
    if (!m_page) {
        m_page = buildPartiesPage();
        connectPage();
    }
    return m_page;
}

void PartiesTab::connectPage()
{
    // Connects one named command button's clicked signal to a member handler of this tab.
    const auto clicked = [this](const char *name, void (PartiesTab::*handler)()) {
        connect(command(name), &QAbstractButton::clicked, this, handler);
    };
    clicked("SSCommand6", &PartiesTab::SSCommand6_Click);
    clicked("SSCommand7", &PartiesTab::SSCommand7_Click);
    clicked("SSCommand51", &PartiesTab::SSCommand51_Click);
    clicked("SSCommand4", &PartiesTab::SSCommand4_Click);
    clicked("SSCommand5", &PartiesTab::SSCommand5_Click);
    clicked("SSCommand15", &PartiesTab::SSCommand15_Click);
    clicked("SSCommand45", &PartiesTab::SSCommand45_Click);
    clicked("SSCommand16", &PartiesTab::SSCommand16_Click);
    // Only activated is used here, so Combo10_Click runs for the officer's picks and not for index
    // changes made by code.
    connect(find<QComboBox>(QStringLiteral("Combo10")), &QComboBox::activated, this,
            &PartiesTab::Combo10_Click);

    // Every text change of a Text2 box, typed or set by GetDsr, marks the party edited; the event
    // filter carries the key and leave rules of these boxes.
    for (QLineEdit *e : arrayMembers<QLineEdit>(m_page, QStringLiteral("Text2"))) {
        connect(e, &QLineEdit::textChanged, this, [this] { window().markPartyEdited(); });
        e->installEventFilter(this);
    }
    for (QComboBox *c : arrayMembers<QComboBox>(m_page, QStringLiteral("Combo2"))) {
        // Both signals reach Combo2_Click, so index changes made by GetDsr arrive too;
        // Combo2_Click marks an edit only while this tab is current.
        connect(c, &QComboBox::activated, this, &PartiesTab::Combo2_Click);
        connect(c, &QComboBox::currentIndexChanged, this, &PartiesTab::Combo2_Click);
    }
    // The array key is captured per combo, so each Combo3 lambda passes its own index to
    // Combo3_Change.
    const auto combos3 = arrayMembers<QComboBox>(m_page, QStringLiteral("Combo3"));
    for (auto it = combos3.begin(); it != combos3.end(); ++it) {
        const int index = it.key();
        connect(it.value(), &QComboBox::editTextChanged, this, [this, index] { Combo3_Change(index); });
        it.value()->installEventFilter(this);
    }
    for (QWidget *w : arrayMembers<QWidget>(m_page, QStringLiteral("Text3")))
        w->installEventFilter(this);
    find<QWidget>(QStringLiteral("Text4"))->installEventFilter(this);
    // Installed last, so full-width digits are ASCII before the key rules see them.
    makeDigitsOnly(find<QWidget>(QStringLiteral("Text4")), QStringLiteral("决定书编号"));
    // The approval-form number box, Text3 member 2, gets the same digits-only rule as the decision
    // number in Text4.
    makeDigitsOnly(text3(2), QStringLiteral("审批表编号"));
    // The focus helper is parented to the page and lives as long as it; the Text36 fee boxes also
    // refuse the field separator, since showFees reads every fee box back from one stored text.
    auto *enter = new EnterMovesFocus(MultiLineEnter::MovesFocus, m_page);
    for (QLineEdit *w : arrayMembers<QLineEdit>(m_page, QStringLiteral("Text36"))) {
        enter->watch(w);
        refuseFieldSeparator(w);
    }
    enter->watch(find<QWidget>(QStringLiteral("Text37")));
}

// ---- States and layout ----

bool PartiesTab::hasParty() const
{
    // A current party exists only when the list is open and the cursor is neither before the first
    // row nor after the last.
    const Recordset &rs = state().PartyRecordset;
    return rs.isOpen() && !rs.eof() && !rs.bof();
}

bool PartiesTab::editPending() const
{
    // The edit state is read from SSCommand6's caption: kUndoCaption there means an add or edit is
    // open, kAddCaption means none.
    return command("SSCommand6")->text() == kUndoCaption;
}

// With AddMode -1 (a new party) only filled boxes count; any other AddMode with an edit pending
// counts at once.
bool PartiesTab::partyEditUnsaved() const
{
    // A new party counts once something is typed into it.
    return editPending() && (state().AddMode != -1 || anyPartyBoxFilled());
}

// The fee names are Text37 (the total) and every Text36 member, handed to boxesEdited by
// feesUnsaved.
QStringList PartiesTab::feeBoxes() const
{
    QStringList names{QStringLiteral("Text37")};
    for (QLineEdit *e : arrayMembers<QLineEdit>(m_page, QStringLiteral("Text36")))
        names << e->objectName();
    return names;
}

// The processing names are Text4 and every member of the Text3, Combo3, Check11 and Text12 arrays.
QStringList PartiesTab::processingBoxes() const
{
    QStringList names{QStringLiteral("Text4")};
    for (const char *array : {"Text3", "Combo3", "Check11", "Text12"})
        for (QWidget *w : arrayMembers<QWidget>(m_page, QString::fromLatin1(array)))
            names << w->objectName();
    return names;
}

// Checked only in the party layout; processing mode checks its own boxes in processingUnsaved.
bool PartiesTab::feesUnsaved() const
{
    // The all-parties summary is no party's fees.
    return hasParty() && !inProcessingMode() && !state().FeeSummaryShown
           && boxesEdited(feeBoxes());
}

bool PartiesTab::processingUnsaved() const
{
    return hasParty() && inProcessingMode() && boxesEdited(processingBoxes());
}

// The order matters: an open party edit returns true so the caller's own check (kBrowseRefused, or
// the add path) refuses it; the contributions are settled next; fees or processing last, through
// settleUnsavedWork.
bool PartiesTab::settleFeesAndProcessing(const ShownPerson &next)
{
    // A party edit keeps its own refusal.
    if (partyEditUnsaved())
        return true;
    // What the contributions hold for the party shown (the service-receipt
    // panel) is settled before another is shown.
    if (!window().settleBeforeShowing(next))
        return false;
    // Nothing typed in fees or processing: there is nothing to ask, and the move goes ahead.
    if (!feesUnsaved() && !processingUnsaved())
        return true;
    return window().settleUnsavedWork();
}

// A clone is moved, so the shown party's cursor stays; a closed list or a position outside
// 1..recordCount gives a null key, for example position 3 of 2 parties.
ShownPerson PartiesTab::partyAt(int position) const
{
    const Recordset &rs = state().PartyRecordset;
    ShownPerson party{QStringLiteral("sgdsrb"), QVariant()};
    // A DbError raised while moving the clone leaves the key null.
    try {
        if (rs.isOpen() && position >= 1 && position <= rs.recordCount()) {
            Recordset at = rs.clone();
            at.setAbsolutePosition(position);
            party.key = at.value(QStringLiteral("id"));
        }
    } catch (const DbError &) {
        // Unknown: treated as another party.
    }
    return party;
}

// The key is null when no current party exists, as for a list that is empty or at its end.
ShownPerson PartiesTab::shownParty() const
{
    return {QStringLiteral("sgdsrb"), hasParty() ? state().PartyRecordset.value(QStringLiteral("id")) : QVariant()};
}

bool PartiesTab::hasUnsavedEdits() const
{
    return partyEditUnsaved() || feesUnsaved() || processingUnsaved();
}

// Any non-empty Text2 text or Combo2 current text counts, a lone space included, since nothing is
// trimmed here.
bool PartiesTab::anyPartyBoxFilled() const
{
    for (QLineEdit *e : arrayMembers<QLineEdit>(m_page, QStringLiteral("Text2")))
        if (!e->text().isEmpty())
            return true;
    for (QComboBox *c : arrayMembers<QComboBox>(m_page, QStringLiteral("Combo2")))
        if (!c->currentText().isEmpty())
            return true;
    return false;
}

// The subject follows the same order as saveEdits, so the subject named is the one that saveEdits
// stores.
QString PartiesTab::unsavedSubject() const
{
    if (partyEditUnsaved())
        return QStringLiteral("人员信息");
    return inProcessingMode() ? QStringLiteral("处理信息") : QStringLiteral("调解费用");
}

// A party edit is saved with 保存; otherwise SSCommand16 saves whichever of fees or processing its
// caption currently names.
void PartiesTab::saveEdits()
{
    if (partyEditUnsaved())
        SSCommand7_Click();
    else
        SSCommand16_Click();   // 保存调解费用 or 保存处理信息, as its caption says
}

// With an edit pending, SSCommand6 in its undo role reshows the stored party; otherwise the boxes
// go back to what rememberStoredBoxes last recorded.
void PartiesTab::discardEdits()
{
    // 恢复: the party shown before, as stored.
    if (editPending())
        SSCommand6_Click();
    else
        restoreStoredBoxes();
}

// Processing mode is read from SSCommand15's caption, which reads kLeaveProcessingCaption only
// while processing.
bool PartiesTab::inProcessingMode() const
{
    return command("SSCommand15")->text() == kLeaveProcessingCaption;
}

// SSFrame18 is hidden only when no contribution for this tab holds unsaved edits; a single one
// with edits keeps it on view.
void PartiesTab::hideReceiptPanel() const
{
    // Typing the officer kept for the party still shown (取消 of the
    // question, a command that does not move) stays on view.
    for (CaseTabContribution *c : window().contributions(kPartiesTab))
        if (c->hasUnsavedEdits())
            return;
    if (QWidget *panel = window().findControl<QWidget>(QStringLiteral("SSFrame18")))
        hidePanel(panel);
}

// Only the caption and the receipt panel are reset here; callers set the frame layout themselves.
void PartiesTab::leaveProcessing() const
{
    command("SSCommand15")->setText(kProcessCaption);
    hideReceiptPanel();
}

// Each frame keeps its top in both layouts, so switching modes only changes Left: the processing
// frames SSFrame7 and SSFrame3 go to kHiddenLeftTwips, out of view, while SSFrame5 and SSFrame16
// come to kFrameLeft.
void PartiesTab::setPartyLayout() const
{
    placeFrame(find(QStringLiteral("SSFrame5")), kFrameLeft, kUpperFrameTop);
    placeFrame(find(QStringLiteral("SSFrame7")), kHiddenLeftTwips, kUpperFrameTop);
    placeFrame(find(QStringLiteral("SSFrame3")), kHiddenLeftTwips, kApprovalFrameTop);
    placeFrame(find(QStringLiteral("SSFrame16")), kFrameLeft, kFeeFrameTop);
    command("SSCommand16")->setText(kFeeSaveCaption);
}

// The mirror of setPartyLayout: the processing frames come into view, SSFrame5 and SSFrame16 leave
// it, and the save button names processing.
void PartiesTab::setProcessingLayout() const
{
    placeFrame(find(QStringLiteral("SSFrame5")), kHiddenLeftTwips, kUpperFrameTop);
    placeFrame(find(QStringLiteral("SSFrame7")), kFrameLeft, kUpperFrameTop);
    placeFrame(find(QStringLiteral("SSFrame3")), kFrameLeft, kApprovalFrameTop);
    placeFrame(find(QStringLiteral("SSFrame16")), kHiddenLeftTwips, kFeeFrameTop);
    command("SSCommand16")->setText(kProcessingSaveCaption);
}

// Emptying the boxes also unlocks them, so a new party can always be typed.
void PartiesTab::clearPartyBoxes() const
{
    for (QLineEdit *e : arrayMembers<QLineEdit>(m_page, QStringLiteral("Text2")))
        e->clear();
    for (QComboBox *c : arrayMembers<QComboBox>(m_page, QStringLiteral("Combo2")))
        clearCombo(c);
    lockPartyBoxes(false);
}

// Combo2 boxes are locked through setComboLocked; non-editable ones are disabled as well, since
// they have no read-only text to lock.
void PartiesTab::lockPartyBoxes(bool locked) const
{
    for (QLineEdit *e : arrayMembers<QLineEdit>(m_page, QStringLiteral("Text2")))
        e->setReadOnly(locked);
    for (QComboBox *c : arrayMembers<QComboBox>(m_page, QStringLiteral("Combo2"))) {
        setComboLocked(c, locked);
        if (!c->isEditable())
            c->setEnabled(!locked);
    }
}

// Label6 shows the party count and Label8 the 1-based position of the party shown, 0 when none is
// shown.
void PartiesTab::showCounts() const
{
    find<QLabel>(QStringLiteral("Label6"))->setText(QString::number(state().PartyCount));
    find<QLabel>(QStringLiteral("Label8"))->setText(QString::number(state().PartyIndex));
}

// The four print commands are switched together: SSCommand11, SSCommand13, SSCommand14 and
// SSCommand72.
void PartiesTab::setPrintButtons(bool on) const
{
    for (const char *name : {"SSCommand11", "SSCommand13", "SSCommand14", "SSCommand72"})
        enable(name, on);
}

// Index changes that arrive while another tab is current, such as during loading, never mark the
// party edited.
void PartiesTab::Combo2_Click()
{
    if (window().currentTab() == kPartiesTab)
        window().markPartyEdited();
}

// ---- The loader ----

void PartiesTab::load()
{
    // Resets the page to an empty party layout, reopens the party list, then shows the first party
    // or readies 新增 when the case has none.
    CaseFormState &s = state();
    command("SSCommand50")->setText(QStringLiteral("调解汇总"));
    for (const char *name : {"SSCommand65", "SSCommand73(0)", "SSCommand73(4)"})
        enable(name, true);
    s.DocKind.clear();
    setTitle(QStringLiteral("交通肇事当事人信息处理"));
    setPartyLayout();
    for (const char *name : {"SSCommand15", "SSCommand11", "SSCommand13", "SSCommand14", "SSCommand72"})
        enable(name, false);
    enable("SSCommand16", true);
    clearPartyBoxes();
    for (QLineEdit *e : arrayMembers<QLineEdit>(m_page, QStringLiteral("Text36"))) {
        e->clear();
        e->setReadOnly(false);
    }
    find<QLineEdit>(QStringLiteral("Text37"))->clear();
    // The counters are zeroed and shown before the reopen, so an exception thrown by the reopen
    // leaves both labels at 0.
    s.PartyCount = 0;
    s.PartyIndex = 0;
    showCounts();

    // The party count is read back from state after the reopen and shown at once.
    window().reopenPartyRecordset();
    find<QLabel>(QStringLiteral("Label6"))->setText(QString::number(s.PartyCount));
    // With parties: the first is shown at position 1 and AddMode becomes 0.
    if (s.PartyCount != 0) {
        s.PartyRecordset.moveFirst();
        s.PartyIndex = 1;
        GetDsr();
        showCounts();
        enable("SSCommand16", true);
        s.AddMode = 0;
    } else {
        command("SSCommand6")->setText(kAddCaption);
        enable("SSCommand6", true);
        enable("SSCommand7", false);
        enable("SSCommand15", true);
        for (const char *name : {"SSCommand4", "SSCommand5", "SSCommand16"})
            enable(name, false);
        s.PartyIndex = 0;
        showCounts();
        s.AddMode = -1;
    }
    // Text41 is a window control outside the page; it shows the case record's rdsbh, or nothing
    // when the case list has no current record.
    if (auto *determination = window().findControl<QLineEdit>(QStringLiteral("Text41"))) {
        const Recordset &cases = s.CaseRecordset;
        determination->setText(cases.isOpen() && !cases.eof() && !cases.bof()
                                   ? textOf(cases.value(QStringLiteral("rdsbh")))
                                   : QString());
    }
    // The box contents now shown become the stored baseline that later unsaved checks compare
    // against.
    rememberStoredBoxes(m_page);
}

// ---- The party display ----

void PartiesTab::showFees(const QString &tjnr) const
{
    // readCompensationItems turns tjnr into one text per fee box plus a total; fees.boxes must
    // hold at least kCompensationFields entries for the at() calls below.
    const CompensationDisplay fees = readCompensationItems(tjnr);
    for (int i = 0; i < kCompensationFields; ++i) {
        auto *box = member<QLineEdit>("Text36", i);
        box->setReadOnly(false);
        box->setText(fees.boxes.at(i));
    }
    find<QLineEdit>(QStringLiteral("Text37"))->setText(fees.total);
}

// Text2 boxes 8 and 9 have their own labels; any other index, 5 included, uses Label7.
QLabel *PartiesTab::violationLabel(int codeBox) const
{
    switch (codeBox) {
    case 8: return find<QLabel>(QStringLiteral("Label41"));
    case 9: return find<QLabel>(QStringLiteral("Label30"));
    default: return find<QLabel>(QStringLiteral("Label7"));
    }
}

// A match leaves the cursor on that row for violationText to read; no match leaves it at eof, and
// each call scans again from the first row.
bool PartiesTab::findViolation(const QString &code) const
{
    Recordset &rs = state().ViolationRecordset;
    if (!rs.isOpen())
        return false;
    // Compared here rather than in a criterion, so a pasted quote is only text.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (textOf(rs.value(QStringLiteral("wa"))) == code)
            return true;
    return false;
}

// Null for a closed list or an unknown code; otherwise the row's txt field in short form.
std::optional<QString> PartiesTab::violationText(const QString &code) const
{
    if (!findViolation(code))
        return std::nullopt;
    return shortViolationText(textOf(state().ViolationRecordset.value(QStringLiteral("txt"))));
}

// Fewer than four characters empties both the box and its label; for example "12" is erased, while
// "1234" is looked up.
void PartiesTab::showViolationLabel(int codeBox) const
{
    QLineEdit *box = text2(codeBox);
    QLabel *label = violationLabel(codeBox);
    if (box->text().size() < 4) {
        box->clear();
        label->clear();
        return;
    }
    // An unknown code keeps its text, so the next save does not erase it.
    label->setText(violationText(box->text().trimmed()).value_or(QString()));
}

// Shows the current party: fees first, then the Text2 boxes, the birth date, the violation labels
// and the Combo2 boxes, then the commands. Without a party, only the fee-save state, the frame
// title and the baseline are updated.
void PartiesTab::GetDsr()
{
    CaseFormState &s = state();
    if (hasParty()) {
        const Recordset &rs = s.PartyRecordset;
        showFees(textOf(rs.value(QStringLiteral("tjnr"))));
        for (const PartyBox &b : partyBoxes()) {
            if (b.array != QLatin1String("Text2"))
                continue;
            QString shown = shownValue(rs.value(b.column), b.kind);
            // A zero shows as an empty box; this also covers an empty number box, which
            // partyValues stores as 0.
            if (shown == QLatin1String("0"))
                shown.clear();
            text2(b.index)->setText(shown);
        }
        // An empty birth-date box (Text2 14) is filled from the ID number in Text2 1.
        if (text2(14)->text().isEmpty())
            text2(14)->setText(birthDateFromIdNumber(text2(1)->text()));
        // The labels are set after the Text2 boxes are filled, because they read the code boxes.
        for (const ViolationSlot &slot : violationSlots())
            showViolationLabel(slot.codeBox);
        for (const PartyBox &b : partyBoxes()) {
            if (b.array != QLatin1String("Combo2"))
                continue;
            QComboBox *c = combo2(b.index);
            const QVariant v = rs.value(b.column);
            // ListText columns are shown as text; every other kind selects the entry with the
            // stored code, and is cleared first so that an unmatched code leaves it empty.
            switch (b.kind) {
            case BoxKind::ListText:
                setComboText(c, textOf(v));
                break;
            default:
                clearCombo(c);
                if (!textOf(v).isEmpty())
                    c->setCurrentIndex(entryOfCode(c, v));
                break;
            }
        }
        // SavedPosition lets SSCommand6, in its undo role, return to this record.
        s.SavedPosition = rs.absolutePosition();
        s.AddMode = 0;
        command("SSCommand6")->setText(kAddCaption);
        enable("SSCommand6", true);
        enable("SSCommand7", false);
        enable("SSCommand15", true);
        // 下一个 is enabled only before the last party and 上一个 only after the first; for example,
        // index 1 of 3 enables 下一个 alone.
        enable("SSCommand5", s.PartyIndex < s.PartyCount);
        enable("SSCommand4", s.PartyIndex > 1);
        enable("SSCommand16", true);
        for (const char *name : {"SSCommand11", "SSCommand13", "SSCommand14"})
            enable(name, false);
        setPartyLayout();
    }
    // This runs with or without a party and overrides the enable above: fees can be saved only
    // when a party position is shown.
    enable("SSCommand16", s.PartyIndex > 0);
    // The fee boxes now hold this party's own fees, not the all-parties summary.
    s.FeeSummaryShown = false;
    // The fee frame is titled with the party's name from Text2 0.
    find<QGroupBox>(QStringLiteral("SSFrame16"))->setTitle(text2(0)->text());
    rememberStoredBoxes(m_page);
}

// ---- Party commands ----

void PartiesTab::SSCommand6_Click()
{
    // SSCommand6 toggles between 新增 (kAddCaption) and 恢复; unsaved fees, processing or receipt
    // typing are settled only in its add role.
    CaseFormState &s = state();
    // A new party: nobody stored yet.
    if (command("SSCommand6")->text() == kAddCaption
        && !settleFeesAndProcessing({QStringLiteral("sgdsrb"), QVariant()}))
        return;
    leaveProcessing();
    setPartyLayout();
    enable("SSCommand16", false);
    // Add: the boxes are emptied and unlocked, AddMode becomes -1, and the empty boxes become the
    // baseline.
    if (command("SSCommand6")->text() == kAddCaption) {
        clearPartyBoxes();
        enable("SSCommand7", true);
        enable("SSCommand15", false);
        s.AddMode = -1;
        text2(0)->setFocus();
        // The violation labels of Text2 boxes 8, 9 and 5 are cleared along with the boxes.
        for (int box : {8, 9, 5})
            violationLabel(box)->clear();
        rememberStoredBoxes(m_page);
        return;
    }
    // Undo: the caption goes back to kAddCaption, and the stored record is reshown at
    // SavedPosition when that is in range; otherwise it is reshown wherever the cursor is.
    clearPartyBoxes();
    s.AddMode = 0;
    command("SSCommand6")->setText(kAddCaption);
    enable("SSCommand6", true);
    enable("SSCommand7", false);
    enable("SSCommand15", true);
    if (hasParty() && s.PartyCount != 0) {
        Recordset &rs = s.PartyRecordset;
        if (s.SavedPosition >= 1 && s.SavedPosition <= rs.recordCount())
            rs.setAbsolutePosition(s.SavedPosition);
        GetDsr();
    }
}

// Builds one value per party box, keyed by its column, from what the boxes show now.
PartyValues PartiesTab::partyValues() const
{
    PartyValues values;
    for (const PartyBox &b : partyBoxes()) {
        QVariant v;
        if (b.array == QLatin1String("Text2")) {
            const QString text = text2(b.index)->text();
            switch (b.kind) {
            // An empty or unreadable number box stores 0, which GetDsr shows as an empty box
            // again.
            case BoxKind::Number: v = numberInBox(text).value_or(0); break;
            case BoxKind::Amount: v = amountInBox(text).toVariant(); break;
            default: v = trimBlanks(text); break;
            }
        } else {
            const QComboBox *c = combo2(b.index);
            const QString text = c->currentText();
            switch (b.kind) {
            // Travel mode stores the data of the entry whose text exactly matches the trimmed
            // text; text that is not listed stores null.
            case BoxKind::TravelMode: {
                const int i = text.trimmed().isEmpty() ? -1 : c->findText(text.trimmed(), Qt::MatchExactly);
                v = i >= 0 ? c->itemData(i) : QVariant();
                break;
            }
            // "女" stores 0, any other non-empty text stores 1, and an empty box stores null.
            case BoxKind::Sex:
                v = text.isEmpty() ? QVariant() : QVariant(text == QStringLiteral("女") ? 0 : 1);
                break;
            // A code box stores the selected entry's data, or null when nothing is selected.
            case BoxKind::Code:
                v = c->currentIndex() >= 0 ? c->currentData() : QVariant();
                break;
            // Other list boxes store their text as shown, untrimmed.
            default:
                v = text;
                break;
            }
        }
        values.insert(b.column, v);
    }
    return values;
}

// The place (Text1 member 5), the accident time (DTPicker1 member 1) and the officer (Combo1
// member 135) come from window controls outside the page; a control that is not found leaves its
// field at its default.
FilingSide PartiesTab::filingSide() const
{
    FilingSide f;
    if (auto *place = window().findControl<QLineEdit>(QStringLiteral("Text1"), 5))
        f.place = place->text();
    if (auto *picker = window().findControl<QDateTimeEdit>(QStringLiteral("DTPicker1"), 1))
        f.accidentTime = picker->dateTime();
    if (auto *officer = window().findControl<QComboBox>(QStringLiteral("Combo1"), 135))
        f.officer = officer->currentText();
    return f;
}

void PartiesTab::reopenParties()
{
    window().reopenPartyRecordset();
}

// Scans from the first row; a found id sets PartyIndex to its absolute position, while a miss
// leaves the cursor at eof and PartyIndex unchanged.
bool PartiesTab::moveToParty(qint64 id)
{
    Recordset &rs = state().PartyRecordset;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        if (rs.value(QStringLiteral("id")).toLongLong() == id) {
            state().PartyIndex = rs.absolutePosition();
            return true;
        }
    }
    return false;
}

// Only a DbError with number dbeRowChanged is handled here: with keepTyping the typing is kept and
// set over the stored record; otherwise a warning is shown and the tab reloads. True means
// handled; false follows ShowError.
bool PartiesTab::showDbFailure(const std::exception &e, bool keepTyping)
{
    const auto *db = dynamic_cast<const DbError *>(&e);
    if (db && db->number() == dbeRowChanged) {
        if (keepTyping) {
            reshowAfterConflict();
            return true;
        }
        warn(&window(), kCaseChangedElsewhere);
        reloadAfterConflict();
        return true;
    }
    ShowError(e);
    return false;
}

// Errors from reloading are reported here and not passed on to the caller.
void PartiesTab::reloadAfterConflict()
{
    try {
        load();
    } catch (const std::exception &e) {
        ShowError(e);
    }
}

// Walks a clone, so the shown party's cursor stays; rows with a null id are skipped.
QMap<qint64, QString> PartiesTab::partyNames()
{
    QMap<qint64, QString> names;
    Recordset &rs = state().PartyRecordset;
    if (!rs.isOpen())
        return names;
    Recordset rows = rs.clone();
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        if (!rows.isNull(QStringLiteral("id")))
            names.insert(rows.value(QStringLiteral("id")).toLongLong(), rows.value(QStringLiteral("xm")).toString());
    return names;
}

void PartiesTab::reshowAfterConflict()
{
    CaseFormState &s = state();
    // The id is 0 for a new party (AddMode not 0) or when no party is shown; 0 means no stored
    // record.
    const qint64 shownId = s.AddMode == 0 && hasParty()
                               ? s.PartyRecordset.value(QStringLiteral("id")).toLongLong()
                               : 0;
    // Processing mode is read before showStored reruns load.
    const bool processing = inProcessingMode();
    const auto showStored = [&] {
        load();
        if (shownId && moveToParty(shownId)) {
            GetDsr();
            showCounts();
            // The processing typing goes back over the stored record.
            if (processing) {
                leaveProcessing();
                // leaveProcessing resets the caption first, so SSCommand15_Click enters processing
                // instead of leaving it.
                SSCommand15_Click();
            }
            return;
        }
        // A new party, or one removed elsewhere meanwhile: the typing
        // goes into a new party (the loader leaves 新增 ready).
        SSCommand6_Click();
    };
    try {
        if (shownId) {
            keepTypingOverStored(&window(), showStored);
            return;
        }
        // A new party has no stored values to set against the typing: the
        // officer is told which parties were added meanwhile.
        const QMap<qint64, QString> before = partyNames();
        const QString typed = trimBlanks(text2(0)->text());
        putTypingBackOverStored(showStored);
        QStringList added;
        const QMap<qint64, QString> after = partyNames();
        // Ids present after the reload but not before are the parties added meanwhile.
        for (auto it = after.cbegin(); it != after.cend(); ++it)
            if (!before.contains(it.key()))
                added << it.value();
        warn(&window(), partyAddedMeanwhileMessage(added, typed));
    } catch (const std::exception &e) {
        ShowError(e);
    }
}

void PartiesTab::SSCommand7_Click()
{
    CaseFormState &s = state();
    hideReceiptPanel();
    // With AddMode 0 and no parties there is no record to save.
    if (s.AddMode == 0 && s.PartyCount == 0)
        return;
    // A name and a travel mode are required; the focus goes to whichever is missing.
    if (text2(0)->text().isEmpty()) {
        warn(&window(), kNameMissing);
        text2(0)->setFocus();
        return;
    }
    if (combo2(1)->currentText().isEmpty()) {
        warn(&window(), kTravelModeMissing);
        combo2(1)->setFocus();
        return;
    }
    if (!acceptNumberBoxes(&window(), partyNumberBoxes()))
        return;
    // A new party has shownId 0; an existing one keeps its id so the cursor can return to it if
    // the save fails.
    const bool isNew = s.AddMode == -1;
    const qint64 shownId = !isNew && hasParty() ? s.PartyRecordset.value(QStringLiteral("id")).toLongLong() : 0;
    PartySaved saved;
    try {
        saved = saveParty(openDbConnection(), s.PartyRecordset, s.CaseRecordset,
                          window().openCaseNumber(), partyValues(), isNew, filingSide());
    } catch (const std::exception &e) {
        if (showDbFailure(e, true))
            return;
        // Nothing was stored: the list is read again, the typed boxes and
        // the pending edit stay for another try.
        try {
            reopenParties();
            if (shownId)
                moveToParty(shownId);
        } catch (const std::exception &) {
        }
        return;
    }
    // After a successful save the list is reopened and the cursor moved to the saved id before the
    // counts and the party are shown.
    s.AddMode = 0;
    try {
        reopenParties();
        moveToParty(saved.id);
    } catch (const std::exception &e) {
        ShowError(e);
        return;
    }
    showCounts();
    if (saved.codesChanged)
        warn(&window(), kCodesChanged);
    setPartyLayout();
    enable("SSCommand16", true);
    GetDsr();
}

void PartiesTab::SSCommand51_Click()
{
    CaseFormState &s = state();
    leaveProcessing();
    // Deleting is refused while an edit is open or 保存 is enabled.
    if (editPending() || command("SSCommand7")->isEnabled()) {
        warn(&window(), kDeleteRefused);
        command("SSCommand7")->setFocus();
        return;
    }
    if (!hasParty())
        return;
    if (!askYesNo(&window(), kDeleteQuestion))
        return;
    // The party goes: what the contributions hold for it is settled first.
    if (!window().settleBeforeShowing({QStringLiteral("sgdsrb"), QVariant()}))
        return;
    try {
        deleteParty(openDbConnection(), s.CaseRecordset, window().openCaseNumber(),
                    s.PartyRecordset.value(QStringLiteral("id")).toLongLong());
        reopenParties();
    } catch (const std::exception &e) {
        showDbFailure(e);
        return;
    }
    // Processing mode has ended: its locks go with it.
    lockPartyBoxes(false);
    // After a delete the first party is shown; with none left, the window goes back to tab 0.
    if (s.PartyCount > 0) {
        s.PartyRecordset.moveFirst();
        s.PartyIndex = 1;
        GetDsr();
        showCounts();
    } else {
        s.PartyIndex = 0;
        showCounts();
        window().setCurrentTab(0);
    }
}

void PartiesTab::SSCommand4_Click()
{
    CaseFormState &s = state();
    // The target is the previous party, or the one shown when already at the first, so settling
    // asks about the right party.
    if (!settleFeesAndProcessing(s.PartyIndex > 1 ? partyAt(s.PartyIndex - 1) : shownParty()))
        return;
    leaveProcessing();
    if (editPending()) {
        warn(&window(), kBrowseRefused);
        return;
    }
    lockPartyBoxes(false);
    // The index is lowered, the list reopened and walked index-1 rows; for example, going from 3
    // to 2 takes one moveNext. Reaching eof (a shorter list) reopens it and shows the first party.
    s.PartyIndex -= 1;
    try {
        reopenParties();
        Recordset &rs = s.PartyRecordset;
        if (s.PartyIndex > 1) {
            for (int i = 1; i < s.PartyIndex && !rs.eof(); ++i)
                rs.moveNext();
            if (rs.eof()) {
                reopenParties();
                s.PartyIndex = 1;
            }
        }
    } catch (const std::exception &e) {
        ShowError(e);
        return;
    }
    // Pressing at the first party drops the index to 0; it returns to 1 whenever parties exist.
    if (s.PartyIndex < 1 && s.PartyCount > 0)
        s.PartyIndex = 1;
    showCounts();
    GetDsr();
}

void PartiesTab::SSCommand5_Click()
{
    CaseFormState &s = state();
    if (!settleFeesAndProcessing(s.PartyIndex < s.PartyCount ? partyAt(s.PartyIndex + 1) : shownParty()))
        return;
    leaveProcessing();
    if (editPending()) {
        warn(&window(), kBrowseRefused);
        return;
    }
    lockPartyBoxes(false);
    s.PartyIndex += 1;
    // Past the last party the index is put back and nothing else changes.
    if (s.PartyIndex > s.PartyCount) {
        s.PartyIndex = s.PartyCount;
        return;
    }
    Recordset &rs = s.PartyRecordset;
    // Moves one row; eof means the list is shorter than the count, so it is reopened and the first
    // party is shown.
    rs.moveNext();
    if (rs.eof()) {
        try {
            reopenParties();
        } catch (const std::exception &e) {
            ShowError(e);
            return;
        }
        s.PartyIndex = s.PartyCount > 0 ? 1 : 0;
    }
    showCounts();
    GetDsr();
}

void registerParties()
{
    // The factory creates one PartiesTab for the given window under kPartiesTab.
    registerCaseTab(kPartiesTab, [](Frmvxlmcl &window) { return std::make_unique<PartiesTab>(window); });
}

} // namespace tv
