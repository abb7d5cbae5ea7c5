/*
 * Builds tab 报告 lazily in page(): two page frames swapped in one place, under one title and above
 * one row of buttons and date boxes. load fills the boxes from the stored row or a fresh
 * composition (loadReportBoxes), then records the stored boxes as the baseline for unsaved-edit
 * checks. 保存 and 撤销重编 write through reportstore and take a new baseline, and a row changed
 * elsewhere makes the tab reread it. 打印 gathers the boxes into a ReportPrintout, prints through
 * one lazily made DocPrinter and copies the printer's origin into the shared state.
 */
#include "report/reporttab.h"

#include "casefile/casestore.h"
#include "casefile/frmvxlmcl.h"
#include "docprint/docprinter.h"
#include "platform/clock.h"
#include "platform/controlarray.h"
#include "platform/multilinetext.h"
#include "platform/widgets.h"
#include "report/casefilepaperspart.h"
#include "report/reportloader.h"
#include "report/reportprinter.h"
#include "report/reportstore.h"
#include "report/twipsplace.h"
#include "shell/appstate.h"
#include "shell/errorhelpers.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tv {

namespace {

// Both frames sit at 360,360 twips; showPage puts their tops back there after every switch.
constexpr double kPageLeft = 360;
constexpr double kPageTop = 360;
// The page frames run to the right end of the tab; the section boxes fill
// them.
constexpr double kPageWidth = kCaseTabsWidth - 2 * kPageLeft - 80;
// Section boxes start 240 twips into the frame, so taking off 480 leaves the same 240 on their
// right.
constexpr double kSectionWidth = kPageWidth - 480;
// The two officers' boxes end at the frame's right, each wide enough for a
// name of four characters.
constexpr double kOfficerWidth = 1200;
// The second officer box ends 240 twips before the frame's right edge; the first officer box sits
// directly to its left, 1200 twips further in.
constexpr double kSecondOfficerLeft = kPageWidth - 240 - kOfficerWidth;
constexpr double kOfficerLeft = kSecondOfficerLeft - kOfficerWidth;

// The font is chosen by the family name 宋体 with a fractional point size, so 10.5 points stays
// exact.
QFont songti(qreal points, bool bold = false)
{
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QFrame *pageFrame(QWidget *parent, const QString &name)
{
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::StyledPanel);
    // Top 360 plus height 6135 ends the frame at 6495 twips, just above the button and date row at
    // 6600.
    placeTwips(f, kPageLeft, kPageTop, kPageWidth, 6135);
    return f;
}

// A section box with its heading label (Label35(index)) above it.
MultiLineBox *sectionBox(QWidget *page, const QString &name, int labelIndex, const QString &heading,
                         double labelTop, double top, double height)
{
    // A negative index skips the heading; only the introduction box is made that way.
    if (labelIndex >= 0) {
        auto *l = createArrayMember<QLabel>(page, QStringLiteral("Label35"), labelIndex);
        l->setText(heading);
        l->setAlignment(Qt::AlignCenter);
        placeTwips(l, 240, labelTop, kSectionWidth, 240);
    }
    auto *box = new MultiLineBox(page);
    box->setObjectName(name);
    box->setFont(songti(10.5));
    // With the vertical scroll bar never shown, the text keeps the box's full width.
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return placedTwips(box, 240, top, kSectionWidth, height);
}

QLineEdit *lineBox(QWidget *page, const QString &name, double left, double top, double width)
{
    auto *e = new QLineEdit(page);
    e->setObjectName(name);
    return placedTwips(e, left, top, width, 315);
}

QLineEdit *dateBox(QWidget *page, int index, double left, double width)
{
    // storedBoxNames lists these as arrayMemberName of Text12 at 12 to 14, so the indices passed
    // here must stay in step with it.
    auto *e = createArrayMember<QLineEdit>(page, QStringLiteral("Text12"), index);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(12);
    f.setBold(true);
    e->setFont(f);
    // Four digits must fit the narrow year box.
    e->setTextMargins(0, 0, 0, 0);
    e->setAlignment(Qt::AlignCenter);
    return placedTwips(e, left, 6600, width, 375);
}

QPushButton *bottomButton(QWidget *page, const QString &caption, const QString &name, double left)
{
    // Buttons stand 960 twips apart: a width of 945 keeps them from touching.
    return placedTwips(commandButton(caption, name, page), left, 6600, 945, 375);
}

} // namespace

ReportTab::ReportTab(Frmvxlmcl &window) : CaseTab(window) {}

ReportTab::~ReportTab() = default;

QWidget *ReportTab::page()
{
    // Built once; every later call returns the same widget.
    if (m_page)
        return m_page;
    m_page = new QWidget;
    m_title = new QLabel(m_page);
    m_title->setObjectName(QStringLiteral("Label34"));
    m_title->setFont(songti(12, true));
    // The title starts 2040 twips in and stops kPageLeft short of the tab's right end.
    placeTwips(m_title, 2040, 120, kCaseTabsWidth - 2040 - kPageLeft, 240);

    m_page1 = pageFrame(m_page, QStringLiteral("SSFrame14"));
    m_intro = sectionBox(m_page1, QStringLiteral("Text24"), -1, QString(), 0, 240, 735);
    m_intro->setAccessibleName(QStringLiteral("报告开头"));
    m_parties = sectionBox(m_page1, QStringLiteral("Text25"), 0, QStringLiteral("当  事  人  情  况"), 1080, 1320, 3135);
    m_consequences = sectionBox(m_page1, QStringLiteral("Text26"), 1, QStringLiteral("损  害  后  果"), 4560, 4800, 1215);

    m_page2 = pageFrame(m_page, QStringLiteral("SSFrame15"));
    // The Label35 index is the box's Text number minus 25 (Text29 gets 4), not its place on the
    // page.
    m_course = sectionBox(m_page2, QStringLiteral("Text29"), 4, QStringLiteral("事  故  经  过"), 240, 480, 1695);
    m_responsibility = sectionBox(m_page2, QStringLiteral("Text28"), 3, QStringLiteral("责  任  认  定"), 2280, 2520, 1815);
    m_opinion = sectionBox(m_page2, QStringLiteral("Text27"), 2, QStringLiteral("处  理  意  见"), 4440, 4680, 975);
    auto *shareLabel = createArrayMember<QLabel>(m_page2, QStringLiteral("Label35"), 5);
    shareLabel->setText(QStringLiteral("经济赔偿比例："));
    placeTwips(shareLabel, 480, 5760, 1440, 315);
    auto *officerLabel = createArrayMember<QLabel>(m_page2, QStringLiteral("Label35"), 6);
    officerLabel->setText(QStringLiteral("办案人："));
    // The label takes the 720 twips just left of the first officer box.
    placeTwips(officerLabel, kOfficerLeft - 720, 5760, 720, 315);
    // The share runs up to the officer's label: tab 审批 shows it whole too.
    m_share = lineBox(m_page2, QStringLiteral("Text30"), 1920, 5760, kOfficerLeft - 720 - 120 - 1920);
    m_officer = lineBox(m_page2, QStringLiteral("Text31"), kOfficerLeft, 5760, kOfficerWidth);
    m_secondOfficer = lineBox(m_page2, QStringLiteral("Text32"), kSecondOfficerLeft, 5760, kOfficerWidth);
    m_secondOfficer->setAccessibleName(QStringLiteral("办案人"));

    m_previous = bottomButton(m_page, QStringLiteral("上一页"), QStringLiteral("SSCommand40"), 360);
    m_next = bottomButton(m_page, QStringLiteral("下一页"), QStringLiteral("SSCommand41"), 1320);
    // The year box is 660 twips wide for four digits; month and day are 375 each.
    m_year = dateBox(m_page, 12, 4200, 660);
    m_month = dateBox(m_page, 13, 5175, 375);
    m_day = dateBox(m_page, 14, 5820, 375);
    // Placed without labels of their own.
    m_year->setAccessibleName(QStringLiteral("报告日期（年）"));
    m_month->setAccessibleName(QStringLiteral("报告日期（月）"));
    m_day->setAccessibleName(QStringLiteral("报告日期（日）"));
    auto *print = bottomButton(m_page, QStringLiteral("打印"), QStringLiteral("SSCommand39"), 7200);
    auto *reset = bottomButton(m_page, QStringLiteral("撤销重编"), QStringLiteral("SSCommand43"), 8160);
    m_save = bottomButton(m_page, QStringLiteral("保存"), QStringLiteral("SSCommand38"), 9120);

    // m_page is the context object, so these connections end when the page widget is destroyed.
    QObject::connect(m_save, &QPushButton::clicked, m_page, [this] { SSCommand38_Click(); });
    QObject::connect(print, &QPushButton::clicked, m_page, [this] { SSCommand39_Click(); });
    QObject::connect(m_previous, &QPushButton::clicked, m_page, [this] { SSCommand40_Click(); });
    QObject::connect(m_next, &QPushButton::clicked, m_page, [this] { SSCommand41_Click(); });
    QObject::connect(reset, &QPushButton::clicked, m_page, [this] { SSCommand43_Click(); });
    showPage(1);
    return m_page;
}

void ReportTab::showPage(int page)
{
    // The shown frame is placed at kPageLeft; afterwards both tops are reset to kPageTop, each
    // keeping the left the panel calls gave it.
    showPanelAt(page == 1 ? m_page1 : m_page2, kPageLeft);
    hidePanel(page == 1 ? m_page2 : m_page1);
    moveTwips(m_page1, leftTwips(m_page1), kPageTop);
    moveTwips(m_page2, leftTwips(m_page2), kPageTop);
    // Only the button leading to the other page is enabled.
    m_previous->setEnabled(page == 2);
    m_next->setEnabled(page == 1);
}

void ReportTab::load()
{
    // Showing first and recording afterwards makes what was just loaded the baseline for
    // hasUnsavedEdits.
    showStored();
    rememberStoredBoxes(m_page, storedBoxNames());
}

QStringList ReportTab::storedBoxNames()
{
    // The share and the officers (Text30 to Text32) are printed, never
    // stored: typing there is no unsaved report.
    QStringList names;
    // Text24 to Text29 plus the three date boxes: nine names in all.
    for (int box = 24; box <= 29; ++box)
        names << QStringLiteral("Text%1").arg(box);
    for (int part = 12; part <= 14; ++part)
        names << arrayMemberName(QStringLiteral("Text12"), part);
    return names;
}

bool ReportTab::hasUnsavedEdits() const
{
    // After 撤销重编 nothing can be saved until the tab composes afresh.
    return m_save->isEnabled() && boxesEdited();
}

QString ReportTab::unsavedSubject() const
{
    return QStringLiteral("报告信息");
}

void ReportTab::showStored()
{
    // Turns 保存 back on, since 撤销重编 leaves it off.
    m_save->setEnabled(true);
    setTitle(kReportTabTitle);
    showPage(1);
    Recordset &cases = state().CaseRecordset;
    // Without a current case row, every box is emptied through a default ReportBoxes.
    if (!cases.isOpen() || cases.eof() || cases.bof()) {
        showBoxes(ReportBoxes());
        return;
    }
    // Reopened on every entry: another tab may have left it on other rows.
    window().reopenPartyRecordset();
    // The boxes are built from the case, party, grid and lookup recordsets, the county name and
    // today's date.
    showBoxes(loadReportBoxes(openDbConnection(), cases, state().PartyRecordset,
                              state().GridRecordset, state().LookupRecordset, CountyName,
                              Clock::today()));
}

void ReportTab::showBoxes(const ReportBoxes &b)
{
    m_title->setText(b.title);
    m_year->setText(b.year);
    m_month->setText(b.month);
    m_day->setText(b.day);
    m_intro->setStoredText(b.introduction);
    m_parties->setStoredText(b.parties);
    m_consequences->setStoredText(b.consequences);
    m_course->setStoredText(b.course);
    m_responsibility->setStoredText(b.responsibility);
    m_opinion->setStoredText(b.opinion);
    m_share->setText(b.share);
    m_officer->setText(b.officer);
    m_secondOfficer->setText(b.secondOfficer);
}

void ReportTab::SSCommand38_Click()
{
    // The date is checked first: an invalid one warns, puts focus on the year box and writes
    // nothing.
    const QDate date = reportDate(m_year->text(), m_month->text(), m_day->text());
    if (!date.isValid()) {
        warn(&window(), kReportDateError);
        m_year->setFocus();
        return;
    }
    ReportEntry entry;
    entry.introduction = m_intro->storedText();
    entry.parties = m_parties->storedText();
    entry.consequences = m_consequences->storedText();
    entry.course = m_course->storedText();
    entry.responsibility = m_responsibility->storedText();
    entry.opinion = m_opinion->storedText();
    try {
        saveReport(openDbConnection(), state().CaseRecordset, entry, date);
        // Only a successful save makes the boxes' current contents the new baseline.
        rememberStoredBoxes(m_page, storedBoxNames());
    } catch (const DbError &e) {
        // true: when a save is refused, the typing stays in the boxes.
        reportWriteFailure(e, true);
    }
}

void ReportTab::reportWriteFailure(const DbError &e, bool keepTyping)
{
    // Any error other than a changed row is only shown.
    if (e.number() != dbeRowChanged) {
        // Rolled back whole; the boxes keep what was typed.
        ShowError(e);
        return;
    }
    // Saved elsewhere since shown: nothing was written; show what is stored
    // now (under the typing, when a save was refused).
    const auto reshow = [this] {
        state().CaseRecordset.resync();
        load();
    };
    try {
        if (keepTyping) {
            // When a save was refused, calling reshow is left to keepTypingOverStored.
            keepTypingOverStored(&window(), reshow);
            return;
        }
        warn(&window(), kCaseChangedElsewhere);
        reshow();
    } catch (const DbError &again) {
        ShowError(again);
    }
}

void ReportTab::SSCommand43_Click()
{
    try {
        // On failure this returns before any box is touched.
        resetReport(openDbConnection(), state().CaseRecordset);
    } catch (const DbError &e) {
        reportWriteFailure(e, false);
        return;
    }
    // The boxes now match the emptied row; the baseline is taken from them, and 保存 stays off until
    // showStored runs again.
    blankTexts();
    rememberStoredBoxes(m_page, storedBoxNames());
    m_save->setEnabled(false);
    warn(&window(), kReportResetNotice);
}

void ReportTab::blankTexts()
{
    // Only the six section texts are blanked; title, date, share and officers keep their contents.
    for (MultiLineBox *box : {m_intro, m_parties, m_consequences, m_opinion, m_responsibility, m_course})
        box->setStoredText(QString());
}

void ReportTab::SSCommand40_Click()
{
    showPage(1);
}

void ReportTab::SSCommand41_Click()
{
    showPage(2);
}

ReportPrintout ReportTab::printout() const
{
    ReportPrintout p;
    // The county comes from the global CountyName, not from a box.
    p.countyName = CountyName;
    p.title = m_title->text();
    p.introduction = m_intro->storedText();
    p.parties = m_parties->storedText();
    p.consequences = m_consequences->storedText();
    p.course = m_course->storedText();
    p.responsibility = m_responsibility->storedText();
    p.opinion = m_opinion->storedText();
    p.share = m_share->text();
    p.officer = m_officer->text();
    p.secondOfficer = m_secondOfficer->text();
    p.year = m_year->text();
    p.month = m_month->text();
    p.day = m_day->text();
    return p;
}

DocPrinter &ReportTab::printer()
{
    // Made on the first print with the case window as parent and kept for the tab's life, so later
    // prints use the same printer.
    if (!m_printer)
        m_printer = std::make_unique<DocPrinter>(&window());
    return *m_printer;
}

void ReportTab::SSCommand39_Click()
{
    DocPrinter &p = printer();
    printReport(p, printout());
    // The printer's origin is copied into the shared state after every print attempt.
    state().OriginX = p.OriginX;
    state().OriginY = p.OriginY;
}

void registerReport()
{
    // Tab 8 gets a ReportTab for each case window; tab 9 gets CaseFilePapers under the key
    // casefilepapers.
    registerCaseTab(8, [](Frmvxlmcl &w) { return std::make_unique<ReportTab>(w); });
    // Tab 记录 belongs to the mediation record; the papers add their buttons.
    registerCaseTabContribution(9, QStringLiteral("casefilepapers"), [](Frmvxlmcl &w) {
        return std::make_unique<CaseFilePapers>(w);
    });
}

} // namespace tv
