// Tab 人员 in processing mode: entering and leaving it, re-processing, the
// penalty fill from the violation codes, the processing record with its
// three saves, the violation selector and the decision and approval numbers.
#include "parties/partiestab.h"

#include "casefile/frmvxlmcl.h"
#include "platform/blanks.h"
#include "casefile/compensationitems.h"
#include "parties/partyrules.h"
#include "platform/basic.h"
#include "platform/clock.h"
#include "platform/controlarray.h"
#include "platform/msgbox.h"
#include "platform/multilinetext.h"
#include "shell/appstate.h"
#include "shell/errorhelpers.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace tv {

namespace {

// Null and invalid values both give an empty string, so empty database columns show as empty
// boxes.
QString textOf(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

// The boxes of one violation in the processing frame; -1 where it has none.
struct PenaltyBoxes {
    int codeBox;       // Text2
    int law;           // Combo3
    int article, clause, item;
    int penalty;       // Combo3
    int fine, points;
    int days;
    int place;         // Combo3
};
// Slot 0 uses code box Text2 8, slot 1 uses box 9 and slot 2 uses box 5. The third slot has no
// days box or place combo; these are marked -1 and skipped by clearViolation and fillViolation.
const PenaltyBoxes kPenalties[] = {
    {8, 140, 1, 7, 8, 141, 11, 12, 9, 142},
    {9, 143, 13, 14, 15, 144, 17, 18, 16, 145},
    {5, 129, 22, 23, 24, 139, 4, 3, -1, -1},
};

// Text3 members and their columns; the three fines are amounts.
const std::pair<int, const char *> kText3Columns[] = {
    {0, "bzs"},   {1, "d1"},    {2, "spbh"},  {3, "gf3"},  {4, "yd3"},  {7, "d2"},
    {8, "d3"},    {9, "d4"},    {11, "yd"},   {12, "gf"},  {13, "d12"}, {14, "d22"},
    {15, "d32"},  {16, "d42"},  {17, "yd2"},  {18, "gf2"}, {19, "d13"}, {20, "d23"},
    {21, "d33"},  {22, "d14"},  {23, "d24"},  {24, "d34"},
};
// These are the Combo3 members and their columns, loaded by GetDsr1 and saved by processingValues.
// The Text3 table above works the same way, except member 2, which is saved only as the approval
// number.
const std::pair<int, const char *> kCombo3Columns[] = {
    {129, "tf3"}, {139, "thly3"}, {140, "tf"}, {141, "thly"},
    {142, "ty"},  {143, "tf2"},   {144, "thly2"}, {145, "ty2"},
};

// Text3 4, 11 and 17 are the fine boxes of the three slots. They pass through Money when loaded
// and through amountInBox when saved.
bool isFineBox(int index)
{
    return index == 4 || index == 11 || index == 17;
}

const QString kSaveOrUndoFirst = QStringLiteral("请先保存或恢复《人员信息》！");
const QString kNoResponsibility =
    QStringLiteral("未选择《事故责任》，不便下面的程序处理！可以暂时填写一个，以后可改！");
const QString kBadDate = QStringLiteral("日期格式错误！");
const QString kEnterCode = QStringLiteral("请输入违法代码！");
const QString kAllPartiesShown =
    QStringLiteral("现在显示的是全部当事人的费用汇总，不能作为当前当事人的费用保存！");

// Holds the messages of one number series. numberStep and saveProcessingRecord pick kDecisionTexts
// for Text4 and kApprovalTexts for Text3 member 2.
struct NumberTexts {
    const NumberSeries &series;
    QString malformed;
    QString taken;
    QString question;
    QString usedUp;
};
const NumberTexts kDecisionTexts{kDecisionSeries,
                                 QStringLiteral("《决定书编号》必须是5位数字，请重新输入！"),
                                 QStringLiteral(" 你输入的《决定书编号》已经存在,请重新输入《编号》！"),
                                 QStringLiteral("你没有确定决定书编号，需要自动编号吗？"),
                                 QStringLiteral("本年度的决定书编号已经用完，无法自动编号！")};
const NumberTexts kApprovalTexts{kApprovalSeries,
                                 QStringLiteral("《审批表编号》必须是5位数字，请重新输入！"),
                                 QStringLiteral(" 你输入的《审批表编号》已经存在,请重新输入《编号》！"),
                                 QStringLiteral("你没有确定审批表编号，需要自动编号吗？"),
                                 QStringLiteral("本年度的审批表编号已经用完，无法自动编号！")};

} // namespace

// The window's year box Textnd scopes every number lookup; without that box the year is empty.
QString PartiesTab::caseYear() const
{
    if (auto *year = window().findControl<QLineEdit>(QStringLiteral("Textnd")))
        return year->text();
    return QString();
}

// 0 stands for "no shown party" in the number lookups.
qint64 PartiesTab::shownPartyId() const
{
    return hasParty() ? state().PartyRecordset.value(QStringLiteral("id")).toLongLong() : 0;
}

// The decision date runs downward from Text12 5 (year 5, month 4, day 3). The approval date runs
// upward from 0 (year 0, month 1, day 2). processingValues and saveProcessingRecord read the same
// layout.
void PartiesTab::setTodayDates() const
{
    const QDate today = Clock::today();
    for (int first : {5, 0}) {
        const int step = first == 5 ? -1 : 1;
        member<QLineEdit>("Text12", first)->setText(QString::number(today.year()));
        member<QLineEdit>("Text12", first + step)->setText(QString::number(today.month()));
        member<QLineEdit>("Text12", first + 2 * step)->setText(QString::number(today.day()));
    }
}

// Empties every Text3 and Combo3 member, including the approval number and the facts text.
void PartiesTab::clearProcessingBoxes() const
{
    for (QWidget *w : arrayMembers<QWidget>(m_page, QStringLiteral("Text3")))
        setStoredText(w, QString());
    for (QComboBox *c : arrayMembers<QComboBox>(m_page, QStringLiteral("Combo3")))
        clearCombo(c);
}

FactsParts PartiesTab::factsParts() const
{
    const Recordset &cases = state().CaseRecordset;
    const Recordset &party = state().PartyRecordset;
    FactsParts p;
    // Case time and place are taken only when the case recordset stands on a row.
    const bool haveCase = cases.isOpen() && !cases.eof() && !cases.bof();
    if (haveCase) {
        p.accidentTime = cases.value(QStringLiteral("sgsj"));
        p.place = textOf(cases.value(QStringLiteral("sgdd")));
    }
    if (hasParty()) {
        // The vehicle phrase joins the plate with the vehicle name looked up for the party's jtfs
        // value. Without a party, a generic vehicle word is used.
        p.vehicle = vehiclePhrase(party.value(QStringLiteral("cphm")),
                                  vehicleName(openDbConnection(), party.value(QStringLiteral("jtfs"))));
        p.responsibility = textOf(party.value(QStringLiteral("zr")));
    } else {
        p.vehicle = vehiclePhrase(QVariant(), QStringLiteral("车辆"));
    }
    // The main cause comes from the window's Combo1 member 10. It falls back to Combo2 14 when
    // that combo is missing or empty.
    if (auto *mainCause = window().findControl<QComboBox>(QStringLiteral("Combo1"), 10))
        p.cause = mainCause->currentText();
    if (p.cause.isEmpty())
        p.cause = combo2(14)->currentText();
    return p;
}

QString PartiesTab::DefaultFactsText()
{
    return defaultFactsText(factsParts());
}

// Toggles processing mode. Leaving requires settleFeesAndProcessing to accept the shown party; it
// then reloads the party, restores the caption and unlocks the party boxes. Entering is refused
// while party edits are pending or no responsibility is chosen in Combo2 0.
void PartiesTab::SSCommand15_Click()
{
    hideReceiptPanel();
    if (inProcessingMode()) {
        if (!settleFeesAndProcessing(shownParty()))
            return;
        enable("SSCommand45", false);
        GetDsr();
        command("SSCommand15")->setText(kProcessCaption);
        lockPartyBoxes(false);
        return;
    }
    if (editPending()) {
        warn(&window(), kSaveOrUndoFirst);
        return;
    }
    if (combo2(0)->currentText().trimmed().isEmpty()) {
        warn(&window(), kNoResponsibility);
        combo2(0)->setFocus();
        return;
    }
    try {
        enable("SSCommand16", true);
        command("SSCommand15")->setText(kLeaveProcessingCaption);
        setProcessingLayout();
        auto *selector = find<QComboBox>(QStringLiteral("Combo10"));
        selector->setCurrentIndex(-1);
        lockPartyBoxes(true);
        // bcbz "1" marks a stored processing record, and SSCommand45 sets it back to "0". Without
        // the mark, the boxes start blank with no numbers, today's dates and penalties derived
        // from the codes. With it, the stored record is loaded and reprocessing is offered.
        const QString saved = hasParty() ? textOf(state().PartyRecordset.value(QStringLiteral("bcbz"))) : QString();
        if (saved != QLatin1String("1")) {
            enable("SSCommand45", false);
            clearProcessingBoxes();
            for (QCheckBox *c : arrayMembers<QCheckBox>(m_page, QStringLiteral("Check11")))
                c->setChecked(false);
            find<QLineEdit>(QStringLiteral("Text4"))->setText(kNoNumber);
            text3(2)->setText(kNoNumber);
            setTodayDates();
            SetWzwa();
            state().OldDecisionNo = kNoNumber;
            state().OldApprovalNo = kNoNumber;
        } else {
            enable("SSCommand45", true);
            GetDsr1();
        }
        setPrintButtons(false);
        QWidget *facts = member<QWidget>("Text3", 0);
        // The violation selector is usable only when facts text exists. Otherwise the default
        // facts text is filled in, and the selector stays disabled until a processing record is
        // saved.
        if (!storedTextOf(facts).isEmpty()) {
            selector->setEnabled(true);
        } else {
            selector->setEnabled(false);
            setStoredText(facts, DefaultFactsText());
        }
        // What is shown now is the starting point; typing from here on is asked about.
        rememberSavedBoxes(processingBoxes());
    } catch (const std::exception &e) {
        ShowError(e);
    }
}

// Reprocessing loads the stored record, then blanks it except for the two numbers and resets
// dates, penalties and facts. It marks the record unsaved by writing bcbz "0" and emptying bzsa,
// bzsb and bzsc.
void PartiesTab::SSCommand45_Click()
{
    if (!inProcessingMode()) {
        enable("SSCommand45", false);
        return;
    }
    try {
        // GetDsr1 runs first, so the numbers kept are the stored ones and the remembered numbers
        // match them. The next save therefore passes them without a taken check.
        GetDsr1();
        const QString decision = find<QLineEdit>(QStringLiteral("Text4"))->text();
        const QString approval = text3(2)->text();
        // clearProcessingBoxes empties Text3 member 2, so both numbers are read before it runs and
        // written back after.
        clearProcessingBoxes();
        text3(2)->setText(approval);
        find<QLineEdit>(QStringLiteral("Text4"))->setText(decision);
        setTodayDates();
        SetWzwa();
        setPrintButtons(false);
        auto *selector = find<QComboBox>(QStringLiteral("Combo10"));
        selector->setEnabled(false);
        setStoredText(member<QWidget>("Text3", 0), DefaultFactsText());
        selector->setCurrentIndex(-1);
        writePartyColumns(state().PartyRecordset, {{QStringLiteral("bcbz"), QStringLiteral("0")},
                                                    {QStringLiteral("bzsa"), QString()},
                                                    {QStringLiteral("bzsb"), QString()},
                                                    {QStringLiteral("bzsc"), QString()}});
        rememberSavedBoxes(processingBoxes());
    } catch (const std::exception &e) {
        showDbFailure(e);
    }
}

// Negative box indexes mark boxes a slot lacks and are skipped.
void PartiesTab::clearViolation(int slot) const
{
    const PenaltyBoxes &b = kPenalties[slot];
    for (int c : {b.law, b.penalty, b.place}) {
        if (c < 0)
            continue;
        clearCombo(combo3(c));
    }
    for (int t : {b.article, b.clause, b.item, b.days, b.fine, b.points})
        if (t >= 0)
            text3(t)->clear();
}

// A code shorter than four characters, or one that findViolation does not find, empties the slot.
// Otherwise findViolation leaves the matching row in ViolationRecordset, which is read below.
void PartiesTab::fillViolation(int slot)
{
    const PenaltyBoxes &b = kPenalties[slot];
    const QString code = text2(b.codeBox)->text();
    if (code.size() < 4 || !findViolation(code)) {
        clearViolation(slot);
        return;
    }
    const Recordset &row = state().ViolationRecordset;
    const QString detention = textOf(row.value(QStringLiteral("dk")));
    const QVariant points = row.value(QStringLiteral("rw"));
    // A null points value shows as "0".
    text3(b.points)->setText(points.isNull() ? QStringLiteral("0") : points.toString());
    // A missing or unreadable amount counts as a default Money. The fine box shows it with no
    // decimals, and the penalty combo gets a phrase built from the amount and the detention text
    // dk.
    const Money fine = Money::fromVariant(row.value(QStringLiteral("qq"))).value_or(Money());
    text3(b.fine)->setText(fine.toFixed(0));
    setComboText(combo3(b.penalty), QStringLiteral("罚款") + fine.toString() + QStringLiteral("元") + detention);
    const QString law = textOf(row.value(QStringLiteral("fg")));
    // An empty fg gives the default law name.
    setComboText(combo3(b.law), law.isEmpty() ? QStringLiteral("道路交通安全法") : law);
    const QString dm2 = textOf(row.value(QStringLiteral("dm2")));
    // Article, clause and item are overwritten only when dm2 is set; otherwise they keep what they
    // showed.
    if (!dm2.isEmpty()) {
        const ArticleParts parts = splitArticleCode(dm2);
        text3(b.article)->setText(parts.article);
        text3(b.clause)->setText(parts.clause);
        text3(b.item)->setText(parts.item);
    }
    // Slot 2 stops here, having no days or place box.
    if (b.days < 0)
        return;
    text3(b.days)->setText(QStringLiteral("15"));
    QComboBox *place = combo3(b.place);
    // Place entry 1 is chosen only when the article number is positive and the combo has at least
    // two entries. Otherwise the place is cleared.
    if (val(text3(b.article)->text()) > 0 && place->count() >= 2) {
        place->setCurrentIndex(1);
    } else {
        clearCombo(place);
    }
}

void PartiesTab::SetWzwa()
{
    for (int slot = 0; slot < 3; ++slot)
        fillViolation(slot);
}

// Loads the shown party's processing record into the boxes and does nothing without a party.
void PartiesTab::GetDsr1()
{
    if (!hasParty())
        return;
    CaseFormState &s = state();
    const Recordset &rs = s.PartyRecordset;
    for (const auto &[index, column] : kText3Columns) {
        const QVariant v = rs.value(QLatin1String(column));
        QString shown = textOf(v);
        // Non-null fines are reformatted through Money; null fines show empty.
        if (isFineBox(index) && !v.isNull())
            shown = Money::fromVariant(v).value_or(Money()).toString();
        setStoredText(member<QWidget>("Text3", index), shown);
    }
    find<QWidget>(QStringLiteral("Combo10"))->setEnabled(true);
    for (const auto &[index, column] : kCombo3Columns) {
        setComboText(combo3(index), textOf(rs.value(QLatin1String(column))));
    }
    // gg holds one character per Check11 box, in order: "1010000" checks boxes 0 and 2.
    const QString flags = textOf(rs.value(QStringLiteral("gg")));
    for (int i = 0; i < 7; ++i)
        member<QCheckBox>("Check11", i)->setChecked(val(flags.mid(i, 1)) != 0);
    const QDate today = Clock::today();
    const auto showDate = [this, &today](const QVariant &v, int yearBox, int step) {
        // A null date shows as today; a date-time shows only its date.
        const QDate d = v.isNull() ? today : (v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate());
        member<QLineEdit>("Text12", yearBox)->setText(QString::number(d.year()));
        member<QLineEdit>("Text12", yearBox + step)->setText(QString::number(d.month()));
        member<QLineEdit>("Text12", yearBox + 2 * step)->setText(QString::number(d.day()));
    };
    showDate(rs.value(QStringLiteral("jdsj")), 5, -1);
    showDate(rs.value(QStringLiteral("spsj")), 0, 1);
    const QVariant decision = rs.value(QStringLiteral("kg2"));
    const QVariant approval = rs.value(QStringLiteral("spbh"));
    find<QLineEdit>(QStringLiteral("Text4"))->setText(decision.isNull() ? kNoNumber : decision.toString());
    text3(2)->setText(approval.isNull() ? kNoNumber : approval.toString());
    // The remembered numbers are read back from the boxes, so a null number is remembered as
    // kNoNumber.
    s.OldDecisionNo = find<QLineEdit>(QStringLiteral("Text4"))->text();
    s.OldApprovalNo = text3(2)->text();
    for (const char *name : {"SSCommand15", "SSCommand16", "SSCommand11", "SSCommand13", "SSCommand14"})
        enable(name, true);
}

// The caption decides what is saved. The fee caption saves fees. Otherwise a violation chosen in
// Combo10 saves its facts, and no choice saves the whole processing record.
void PartiesTab::SSCommand16_Click()
{
    hideReceiptPanel();
    if (command("SSCommand16")->text() == kFeeSaveCaption) {
        saveFees();
        return;
    }
    const int chosen = find<QComboBox>(QStringLiteral("Combo10"))->currentIndex();
    if (chosen >= 0)
        saveFacts(chosen);
    else
        saveProcessingRecord();
}

// Saves the compensation text into tjnr and the total into jjss. The checks run in this order: no
// party, the all-parties summary being shown, a separator typed in a box, malformed number boxes,
// then a refusal from compensationToSave.
void PartiesTab::saveFees()
{
    if (!hasParty())
        return;
    if (state().FeeSummaryShown) {
        warn(&window(), kAllPartiesShown);
        return;
    }
    QStringList boxes;
    for (int i = 0; i < kCompensationFields; ++i)
        boxes << member<QLineEdit>("Text36", i)->text();
    const int withSeparator = boxWithSeparator(boxes);
    if (withSeparator >= 0) {
        QLineEdit *box = member<QLineEdit>("Text36", withSeparator);
        warn(&window(), separatorInBox(compensationBoxName(withSeparator)));
        box->setFocus();
        return;
    }
    if (!acceptNumberBoxes(&window(), compensationNumberBoxes(QStringLiteral("Text36"))))
        return;
    const CompensationSave save = compensationToSave(boxes);
    if (save.refusal) {
        warn(&window(), *save.refusal);
        return;
    }
    const CompensationText &fees = save.items;
    // The total is shown before the write, so it stays shown even when the write fails.
    find<QLineEdit>(QStringLiteral("Text37"))->setText(fees.total.toString());
    try {
        writePartyColumns(state().PartyRecordset, {{QStringLiteral("tjnr"), fees.tjnr},
                                                    {QStringLiteral("jjss"), fees.total.toVariant()}});
        rememberSavedBoxes(feeBoxes());
    } catch (const std::exception &e) {
        showDbFailure(e, true);
    }
}

// Stores the facts text in the column of the chosen violation; the print buttons come on only when
// the write succeeded.
void PartiesTab::saveFacts(int slot)
{
    try {
        writePartyColumns(state().PartyRecordset,
                          {{violationSlots().at(slot).factsColumn, storedTextOf(member<QWidget>("Text3", 0))}});
        rememberSavedBoxes({arrayMemberName(QStringLiteral("Text3"), 0)});
    } catch (const std::exception &e) {
        showDbFailure(e, true);
        return;
    }
    setPrintButtons(true);
}

// Prepares one number for saving; false means stop, with the focus already moved where needed. The
// no-number mark asks whether to assign the year's next free number, a changed number is checked
// against the year, and an unchanged one passes.
bool PartiesTab::numberStep(bool decision, NumberToStore &out)
{
    const NumberTexts &texts = decision ? kDecisionTexts : kApprovalTexts;
    QLineEdit *box = decision ? find<QLineEdit>(QStringLiteral("Text4")) : text3(2);
    QString &remembered = decision ? state().OldDecisionNo : state().OldApprovalNo;
    QString &assigned = decision ? m_assignedDecision : m_assignedApproval;
    const QString number = box->text();
    const qint64 partyId = shownPartyId();
    Connection &db = openDbConnection();
    if (number == kNoNumber) {
        if (!askYesNo(&window(), texts.question))
            return false;
        const std::optional<QString> next = nextYearNumber(db, caseYear(), texts.series, partyId);
        if (!next) {
            warn(&window(), texts.usedUp);
            box->setFocus();
            return false;
        }
        box->setText(*next);
        // Both the remembered and the assigned number take the new value, so a later save sees it
        // as unchanged and as assigned.
        remembered = *next;
        assigned = *next;
    } else if (number != remembered) {
        if (yearNumberTaken(db, caseYear(), texts.series, number, partyId)) {
            warn(&window(), texts.taken);
            box->setFocus();
            return false;
        }
        remembered = number;
    }
    // The flag tells whether the box still holds the number assigned by an earlier yes. After
    // assigning "00012", the flag is true as long as the box shows "00012".
    out = {box->text(), !assigned.isEmpty() && box->text() == assigned};
    return true;
}

// Collects the processing columns from the boxes: trimmed texts, fine amounts, combo texts, the gg
// flags and both dates. Text3 member 2 is left out because the approval number is passed
// separately.
PartyValues PartiesTab::processingValues() const
{
    PartyValues values;
    for (const auto &[index, column] : kText3Columns) {
        const QString text = storedTextOf(member<QWidget>("Text3", index));
        if (index == 2)
            continue;   // spbh goes with the numbers
        values.insert(QLatin1String(column), isFineBox(index) ? amountInBox(text).toVariant()
                                                               : QVariant(trimBlanks(text)));
    }
    for (const auto &[index, column] : kCombo3Columns)
        values.insert(QLatin1String(column), combo3(index)->currentText());
    QString flags;
    for (int i = 0; i < 7; ++i)
        flags += member<QCheckBox>("Check11", i)->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    values.insert(QStringLiteral("gg"), flags);
    QDate decisionDate, approvalDate;
    // The decision date comes from Text12 5, 4 and 3, the approval date from 0, 1 and 2;
    // saveProcessingRecord has already checked both.
    dateFromBoxes(member<QLineEdit>("Text12", 5)->text(), member<QLineEdit>("Text12", 4)->text(),
                  member<QLineEdit>("Text12", 3)->text(), &decisionDate);
    dateFromBoxes(member<QLineEdit>("Text12", 0)->text(), member<QLineEdit>("Text12", 1)->text(),
                  member<QLineEdit>("Text12", 2)->text(), &approvalDate);
    values.insert(QStringLiteral("jdsj"), decisionDate);
    values.insert(QStringLiteral("spsj"), approvalDate);
    return values;
}

// Checks run in order: approval date, decision date, number format, slot clearing, fine boxes,
// then the numbers, decision before approval. The first failure stops the save with the focus on
// the box at fault.
void PartiesTab::saveProcessingRecord()
{
    const auto dateBox = [this](int i) { return member<QLineEdit>("Text12", i); };
    if (!dateFromBoxes(dateBox(0)->text(), dateBox(1)->text(), dateBox(2)->text())) {
        warn(&window(), kBadDate);
        dateBox(0)->setFocus();
        return;
    }
    if (!dateFromBoxes(dateBox(5)->text(), dateBox(4)->text(), dateBox(3)->text())) {
        warn(&window(), kBadDate);
        dateBox(5)->setFocus();
        return;
    }
    auto *decisionBox = find<QLineEdit>(QStringLiteral("Text4"));
    // Without a first law the numbers become "00000" below; otherwise a
    // number the box got by code or an old input method is stored as the
    // digits it shows, or refused.
    const bool numbered = !trimBlanks(combo3(140)->currentText()).isEmpty();
    // The loop exits at once when there is no first law, so format checks apply only with one.
    for (const auto &[box, texts] : {std::pair{decisionBox, &kDecisionTexts}, std::pair{text3(2), &kApprovalTexts}}) {
        if (!numbered)
            break;
        box->setText(numberText(box->text()));
        if (!wellFormedNumber(texts->series, box->text())) {
            warn(&window(), texts->malformed);
            box->setFocus();
            return;
        }
    }
    // Violations without a code are emptied on the screen.
    for (int slot : {1, 2}) {
        // Only the second and third slots are emptied; the first slot keeps its boxes.
        QLineEdit *code = text2(kPenalties[slot].codeBox);
        if (code->text().size() < 4) {
            clearViolation(slot);
            code->clear();
        }
    }
    if (!acceptNumberBoxes(&window(), fineNumberBoxes()))
        return;
    NumberToStore decision{kNoNumber, false};
    NumberToStore approval{kNoNumber, false};
    try {
        if (numbered) {
            // The approval number is not looked at when the decision step stops.
            if (!numberStep(true, decision) || !numberStep(false, approval))
                return;
        } else {
            decisionBox->setText(kNoNumber);
            text3(2)->setText(kNoNumber);
        }
        // saveProcessing can still refuse a number that is taken or used up at store time. Each
        // refusal sends the focus to its number box.
        const ProcessingOutcome outcome = saveProcessing(openDbConnection(), state().PartyRecordset,
                                                         caseYear(), processingValues(), decision, approval);
        switch (outcome) {
        case ProcessingOutcome::Stored:
            break;
        case ProcessingOutcome::DecisionTaken:
        case ProcessingOutcome::DecisionUsedUp:
            warn(&window(), outcome == ProcessingOutcome::DecisionTaken ? kDecisionTexts.taken : kDecisionTexts.usedUp);
            decisionBox->setFocus();
            return;
        case ProcessingOutcome::ApprovalTaken:
        case ProcessingOutcome::ApprovalUsedUp:
            warn(&window(), outcome == ProcessingOutcome::ApprovalTaken ? kApprovalTexts.taken : kApprovalTexts.usedUp);
            text3(2)->setFocus();
            return;
        }
    } catch (const std::exception &e) {
        showDbFailure(e, true);
        return;
    }
    // On success, the boxes and remembered numbers take the stored numbers, so the next leave or
    // save treats them as unchanged.
    decisionBox->setText(decision.number);
    text3(2)->setText(approval.number);
    state().OldDecisionNo = decision.number;
    state().OldApprovalNo = approval.number;
    rememberSavedBoxes(processingBoxes());
    setPrintButtons(false);
    find<QWidget>(QStringLiteral("Combo10"))->setEnabled(true);
}

// Shows the facts of the violation chosen in Combo10. Indexes outside 0 to 2, such as the -1 of a
// cleared choice, do nothing.
void PartiesTab::Combo10_Click()
{
    auto *selector = find<QComboBox>(QStringLiteral("Combo10"));
    const int slot = selector->currentIndex();
    if (slot < 0 || slot > 2)
        return;
    const ViolationSlot &set = violationSlots().at(slot);
    QLineEdit *code = text2(set.codeBox);
    // A code under four characters undoes the choice and sends the focus to the code box.
    if (code->text().size() < 4) {
        warn(&window(), kEnterCode);
        selector->setCurrentIndex(-1);
        setPrintButtons(false);
        code->setFocus();
        return;
    }
    QWidget *facts = member<QWidget>("Text3", 0);
    const QString saved = hasParty() ? textOf(state().PartyRecordset.value(set.factsColumn)).trimmed() : QString();
    // The facts shown for the chosen violation are its starting point.
    const auto shownFacts = [this] { rememberSavedBoxes({arrayMemberName(QStringLiteral("Text3"), 0)}); };
    // Stored facts of that violation are shown as they are and may be printed at once. Otherwise
    // facts are built from the case parts and the violation's behaviour text txt, and printing
    // waits for saveFacts.
    if (!saved.isEmpty()) {
        setStoredText(facts, saved);
        setPrintButtons(true);
        shownFacts();
        return;
    }
    setPrintButtons(false);
    try {
        // An unknown code builds the facts with an empty behaviour text.
        const QString behaviour = findViolation(code->text().trimmed())
                                      ? textOf(state().ViolationRecordset.value(QStringLiteral("txt")))
                                      : QString();
        setStoredText(facts, violationFactsText(factsParts(), behaviour));
        shownFacts();
    } catch (const std::exception &e) {
        ShowError(e);
    }
}

} // namespace tv
