// Tab 立案 of the case window: showing, preparing, checking, saving and
// deleting the filing record, and the case-number box.
#include "casefile/acceptanceregister.h"
#include "casefile/casenumbering.h"
#include "casefile/casestore.h"
#include "casefile/filingboxes.h"
#include "casefile/filingregister.h"
#include "casefile/frmvxlmcl.h"
#include "casefile/typedboxes.h"
#include "data/yearnumbers.h"
#include "docprint/docprinter.h"
#include "platform/basic.h"
#include "platform/clock.h"
#include "platform/controlarray.h"
#include "platform/money.h"
#include "platform/msgbox.h"
#include "platform/multilinetext.h"
#include "platform/sqlitemessages.h"
#include "shell/appstate.h"
#include "shell/errorhelpers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>

namespace tv {

namespace {

// Each of these warnings is shown by GetSave0, SSCommand3_Click or proposeAfterTakenNumber.
const QString kMalformedCaseNumber = QStringLiteral("《事故登记编号》必须是9位数字，请重新输入！");
const QString kCaseNumberTakenMeanwhile =
    QStringLiteral("编号《%1》刚被其他用户保存的事故使用，已改为新的编号《%2》，请核对后再保存！");
const QString kCaseYearUsedUp = QStringLiteral(
    "本年度的事故登记编号已经用完（最大序号为99999），无法自动编号，请手工输入《事故登记编号》！");
const QString kCaseNumberOfAnotherYear =
    QStringLiteral("《事故登记编号》%1是%2年度的编号，与本案的《处理年度》“%3”不同，确实要按这个编号保存吗？");

// Null or invalid values give an empty string. Doubles go through numberToText, and dates print
// without zero padding in the form yyyy-M-d.
QString columnText(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
        return numberToText(v.toDouble());
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-M-d"));
    default:
        return v.toString();
    }
}

// An amount as stored, every digit of it ("12345678902234.56").
QString amountText(const QVariant &v)
{
    // A value that Money::fromVariant cannot read gives an empty box.
    const std::optional<Money> m = Money::fromVariant(v);
    return m ? m->toString() : QString();
}

// Null counts as 0. Any other value goes through val and is rounded, so the casualty boxes can sum
// two columns.
qint64 countOf(const QVariant &v)
{
    return v.isNull() ? 0 : roundToWhole(val(v.toString()));
}

// A Null value shows the current time to the minute, so a picker never shows a blank. A date-only
// value gets midnight.
QDateTime dateTimeOf(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return Clock::nowToTheMinute();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

// Line edits and the line edit of editable combos are made read-only. Any other widget, including
// a non-editable combo, is left unchanged.
void setLocked(QWidget *w, bool locked)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setReadOnly(locked);
    else if (auto *c = qobject_cast<QComboBox *>(w); c && c->lineEdit())
        c->lineEdit()->setReadOnly(locked);
}

// Setting index −1 alone leaves any typed text in an editable combo, so the edit text is cleared
// as well.
void clearCombo(QComboBox *c)
{
    c->setCurrentIndex(-1);
    if (c->isEditable())
        c->setEditText(QString());
}

// Skips a null box, and skips the write when the text already matches.
void setIfChanged(QLineEdit *e, const QString &text)
{
    if (e && e->text() != text)
        e->setText(text);
}

} // namespace

// Loading stays −1 while the boxes are filled, so Textkg_Validate returns at once during the fill.
// Without a current case row the tab falls back to GetAdd. At the end the shown position and
// number are recorded, edit mode leaves add, and m_filingShown captures the filled boxes.
void Frmvxlmcl::GetForms()
{
    m_state.Loading = -1;
    Recordset &rs = m_state.CaseRecordset;
    if (!rs.isOpen() || rs.eof() || rs.bof()) {
        GetAdd();
        m_state.Loading = 0;
        return;
    }
    const QVariant year = rs.value(QStringLiteral("textnd"));
    // A Null year is shown as "0000".
    control<QLineEdit>(QStringLiteral("Textnd"))
        ->setText(year.isNull() ? QStringLiteral("0000") : year.toString());
    control<QLineEdit>(QStringLiteral("Textkg"))->setText(rs.value(QStringLiteral("sgbh")).toString());

    // Amount boxes go through Money so that no digit is lost. The other boxes use columnText.
    for (const FilingColumn &box : filingTextBoxes())
        control<QLineEdit>(QStringLiteral("Text1"), box.index)
            ->setText(isAmountBox(box.index) ? amountText(rs.value(box.column)) : columnText(rs.value(box.column)));
    // The casualty boxes show parties and other casualties together.
    for (const CasualtyBox &box : casualtyBoxes())
        control<QLineEdit>(QStringLiteral("Text1"), box.index)
            ->setText(QString::number(countOf(rs.value(box.partyColumn))
                                      + countOf(rs.value(box.otherColumn))));

    control<QDateTimeEdit>(QStringLiteral("DTPicker1"), 0)->setDateTime(dateTimeOf(rs.value(QStringLiteral("jbsj"))));
    control<QDateTimeEdit>(QStringLiteral("DTPicker1"), 1)->setDateTime(dateTimeOf(rs.value(QStringLiteral("sgsj"))));

    for (const FilingColumn &combo : filingTextCombos()) {
        auto *c = control<QComboBox>(QStringLiteral("Combo1"), combo.index);
        // Clearing the index first keeps a previous case's list selection from surviving under the
        // stored text.
        c->setCurrentIndex(-1);
        c->setEditText(columnText(rs.value(combo.column)));
    }
    for (const FilingColumn &combo : filingCodeCombos()) {
        auto *c = control<QComboBox>(QStringLiteral("Combo1"), combo.index);
        const QVariant code = rs.value(combo.column);
        const bool empty = code.isNull() || code.toString().isEmpty();
        // The item whose data equals the stored integer code is selected. A Null, empty or
        // unlisted code leaves no selection, because findData returns −1.
        c->setCurrentIndex(empty ? -1 : c->findData(code.toInt()));
    }

    const QVariant filed = rs.value(QStringLiteral("tbsj"));
    // A Null filing date shows today's date, split into the three boxes.
    const QDate date = filed.isNull() ? Clock::today() : filed.toDate();
    control<QLineEdit>(QStringLiteral("Text12"), 18)->setText(QString::number(date.year()));
    control<QLineEdit>(QStringLiteral("Text12"), 19)->setText(QString::number(date.month()));
    control<QLineEdit>(QStringLiteral("Text12"), 20)->setText(QString::number(date.day()));

    // Text11 is optional: it is filled only when findControl finds it.
    if (auto *shares = findControl<QWidget>(QStringLiteral("Text11")))
        setStoredText(shares, columnText(rs.value(QStringLiteral("pcfa"))));

    auto *cause = control<QComboBox>(QStringLiteral("Combo1"), 197);
    // An empty stored cause is shown as the default cause, the same as the acceptance register's
    // loader.
    if (cause->currentText().isEmpty())
        cause->setEditText(kDefaultCaseCause);

    m_state.SavedPosition = rs.absolutePosition();
    m_state.SavedCaseNumber = rs.value(QStringLiteral("sgbh")).toString();
    m_state.AddMode = 0;
    setAddCaption(kAddCaption);
    control<QWidget>(QStringLiteral("SSCommand2"))->setEnabled(true);
    m_filingTyped = false;
    // Taken after every box is filled, so it records exactly what was shown. A row-changed save
    // later uses it to put the typing back over the newer row.
    m_filingShown = TypedBoxes::of(m_tabs->widget(0), TypedBoxes::Which::All);
    m_state.Loading = 0;
}

// Clears every Text1, Combo1 and Combo7 box and unlocks it. It sets every picker to now, fills the
// defaults (cause, today's filing date and the unit), and puts the proposed number and its year in
// the header. AddMode becomes −1 only at the end.
void Frmvxlmcl::GetAdd()
{
    m_state.Loading = 0;
    for (QLineEdit *e : arrayMembers<QLineEdit>(this, QStringLiteral("Text1"))) {
        e->clear();
        setLocked(e, false);
    }
    for (const char *array : {"Combo1", "Combo7"}) {
        for (QComboBox *c : arrayMembers<QComboBox>(this, QString::fromLatin1(array))) {
            clearCombo(c);
            setLocked(c, false);
        }
    }
    for (const char *array : {"DTPicker1", "DTPicker6"})
        for (QDateTimeEdit *p : arrayMembers<QDateTimeEdit>(this, QString::fromLatin1(array)))
            p->setDateTime(Clock::nowToTheMinute());

    control<QComboBox>(QStringLiteral("Combo1"), 197)->setEditText(kDefaultCaseCause);
    const QDate today = Clock::today();
    control<QLineEdit>(QStringLiteral("Text12"), 18)->setText(QString::number(today.year()));
    control<QLineEdit>(QStringLiteral("Text12"), 19)->setText(QString::number(today.month()));
    control<QLineEdit>(QStringLiteral("Text12"), 20)->setText(QString::number(today.day()));
    control<QLineEdit>(QStringLiteral("Text1"), 6)->setText(UnitName);

    auto *kg = control<QLineEdit>(QStringLiteral("Textkg"));
    // NextCaseNo is empty when the year's numbers are used up. SSCommand3_Click then warns and
    // focuses this box.
    kg->setText(m_state.NextCaseNo);
    kg->setReadOnly(false);
    auto *nd = control<QLineEdit>(QStringLiteral("Textnd"));
    // The year of the number proposed: an officer who keeps this year's
    // numbering in late December files the case in this year, and the save
    // need not ask about a number of another year.
    nd->setText(numberingYear());
    nd->setReadOnly(false);

    control<QWidget>(QStringLiteral("SSCommand2"))->setEnabled(true);
    setAddCaption(kUndoCaption);
    // A new case asks about saving only once something is typed into it.
    m_filingTyped = false;
    m_filingShown = TypedBoxes::of(m_tabs->widget(0), TypedBoxes::Which::All);
    m_state.Loading = 0;
    m_state.AddMode = -1;
}

// A code combo contributes its item data only when an item is selected, otherwise a null QVariant.
// Text combos contribute their current text, typed or picked.
FilingEntry Frmvxlmcl::readFilingEntry() const
{
    FilingEntry e;
    e.caseNumber = control<QLineEdit>(QStringLiteral("Textkg"))->text();
    e.caseYear = control<QLineEdit>(QStringLiteral("Textnd"))->text();
    e.filingYear = control<QLineEdit>(QStringLiteral("Text12"), 18)->text();
    e.filingMonth = control<QLineEdit>(QStringLiteral("Text12"), 19)->text();
    e.filingDay = control<QLineEdit>(QStringLiteral("Text12"), 20)->text();
    for (const FilingColumn &box : filingTextBoxes())
        e.textBoxes.insert(box.index, control<QLineEdit>(QStringLiteral("Text1"), box.index)->text());
    for (const FilingColumn &combo : filingCodeCombos()) {
        const auto *c = control<QComboBox>(QStringLiteral("Combo1"), combo.index);
        e.codeCombos.insert(combo.index, c->currentIndex() >= 0 ? c->currentData() : QVariant());
    }
    for (const FilingColumn &combo : filingTextCombos())
        e.textCombos.insert(combo.index, control<QComboBox>(QStringLiteral("Combo1"), combo.index)->currentText());
    e.reportTime = control<QDateTimeEdit>(QStringLiteral("DTPicker1"), 0)->dateTime();
    e.accidentTime = control<QDateTimeEdit>(QStringLiteral("DTPicker1"), 1)->dateTime();
    return e;
}

// Puts the entry's filer (Combo1 138) and place (Text1 5) values back into their boxes where they
// differ. It runs right after checkFiling, before any refusal is shown.
void Frmvxlmcl::writeBackChecked(const FilingEntry &e)
{
    auto *filer = control<QComboBox>(QStringLiteral("Combo1"), 138);
    if (filer->currentText() != e.textCombos.value(138))
        filer->setEditText(e.textCombos.value(138));
    setIfChanged(control<QLineEdit>(QStringLiteral("Text1"), 5), e.textBoxes.value(5));
}

// The steps run in a fixed order: the number format (new case only), then checkFiling, then the
// write-back, then the year question, then saveFiling, and only after a commit the state changes.
// Every early return leaves the boxes, AddMode and NextCaseNo as typed.
void Frmvxlmcl::GetSave0()
{
    FilingEntry entry = readFilingEntry();
    // A new case's number is its key for good: a digit missed would store a
    // number of no year and steer every later proposal.
    if (m_state.AddMode == -1 && !wellFormedNumber(kCaseSeries, entry.caseNumber)) {
        warn(this, kMalformedCaseNumber);
        control<QWidget>(QStringLiteral("Textkg"))->setFocus();
        return;
    }
    QDate filingDate;
    const auto refusal = checkFiling(entry, &filingDate);
    writeBackChecked(entry);
    if (refusal) {
        warn(this, refusal->message);
        if (auto *w = findControl<QWidget>(refusal->focus))
            w->setFocus();
        return;
    }
    const bool isNew = m_state.AddMode == -1;
    // A number of another year files the case under that year for good
    // and would steer that year's numbers: only when the officer means it.
    if (isNew && left(entry.caseNumber, 4) != entry.caseYear
        && msgBox(this, kCaseNumberOfAnotherYear.arg(entry.caseNumber, left(entry.caseNumber, 4), entry.caseYear),
                  QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               != QMessageBox::Yes) {
        control<QWidget>(QStringLiteral("Textkg"))->setFocus();
        return;
    }
    try {
        // A false result means the number is already stored.
        if (!saveFiling(openDbConnection(), m_state.CaseRecordset, entry, filingDate, isNew, RegionCode)) {
            // The program's own proposal, filed meanwhile by a colleague:
            // the next free one is offered instead of refusing it again at
            // every save. A typed number is refused.
            if (entry.caseNumber == m_state.NextCaseNo) {
                proposeAfterTakenNumber(entry.caseNumber);
            } else {
                warn(this, QStringLiteral("你输入的《编号》已经存在,需要重新输入！"));
                control<QWidget>(QStringLiteral("Textkg"))->setFocus();
            }
            return;
        }
    } catch (const DbError &e) {
        if (e.number() == dbeRowChanged) {
            // Another window or user saved the case since it was shown here:
            // writing these boxes would silently undo that save. The newer
            // row is shown and the typing put back over it.
            keepTypingOverStored(this, m_tabs->widget(0), m_filingShown, [this] {
                m_state.NewCasePending = 0;
                GetForms();
            });
            return;
        }
        // When the write fails with a duplicate key, the number is treated as taken rather than as
        // a general error.
        if (isNew && isDuplicateKey(e.sqliteCode())) {
            // Another officer stored this number between the check and the
            // write: offer the next free one, everything typed kept.
            proposeAfterTakenNumber(entry.caseNumber);
            return;
        }
        // Rolled back whole; the boxes keep what was typed.
        ShowError(e);
        return;
    }
    // Only after the commit, so a failed save leaves the proposal and the
    // edit state as they were.
    m_state.NewCasePending = 0;
    m_state.AddMode = 0;
    // The proposal advances one past the previous proposal.
    m_state.NextCaseNo = nextInYear(m_state.NextCaseNo);
    setAddCaption(kAddCaption);
    control<QWidget>(QStringLiteral("SSCommand2"))->setEnabled(true);
    GetForms();
}

// The add button toggles between add and undo by its caption. Add proposes a number, clears the
// boxes and marks a case pending. Undo reopens the last saved number, if any, and shows it. If
// nothing can be reopened, GetForms falls back to an empty new case.
void Frmvxlmcl::SSCommand3_Click()
{
    if (addCaption() == kAddCaption) {
        proposeNewCaseNumber();
        GetAdd();
        m_state.NewCasePending = 1;
        if (m_state.NextCaseNo.isEmpty()) {
            warn(this, kCaseYearUsedUp);
            control<QWidget>(QStringLiteral("Textkg"))->setFocus();
        }
        return;
    }
    if (!m_state.SavedCaseNumber.isEmpty()) {
        try {
            openCase(m_state.CaseRecordset, openDbConnection(), m_state.SavedCaseNumber);
        } catch (const DbError &e) {
            ShowError(e);
        }
    }
    m_state.NewCasePending = 0;
    GetForms();
}

QString Frmvxlmcl::numberingYear() const
{
    // The year of the current proposal. Without a proposal, it is the year newCaseYear gives for
    // today with YearCutoffDay.
    return m_state.NextCaseNo.isEmpty() ? newCaseYear(Clock::today(), YearCutoffDay) : left(m_state.NextCaseNo, 4);
}

// Reads the highest stored number of that year, so it can throw DbError. Callers catch that error.
QString Frmvxlmcl::caseNumberPastStored()
{
    const QString year = numberingYear();
    return proposalPastStored(m_state.NextCaseNo, year, highestCaseNumberOfYear(openDbConnection(), year));
}

void Frmvxlmcl::proposeNewCaseNumber()
{
    try {
        m_state.NextCaseNo = caseNumberPastStored();
    } catch (const DbError &e) {
        // The proposal stays; the save still refuses a stored number.
        ShowError(e);
    }
}

// If the lookup fails, the current proposal is kept. A proposal equal to the taken number is
// stepped past with nextInYear. An empty proposal shows the used-up warning instead of the
// taken-number warning.
void Frmvxlmcl::proposeAfterTakenNumber(const QString &taken)
{
    QString proposal = m_state.NextCaseNo;
    try {
        proposal = caseNumberPastStored();
    } catch (const DbError &) {
        // The proposal stays; the next save checks it again.
    }
    if (proposal == taken)
        proposal = nextInYear(taken);
    m_state.NextCaseNo = proposal;
    auto *kg = control<QLineEdit>(QStringLiteral("Textkg"));
    kg->setText(proposal);
    warn(this, proposal.isEmpty() ? kCaseYearUsedUp : kCaseNumberTakenMeanwhile.arg(taken, proposal));
    kg->setFocus();
}

void Frmvxlmcl::SSCommand2_Click()
{
    GetSave0();
}

// The recordset is closed before the delete. A failed delete reopens the same case. After a
// successful delete, the highest stored case is opened and the proposal is recomputed through
// proposeAfterDelete, which may put questions to the officer. The form then shows that case, or an
// empty new case when none is left.
void Frmvxlmcl::SSCommand8_Click()
{
    // A new case being entered is not stored: nothing may be deleted for
    // it, whatever number its box holds.
    const QString number = m_state.AddMode == -1 ? QString() : openCaseNumber();
    if (number.isEmpty()) {
        inform(this, kNothingToDelete);
        return;
    }
    if (!askYesNo(this, QStringLiteral("确实要删除第") + number
                            + QStringLiteral("号事故记录吗？一旦删除无法恢复！")))
        return;
    m_state.CaseRecordset.close();
    try {
        Connection &db = openDbConnection();
        try {
            deleteCase(db, number);
        } catch (const DbError &e) {
            // Nothing was removed: the case stays shown.
            ShowError(e);
            openCase(m_state.CaseRecordset, db, number);
            GetForms();
            return;
        }
        openCase(m_state.CaseRecordset, db, highestCaseNumber(db).toString());
        m_newCaseAllowed = true;
        m_state.NextCaseNo = proposeAfterDelete(
            highestWellFormedCaseNumber(db, newCaseYear(Clock::today(), YearCutoffDay)), Clock::today(),
                                                [this](const QString &q) { return askYesNoHere(q); });
    } catch (const DbError &e) {
        ShowError(e);
    }
    if (m_state.CaseRecordset.isOpen() && !m_state.CaseRecordset.eof())
        GetForms();
    else
        GetAdd();
}

void Frmvxlmcl::SSCommand1_Click()
{
    close();
}

void Frmvxlmcl::Setpla()
{
    DocPrinter printer(this);
    // The acceptance register gets both the boxes as they stand and the case recordset.
    tv::Setpla(printer, filingBoxes(), m_state.CaseRecordset);
}

void Frmvxlmcl::SSCommand12_Click()
{
    Setpla();
}

void Frmvxlmcl::SSCommand23_Click()
{
    DocPrinter printer(this);
    // The filing register reads only the boxes, so unsaved edits print as typed.
    printFilingRegister(printer, filingBoxes());
}

// Collects the boxes as they stand, saved or not. Facts and party name are taken only for a stored
// case, so a new case carries them empty.
FilingBoxes Frmvxlmcl::filingBoxes() const
{
    auto text1 = [this](int i) { return control<QLineEdit>(QStringLiteral("Text1"), i)->text(); };
    auto combo1 = [this](int i) { return control<QComboBox>(QStringLiteral("Combo1"), i)->currentText(); };
    auto text12 = [this](int i) { return control<QLineEdit>(QStringLiteral("Text12"), i)->text(); };
    FilingBoxes b;
    b.newCase = m_state.AddMode == -1;
    b.caseNumber = control<QLineEdit>(QStringLiteral("Textkg"))->text();
    b.cause = combo1(197);
    b.reportWay = combo1(132);
    b.reportTime = control<QDateTimeEdit>(QStringLiteral("DTPicker1"), 0)->dateTime();
    b.reportContent = text1(0);
    b.place = text1(5);
    b.losses = text1(7);
    b.reporterName = text1(8);
    b.reporterSex = text1(9);
    b.reporterPhone = text1(10);
    b.reporterAddress = text1(17);
    b.reporterRemark = text1(18);
    b.opinion = combo1(128);
    b.officer = combo1(135);
    b.officer2 = combo1(136);
    b.filingYear = text12(18);
    b.filingMonth = text12(19);
    b.filingDay = text12(20);
    // The boxes of tabs 审批 and 人员 still show the case before a new one:
    // tabs cannot be entered until the new case is saved.
    if (!b.newCase) {
        b.facts = storedTextOf(control<QWidget>(QStringLiteral("Text9")));
        b.partyName = storedTextOf(control<QWidget>(QStringLiteral("Text2"), 0));
    }
    return b;
}

// Selects everything after the first four characters. A nine-character number selects its last
// five, and a number of four characters or fewer gets no selection.
void Frmvxlmcl::selectSerial()
{
    auto *kg = control<QLineEdit>(QStringLiteral("Textkg"));
    if (kg->text().size() > 4)
        kg->setSelection(4, int(kg->text().size()) - 4);
    else
        kg->deselect();
}

void Frmvxlmcl::Textkg_GotFocus()
{
    auto *kg = control<QLineEdit>(QStringLiteral("Textkg"));
    // Tag keeps the text the box had on focus, so Textkg_Validate can restore it.
    kg->setProperty("Tag", kg->text());
    selectSerial();
}

void Frmvxlmcl::Textnd_GotFocus()
{
    control<QLineEdit>(QStringLiteral("Textnd"))->selectAll();
}

void Frmvxlmcl::Text1_GotFocus(int index)
{
    if (auto *e = findControl<QLineEdit>(QStringLiteral("Text1"), index)) {
        // Tag keeps the box's text as it was on focus.
        e->setProperty("Tag", e->text());
        e->selectAll();
    }
}

// Returns true only when the officer chose to re-enter an existing number for a new case and the
// box was put back to its text at focus. Every other path returns false. A number not exactly nine
// characters long only reselects the serial.
bool Frmvxlmcl::Textkg_Validate()
{
    if (m_state.Loading == -1)
        return false;
    auto *kg = control<QLineEdit>(QStringLiteral("Textkg"));
    const QString number = kg->text();
    if (number.size() != 9) {
        selectSerial();
        return false;
    }
    // The number of the case shown: nothing to look up, and reloading it
    // would drop the edits of the other boxes.
    if (m_state.AddMode != -1 && number == openCaseNumber())
        return false;
    try {
        Connection &db = openDbConnection();
        // With no case stored at all, there is nothing to look up.
        if (!anyCase(db))
            return false;
        if (m_state.AddMode == -1) {
            // For a new case, a number that is not yet stored is accepted silently. A stored one
            // either restores the box or, on No, opens and shows that stored case.
            if (!caseExists(db, number))
                return false;
            if (askYesNo(this, QStringLiteral("你输入的《编号》已经存在,需要重新确定《编号》吗？"))) {
                kg->setText(kg->property("Tag").toString());
                selectSerial();
                return true;
            }
            openCase(m_state.CaseRecordset, db, number);
            GetForms();
            return false;
        }
        // For a stored case, typing another number shows that case. A number that is not found
        // warns and reopens the saved case.
        if (caseExists(db, number)) {
            openCase(m_state.CaseRecordset, db, number);
        } else {
            warn(this, QStringLiteral(" 未找到要查找的登记！"));
            openCase(m_state.CaseRecordset, db, m_state.SavedCaseNumber);
        }
        GetForms();
    } catch (const DbError &e) {
        ShowError(e);
    }
    return false;
}

} // namespace tv
