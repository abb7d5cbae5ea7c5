// The termination panel SSFrame20 of tab 调解: opened and closed by
// SSCommand46(0), saved by SSCommand46(2) with its number.
#include "mediation/mediationtab.h"

#include "casefile/caseformstate.h"
#include "casefile/casenumbering.h"
#include "casefile/frmvxlmcl.h"
#include "data/yearnumbers.h"
#include "docprint/docprinter.h"
#include "platform/blanks.h"
#include "mediation/mediationstore.h"
#include "mediation/terminationdocument.h"
#include "platform/asciidigits.h"
#include "platform/basic.h"
#include "platform/digitbox.h"
#include "platform/clock.h"
#include "platform/commandbutton.h"
#include "platform/controlarray.h"
#include "platform/msgbox.h"
#include "platform/panels.h"
#include "platform/twips.h"
#include "shell/appstate.h"
#include "shell/errorhelpers.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace tv {

namespace {

constexpr double kPanelLeft = 480;
constexpr double kPanelTop = 2640;
const QString kOpenCaption = QStringLiteral("调解终结");
const QString kCloseCaption = QStringLiteral("转调解书");

} // namespace

// Builds the panel's four rows (the two parties, the reason, the termination date, then the number
// with the print and save buttons) from members 6, 7, 9, 10 to 12 and 13 of the Text10 array, and
// leaves the frame at kHiddenLeftTwips, so that it starts closed.
void MediationTab::buildTerminationPanel()
{
    m_termination = new QFrame(m_page);
    m_termination->setObjectName(QStringLiteral("SSFrame20"));
    m_termination->setFrameShape(QFrame::StyledPanel);
    m_termination->resize(twipsToPixels(kCaseTabsWidth - kPanelLeft - 240), twipsToPixels(3600));
    auto *layout = new QGridLayout(m_termination);
    auto box = [this](int index) { return arrayBox(m_termination, QStringLiteral("Text10"), index); };
    auto *parties = new QHBoxLayout;
    parties->addWidget(captionLabel(m_termination, QStringLiteral("当事人"), QStringLiteral("Label1(108)")));
    parties->addWidget(box(6), 1);
    parties->addWidget(captionLabel(m_termination, QStringLiteral("与")));
    QWidget *otherSide = box(7);
    otherSide->setAccessibleName(QStringLiteral("对方当事人"));
    parties->addWidget(otherSide, 1);
    layout->addLayout(parties, 0, 0);
    auto *reason = new QHBoxLayout;
    reason->addWidget(captionLabel(m_termination, QStringLiteral("发生交通事故， 因"), QStringLiteral("Label1(109)")));
    QWidget *why = box(9);
    why->setAccessibleName(QStringLiteral("终结原因"));
    reason->addWidget(why, 1);
    layout->addLayout(reason, 1, 0);
    auto *date = new QHBoxLayout;
    date->addWidget(captionLabel(m_termination, QStringLiteral("未能达成协议，公安机关交通管理部门于"),
                                 QStringLiteral("Label1(110)")));
    // Each date box is followed by its unit; the third unit also ends the printed sentence.
    const QString units[] = {QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日调解终结。")};
    for (int i = 0; i < 3; ++i) {
        auto *part = static_cast<QLineEdit *>(box(10 + i));
        // The year takes four digits in a 700-twip box, the month and the day two in 450; the
        // validator allows digits only, and an empty box.
        part->setMaxLength(i == 0 ? 4 : 2);
        if (i == 0)
            part->setAccessibleName(QStringLiteral("终结日期"));
        part->setMaximumWidth(twipsToPixels(i == 0 ? 700 : 450));
        part->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), part));
        date->addWidget(part);
        date->addWidget(captionLabel(m_termination, units[i]));
    }
    date->addStretch();
    layout->addLayout(date, 2, 0);
    auto *number = new QHBoxLayout;
    number->addWidget(captionLabel(m_termination, QStringLiteral("终结书编号："), QStringLiteral("Label1(111)")));
    // One box: calling box() again would make a second, stray Text10(13).
    QWidget *numberBox = box(13);
    number->addWidget(numberBox);
    makeDigitsOnly(numberBox, QStringLiteral("终结书编号"));
    number->addStretch();
    number->addWidget(commandButton(QStringLiteral("打印终结"), arrayMemberName(QStringLiteral("SSCommand46"), 1),
                                    m_termination));
    number->addWidget(commandButton(QStringLiteral("保存终结"), arrayMemberName(QStringLiteral("SSCommand46"), 2),
                                    m_termination));
    layout->addLayout(number, 3, 0);
    // Starts closed: at the same top as when shown, but at the hidden left, just as the closing
    // branch of SSCommand46_Click leaves it.
    moveTwips(m_termination, kHiddenLeftTwips, kPanelTop);
}

// Index 1 prints, 2 saves and 0 opens or closes the panel; any other index does nothing. Whether
// the panel is open is read from the toggle's caption, kOpenCaption meaning closed, rather than
// from a flag.
void MediationTab::SSCommand46_Click(int index)
{
    if (index == 1) {
        printTerminationDocument();
        return;
    }
    if (index == 2) {
        saveTermination();
        return;
    }
    if (index != 0)
        return;
    auto *toggle = requiredChild<QPushButton>(m_page, QStringLiteral("SSCommand46(0)"));
    if (toggle->text() == kOpenCaption) {
        // Typing kept from the panel's last opening is shown again, not
        // replaced by the stored values.
        showTerminationPanel(!boxesEdited(terminationBoxNames()));
        return;
    }
    // Closing only moves the frame away; the typing stays in the boxes for the next opening.
    moveTwips(m_termination, kHiddenLeftTwips, kPanelTop);
    toggle->setText(kOpenCaption);
}

// With fromStore the boxes are refilled from the case and then recorded as the saved state, so
// that boxesEdited afterwards reports only typing done since this opening.
void MediationTab::showTerminationPanel(bool fromStore)
{
    moveTwips(m_termination, kPanelLeft, kPanelTop);
    m_termination->raise();
    requiredChild<QPushButton>(m_page, QStringLiteral("SSCommand46(0)"))->setText(kCloseCaption);
    if (fromStore) {
        openTerminationPanel();
        rememberSavedBoxes(terminationBoxNames());
    }
}

void MediationTab::openTerminationPanel()
{
    // The stored column's text when it is not empty, else the fallback.
    const auto orDefault = [this](const char *column, const QString &fallback) {
        const QString stored = caseText(QString::fromLatin1(column));
        return stored.isEmpty() ? fallback : stored;
    };
    const QString number = storedTerminationNumber();
    // The case's stored number when it has one; otherwise a newly proposed one, which may come
    // back empty when the year has no numbers left.
    setBoxText(QStringLiteral("Text10"), 13, number.isEmpty() ? proposeTerminationNumber() : number);
    setBoxText(QStringLiteral("Text10"), 9, caseText(QStringLiteral("bzszj")));
    auto *partyName = window().findControl<QLineEdit>(QStringLiteral("Text2"), 0);
    // The party falls back to the Text2(0) box of the window when that box exists, else to an
    // empty string.
    setBoxText(QStringLiteral("Text10"), 6, orDefault("tjdsr", partyName ? partyName->text() : QString()));
    setBoxText(QStringLiteral("Text10"), 7, orDefault("tjdx", state().RefuserNames));
    const QVariant stored = caseValue(QStringLiteral("tjzjsj"));
    // A stored termination date, else today's; the boxes get unpadded numbers, so 5 March fills
    // the month box with 3 and the day box with 5.
    const QDate d = stored.isNull() ? Clock::today() : stored.toDate();
    setBoxText(QStringLiteral("Text10"), 10, QString::number(d.year()));
    setBoxText(QStringLiteral("Text10"), 11, QString::number(d.month()));
    setBoxText(QStringLiteral("Text10"), 12, QString::number(d.day()));
}

QString MediationTab::storedTerminationNumber() const
{
    return numberText(caseValue(QStringLiteral("tjzjkg")));
}

std::optional<QString> MediationTab::nextTerminationOfCaseYear() const
{
    // The case's own year: a typo of another year, or the last serial of a
    // year, never steers the numbers of this one.
    QString year = caseText(QStringLiteral("textnd"));
    // A year counts only as four ASCII digits; otherwise the first four characters of the last
    // proposed number are used, or, when there is none, the case year that newCaseYear derives
    // from today and YearCutoffDay.
    if (year.size() != 4 || !isAsciiDigits(year))
        year = state().NextTerminationNo.isEmpty() ? newCaseYear(Clock::today(), YearCutoffDay)
                                                   : state().NextTerminationNo.left(4);
    // An empty optional here is read by proposeTerminationNumber as the year having no numbers
    // left.
    return allocateNumber(openDbConnection(), kTerminationSeries, year, window().openCaseNumber());
}

// Keeps the window's NextTerminationNo as the latest proposal. On a database error it shows the
// error and returns the previous proposal unchanged; when the year is used up it warns and returns
// an empty string.
QString MediationTab::proposeTerminationNumber()
{
    std::optional<QString> next;
    try {
        next = nextTerminationOfCaseYear();
    } catch (const DbError &e) {
        ShowError(e);
        return state().NextTerminationNo;
    }
    if (!next) {
        warn(&window(), kTerminationYearUsedUp);
        return QString();
    }
    state().NextTerminationNo = *next;
    return *next;
}

void MediationTab::printTerminationDocument()
{
    TerminationBoxes boxes;
    // A case's number is given once: the document shows the stored one,
    // whatever the box was changed to.
    const QString stored = storedTerminationNumber();
    // An empty stored number lets the box's typing be printed instead.
    boxes.number = stored.isEmpty() ? boxText(QStringLiteral("Text10"), 13) : stored;
    boxes.party = boxText(QStringLiteral("Text10"), 6);
    boxes.otherSide = boxText(QStringLiteral("Text10"), 7);
    boxes.reason = boxText(QStringLiteral("Text10"), 9);
    boxes.year = boxText(QStringLiteral("Text10"), 10);
    boxes.month = boxText(QStringLiteral("Text10"), 11);
    boxes.day = boxText(QStringLiteral("Text10"), 12);
    boxes.place = boxText(QStringLiteral("Text10"), 4);
    // The accident time comes from the case record, not from a box; a missing time gives an
    // invalid value, which the document prints as nothing.
    boxes.accidentTime = caseValue(QStringLiteral("sgsj")).toDateTime();
    DocPrinter printer(m_page);
    printTermination(printer, boxes);
}

void MediationTab::saveTermination()
{
    TerminationEntry entry;
    // Checks run in this order, and each failure returns before anything is written: the date, the
    // number's form, then the number against the stored one.
    if (!dateFromBoxes(boxText(QStringLiteral("Text10"), 10), boxText(QStringLiteral("Text10"), 11),
                       boxText(QStringLiteral("Text10"), 12), &entry.date)) {
        warn(&window(), kBadDate);
        window().control<QWidget>(QStringLiteral("Text10"), 10)->setFocus();
        return;
    }
    const QString number = boxText(QStringLiteral("Text10"), 13);
    const QString stored = storedTerminationNumber();
    if (!isTerminationNumber(number)) {
        warn(&window(), kBadNumber);
        // Never a number of another year (the window's proposal may have
        // carried past a used-up year): the case's own, or an empty box.
        QString again = stored;
        // With no stored number a fresh one of the case's year is fetched; a database error or a
        // used-up year leaves the box empty.
        if (again.isEmpty()) {
            try {
                again = nextTerminationOfCaseYear().value_or(QString());
            } catch (const DbError &) {
                // An empty box: the officer types the number.
            }
        }
        setBoxText(QStringLiteral("Text10"), 13, again);
        return;
    }
    // The number is normalised by numberText, and this form is written back to the box, so the box
    // shows what is stored.
    entry.number = numberText(number);
    // Once a case holds a number, only that number can be saved; any other typed number is put
    // back to the stored one.
    if (!stored.isEmpty() && entry.number != stored) {
        // Another case's number typed over this case's own would be printed
        // as if it were this case's.
        warn(&window(), kTerminationNumberFixed.arg(stored));
        setBoxText(QStringLiteral("Text10"), 13, stored);
        return;
    }
    setBoxText(QStringLiteral("Text10"), 13, entry.number);
    entry.reason = trimBlanks(boxText(QStringLiteral("Text10"), 9));
    entry.party = trimBlanks(boxText(QStringLiteral("Text10"), 6));
    entry.otherSide = trimBlanks(boxText(QStringLiteral("Text10"), 7));
    try {
        Connection &db = openDbConnection();
        // The outcome tells what happened: a new number was stored, the number was already taken,
        // or the entry was stored under the case's existing number.
        switch (tv::saveTermination(db, state().CaseRecordset, window().openCaseNumber(), entry)) {
        case TerminationResult::NumberStored:
            // Only a newly stored number moves the window's next proposal on, to the following
            // number of its year.
            state().NextTerminationNo = nextInYear(state().NextTerminationNo);
            rememberSavedBoxes(terminationBoxNames());
            break;
        case TerminationResult::NumberTaken:
            warn(&window(), kTerminationNumberTaken);
            // Another window stored it: propose the next free one of the year.
            setBoxText(QStringLiteral("Text10"), 13, proposeTerminationNumber());
            break;
        case TerminationResult::Stored:
            // The boxes as they now stand become the saved state that later edits are compared
            // with.
            rememberSavedBoxes(terminationBoxNames());
            break;
        }
    } catch (const DbError &e) {
        // Saved elsewhere meanwhile: the panel stays up, showing the stored
        // termination under the typing, so the message names what differs.
        reportFailedWrite(e, [this] { showTerminationPanel(true); });
    }
}

} // namespace tv
