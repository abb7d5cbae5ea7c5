/*
 * Builds the 送达回执 panel inside frame SSFrame18, which lies over the case window's tab pages, and
 * connects the opener buttons from other tabs to it. open() first settles any typing in the panel.
 * It then fixes which source, tab and row the receipt belongs to. The boxes are filled either from
 * the stored receipt or from defaults with a proposed free number. SSCommand75_Click checks the
 * boxes and stores the packed fields into that row only, and only on the same tab, against the
 * text the panel read (m_storedText). m_shown holds what counts as stored, for hasUnsavedTyping
 * and dropTyping.
 */
#include "interviews/receiptpanel.h"

#include "casefile/frmvxlmcl.h"
#include "casefile/casestore.h"
#include "casefile/typedboxes.h"
#include "interviews/receiptprinter.h"
#include "interviews/receipttyping.h"
#include "platform/asciidigits.h"
#include "platform/clock.h"
#include "platform/commandbutton.h"
#include "platform/controlarray.h"
#include "platform/digitbox.h"
#include "platform/msgbox.h"
#include "platform/multilinetext.h"
#include "platform/panels.h"
#include "platform/recordset.h"
#include "platform/twips.h"
#include "shell/appstate.h"
#include "shell/errorhelpers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tv {

namespace {

// The position at which the panel is shown, in twips, used by showPanelAt and moveTwips.
constexpr double kShownLeft = 2880;
constexpr double kShownTop = 1000;

// Indexed by receipt box. Each label ends in a full-width colon, which boxName drops.
const char *const kLabels[kReceiptBoxCount] = {
    "文书名称、文号：", "送达时间：", "送达地点：", "送达方式：", "受送达人：", "代 收 人：",
    "代收原因：", "与受送达人关系：", "受送人拒收原因：", "见 证 人：", "送 达 人：", "备    注：",
};

// The name a refusal gives a box: its label without the colon and blanks.
QString boxName(int field)
{
    // The two number boxes have no entry in kLabels, so their names are given here.
    if (field == kPrefixField)
        return QStringLiteral("送字编号");
    if (field == kNumberField)
        return QStringLiteral("送达编号");
    QString label = QString::fromUtf8(kLabels[field]);
    label.remove(QLatin1Char(' '));
    // This drops the one-character colon; for example, "代 收 人：" becomes "代收人".
    label.chop(1);
    return label;
}

QString textOf(const QWidget *w)
{
    // A missing control reads as empty.
    return w ? storedTextOf(w) : QString();
}

} // namespace

ReceiptPanel::ReceiptPanel(Frmvxlmcl &window)
    : QObject(window.control<QWidget>(QStringLiteral("SSFrame18")))
    , m_window(window)
    , m_frame(window.control<QWidget>(QStringLiteral("SSFrame18")))
    , m_printer(&window)
{
    // of() finds the panel by this name, so it must be set.
    setObjectName(QStringLiteral("ReceiptPanel"));
    build();
    wireOpeners();
}

ReceiptPanel *ReceiptPanel::of(const Frmvxlmcl &window)
{
    // Returns null in a window where no panel was built.
    return window.findChild<ReceiptPanel *>(QStringLiteral("ReceiptPanel"));
}

void ReceiptPanel::build()
{
    // It lies over the tab pages: nothing of them may show through.
    m_frame->setAutoFillBackground(true);
    auto *outer = new QVBoxLayout(m_frame);
    auto *caption = new QLabel(QStringLiteral("送达回执"), m_frame);
    caption->setAlignment(Qt::AlignCenter);
    outer->addWidget(caption);

    auto *number = new QHBoxLayout;
    auto *prefix = new QLineEdit(m_frame);
    prefix->setObjectName(QStringLiteral("Text47"));
    auto *serial = new QLineEdit(m_frame);
    serial->setObjectName(QStringLiteral("Text48"));
    makeDigitsOnly(serial, kReceiptNumberBox);
    prefix->setAccessibleName(QStringLiteral("送字编号"));
    serial->setAccessibleName(kReceiptNumberBox);
    number->addWidget(new QLabel(QStringLiteral("公( 交 )送字["), m_frame));
    number->addWidget(prefix, 1);
    number->addWidget(new QLabel(QStringLiteral("]第"), m_frame));
    number->addWidget(serial, 1);
    number->addWidget(new QLabel(QStringLiteral("号"), m_frame));
    outer->addLayout(number);
    m_boxes[kPrefixField] = prefix;
    m_boxes[kNumberField] = serial;

    auto *grid = new QGridLayout;
    for (int k = 0; k < kReceiptBoxCount; ++k) {
        QWidget *box;
        if (k == 0) {
            // The title may hold a line break (the determination's receipt).
            auto *title = createArrayMember<MultiLineBox>(m_frame, QStringLiteral("Text46"), 0);
            title->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            title->setFixedHeight(title->fontMetrics().lineSpacing() * 2 + 16);
            box = title;
        } else {
            box = createArrayMember<QLineEdit>(m_frame, QStringLiteral("Text46"), k);
        }
        auto *label = new QLabel(QString::fromUtf8(kLabels[k]), m_frame);
        label->setBuddy(box);
        grid->addWidget(label, k, 0);
        grid->addWidget(box, k, 1);
        // The grid boxes share m_boxes with the two number boxes, which were placed at
        // kPrefixField and kNumberField above.
        m_boxes[size_t(k)] = box;
    }
    outer->addLayout(grid);

    auto *buttons = new QHBoxLayout;
    m_save = commandButton(QStringLiteral("保存"), QStringLiteral("SSCommand75"), m_frame);
    m_print = commandButton(QStringLiteral("打印"), QStringLiteral("SSCommand76"), m_frame);
    m_extra = commandButton(QStringLiteral("附加"), QStringLiteral("SSCommand10"), m_frame);
    m_exit = commandButton(QStringLiteral("退出"), QStringLiteral("SSCommand77"), m_frame);
    for (QPushButton *b : {m_save, m_print, m_extra, m_exit})
        buttons->addWidget(b);
    outer->addLayout(buttons);
    // The frame only grows, to fit its layout; it never shrinks.
    m_frame->resize(m_frame->width(), qMax(m_frame->height(), outer->sizeHint().height()));

    connect(m_save, &QPushButton::clicked, this, &ReceiptPanel::SSCommand75_Click);
    connect(m_print, &QPushButton::clicked, this, &ReceiptPanel::SSCommand76_Click);
    connect(m_exit, &QPushButton::clicked, this, &ReceiptPanel::SSCommand77_Click);
    connect(m_extra, &QPushButton::clicked, this, &ReceiptPanel::SSCommand10_Click);
}

void ReceiptPanel::wireOpeners()
{
    auto onClick = [this](QAbstractButton *b, auto handler) {
        // Buttons absent from this window are skipped.
        if (b)
            connect(b, &QAbstractButton::clicked, this, handler);
    };
    onClick(m_window.findControl<QAbstractButton>(QStringLiteral("SSCommand72")),
            &ReceiptPanel::SSCommand72_Click);
    onClick(m_window.findControl<QAbstractButton>(QStringLiteral("SSCommand65")),
            &ReceiptPanel::SSCommand65_Click);
    // Each of the four SSCommand71 members passes its index; SSCommand71_Click maps indices 0 and
    // 1 to "jd" and 2 and 3 to "gj".
    for (int i = 0; i < 4; ++i)
        onClick(m_window.findControl<QAbstractButton>(QStringLiteral("SSCommand71"), i),
                [this, i] { SSCommand71_Click(i); });
    // The party commands of tab 人员 (browse, new, save, delete, 处理, the
    // confirm and the penalty documents) leave the panel of the party
    // they started from behind. Typing still there was kept by the officer
    // (取消 of the question before another party is shown): it stays.
    for (const char *name : {"SSCommand4", "SSCommand5", "SSCommand6", "SSCommand7", "SSCommand51",
                             "SSCommand15", "SSCommand16", "SSCommand11", "SSCommand13",
                             "SSCommand14"})
        onClick(m_window.findControl<QAbstractButton>(QString::fromLatin1(name)), [this] {
            // The panel hides unless it holds unsaved typing for the current tab.
            if (!hasUnsavedTyping(m_window.currentTab()))
                hidePanel(m_frame);
        });
}

QString ReceiptPanel::boxText(const QString &name, int index) const
{
    // A negative index means the control is not an array member.
    return textOf(index < 0 ? m_window.findControl<QWidget>(name) : m_window.findControl<QWidget>(name, index));
}

void ReceiptPanel::clear()
{
    setFields(ReceiptFields{});
    // m_shown is reset as well, so the empty panel does not count as typed.
    m_shown = ReceiptFields{};
}

bool ReceiptPanel::hasUnsavedTyping(int tab) const
{
    // A panel with no row never counts as unsaved, since a save would store nothing.
    return !isPanelHidden(m_frame) && m_save->isEnabled() && m_row && m_tab == tab && fields() != m_shown;
}

bool ReceiptPanel::servesAnotherThan(int tab, const ShownPerson &person) const
{
    if (isPanelHidden(m_frame) || m_tab != tab)
        return false;
    // A visible panel on this tab with no row is treated as serving someone else.
    return !m_row || !samePerson({m_row->where.table, m_row->key}, person);
}

void ReceiptPanel::hide()
{
    hidePanel(m_frame);
}

void ReceiptPanel::dropTyping()
{
    // This goes back to m_shown, which after refuseStaleReceipt is the newer stored receipt.
    setFields(m_shown);
}

ReceiptFields ReceiptPanel::fields() const
{
    ReceiptFields f;
    for (int k = 0; k < kReceiptFieldCount; ++k)
        f[size_t(k)] = storedTextOf(m_boxes[size_t(k)]);
    return f;
}

void ReceiptPanel::setFields(const ReceiptFields &fields)
{
    for (int k = 0; k < kReceiptFieldCount; ++k)
        setStoredText(m_boxes[size_t(k)], fields[size_t(k)]);
}

void ReceiptPanel::setButtons(bool save, bool print, bool extra)
{
    m_save->setEnabled(save);
    m_print->setEnabled(print);
    m_extra->setEnabled(extra);
}

void ReceiptPanel::open(const ReceiptOpening &opening)
{
    // The receipt shown is replaced: its typing is asked about first.
    if (!settleReceiptTyping(m_window))
        return;
    clear();
    // Without a proposal, refuseHeldNumber treats any number as typed by the user.
    m_proposedNumber.clear();
    m_person = opening.recipient;
    CaseFormState &state = m_window.state();
    const ReceiptKind *kind = receiptKind(opening.kind);
    // A party being entered on tab 人员 has no row yet: the row the parties
    // still stand on is the party shown before it.
    const bool newParty = m_window.currentTab() == 1 && state.AddMode != 0
                          && opening.source == &state.PartyRecordset;
    const bool hasRow = opening.source && opening.source->isOpen() && !opening.source->eof()
                        && !opening.source->bof() && !newParty;
    // The kind and its base are set even when there is no row; an unknown kind gives a base of 0.
    state.DocKind = opening.kind;
    state.ReceiptBase = kind ? kind->base : 0;
    // The receipt belongs to the row shown now, whatever its source shows
    // by the time it is saved.
    m_source = opening.source;
    m_tab = m_window.currentTab();
    m_kind = opening.kind;
    m_row.reset();
    m_storedText.clear();
    const auto where = receiptColumn(m_tab, opening.kind);
    // Without a column for this tab and kind there is no m_row. A save then stores nothing and
    // only marks the boxes as shown.
    if (hasRow && where)
        m_row = receiptRowOf(*opening.source, *where);
    if (!hasRow) {
        // With no row, every button is off; the panel only shows.
        setButtons(false, false, false);
    } else {
        QString stored;
        try {
            // The stored text is read from the database now. If that fails, the recordset's own
            // copy is used instead.
            stored = where ? currentReceipt(openDbConnection(), *opening.source, *where) : QString();
        } catch (const DbError &e) {
            ShowError(e);
            stored = where ? storedReceipt(*opening.source, where->column) : QString();
        }
        // This text is the base for the stale check in the next save.
        m_storedText = stored;
        if (holdsReceipt(stored)) {
            setFields(readReceipt(stored));
            // A stored receipt enables all three buttons. A new one enables only 保存; 打印 and 附加
            // follow the first save.
            setButtons(true, true, true);
        } else {
            ReceiptDefaults d;
            d.title = defaultReceiptTitle(opening.kind,
                                          {boxText(QStringLiteral("Textnd")),
                                           boxText(QStringLiteral("Text4")),
                                           boxText(QStringLiteral("Text2"), 9),
                                           boxText(QStringLiteral("Text2"), 5),
                                           boxText(QStringLiteral("Text41"))});
            d.recipient = opening.recipient;
            d.place = UnitName + SubUnitName;
            // The two officers are joined with "、".
            d.officers = boxText(QStringLiteral("Combo1"), 135) + QStringLiteral("、")
                         + boxText(QStringLiteral("Combo1"), 136);
            d.caseYear = boxText(QStringLiteral("Textnd"));
            d.caseNumber = boxText(QStringLiteral("Textkg"));
            // The proposal starts at the base plus the opener's n. For example, a base of 100 and
            // an n of 3 give 103, unless freeReceiptNumber moves it past numbers already held.
            d.number = state.ReceiptBase + opening.n;
            // Parties reordered since a receipt was stored would give its
            // number again: the proposal passes the numbers held.
            if (m_row) {
                try {
                    d.number = freeReceiptNumber(openDbConnection(), m_window.openCaseNumber(), opening.kind,
                                                 d.number, m_row->where, m_row->key);
                } catch (const DbError &e) {
                    // If the lookup fails, the base-plus-n proposal stands.
                    ShowError(e);
                }
            }
            setFields(newReceipt(d, Clock::today()));
            // The proposal is kept so refuseHeldNumber can tell the panel's own number from one
            // the user typed.
            m_proposedNumber = QString::number(d.number);
            setButtons(true, false, false);
        }
    }
    m_shown = fields();
    showPanelAt(m_frame, kShownLeft);
    moveTwips(m_frame, kShownLeft, kShownTop);
    // The panel is raised above the tab pages it lies over.
    m_frame->raise();
}

void ReceiptPanel::SSCommand75_Click()
{
    auto *number = static_cast<QLineEdit *>(m_boxes[kNumberField]);
    // The number is normalized and written back before it is checked.
    number->setText(receiptNumberText(number->text()));
    if (number->text().isEmpty()) {
        warn(&m_window, kReceiptNumberWrong);
        number->setFocus();
        return;
    }
    if (!isAsciiDigits(number->text())) {
        warn(&m_window, kReceiptNumberNotDigits);
        number->setFocus();
        number->selectAll();
        return;
    }
    const ReceiptFields f = fields();
    // The stored text has no escape for "$": such a text would read back
    // into the wrong boxes.
    if (const auto bad = fieldWithDollar(f)) {
        warn(&m_window, QStringLiteral("《") + boxName(*bad)
                            + QStringLiteral("》中含有“$”符号，送达回执不能保存，请修改！"));
        m_boxes[size_t(*bad)]->setFocus();
        return;
    }
    // Only into the row the panel was opened for, and only on its own tab.
    if (m_row && m_source && m_tab == m_window.currentTab()) {
        try {
            Connection &db = openDbConnection();
            const QString caseNumber = m_window.openCaseNumber();
            const ReceiptRow &row = *m_row;
            // The lambda checks that no other row of the case holds the number; a failed check
            // comes back as Refused.
            const ReceiptStored saved = storeReceipt(db, *m_source, row, packReceipt(f), m_storedText, [&] {
                return !receiptNumberHeld(db, caseNumber, m_kind, number->text(), row.where, row.key);
            });
            if (saved.outcome == ReceiptStored::Refused) {
                refuseHeldNumber(db, caseNumber);
                return;
            }
            if (saved.outcome == ReceiptStored::Gone) {
                warn(&m_window, (m_person.isEmpty() ? QStringLiteral("该人员") : QStringLiteral("“") + m_person + QStringLiteral("”"))
                                    + QStringLiteral("已不在本案中，送达回执没有保存。"));
                return;
            }
            if (saved.outcome == ReceiptStored::Changed) {
                refuseStaleReceipt(f, saved.now);
                return;
            }
            // The text just stored becomes the base for the next save.
            m_storedText = saved.now;
        } catch (const DbError &e) {
            if (e.number() == dbeRowChanged)
                warn(&m_window, kCaseChangedElsewhere);
            else
                ShowError(e);
            return;
        }
    }
    m_shown = fields();
    // 保存 keeps its state, while 打印 and 附加 turn on.
    setButtons(m_save->isEnabled(), true, true);
}

void ReceiptPanel::refuseStaleReceipt(const ReceiptFields &typed, const QString &storedNow)
{
    // The typing stays in the boxes; the next save, after this word, may
    // store it over the newer receipt. Typing dropped now gives way to the
    // newer receipt, never to the one the panel was opened with.
    m_storedText = storedNow;
    const ReceiptFields stored = readReceipt(storedNow);
    // m_shown moves to the newer receipt only when the stored text holds one.
    if (holdsReceipt(storedNow))
        m_shown = stored;
    QStringList differing;
    // Each box whose stored value differs from the typing is listed as "name：stored value".
    for (int k = 0; k < kReceiptFieldCount; ++k)
        if (stored[size_t(k)] != typed[size_t(k)])
            differing << boxName(k) + QStringLiteral("：") + stored[size_t(k)];
    const QString whose = m_person.isEmpty() ? QStringLiteral("这份送达回执")
                                             : QStringLiteral("“") + m_person + QStringLiteral("”的送达回执");
    warn(&m_window, typingKeptMessage(differing, whose));
}

void ReceiptPanel::refuseHeldNumber(Connection &db, const QString &caseNumber)
{
    auto *number = static_cast<QLineEdit *>(m_boxes[kNumberField]);
    const QString held = number->text();
    // A number the user typed is only refused, with the focus and selection on it.
    if (held != m_proposedNumber) {
        warn(&m_window, kReceiptNumberHeld);
        number->setFocus();
        number->selectAll();
        return;
    }
    // The panel's own proposal, stored for another person meanwhile: the
    // next free one is offered.
    m_proposedNumber =
        QString::number(freeReceiptNumber(db, caseNumber, m_kind, held.toInt() + 1, m_row->where, m_row->key));
    number->setText(m_proposedNumber);
    warn(&m_window, kReceiptNumberHeldMeanwhile.arg(held, m_proposedNumber));
    number->setFocus();
}

void ReceiptPanel::SSCommand76_Click()
{
    // Prints what the boxes show, including unsaved typing.
    Setpjdshz(m_printer, fields(), m_source);
}

void ReceiptPanel::SSCommand77_Click()
{
    // 取消, or a save refused, keeps the panel with its typing.
    if (!settleReceiptTyping(m_window))
        return;
    hidePanel(m_frame);
}

void ReceiptPanel::SSCommand10_Click()
{
    // After 附加 the panel cannot be saved; 打印 is on, and 附加 keeps its state.
    setFields(extraReceipt(fields()));
    setButtons(false, true, m_extra->isEnabled());
}

void ReceiptPanel::SSCommand72_Click()
{
    if (!settleReceiptTyping(m_window))
        return;
    clear();
    // The kind is set before the article is checked, so it stays set even when the article is
    // refused.
    m_window.state().DocKind = QStringLiteral("cfjds");
    m_window.state().ReceiptBase = receiptKind(QStringLiteral("cfjds"))->base;
    const QString chosen = boxText(QStringLiteral("Combo10"));
    if (chosen != QStringLiteral("第一条") && chosen != QStringLiteral("第二条")
        && chosen != QStringLiteral("第三条")) {
        // Emptied, the panel belongs to nobody: nothing typed into it is
        // stored for the party it showed before.
        m_row.reset();
        setButtons(false, false, false);
        warn(&m_window, kChooseViolation);
        if (auto *c = m_window.findControl<QWidget>(QStringLiteral("Combo10")))
            c->setFocus();
        return;
    }
    // The open settles nothing further, because clear() left the boxes equal to m_shown.
    open({QStringLiteral("cfjds"), &m_window.state().PartyRecordset,
          boxText(QStringLiteral("Text2"), 0), m_window.state().PartyIndex});
}

void ReceiptPanel::SSCommand65_Click()
{
    open({QStringLiteral("scpds"), &m_window.state().PartyRecordset,
          boxText(QStringLiteral("Text2"), 0), m_window.state().PartyIndex});
}

void ReceiptPanel::SSCommand71_Click(int index)
{
    Recordset &parties = m_window.state().PartyRecordset;
    const QString kind = index < 2 ? QStringLiteral("jd") : QStringLiteral("gj");
    // The recipient comes from Text6 at index 11, and n is the vehicle number of Combo4.
    open({kind, &parties, boxText(QStringLiteral("Text6"), 11),
          vehicleNumber(boxText(QStringLiteral("Combo4")))});
    // Without the vehicle's party the kind stays unset.
    if (!DocPrinter::guard(parties))
        m_window.state().DocKind.clear();
}

} // namespace tv
