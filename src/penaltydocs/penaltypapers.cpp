/*
 * Wires the case window's three paper buttons to printing. Each click trims the first violation's
 * number boxes and reads the violation chosen in Combo10 into a PenaltyBoxes, using a fixed table
 * of control indexes. It then composes that paper's texts and hands them to the one DocPrinter the
 * object owns. A std::exception thrown before printing is shown as an error rather than leaving
 * the slot. The approval form takes two clicks: a printed front relabels its button to the back
 * caption, and printing the back, or changing party, violation or tab, restores the front caption.
 */
#include "penaltydocs/penaltypapers.h"

#include "casefile/casetab.h"
#include "casefile/frmvxlmcl.h"
#include "penaltydocs/approvalform.h"
#include "penaltydocs/notificationrecord.h"
#include "penaltydocs/penaltydecision.h"
#include "platform/blanks.h"
#include "platform/msgbox.h"
#include "platform/multilinetext.h"
#include "shell/errorhelpers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <array>

namespace tv {

namespace {

// The boxes of one violation (control indexes; -1: none).
struct ViolationBoxes {
    // Each field is an index into Text3, except law, penalty and payPlace, which index Combo3; -1
    // appears only in the further clause and item of the second and third rows.
    int law;
    int article;
    int clause;
    int item;
    int furtherClause;
    int furtherItem;
    int penalty;
    int fine;
    int days;
    int payPlace;
    int points;
    const char *label;
};

// The third violation has no days and pay place of its own: it takes the second's.
constexpr std::array<ViolationBoxes, 3> kViolations = {{
    {140, 1, 7, 8, 20, 21, 141, 11, 9, 142, 12, "Label41"},
    {143, 13, 14, 15, -1, -1, 144, 17, 16, 145, 18, "Label30"},
    {129, 22, 23, 24, -1, -1, 139, 4, 16, 145, 3, "Label7"},
}};

// The first violation's number boxes, trimmed in place by every paper.
constexpr std::array kTrimmedBoxes = {1, 7, 8, 20, 21};

} // namespace

PenaltyPapers::PenaltyPapers(Frmvxlmcl &window)
    : QObject(&window), m_window(window), m_printer(&window)
{
    // of() finds this object among the window's children by this name, so the two must match.
    setObjectName(QStringLiteral("PenaltyPapers"));
    // A button missing from the window is skipped without a connection, so its click does nothing.
    auto wire = [this](const char *name, void (PenaltyPapers::*handler)()) {
        if (QAbstractButton *b = button(name))
            connect(b, &QAbstractButton::clicked, this, handler);
    };
    wire("SSCommand11", &PenaltyPapers::SSCommand11_Click);
    wire("SSCommand14", &PenaltyPapers::SSCommand14_Click);
    wire("SSCommand13", &PenaltyPapers::SSCommand13_Click);
    // Another party, another violation or another tab: the form starts on its front.
    for (const char *name : {"SSCommand4", "SSCommand5", "SSCommand6", "SSCommand7", "SSCommand51"}) {
        if (QAbstractButton *b = button(name))
            connect(b, &QAbstractButton::clicked, this, &PenaltyPapers::restartApproval);
    }
    if (auto *selector = window.findControl<QComboBox>(QStringLiteral("Combo10")))
        connect(selector, &QComboBox::currentIndexChanged, this, &PenaltyPapers::restartApproval);
    if (auto *tabs = window.findControl<QTabWidget>(QStringLiteral("SSTab1")))
        connect(tabs, &QTabWidget::currentChanged, this, &PenaltyPapers::restartApproval);
}

PenaltyPapers *PenaltyPapers::of(const Frmvxlmcl &window)
{
    return window.findChild<PenaltyPapers *>(QStringLiteral("PenaltyPapers"));
}

QString PenaltyPapers::box(const QString &name, int index) const
{
    // A negative index asks for a single control of that name rather than one element of a control
    // array.
    const QWidget *w = index < 0 ? m_window.findControl<QWidget>(name) : m_window.findControl<QWidget>(name, index);
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    // Labels give their visible text and other widgets their stored text; a missing control reads
    // as an empty string.
    return w ? storedTextOf(w) : QString();
}

QAbstractButton *PenaltyPapers::button(const char *name) const
{
    return m_window.findControl<QAbstractButton>(QString::fromLatin1(name));
}

void PenaltyPapers::restartApproval()
{
    if (QAbstractButton *b = button("SSCommand13"))
        b->setText(kApprovalFrontCaption);
}

PenaltyBoxes PenaltyPapers::readBoxes(int violation) const
{
    // The violation is 1-based: Combo10's choice 1 reads row 0 of kViolations.
    const ViolationBoxes &v = kViolations[size_t(violation - 1)];
    const QString text3 = QStringLiteral("Text3");
    const QString combo3 = QStringLiteral("Combo3");
    const QString text2 = QStringLiteral("Text2");
    // The -1 entries make the further clause and item empty for the second and third violations.
    auto optional = [&](int index) { return index < 0 ? QString() : box(text3, index); };
    PenaltyBoxes b;
    b.violation = violation;
    b.law = box(combo3, v.law);
    b.article = box(text3, v.article);
    b.clause = box(text3, v.clause);
    b.item = box(text3, v.item);
    b.furtherClause = optional(v.furtherClause);
    b.furtherItem = optional(v.furtherItem);
    b.penalty = box(combo3, v.penalty);
    b.fine = box(text3, v.fine);
    // For the third violation, days (Text3 16) and pay place (Combo3 145) read the second
    // violation's boxes.
    b.days = box(text3, v.days);
    b.payPlace = box(combo3, v.payPlace);
    b.points = box(text3, v.points);
    b.violationLabel = box(QString::fromLatin1(v.label));
    b.facts = box(text3, 0);
    b.approvalNumber = box(text3, 2);
    b.decisionNumber = box(QStringLiteral("Text4"));
    b.partyName = box(text2, 0);
    b.address = box(text2, 7);
    b.phone = box(text2, 17);
    b.idNumber = box(text2, 1);
    b.licenceFile = box(text2, 6);
    b.authority = box(text2, 16);
    b.plate = box(text2, 13);
    b.travelMode = box(QStringLiteral("Combo2"), 1);
    b.caseYear = box(QStringLiteral("Textnd"));
    b.caseNumber = box(QStringLiteral("Textkg"));
    // Without that picker, accidentTime keeps its default-constructed value.
    if (auto *picker = m_window.findControl<QDateTimeEdit>(QStringLiteral("DTPicker1"), 1))
        b.accidentTime = picker->dateTime();
    b.officer1 = box(QStringLiteral("Combo1"), 135);
    b.officer2 = box(QStringLiteral("Combo1"), 136);
    b.approvalYear = box(QStringLiteral("Text12"), 0);
    b.approvalMonth = box(QStringLiteral("Text12"), 1);
    b.approvalDay = box(QStringLiteral("Text12"), 2);
    return b;
}

std::optional<PenaltyBoxes> PenaltyPapers::readChosen()
{
    // The trimmed text is written back to the boxes, so it stays even when reading then stops.
    for (int index : kTrimmedBoxes) {
        if (auto *b = m_window.findControl<QLineEdit>(QStringLiteral("Text3"), index))
            b->setText(trimBlanks(b->text()));
    }
    const std::optional<int> violation = chosenViolation(box(QStringLiteral("Combo10")));
    if (!violation) {
        warn(&m_window, kChooseViolationFirst);
        if (auto *selector = m_window.findControl<QWidget>(QStringLiteral("Combo10")))
            selector->setFocus();
        return std::nullopt;
    }
    PenaltyBoxes boxes = readBoxes(*violation);
    // hasLegalGround gets the last word here; no further message is shown when it refuses.
    if (!hasLegalGround(boxes))
        return std::nullopt;
    return boxes;
}

void PenaltyPapers::SSCommand11_Click()
{
    guarded([this] { printDecision(); });
}

void PenaltyPapers::SSCommand14_Click()
{
    guarded([this] { printNotice(); });
}

void PenaltyPapers::SSCommand13_Click()
{
    guarded([this] { printApprovalSide(); });
}

void PenaltyPapers::guarded(const std::function<void()> &steps)
{
    // The printers handle their own failures; this catches a failing read
    // of the party row before any of them starts.
    try {
        // Only std::exception is caught; anything else thrown passes on to the caller.
        steps();
    } catch (const std::exception &e) {
        ShowError(e);
    }
}

void PenaltyPapers::printDecision()
{
    const std::optional<PenaltyBoxes> boxes = readChosen();
    if (!boxes)
        return;
    Recordset &parties = m_window.state().PartyRecordset;
    // The recordset is checked before its gg value is read for the texts.
    if (!DocPrinter::guard(parties))
        return;
    const DecisionTexts texts = composeDecision(*boxes, parties.value(QStringLiteral("gg")));
    // Each copy gets its own question: declining the party's copy still asks about the file copy.
    for (const int copy : {PartyCopy, FileCopy}) {
        if (!m_printer.ConfirmPrint(copy == PartyCopy ? kPartyCopyQuestion : kFileCopyQuestion))
            continue;
        // CallMode is set just before each copy is drawn, so after both it holds FileCopy (2).
        m_window.state().CallMode = copy;
        Setpjds1(m_printer, texts, *boxes, copy);
    }
}

void PenaltyPapers::printNotice()
{
    const std::optional<PenaltyBoxes> boxes = readChosen();
    if (!boxes)
        return;
    const Recordset &parties = m_window.state().PartyRecordset;
    if (!DocPrinter::guard(parties))
        return;
    Setpgzs(m_printer, composeNotice(*boxes, parties.value(QStringLiteral("gg"))), *boxes, parties);
}

void PenaltyPapers::printApprovalSide()
{
    const std::optional<PenaltyBoxes> boxes = readChosen();
    if (!boxes)
        return;
    ApprovalTexts texts = composeApproval(*boxes);
    // The approval number is kept before either side prints, even if printing is then declined.
    m_window.state().OldApprovalNo = boxes->approvalNumber;
    const Recordset &parties = m_window.state().PartyRecordset;
    QAbstractButton *self = button("SSCommand13");
    // The caption decides the side; the back prints without the unit opinion and always returns
    // the caption to the front, whatever its result.
    if (self && self->text() == kApprovalBackCaption) {
        texts.unitOpinion.clear();
        Setpspb2(m_printer, texts, *boxes, parties);
        self->setText(kApprovalFrontCaption);
        return;
    }
    // The back follows only a front that was printed.
    if (Setpspb1(m_printer, texts, *boxes, parties) && self)
        self->setText(kApprovalBackCaption);
}

void registerPenaltyDocs()
{
    // The papers object is parented to the window, so the window deletes it with itself.
    registerCaseWindowHook(QStringLiteral("penaltydocs"),
                           [](Frmvxlmcl &window) { new PenaltyPapers(window); });
}

} // namespace tv
