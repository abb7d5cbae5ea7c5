/*
 * Adds compensation items to the parties' frame of tab 人员 and switches that frame between one
 * party's items and a summary over every party and casualty of the case. build wires the toggle
 * and places the plan's print button. SSCommand50_Click picks showSummary or showParty from the
 * toggle's caption; each fills the Text36 boxes and the Text37 total, sets the frame title, flips
 * the caption and the openers, and records the mode in state().FeeSummaryShown. showSummary also
 * fixes ShareText, which SSCommand56_Click hands to printPartyPlan together with that mode.
 */
#include "mediation/partyfees.h"

#include "casefile/caseformstate.h"
#include "casefile/frmvxlmcl.h"
#include "casefile/receiptopener.h"
#include "mediation/amountguard.h"
#include "mediation/mediationplan.h"
#include "platform/commandbutton.h"
#include "platform/controlarray.h"
#include "platform/msgbox.h"
#include "platform/multilinetext.h"
#include "platform/recordset.h"
#include "shell/appstate.h"
#include "shell/errorhelpers.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>

namespace tv {

namespace {

constexpr int kPartiesTab = 1;
const QString kSummaryCaption = QStringLiteral("调解汇总");
const QString kPartyCaption = QStringLiteral("个人费用");
const QString kAllParties = QStringLiteral("全部当事人");

// Collects the tjnr column of every row the query returns for the case number, in the query's
// order; no rows give an empty list.
QStringList storedItems(const QString &sql, const QString &caseNumber)
{
    Recordset rs;
    rs.open(openDbConnection(), sql, {caseNumber});
    QStringList items;
    for (; !rs.eof(); rs.moveNext())
        items << rs.value(QStringLiteral("tjnr")).toString();
    return items;
}

} // namespace

void PartyFees::build(QWidget *page)
{
    m_page = page;
    if (auto *toggle = page->findChild<QAbstractButton *>(QStringLiteral("SSCommand50")))
        QObject::connect(toggle, &QAbstractButton::clicked, page, [this] { SSCommand50_Click(); });
    // The plan's button stands in the item frame's caption strip, right,
    // so it leaves the item boxes their width and goes where the frame goes.
    if (auto *frame = page->findChild<QGroupBox *>(QStringLiteral("SSFrame16"))) {
        QPushButton *print = commandButton(QStringLiteral("打印调解方案"), QStringLiteral("SSCommand56"), frame);
        print->adjustSize();
        // The x comes from the frame's width at build time, 8 pixels short of its right edge; the
        // height is one text line plus 6 pixels.
        print->setGeometry(frame->width() - print->width() - 8, 0, print->width(),
                           print->fontMetrics().height() + 6);
        QObject::connect(print, &QAbstractButton::clicked, frame, [this] { SSCommand56_Click(); });
    }
}

void PartyFees::load()
{
    // Tab 人员 always starts in the party view.
    state().FeeSummaryShown = false;
}

void PartyFees::SSCommand50_Click()
{
    if (!hideServiceReceipt(window()))
        return;
    auto *toggle = requiredChild<QAbstractButton>(m_page, QStringLiteral("SSCommand50"));
    // The caption names the view a click switches to: 调解汇总 while one party shows, 个人费用 while the
    // summary shows.
    if (toggle->text() == kSummaryCaption)
        showSummary();
    else
        showParty();
}

void PartyFees::showSummary()
{
    const QString caseNumber = window().openCaseNumber();
    CompensationSummary summary;
    // Party items come first, then casualty items by id; when readAmounts returns false no box is
    // touched.
    if (!readAmounts(&window(), [&] {
            summary = summarizeCompensation(
                storedItems(QStringLiteral("SELECT tjnr From sgdsrb Where sgbh=?"), caseNumber)
                + storedItems(QStringLiteral("SELECT tjnr From sgswryb Where sgbh=? order by id"), caseNumber));
        }))
        return;
    Recordset &cases = state().CaseRecordset;
    auto *shares = window().findControl<QWidget>(QStringLiteral("Text11"));
    const QString typed = shares ? storedTextOf(shares) : QString();
    // hasCase means the case recordset is open and stands on a row, so pcfa can be read from it.
    const bool hasCase = cases.isOpen() && !cases.eof() && !cases.bof();
    requiredChild<QGroupBox>(m_page, QStringLiteral("SSFrame16"))->setTitle(kAllParties);
    for (int i = 0; i < kCompensationFields; ++i) {
        auto *box = arrayMember<QLineEdit>(m_page, QStringLiteral("Text36"), i);
        box->setReadOnly(false);
        box->setText(summary.boxes.at(i));
    }
    requiredChild<QLineEdit>(m_page, QStringLiteral("Text37"))->setText(summary.total);
    // With no typed share text and no case row, the boxes already show the summary but the
    // caption, the openers and FeeSummaryShown keep their values; only ShareText is emptied.
    if (typed.trimmed().isEmpty() && !hasCase) {
        ShareText.clear();
        return;
    }
    ShareText = shareTextOf(typed, hasCase ? cases.value(QStringLiteral("pcfa")).toString() : QString());
    requiredChild<QAbstractButton>(m_page, QStringLiteral("SSCommand50"))->setText(kPartyCaption);
    // The three openers stay disabled while the summary shows; showParty enables them again.
    setOpenersEnabled(false);
    state().FeeSummaryShown = true;
}

void PartyFees::showParty()
{
    Recordset &parties = state().PartyRecordset;
    // Without a current party row the boxes keep what they showed, but the title, caption and
    // openers still return to party mode.
    if (parties.isOpen() && !parties.eof() && !parties.bof()) {
        const CompensationDisplay items = readCompensationItems(parties.value(QStringLiteral("tjnr")).toString());
        for (int i = 0; i < kCompensationFields; ++i) {
            auto *box = arrayMember<QLineEdit>(m_page, QStringLiteral("Text36"), i);
            box->setReadOnly(false);
            box->setText(items.boxes.at(i));
        }
        requiredChild<QLineEdit>(m_page, QStringLiteral("Text37"))->setText(items.total);
    }
    auto *name = window().findControl<QLineEdit>(QStringLiteral("Text2"), 0);
    // The frame title becomes the text of Text2(0), or empty when that box is missing.
    requiredChild<QGroupBox>(m_page, QStringLiteral("SSFrame16"))->setTitle(name ? name->text() : QString());
    requiredChild<QAbstractButton>(m_page, QStringLiteral("SSCommand50"))->setText(kSummaryCaption);
    setOpenersEnabled(true);
    state().FeeSummaryShown = false;
}

void PartyFees::SSCommand56_Click()
{
    printPartyPlan(window(), state().FeeSummaryShown, ShareText);
}

void PartyFees::setOpenersEnabled(bool enabled)
{
    // Each opener is looked up anew and skipped when the window lacks it.
    for (QWidget *opener : {window().findControl<QWidget>(QStringLiteral("SSCommand65")),
                            window().findControl<QWidget>(QStringLiteral("SSCommand73"), 0),
                            window().findControl<QWidget>(QStringLiteral("SSCommand73"), 4)})
        if (opener)
            opener->setEnabled(enabled);
}

void registerPartyFees()
{
    // The factory builds a PartyFees bound to the given window, under the key mediation-fees.
    registerCaseTabContribution(kPartiesTab, QStringLiteral("mediation-fees"),
                                [](Frmvxlmcl &w) { return std::make_unique<PartyFees>(w); });
}

} // namespace tv
