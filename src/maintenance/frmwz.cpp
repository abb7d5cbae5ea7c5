/*
 * Builds the violation-code dialog, loads one row or starts blank, and saves through the checks of
 * checkViolationForm. The constructor lays out the controls and fills the law list. When
 * SelectedViolationId is nonzero, it opens that row into m_row and copies it into the controls
 * with Qmbform; a failed load clears m_loaded, so showViolationEditor never shows the dialog. Wfdm
 * composes the processing code from article, clause and item, both from the 处理代码 button and when
 * the item box loses focus. SSCommand3_Click validates the numbers, writes the checks' trimmed
 * values back, refuses a code already taken, then inserts or writes the row and accepts.
 */
#include "maintenance/frmwz.h"

#include "platform/commandbutton.h"
#include "platform/controlarray.h"
#include "platform/digitbox.h"
#include "platform/entermovesfocus.h"
#include "platform/msgbox.h"
#include "shell/appstate.h"
#include "shell/errorhelpers.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tv {

namespace {
// Creates member index of the control array named array inside parent; digits restricts the box to
// digits through makeDigitsOnly.
QLineEdit *box(QWidget *parent, const char *array, int index, bool digits, const char *name = nullptr)
{
    auto *e = createArrayMember<QLineEdit>(parent, QLatin1String(array), index);
    // The name a refused paste gives the box (no label is its buddy).
    if (name)
        e->setAccessibleName(QString::fromUtf8(name));
    if (digits)
        makeDigitsOnly(e);
    return e;
}

// The bold font shared by the code box and the processing-code box.
QFont codeFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(10.5);
    f.setBold(true);
    return f;
}
} // namespace

FrmWz::FrmWz(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmWz"));
    setWindowTitle(QStringLiteral("新增违章代码"));

    auto *frame = new QGroupBox(QStringLiteral("违法处罚代码编辑"), this);
    frame->setObjectName(QStringLiteral("SSFrame1"));
    m_code = box(frame, "Text2", 2, true, "违法代码");
    m_code->setFont(codeFont());
    m_behaviour = createArrayMember<MultiLineBox>(frame, QStringLiteral("Text1"), 0);
    m_behaviour->setTabChangesFocus(true);
    // Three lines high, measured from a single-line box's size hint, so the height follows the
    // font.
    m_behaviour->setFixedHeight(m_code->sizeHint().height() * 3);
    m_fine = box(frame, "Text2", 5, true, "罚款金额");
    m_points = box(frame, "Text2", 6, true, "扣分");
    m_withholding = box(frame, "Text1", 1, false);
    m_other = box(frame, "Text1", 2, false);
    m_law = new QComboBox(frame);
    m_law->setObjectName(QStringLiteral("Combo3"));
    m_law->setEditable(true);
    // NoInsert keeps a typed law name as edit text without adding it to the list.
    m_law->setInsertPolicy(QComboBox::NoInsert);
    m_article = box(frame, "Text3", 3, true, "处罚条款（条）");
    m_clause = box(frame, "Text3", 4, true, "处罚条款（款）");
    m_item = box(frame, "Text3", 0, true, "处罚条款（项）");
    m_processing = box(frame, "Text2", 1, false);
    // Never typed into: only Wfdm and showForm fill it.
    m_processing->setReadOnly(true);
    m_processing->setFont(codeFont());
    m_processing->setToolTip(QStringLiteral("右边第一位是法规“项”，右边第二位是“款”，左边2或3位是第几条"));
    m_compose = commandButton(QStringLiteral("处理代码"), QStringLiteral("SSCommand2"), frame);
    m_save = commandButton(QStringLiteral("保存"), QStringLiteral("SSCommand3"), this);
    m_close = commandButton(QStringLiteral("关闭"), QStringLiteral("SSCommand4"), this);

    auto *grid = new QGridLayout(frame);
    int r = 0;
    grid->addWidget(new QLabel(QStringLiteral("违法代码"), frame), r, 0);
    grid->addWidget(m_code, r, 1);
    grid->addWidget(new QLabel(QStringLiteral("不少于四位的唯一代码"), frame), r++, 2, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("违章行为"), frame), r, 0);
    grid->addWidget(m_behaviour, r++, 1, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("罚款金额         元"), frame), r, 0);
    grid->addWidget(m_fine, r, 1);
    grid->addWidget(new QLabel(QStringLiteral("扣分      分"), frame), r, 2);
    grid->addWidget(m_points, r++, 3);
    grid->addWidget(new QLabel(QStringLiteral("扣证时间"), frame), r, 0);
    grid->addWidget(m_withholding, r, 1);
    grid->addWidget(new QLabel(QStringLiteral("其它处罚"), frame), r, 2);
    grid->addWidget(m_other, r++, 3, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("处罚条款"), frame), r, 0);
    grid->addWidget(m_law, r++, 1, 1, 5);
    auto *clauseRow = new QHBoxLayout;
    clauseRow->addWidget(new QLabel(QStringLiteral("第"), frame));
    clauseRow->addWidget(m_article);
    clauseRow->addWidget(new QLabel(QStringLiteral("条"), frame));
    clauseRow->addWidget(m_clause);
    clauseRow->addWidget(new QLabel(QStringLiteral("款"), frame));
    clauseRow->addWidget(m_item);
    clauseRow->addWidget(new QLabel(QStringLiteral("项"), frame));
    grid->addLayout(clauseRow, r++, 0, 1, 6);
    grid->addWidget(m_compose, r, 0);
    grid->addWidget(m_processing, r++, 1, 1, 5);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    // The focus order of the form.
    const QList<QWidget *> order{m_code, m_behaviour, m_fine, m_points, m_withholding, m_other,
                                 m_law, m_article, m_clause, m_item, m_compose, m_processing,
                                 m_save, m_close};
    // Chains each widget to the next, so Tab runs from the code box to 关闭 in the list's order.
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order.at(i), order.at(i + 1));
    installEnterMovesFocus(this, MultiLineEnter::MovesFocus);
    // An editable combo's key presses reach its line edit, so the digit filter watches both.
    m_law->installEventFilter(this);
    if (m_law->lineEdit())
        m_law->lineEdit()->installEventFilter(this);
    // Focus leaving the item box composes the processing code in eventFilter.
    m_item->installEventFilter(this);

    connect(m_compose, &QPushButton::clicked, this, &FrmWz::SSCommand2_Click);
    connect(m_save, &QPushButton::clicked, this, &FrmWz::SSCommand3_Click);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(sizeHint());

    try {
        Connection &db = openDbConnection();
        m_law->clear();
        m_law->addItems(lawNames(db));
        // The list has items, but none is selected and the edit text is empty until a row is
        // shown.
        m_law->setCurrentIndex(-1);
        m_law->setEditText(QString());
        // Id 0 means a new code: the form stays blank and m_codeAtOpening stays empty.
        m_addMode = SelectedViolationId == 0;
        if (m_addMode)
            return;
        // A row that cannot be opened clears m_loaded, and showViolationEditor then skips exec.
        if (!openViolation(m_row, db, SelectedViolationId)) {
            m_loaded = false;
            return;
        }
        Qmbform();
        // Kept so that saving checks for a taken code only when the code was changed.
        m_codeAtOpening = m_code->text();
    } catch (const std::exception &e) {
        ShowError(e);
        m_loaded = false;
    }
}

void FrmWz::Qmbform()
{
    showForm(violationFormOf(m_row));
    // Splits the stored processing code back into its parts; the tooltip gives the layout: the
    // last digit is 项, the one before it 款, and the leading two or three digits the 条.
    const ProcessingParts parts = splitProcessingCode(m_processing->text());
    m_article->setText(parts.article);
    m_clause->setText(parts.clause);
    m_item->setText(parts.item);
}

void FrmWz::Wfdm()
{
    // An empty result from composeProcessingCode leaves the processing box as it was.
    if (const auto code = composeProcessingCode(m_article->text(), m_clause->text(), m_item->text()))
        m_processing->setText(*code);
}

void FrmWz::SSCommand2_Click()
{
    Wfdm();
    focusNext(m_compose);
}

ViolationForm FrmWz::formFromControls() const
{
    ViolationForm f;
    f.wa = m_code->text();
    // The stored text of the multiline box, not its shown text.
    f.txt = m_behaviour->storedText();
    f.qq = m_fine->text();
    f.rw = m_points->text();
    f.dk = m_withholding->text();
    f.qtcf = m_other->text();
    // currentText is the edit text, so a typed law name that is not in the list is saved as typed.
    f.fg = m_law->currentText();
    // Only the article goes into the form by itself; clause and item reach the row only through
    // dm2.
    f.article = m_article->text();
    f.dm2 = m_processing->text();
    return f;
}

void FrmWz::showForm(const ViolationForm &f)
{
    m_code->setText(f.wa);
    m_processing->setText(f.dm2);
    m_fine->setText(f.qq);
    m_points->setText(f.rw);
    // setEditText, so a law name missing from the list still shows.
    m_law->setEditText(f.fg);
    m_behaviour->setStoredText(f.txt);
    m_withholding->setText(f.dk);
    m_other->setText(f.qtcf);
}

QWidget *FrmWz::fieldWidget(ViolationField field) const
{
    switch (field) {
    case ViolationField::Law: return m_law;
    case ViolationField::Article: return m_article;
    case ViolationField::Code: return m_code;
    case ViolationField::ProcessingCode: return m_processing;
    case ViolationField::Behaviour: return m_behaviour;
    }
    // Reached only by a value outside the listed cases.
    return m_code;
}

void FrmWz::SSCommand3_Click()
{
    // Out-of-range number boxes stop the save before any field check runs.
    if (!acceptNumberBoxes(this, violationNumberBoxes()))
        return;
    ViolationForm form = formFromControls();
    const auto refusal = checkViolationForm(form);
    // The checks trim their boxes in place, refused or not.
    m_code->setText(form.wa);
    m_processing->setText(form.dm2);
    // Rewritten only when the check changed it.
    if (m_behaviour->storedText() != form.txt)
        m_behaviour->setStoredText(form.txt);
    if (refusal) {
        inform(this, refusal->message);
        fieldWidget(refusal->focus)->setFocus();
        return;
    }
    // Fine and points are written back only once the form has passed.
    m_fine->setText(form.qq);
    m_points->setText(form.rw);
    // A zero fine only brings a notice; the save goes on.
    if (fineIsZero(form))
        inform(this, kZeroFineNotice);
    try {
        Connection &db = openDbConnection();
        // The taken-code check runs for a new code or a changed one. For example, a row opened as
        // 1001 and saved as 1001 skips the check; saved as 1002, it runs.
        if ((m_addMode || form.wa != m_codeAtOpening) && violationCodeTaken(db, form.wa)) {
            inform(this, kViolationCodeTaken);
            m_code->setFocus();
            return;
        }
        // A new code is inserted; an edited one is written into m_row.
        if (m_addMode)
            insertViolation(db, form);
        else
            writeViolation(m_row, form);
    } catch (const std::exception &e) {
        // On a database error the dialog stays open with the user's edits.
        ShowError(e);
        return;
    }
    accept();
}

bool FrmWz::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_law || watched == m_law->lineEdit()) && event->type() == QEvent::KeyPress) {
        // The law box takes names, never digits.
        const QString text = static_cast<QKeyEvent *>(event)->text();
        // A single typed digit 0–9 is swallowed by returning true; other text, including longer
        // text, passes on.
        if (text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9'))
            return true;
    }
    // Like 处理代码, but the event is not consumed.
    if (watched == m_item && event->type() == QEvent::FocusOut)
        Wfdm();
    return QDialog::eventFilter(watched, event);
}

void showViolationEditor(QWidget *parent)
{
    // A stack dialog, destroyed when the function returns.
    FrmWz editor(parent);
    if (editor.isLoaded())
        editor.exec();
}

} // namespace tv
