/*
 * Runs tab 谈话 in one of two modes, chosen by load() from the shared state. Party mode starts when
 * SSCommand63_Click sets DocKind to kPartyModeRequest: the boxes are filled from the current party
 * row, and 保存 writes back into that row. Free mode is used otherwise: the tab starts blank, and
 * records are stored by name in the temporary records. The caption of the recall button (调用, 恢复 or
 * 删除) carries the state that SSCommand64_Click and saveFree act on. m_recalled keeps a recalled
 * row as it was read, so a save can tell when another window changed it. rememberShown, run after
 * each load and save, marks what hasUnsavedEdits compares against.
 */
#include "interviews/interviewtab.h"

#include "casefile/casestore.h"
#include "casefile/frmvxlmcl.h"
#include "casefile/receiptopener.h"
#include "platform/blanks.h"
#include "platform/clock.h"
#include "platform/digitbox.h"
#include "platform/entermovesfocus.h"
#include "platform/msgbox.h"
#include "platform/multilinetext.h"
#include "shell/appstate.h"
#include "shell/errorhelpers.h"
#include "shell/picklist.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

namespace tv {

namespace {

// Shows a value in a pick-list combo as the one loaded for the record, so
// that leaving the box unchanged neither picks nor asks.
void showInCombo(QComboBox *combo, const QString &text)
{
    combo->setEditText(text);
    // Without the tag, the loaded text would read as a fresh choice.
    setComboTag(combo, text);
}

// Only saveEdits warns about a blank name; 保存 itself returns without a word.
const QString kNameNeeded = QStringLiteral("请先填写当事人姓名，再保存谈话记录！");

} // namespace

InterviewTab::InterviewTab(Frmvxlmcl &window)
    : CaseTab(window)
    , m_printer(&window)
{
}

QWidget *InterviewTab::page()
{
    // The controls must exist before connectControls wires them, so the order here is fixed.
    m_c = buildInterviewPage(nullptr);
    connectControls();
    return m_c.page;
}

void InterviewTab::connectControls()
{
    // Parented to the page, the helper lives as long as the boxes it watches.
    auto *enter = new EnterMovesFocus(MultiLineEnter::NewLine, m_c.page);
    enter->watch(m_c.answer);
    enter->watch(m_c.templateNumber);
    enter->watch(m_c.history);
    for (QLineEdit *box : m_c.person)
        enter->watch(box);
    makeDigitsOnly(m_c.templateNumber);

    // Both the combo and its line edit are watched, because the focus can land on either one.
    m_c.history->installEventFilter(this);
    m_c.history->lineEdit()->installEventFilter(this);
    m_c.personBox(kNameBox)->installEventFilter(this);
    // activated fires on each user pick, even a repeat of the same name; Combo12_Click compares
    // the pick with m_historyTag and ignores repeats.
    connect(m_c.history, &QComboBox::activated, this, &InterviewTab::Combo12_Click);

    const std::pair<QPushButton *, void (InterviewTab::*)()> handlers[] = {
        {m_c.confirm, &InterviewTab::SSCommand17_Click},
        {m_c.recall, &InterviewTab::SSCommand64_Click},
        {m_c.save, &InterviewTab::SSCommand69_Click},
        {m_c.saveTemplate, &InterviewTab::SSCommand68_Click},
        {m_c.loadTemplate, &InterviewTab::SSCommand70_Click},
        {m_c.printInterrogation, &InterviewTab::SSCommand66_Click},
        {m_c.printInquiry, &InterviewTab::SSCommand67_Click},
    };
    for (const auto &[button, handler] : handlers)
        connect(button, &QPushButton::clicked, this, handler);
}

bool InterviewTab::eventFilter(QObject *watched, QEvent *event)
{
    // FocusIn records the chooser's text so that a later pick can be compared with it. Leaving the
    // name box copies the name into the chooser. The event is always passed on.
    if (event->type() == QEvent::FocusIn
        && (watched == m_c.history || watched == m_c.history->lineEdit()))
        m_historyTag = m_c.history->currentText();
    else if (event->type() == QEvent::FocusOut && watched == m_c.personBox(kNameBox))
        Text52_16_LostFocus();
    return QObject::eventFilter(watched, event);
}

bool InterviewTab::freeMode() const
{
    // A shared state flag: 1 means free mode, and any other value means party mode.
    return state().FreeInterview == 1;
}

void InterviewTab::load()
{
    setTitle(kInterviewTitle);
    setRecallCaption(kRecallCaption);
    // The chooser is filled before either mode draws, because both read the history.
    reloadHistory();
    if (state().DocKind == kPartyModeRequest) {
        state().FreeInterview = 0;
        Qmbthjl();
        // The request is used up here, so the next entry to the tab without a new request falls
        // back to free mode.
        state().DocKind.clear();
    } else {
        state().FreeInterview = 1;
        Qmbthjl2();
    }
}

void InterviewTab::reloadHistory()
{
    Recordset &rs = state().WorkRecordset;
    readHistory(rs, openDbConnection());
    m_c.history->clear();
    // The leading empty item lets a user pick "nothing"; Combo12_Click turns that pick into a
    // blank free tab.
    m_c.history->addItem(QString());
    m_c.history->addItems(historyNames(rs));
    m_c.history->setEditText(QString());
}

QString InterviewTab::recallCaption() const
{
    // The caption doubles as the tab's recall state, so every branch compares it with the three
    // caption constants.
    return m_c.recall->text();
}

void InterviewTab::setRecallCaption(const QString &caption)
{
    m_c.recall->setText(caption);
}

void InterviewTab::setCommandsEnabled(bool enabled)
{
    for (QPushButton *b : m_c.commands())
        b->setEnabled(enabled);
}

void InterviewTab::lockPerson(bool locked)
{
    for (QLineEdit *box : m_c.person)
        box->setReadOnly(locked);
}

void InterviewTab::blankTab(bool locked)
{
    // A blank record carries today's date, and both times are set to the current minute.
    showRecord({QString(), QString(), QString(), Clock::today(), Clock::nowToTheMinute(), Clock::nowToTheMinute()});
    m_c.text->setReadOnly(locked);
    setComboLocked(m_c.interviewer, locked);
    setComboLocked(m_c.recorder, locked);
    for (QLineEdit *box : m_c.person)
        box->clear();
    lockPerson(locked);
    // A blank tab holds no recalled row, so the next free save stores a new row rather than
    // overwriting one.
    m_recalled.reset();
}

void InterviewTab::showRecord(const InterviewRecord &r)
{
    m_c.text->setStoredText(r.text);
    showInCombo(m_c.interviewer, r.interviewer);
    showInCombo(m_c.recorder, r.recorder);
    m_c.date->setDate(r.date);
    m_c.start->setDateTime(r.start);
    m_c.end->setDateTime(r.end);
}

InterviewRecord InterviewTab::shownRecord() const
{
    return {m_c.text->storedText(), m_c.interviewer->currentText(), m_c.recorder->currentText(),
            m_c.date->date(), m_c.start->dateTime(), m_c.end->dateTime()};
}

PersonBoxes InterviewTab::shownBoxes() const
{
    PersonBoxes boxes;
    // The texts are taken untrimmed; trimming is left to the store's party save.
    for (int i = 0; i < kPersonBoxCount; ++i)
        boxes[size_t(i)] = m_c.person[size_t(i)]->text();
    return boxes;
}

void InterviewTab::rememberShown()
{
    QStringList names{m_c.text->objectName(), m_c.interviewer->objectName(),
                      m_c.recorder->objectName(), m_c.date->objectName(),
                      m_c.start->objectName(), m_c.end->objectName()};
    // In free mode only the name goes with the record; the other
    // particulars are stored nowhere.
    if (freeMode())
        names << m_c.personBox(kNameBox)->objectName();
    else
        for (QLineEdit *box : m_c.person)
            names << box->objectName();
    rememberStoredBoxes(m_c.page, names);
}

QString InterviewTab::unsavedSubject() const
{
    return QStringLiteral("谈话记录");
}

void InterviewTab::saveEdits()
{
    // The name is checked trimmed, just as SSCommand69_Click checks it.
    if (trimBlanks(m_c.personBox(kNameBox)->text()).isEmpty()) {
        warn(&window(), kNameNeeded);
        m_c.personBox(kNameBox)->setFocus();
        return;
    }
    // As leaving the name box would: the chooser names the record.
    Text52_16_LostFocus();
    SSCommand69_Click();
}

void InterviewTab::discardEdits()
{
    // Shown again as stored, in the mode it was in.
    if (!freeMode())
        state().DocKind = kPartyModeRequest;
    load();
}

void InterviewTab::Qmbthjl()
{
    // The tab starts locked with its commands off; both are released only when a party row exists.
    blankTab(true);
    setCommandsEnabled(false);
    const Recordset &parties = state().PartyRecordset;
    if (!parties.isOpen() || parties.eof() || parties.bof()) {
        // With no party row, the blank tab itself counts as stored, so it never reads as unsaved.
        rememberShown();
        return;
    }
    showRecord(partyRecord(parties));
    // These are the boxes that blankTab(true) locked.
    m_c.text->setReadOnly(false);
    setComboLocked(m_c.interviewer, false);
    setComboLocked(m_c.recorder, false);
    const PersonBoxes boxes = partyBoxes(parties);
    for (int i = 0; i < kPersonBoxCount; ++i)
        m_c.person[size_t(i)]->setText(boxes[size_t(i)]);
    lockPerson(false);
    // An empty place box is filled with UnitName alone, whereas free mode appends SubUnitName as
    // well.
    if (m_c.personBox(kPlaceBox)->text().isEmpty())
        m_c.personBox(kPlaceBox)->setText(UnitName);
    setCommandsEnabled(true);
    rememberShown();
}

void InterviewTab::Qmbthjl2()
{
    blankTab(false);
    m_c.personBox(kPlaceBox)->setText(UnitName + SubUnitName);
    setCommandsEnabled(true);
    rememberShown();
}

void InterviewTab::SSCommand63_Click()
{
    // Hidden before the tab changes, the panel's typing would meet no
    // question there: it is settled here, and 取消 stays on tab 人员.
    if (!hideServiceReceipt(window()))
        return;
    const auto *add = window().findControl<QAbstractButton>(QStringLiteral("SSCommand6"));
    const auto *save = window().findControl<QWidget>(QStringLiteral("SSCommand7"));
    const auto *name = window().findControl<QLineEdit>(QStringLiteral("Text2"), 0);
    // Nothing happens while a party is being added (the add button reads kUndoCaption), while the
    // party save is enabled, or while the name box is missing or empty.
    if ((add && add->text() == kUndoCaption) || (save && save->isEnabled()) || !name
        || name->text().isEmpty())
        return;
    state().DocKind = kPartyModeRequest;
    window().setCurrentTab(10);
    // Refused on the way (a new case unsaved): the request must not turn a
    // later click on the tab into party mode.
    if (window().currentTab() != 10)
        state().DocKind.clear();
}

void InterviewTab::SSCommand17_Click()
{
    // An empty question adds nothing, but an empty answer is allowed. The focus goes back to the
    // question box for the next pair.
    const QString question = m_c.question->currentText();
    if (question.isEmpty())
        return;
    m_c.text->setStoredText(appendQuestion(m_c.text->storedText(), question, m_c.answer->text()));
    m_c.question->setEditText(QString());
    m_c.answer->clear();
    m_c.question->setFocus();
}

void InterviewTab::SSCommand64_Click()
{
    const QString name = m_c.history->currentText();
    // An empty chooser stops all three captions, including 删除.
    if (name.isEmpty())
        return;
    const QString caption = recallCaption();
    if (caption == kRecallCaption) {
        Recordset &rs = state().WorkRecordset;
        try {
            // What is stored now, not the copy read when the tab was entered.
            readHistory(rs, openDbConnection());
            // When the name is gone meanwhile, nothing is shown or changed.
            if (!findHistory(rs, name))
                return;
            const InterviewRecord record = historyRecord(rs);
            if (freeMode()) {
                showAsRecalled(name, historyRow(rs));
            } else {
                // Party mode keeps the party's own boxes, since showRecord sets only the interview
                // fields. The text is saved first so that 恢复 can bring it back.
                m_savedText = m_c.text->storedText();
                // The party's save removes this record as it is now.
                m_recalled = historyRow(rs);
                setRecallCaption(kUndoRecallCaption);
            }
            showRecord(record);
            // In free mode the boxes now show the stored record; in party
            // mode the recall is typing until the party is saved.
            if (freeMode())
                rememberShown();
        } catch (const DbError &e) {
            ShowError(e);
        }
    } else if (caption == kUndoRecallCaption) {
        // Only the text goes back. The interviewer, recorder and times that were recalled stay in
        // their boxes.
        m_c.text->setStoredText(m_savedText);
        m_recalled.reset();
        setRecallCaption(kRecallCaption);
        m_c.history->setEditText(QString());
    } else if (caption == kDeleteCaption) {
        try {
            // Every row of the name is deleted. If this fails, the return keeps the caption at 删除,
            // so the user can try again.
            deleteHistory(openDbConnection(), name);
            reloadHistory();
        } catch (const DbError &e) {
            ShowError(e);
            return;
        }
        // After a deletion the tab is a blank free record, and its caption goes back to 调用.
        Qmbthjl2();
        setRecallCaption(kRecallCaption);
    }
}

void InterviewTab::SSCommand69_Click()
{
    // A blank name saves nothing and gives no warning.
    if (m_c.personBox(kNameBox)->text().trimmed().isEmpty())
        return;
    if (freeMode())
        saveFree();
    else
        saveParty();
}

void InterviewTab::saveParty()
{
    // The temporary record recalled into this party moves into its row,
    // while the chooser still names it.
    std::optional<HistoryRow> recalled;
    // The recalled row goes with the save only while the caption is still 恢复 and the chooser still
    // shows the row's first stored value. Changing the chooser after a recall saves the party
    // without removing any record.
    if (recallCaption() == kUndoRecallCaption && m_recalled
        && m_c.history->currentText() == m_recalled->stored.value(0).toString())
        recalled = m_recalled;
    RecalledRecord moved = RecalledRecord::None;
    try {
        moved = tv::saveParty(openDbConnection(), state().PartyRecordset, shownBoxes(), shownRecord(),
                              recalled);
    } catch (const DbError &e) {
        if (e.number() == dbeRowChanged) {
            // The stored party under the typing, which the next save may
            // store; the recall stays as it was.
            const std::optional<HistoryRow> kept = m_recalled;
            try {
                keepTypingOverStored(&window(), [this] { Qmbthjl(); });
            } catch (const DbError &again) {
                ShowError(again);
            }
            m_recalled = kept;
        } else {
            ShowError(e);
        }
        return;
    }
    rememberShown();
    // When no record went with the save, m_recalled and the caption stay as they were.
    if (!recalled)
        return;
    m_recalled.reset();
    try {
        // A failed reload is only reported; the recall state is still reset below.
        reloadHistory();
    } catch (const DbError &e) {
        ShowError(e);
    }
    setRecallCaption(kRecallCaption);
    if (moved == RecalledRecord::Kept)
        warn(&window(), recalledRecordKeptMessage(trimBlanks(m_c.personBox(kNameBox)->text()),
                                                  recalled->stored.value(0).toString()));
}

void InterviewTab::showAsRecalled(const QString &name, const HistoryRow &row)
{
    m_recalled = row;
    m_c.personBox(kNameBox)->setText(name);
    // The name is locked so the record is saved again under the name it was read under. The 删除
    // caption makes saveFree store over m_recalled.
    m_c.personBox(kNameBox)->setReadOnly(true);
    setRecallCaption(kDeleteCaption);
}

void InterviewTab::showStoredHistory(const QString &name)
{
    reloadHistory();
    m_c.history->setEditText(name);
    Recordset &rs = state().WorkRecordset;
    if (findHistory(rs, name)) {
        showAsRecalled(name, historyRow(rs));
        showRecord(historyRecord(rs));
    } else {
        // Deleted meanwhile: the next save stores it anew.
        m_recalled.reset();
        setRecallCaption(kRecallCaption);
    }
    rememberShown();
}

void InterviewTab::saveFree()
{
    // The record is named by the chooser, not by the name box; Text52_16_LostFocus keeps the two
    // in step.
    const QString name = m_c.history->currentText();
    if (name.isEmpty())
        return;
    const InterviewRecord record = shownRecord();
    try {
        Connection &db = openDbConnection();
        if (recallCaption() == kDeleteCaption) {
            // m_recalled is the row as it was read at the recall, so a change by another window
            // since then is caught.
            storeHistory(db, m_recalled, name, record);
            reloadHistory();
            m_c.history->setEditText(name);
            setRecallCaption(kRecallCaption);
            rememberShown();
            return;
        }
        // Over the record as this window read it, when it holds one.
        Recordset &rs = state().WorkRecordset;
        // The lookup uses the tab's own copy from the last reload. A found row is overwritten only
        // if it is unchanged; a name that is not found is stored as a new row, and that fails if
        // someone stored the name meanwhile.
        const bool found = findHistory(rs, name);
        storeHistory(db, found ? std::optional<HistoryRow>(historyRow(rs)) : std::nullopt, name, record);
        // The tab's copy follows what was written, so the chooser and a
        // later recall bring back this version.
        reloadHistory();
        m_c.history->setEditText(found ? name : m_c.personBox(kNameBox)->text());
    } catch (const DbError &e) {
        // Any other error leaves the boxes, the caption and m_recalled untouched.
        if (e.number() != dbeRowChanged) {
            ShowError(e);
            return;
        }
        // Saved elsewhere since this window read it: the stored record under
        // the typing, which the next save may store over it.
        try {
            keepTypingOverStored(&window(), [&] { showStoredHistory(name); },
                                 QStringLiteral("“") + name + QStringLiteral("”的谈话记录"));
        } catch (const DbError &again) {
            ShowError(again);
        }
        return;
    }
    // After a successful save the chooser and the name box are free again, and the tab holds no
    // recall.
    m_c.history->setEnabled(true);
    m_c.personBox(kNameBox)->setReadOnly(false);
    m_recalled.reset();
    setRecallCaption(kRecallCaption);
    rememberShown();
}

std::optional<double> InterviewTab::checkedTemplateNumber()
{
    const QString typed = m_c.templateNumber->text().trimmed();
    // The trimmed text is written back even when it is then rejected.
    m_c.templateNumber->setText(typed);
    const std::optional<double> number = templateNumber(typed);
    if (!number) {
        warn(&window(), kTemplateNumberNeeded);
        return std::nullopt;
    }
    if (!acceptNumberBoxes(&window(), {templateNumberLimit()}))
        return std::nullopt;
    // The plain form is written back, so "007" becomes "7" in the box.
    m_c.templateNumber->setText(templateNumberText(*number));
    return number;
}

void InterviewTab::SSCommand68_Click()
{
    const std::optional<double> number = checkedTemplateNumber();
    if (!number)
        return;
    try {
        Connection &db = openDbConnection();
        // A missing template asks before inserting, and an existing one asks before overwriting.
        // "No" writes nothing in either case.
        if (!readTemplate(db, *number)) {
            if (!askYesNo(&window(), kSaveTemplateQuestion))
                return;
            // The violation code comes from the window's Text2 box at index 8; without that box an
            // empty code is stored.
            const auto *code = window().findControl<QLineEdit>(QStringLiteral("Text2"), 8);
            insertTemplate(db, *number, code ? code->text() : QString(), m_c.text->storedText());
        } else if (askYesNo(&window(), kOverwriteTemplateQuestion)) {
            replaceTemplate(db, *number, m_c.text->storedText());
        }
    } catch (const DbError &e) {
        ShowError(e);
    }
}

void InterviewTab::SSCommand70_Click()
{
    const std::optional<double> number = checkedTemplateNumber();
    if (!number)
        return;
    try {
        // The typed text is replaced even when no template has that number; the box is then
        // emptied.
        m_c.text->setStoredText(readTemplate(openDbConnection(), *number).value_or(QString()));
    } catch (const DbError &e) {
        ShowError(e);
    }
}

void InterviewTab::print(InterviewRecordKind kind)
{
    // The sheet is built from what the boxes show, so unsaved typing prints too.
    InterviewSheet sheet;
    sheet.text = m_c.text->storedText();
    sheet.interviewer = m_c.interviewer->currentText();
    sheet.recorder = m_c.recorder->currentText();
    sheet.date = m_c.date->date();
    sheet.start = m_c.start->dateTime();
    sheet.end = m_c.end->dateTime();
    sheet.person = shownBoxes();
    sheet.unitName = UnitName;
    sheet.subUnitName = SubUnitName;
    printInterviewRecord(m_printer, kind, sheet);
}

void InterviewTab::SSCommand66_Click()
{
    print(InterviewRecordKind::Interrogation);
}

void InterviewTab::SSCommand67_Click()
{
    print(InterviewRecordKind::Inquiry);
}

void InterviewTab::Combo12_Click()
{
    // The chooser acts only in free mode; in party mode a pick merely sets the name for a later
    // 调用.
    if (!freeMode())
        return;
    const QString chosen = m_c.history->currentText();
    if (chosen.isEmpty()) {
        setRecallCaption(kRecallCaption);
        Qmbthjl2();
    } else if (chosen != m_historyTag) {
        // The caption is reset first so that SSCommand64_Click recalls the record rather than
        // deleting it.
        setRecallCaption(kRecallCaption);
        SSCommand64_Click();
    }
    // The tag is updated so that picking the same name again does nothing.
    m_historyTag = chosen;
}

void InterviewTab::Text52_16_LostFocus()
{
    const QString name = m_c.personBox(kNameBox)->text();
    // The name is copied untrimmed, and only in free mode; an empty name leaves the chooser as it
    // is.
    if (freeMode() && !name.isEmpty())
        m_c.history->setEditText(name);
}

} // namespace tv
