/*
 * Builds the conference tab's page, fills it from the open case's record and party recordset,
 * saves its determination number, conference date and determination text through saveConference,
 * and prints the conference card, draft sheet and determination documents. Every method after
 * page() finds its boxes by object name under m_page with requiredChild, so they rely on page()
 * having built it first. The determination, draft and card printers all take their values from
 * determinationBoxes, which reads this page and controls on the window's other tabs. State shared
 * with the rest of the window goes through state(): the party recordset, DeterminationPartyCount
 * and CallMode. registerDetermination registers this tab and the approval tab, and wires every
 * SSCommand73 button in the window to this tab.
 */
#include "determination/conferencetab.h"

#include "casefile/caseformstate.h"
#include "data/yearnumbers.h"
#include "casefile/frmvxlmcl.h"
#include "determination/approvaltab.h"
#include "determination/casesections.h"
#include "determination/determinationdocs.h"
#include "determination/conferencecard.h"
#include "determination/determinationnumber.h"
#include "determination/draftsheet.h"
#include "determination/generaldetermination.h"
#include "determination/simpledetermination.h"
#include "docprint/docprinter.h"
#include "determination/determinationstore.h"
#include "determination/determinationtext.h"
#include "casefile/mediationcompose.h"
#include "determination/receiptopeners.h"
#include "platform/datebox.h"
#include "platform/digitbox.h"
#include "platform/clock.h"
#include "platform/controlarray.h"
#include "platform/msgbox.h"
#include "platform/multilinetext.h"
#include "shell/appstate.h"
#include "shell/errorhelpers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tv {

namespace {

// Shown by SSCommand35_Click when the number has a positive leading number but wellFormedNumber
// rejects it for kDeterminationSeries.
const QString kMalformedNumber = QStringLiteral("《事故责任认定书编号》必须是9位数字，请重新输入！");

// The party column each Text33 box shows, by index.
const char *const kPartyBoxColumns[] = {"wh", "xm", "xb", "nl", "gzdw", "dwdz"};

// Calls back when the box gets the focus.
class FocusWatch : public QObject {
public:
    // Parented to the watched box, so it is deleted along with that box.
    FocusWatch(QObject *parent, std::function<void()> onFocus) : QObject(parent), m_onFocus(std::move(onFocus)) {}

protected:
    // Returns false so the focus event still reaches the box; the watched object is not checked
    // because each box gets its own watcher.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            m_onFocus();
        return false;
    }

private:
    std::function<void()> m_onFocus;
};

// Turns a null field into an empty QString so the boxes and list entries always get plain text.
QString text(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// Joins the name of every password row whose zddh is "事故", skipping null names and "管理员", with two
// spaces after each name. Rows A, 管理员, B give "A  B  ", trailing spaces included. A database
// failure propagates, and load catches it.
QString participants()
{
    Recordset staff;
    staff.open(openDbConnection(), QStringLiteral("SELECT * From password where zddh=?"), {QStringLiteral("事故")});
    QString list;
    for (; !staff.eof(); staff.moveNext()) {
        const QVariant name = staff.value(QStringLiteral("name"));
        if (!name.isNull() && name.toString() != QStringLiteral("管理员"))
            list += name.toString() + QStringLiteral("  ");
    }
    return list;
}

} // namespace

// Built once; later calls return the same widget. The object names set here are the keys that
// load, save and print use to look up the boxes.
QWidget *ConferenceTab::page()
{
    if (m_page)
        return m_page;
    m_page = new QWidget;
    auto *outer = new QVBoxLayout(m_page);
    auto *frame = new QFrame(m_page);
    frame->setObjectName(QStringLiteral("SSFrame13"));
    frame->setFrameShape(QFrame::StyledPanel);
    outer->addWidget(frame);
    auto *grid = new QGridLayout(frame);
    int row = 0;

    auto *first = new QHBoxLayout;
    first->addWidget(captionLabel(frame, QStringLiteral("承办单位：")));
    first->addWidget(captionLabel(frame, QString(), QStringLiteral("Label2(30)")), 2);
    first->addWidget(captionLabel(frame, QStringLiteral("案    别：")));
    first->addWidget(captionLabel(frame, QString(), QStringLiteral("Label2(33)")), 2);
    first->addWidget(captionLabel(frame, QStringLiteral("认定编号：")));
    auto *number = new QLineEdit(frame);
    number->setObjectName(QStringLiteral("Text41"));
    // Focusing the number box copies its text into m_numberTag.
    number->installEventFilter(new FocusWatch(number, [this] { Text41_GotFocus(); }));
    makeDigitsOnly(number, QStringLiteral("事故责任认定书编号"));
    first->addWidget(number, 1);
    grid->addLayout(first, row++, 0, 1, 2);

    auto *second = new QHBoxLayout;
    // Each Text33 index also picks its column from kPartyBoxColumns, so index 0, captioned 文化, is
    // bound to "wh". Index 4 (work unit) goes on the next row, and index 6 is the place, which is
    // outside that table.
    const std::pair<int, const char *> partyRow1[] = {{1, "当事人名"}, {2, "性别"}, {3, "年龄"}, {0, "文化"}, {5, "住址"}};
    for (const auto &[index, caption] : partyRow1) {
        second->addWidget(captionLabel(frame, QString::fromUtf8(caption)));
        auto *box = arrayBox(frame, QStringLiteral("Text33"), index);
        box->setProperty("DataField", QString::fromLatin1(kPartyBoxColumns[index]));
        second->addWidget(box, index == 5 ? 3 : 1);
    }
    grid->addLayout(second, row++, 0, 1, 2);

    auto *third = new QHBoxLayout;
    third->addWidget(captionLabel(frame, QStringLiteral("工作单位")));
    auto *work = arrayBox(frame, QStringLiteral("Text33"), 4);
    work->setProperty("DataField", QStringLiteral("gzdw"));
    third->addWidget(work, 2);
    third->addWidget(captionLabel(frame, QStringLiteral("通案时间")));
    auto *when = new DateOnlyBox(frame);
    when->setObjectName(QStringLiteral("DTPicker7"));
    when->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
    when->setCalendarPopup(true);
    third->addWidget(when);
    third->addWidget(captionLabel(frame, QStringLiteral("地点")));
    auto *place = arrayBox(frame, QStringLiteral("Text33"), 6);
    // The place box carries "tbdw" as its DataField, but load fills it from tbdw plus "会议室", not
    // the raw value.
    place->setProperty("DataField", QStringLiteral("tbdw"));
    third->addWidget(place, 2);
    grid->addLayout(third, row++, 0, 1, 2);

    auto multi = [frame](const char *name) {
        auto *box = new MultiLineBox(frame);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    auto *staffRow = new QHBoxLayout;
    staffRow->addWidget(captionLabel(frame, QStringLiteral("参加人员")));
    auto *staff = new QLineEdit(frame);
    staff->setObjectName(QStringLiteral("Text23"));
    staffRow->addWidget(staff, 1);
    grid->addLayout(staffRow, row++, 0, 1, 2);
    QWidget *facts = multi("Text20");
    facts->setAccessibleName(QStringLiteral("简要案情"));
    grid->addWidget(facts, row++, 0, 1, 2);
    auto *determinationHead = new QHBoxLayout;
    determinationHead->addWidget(captionLabel(
        frame, QStringLiteral("根据《交通事故处理程序规定》第四十五条之规定，经会办研究认定："), QStringLiteral("Label1(86)")), 1);
    // SSCommand73 member 1 gets no connection here. Its click comes from the window hook in
    // registerDetermination, and the same holds for member 2 below.
    determinationHead->addWidget(
        tabButton(frame, arrayMemberName(QStringLiteral("SSCommand73"), 1), QStringLiteral("编辑认定")));
    grid->addLayout(determinationHead, row++, 0, 1, 2);
    grid->addWidget(multi("Text21"), row++, 0, 1, 2);
    grid->addWidget(captionLabel(frame, QStringLiteral("研究决定")), row, 0);
    grid->addWidget(multi("Text22"), row++, 1);

    auto *buttons = new QHBoxLayout;
    auto *printDetermination = tabButton(frame, QStringLiteral("SSCommand37"), QStringLiteral("打印事故认定书"));
    QObject::connect(printDetermination, &QAbstractButton::clicked, printDetermination, [this] { SSCommand37_Click(); });
    buttons->addWidget(printDetermination);
    buttons->addWidget(tabButton(frame, arrayMemberName(QStringLiteral("SSCommand73"), 2), QStringLiteral("打印拟稿")));
    buttons->addWidget(captionLabel(frame, QStringLiteral("案件汇报人：")));
    buttons->addWidget(captionLabel(frame, QString(), QStringLiteral("Label2(32)")), 1);
    buttons->addWidget(captionLabel(frame, QStringLiteral("通案记录人：")));
    buttons->addWidget(captionLabel(frame, QString(), QStringLiteral("Label2(31)")), 1);
    auto *printCard = tabButton(frame, QStringLiteral("SSCommand36"), QStringLiteral("打印通案活页"));
    QObject::connect(printCard, &QAbstractButton::clicked, printCard, [this] { SSCommand36_Click(); });
    buttons->addWidget(printCard);
    auto *save = tabButton(frame, QStringLiteral("SSCommand35"), QStringLiteral("保存"));
    buttons->addWidget(save);
    grid->addLayout(buttons, row, 0, 1, 2);
    // Uses the frame as the context, so the connection ends when the frame is destroyed.
    QObject::connect(save, &QPushButton::clicked, frame, [this] { SSCommand35_Click(); });
    return m_page;
}

// Looked up again on each call, not cached.
QLineEdit *ConferenceTab::numberBox() const
{
    return requiredChild<QLineEdit>(m_page, QStringLiteral("Text41"));
}

// Each database step has its own try, so a failed party read still lets the case fields and labels
// load.
void ConferenceTab::load()
{
    state().DocKind.clear();
    setTitle(kConferenceTitle);
    // The parties of the open case, read afresh: a list left open by another
    // case or by a deletion must never show here.
    try {
        window().reopenPartyRecordset();
        state().DeterminationPartyCount = state().PartyCount;
        fillFirstParty();
    } catch (const DbError &e) {
        ShowError(e);
    }

    numberBox()->setText(caseText(QStringLiteral("rdsbh")));
    const QVariant when = caseValue(QStringLiteral("tasj"));
    // A null tasj falls back to today's date. A null tbdw makes the place SubUnitName + "会议室" and
    // the unit label UnitName.
    requiredChild<QDateEdit>(m_page, QStringLiteral("DTPicker7"))->setDate(when.isNull() ? Clock::today() : when.toDate());
    const QVariant unit = caseValue(QStringLiteral("tbdw"));
    setBoxText(QStringLiteral("Text33"), 6, (unit.isNull() ? SubUnitName : unit.toString()) + QStringLiteral("会议室"));
    auto label = [this](int index) { return window().control<QLabel>(QStringLiteral("Label2"), index); };
    label(30)->setText(unit.isNull() ? UnitName : unit.toString());
    label(32)->setText(caseText(QStringLiteral("cbr")));
    label(31)->setText(caseText(QStringLiteral("cbr2")));
    // The case type comes from Combo1 member 197 when it exists. A missing combo or empty text
    // shows the fixed default.
    auto *cause = window().findControl<QComboBox>(QStringLiteral("Combo1"), 197);
    const QString category = cause ? cause->currentText() : QString();
    label(33)->setText(category.isEmpty() ? QStringLiteral("违反交通规则造成交通事故") : category);

    // Facts are the facts section of bzs1 plus an injury note built from the ss count. The
    // determination prefers bzs4 and falls back to bzs1's responsibility section. The decision is
    // the opinion section.
    const CaseSections sections = splitCaseSections(caseText(QStringLiteral("bzs1")));
    const int slightlyInjured = caseValue(QStringLiteral("ss")).toInt();
    setStoredText(requiredChild<QWidget>(m_page, QStringLiteral("Text20")), withLoaderInjuryNote(sections.facts, slightlyInjured));
    const QString determination = caseText(QStringLiteral("bzs4"));
    setStoredText(requiredChild<QWidget>(m_page, QStringLiteral("Text21")),
                  determination.isEmpty() ? sections.responsibility : determination);
    setStoredText(requiredChild<QWidget>(m_page, QStringLiteral("Text22")), sections.opinion);
    try {
        setStoredText(requiredChild<QWidget>(m_page, QStringLiteral("Text23")), participants());
    } catch (const DbError &e) {
        ShowError(e);
    }
    // Printing the determination is enabled only when a number is present.
    requiredChild<QWidget>(m_page, QStringLiteral("SSCommand37"))->setEnabled(!numberBox()->text().isEmpty());
    // Called after filling, so the loaded values are not taken as unsaved edits.
    rememberSaved();
}

QString ConferenceTab::unsavedSubject() const
{
    return QStringLiteral("通案信息");
}

// Saving on the tab's behalf runs the same path as the Save button, including its prompts.
void ConferenceTab::saveEdits()
{
    SSCommand35_Click();
}

// Only the three values that SSCommand35_Click sends to saveConference are remembered.
void ConferenceTab::rememberSaved()
{
    rememberStoredBoxes(m_page, {QStringLiteral("Text41"), QStringLiteral("DTPicker7"),
                                 QStringLiteral("Text21")});
}

// Fills Text33 0–5 from the first party row, or blanks them when there are no parties, and leaves
// the recordset on that row. Sex "1" becomes 男, "0" becomes 女, and anything else, including null,
// becomes empty.
void ConferenceTab::fillFirstParty()
{
    Recordset &parties = state().PartyRecordset;
    const bool any = parties.recordCount() > 0;
    if (any)
        parties.moveFirst();
    for (int i = 0; i < 6; ++i) {
        QString value = any ? text(parties.value(QString::fromLatin1(kPartyBoxColumns[i]))) : QString();
        if (i == 2)
            value = value == QLatin1String("1") ? QStringLiteral("男")
                    : value == QLatin1String("0") ? QStringLiteral("女")
                                                  : QString();
        setBoxText(QStringLiteral("Text33"), i, value);
    }
}

void ConferenceTab::Text41_GotFocus()
{
    m_numberTag = numberBox()->text();
}

// The number is normalised by numberText first. An empty number, or one whose leading number is
// below 1, asks whether to allocate one; No returns focus to the box. A non-empty number that
// fails wellFormedNumber is refused. Any other number is sent for a duplicate check.
void ConferenceTab::SSCommand35_Click()
{
    QLineEdit *box = numberBox();
    box->setText(numberText(box->text()));
    ConferenceEntry entry;
    entry.number = box->text();
    if (entry.number.isEmpty() || leadingNumber(entry.number) < 1) {
        if (!askYesNo(&window(), kAskAllocate)) {
            box->setFocus();
            return;
        }
        entry.allocate = true;
    } else if (!wellFormedNumber(kDeterminationSeries, entry.number)) {
        warn(&window(), kMalformedNumber);
        box->setFocus();
        return;
    } else {
        // Always tested: the box's tag follows the focus, so a number typed,
        // left and focused again would pass untested. The own case is left
        // out by its key, so an unchanged number passes.
        entry.check = true;
    }
    entry.conferenceDate = requiredChild<QDateEdit>(m_page, QStringLiteral("DTPicker7"))->date();
    entry.determination = storedTextOf(requiredChild<QWidget>(m_page, QStringLiteral("Text21")));
    // The year comes from the case record's textnd field, overridden by the Textnd box when the
    // window has one.
    entry.caseYear = caseText(QStringLiteral("textnd"));
    if (QWidget *year = window().findControl<QWidget>(QStringLiteral("Textnd")))
        entry.caseYear = storedTextOf(year);
    entry.caseNumber = window().openCaseNumber();
    ConferenceSaveResult result;
    try {
        result = saveConference(openDbConnection(), state().CaseRecordset, entry);
    } catch (const DbError &e) {
        reportFailedWrite(e);
        return;
    }
    // Any failure other than NumberTaken is reported as the serials being used up, and nothing on
    // the page is updated.
    if (result != ConferenceSaveResult::Stored) {
        warn(&window(), result == ConferenceSaveResult::NumberTaken ? kDeterminationNumberTaken : kSerialsUsedUp);
        box->setFocus();
        return;
    }
    // The box and m_numberTag both take entry.number, so the focus tag matches what was stored.
    // Printing the determination is then enabled.
    box->setText(entry.number);
    m_numberTag = entry.number;
    requiredChild<QWidget>(m_page, QStringLiteral("SSCommand37"))->setEnabled(true);
    rememberSaved();
}

// Controls on other tabs are looked up with null checks and give empty or default values when
// absent. Boxes on this page are required. party holds seven entries: Text33 0–6, the last being
// the place.
DeterminationBoxes ConferenceTab::determinationBoxes() const
{
    DeterminationBoxes b;
    b.number = numberBox()->text();
    if (auto *time = window().findControl<QDateTimeEdit>(QStringLiteral("DTPicker1"), 1))
        b.accidentTime = time->dateTime();
    b.place = boxText(QStringLiteral("Text1"), 5);
    auto label = [this](int index) {
        auto *l = window().findControl<QLabel>(QStringLiteral("Label2"), index);
        return l ? l->text() : QString();
    };
    b.officer = label(32);
    b.officer2 = label(31);
    b.unitLabel = label(30);
    b.caseType = label(33);
    for (int i = 0; i <= 6; ++i)
        b.party << boxText(QStringLiteral("Text33"), i);
    b.participants = storedTextOf(requiredChild<QWidget>(m_page, QStringLiteral("Text23")));
    b.decision = storedTextOf(requiredChild<QWidget>(m_page, QStringLiteral("Text22")));
    auto combo = [this](int index) {
        auto *c = window().findControl<QComboBox>(QStringLiteral("Combo1"), index);
        return c ? c->currentText() : QString();
    };
    b.weather = combo(3);
    b.handler = combo(135);
    b.handler2 = combo(136);
    b.conferenceDate = requiredChild<QDateEdit>(m_page, QStringLiteral("DTPicker7"))->date();
    b.facts = storedTextOf(requiredChild<QWidget>(m_page, QStringLiteral("Text20")));
    b.determination = storedTextOf(requiredChild<QWidget>(m_page, QStringLiteral("Text21")));
    return b;
}

// An empty list means stop. A database failure shows the error, and a genuinely empty list warns
// that there is nothing to print.
QList<DocumentParty> ConferenceTab::documentParties()
{
    QList<DocumentParty> parties;
    try {
        parties = readDocumentParties(openDbConnection(), window().openCaseNumber(), state().WorkRecordset);
    } catch (const DbError &e) {
        ShowError(e);
        return {};
    }
    if (parties.isEmpty())
        warn(&window(), kNoPartiesToPrint);
    return parties;
}

// DeterminationPartyCount is updated only when the draft sheet printer returns true.
void ConferenceTab::printDraftSheet()
{
    const QList<DocumentParty> parties = documentParties();
    if (parties.isEmpty())
        return;
    DocPrinter printer(&window());
    if (tv::printDraftSheet(printer, determinationBoxes(), parties, UnitName))
        state().DeterminationPartyCount = int(parties.size());
}

// CallMode is stored before the party read, and DeterminationPartyCount before printing. Procedure
// "一般" on Combo1 member 130 uses ybzrrds with callMode. Any other text, or a missing combo, uses
// ybzrrdsj.
bool ConferenceTab::printDetermination(int callMode)
{
    state().CallMode = callMode;
    const QList<DocumentParty> parties = documentParties();
    if (parties.isEmpty())
        return false;
    state().DeterminationPartyCount = int(parties.size());
    auto *procedure = window().findControl<QComboBox>(QStringLiteral("Combo1"), 130);
    DocPrinter printer(&window());
    if (procedure && procedure->currentText() == QStringLiteral("一般"))
        return ybzrrds(printer, determinationBoxes(), parties, callMode, UnitName);
    return ybzrrdsj(printer, determinationBoxes(), parties, UnitName);
}

// The printer's return value is ignored.
void ConferenceTab::SSCommand36_Click()
{
    DocPrinter printer(&window());
    Setpta2(printer, determinationBoxes(), UnitName);
}

// Needs a saved number with a positive leading number. The two questions are independent: each Yes
// prints one copy, with call mode 1 for the party copy and 2 for the file copy.
void ConferenceTab::SSCommand37_Click()
{
    if (leadingNumber(numberBox()->text()) < 1) {
        warn(&window(), kAskNumberFirst);
        numberBox()->setFocus();
        return;
    }
    if (askYesNo(&window(), kAskPartyCopy))
        printDetermination(1);
    if (askYesNo(&window(), kAskFileCopy))
        printDetermination(2);
}

// Index is the SSCommand73 member. Members 0, 3 and 4 open the receipt panel for that index, 1
// composes the determination, 2 prints the draft sheet, and any other index does nothing.
void ConferenceTab::SSCommand73_Click(int index)
{
    switch (index) {
    case 0:
    case 3:
    case 4:
        openReceiptPanel(window(), index);
        break;
    case 1:
        composeDetermination();
        break;
    case 2:
        printDraftSheet();
        break;
    default:
        break;
    }
}

// Works only for procedure "一般" or "简易", and only when mayRecompose allows overwriting Text21. A
// database failure while composing is shown, and Text21 is left as it was.
void ConferenceTab::composeDetermination()
{
    auto *procedure = window().findControl<QComboBox>(QStringLiteral("Combo1"), 130);
    const QString kind = procedure ? procedure->currentText() : QString();
    if (kind != QStringLiteral("一般") && kind != QStringLiteral("简易"))
        return;
    if (!mayRecompose(requiredChild<QWidget>(m_page, QStringLiteral("Text21"))))
        return;
    try {
        if (kind == QStringLiteral("一般"))
            composeGeneral();
        else
            composeSimple();
    } catch (const DbError &e) {
        ShowError(e);
    }
}

// With no parties, Text21 stays unchanged. Each party is read in recordset order, and every sgyy
// row is passed as a cause to composeGeneralDetermination.
void ConferenceTab::composeGeneral()
{
    window().reopenPartyRecordset();
    Recordset &parties = state().PartyRecordset;
    if (parties.recordCount() == 0)
        return;
    QList<DeterminationParty> list;
    for (parties.moveFirst(); !parties.eof(); parties.moveNext())
        list << DeterminationParty{text(parties.value(QStringLiteral("xm"))), parties.value(QStringLiteral("zr")),
                                   parties.value(QStringLiteral("zyyyy")), parties.value(QStringLiteral("jcrlx")),
                                   parties.value(QStringLiteral("jtfs"))};
    // Left open on the first party for the receipt openers and other readers.
    parties.moveFirst();
    Recordset causeRows;
    causeRows.open(openDbConnection(), QStringLiteral("SELECT * From sgyy"));
    QList<CauseRow> causes;
    for (; !causeRows.eof(); causeRows.moveNext())
        causes << CauseRow{causeRows.value(QStringLiteral("dm")), causeRows.value(QStringLiteral("txt")),
                           causeRows.value(QStringLiteral("d1")), causeRows.value(QStringLiteral("d2")),
                           causeRows.value(QStringLiteral("d3"))};
    setStoredText(requiredChild<QWidget>(m_page, QStringLiteral("Text21")), composeGeneralDetermination(list, causes));
}

// An empty bzs1 clears Text9, Text19 and Text5 wherever the window has them. An empty bzs2 sets
// CallMode to 2 and hands over to qmbtjs without touching Text21. Otherwise the head, built with
// DeterminationPartyCount, goes before bzs2.
void ConferenceTab::composeSimple()
{
    const QString bzs1 = caseText(QStringLiteral("bzs1"));
    const QString bzs2 = caseText(QStringLiteral("bzs2"));
    if (bzs1.isEmpty()) {
        for (const char *name : {"Text9", "Text19", "Text5"})
            if (QWidget *box = window().findControl<QWidget>(QString::fromLatin1(name)))
                setStoredText(box, QString());
    }
    if (bzs2.isEmpty()) {
        state().CallMode = 2;
        qmbtjs(window());
        return;
    }
    const QString head = simpleDeterminationHead(splitCaseSections(bzs1).responsibility, state().DeterminationPartyCount);
    setStoredText(requiredChild<QWidget>(m_page, QStringLiteral("Text21")), head + bzs2);
}

// The hook runs on a window and does nothing if the window has no conference tab. Otherwise each
// SSCommand73 member is connected with its own index as the key.
void registerDetermination()
{
    registerCaseTab(kApprovalTab, [](Frmvxlmcl &w) { return std::make_unique<ApprovalTab>(w); });
    registerCaseTab(kConferenceTab, [](Frmvxlmcl &w) { return std::make_unique<ConferenceTab>(w); });
    // SSCommand73 sits on tabs 人员, 伤亡 and 通案: one handler for every
    // member the window has once all pages exist.
    registerCaseWindowHook(QStringLiteral("determination"), [](Frmvxlmcl &w) {
        auto *tab = w.tabAs<ConferenceTab>(kConferenceTab);
        if (!tab)
            return;
        const auto buttons = arrayMembers<QAbstractButton>(&w, QStringLiteral("SSCommand73"));
        for (auto it = buttons.begin(); it != buttons.end(); ++it)
            QObject::connect(it.value(), &QAbstractButton::clicked, it.value(),
                             [tab, index = it.key()] { tab->SSCommand73_Click(index); });
    });
}

} // namespace tv
