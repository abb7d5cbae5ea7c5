/*
 * Builds and drives the casualties tab of the case window: a grid bound to the case's rows in
 * sgswryb, entry boxes for one new casualty, and a fee panel whose buttons get their work
 * elsewhere. page() builds the widgets once and wires the grid signals and the save button; load()
 * reads the grid and resets the fee panel, so page() has to run first because both reach widgets
 * through m_page and m_grid. openGrid keeps a snapshot of what was read in m_loaded, and
 * SSCommand52_Click hands the grid, that snapshot and the checked entry to saveCasualties. When
 * the save is refused because rows changed meanwhile, the grid is read again with the officer's
 * edits laid back over it.
 */
#include "casualties/casualtiestab.h"

#include "casefile/casestore.h"
#include "casefile/frmvxlmcl.h"
#include "casualties/pageform.h"
#include "casualties/rowsave.h"
#include "platform/blanks.h"
#include "platform/clock.h"
#include "platform/controlarray.h"
#include "platform/textroom.h"
#include "platform/datagrid.h"
#include "platform/datebox.h"
#include "platform/msgbox.h"
#include "shell/appstate.h"
#include "shell/errorhelpers.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tv {

namespace {

// Name of a control array: its members share this name and are told apart by index, so Text34
// members 0–3 and Combo13 members 0–4 and 130 are all reached through these two strings.
const QString kText34 = QStringLiteral("Text34");
const QString kCombo13 = QStringLiteral("Combo13");
// The birth picker's lowest date, shown empty: no birth date given.
const QDate kNoBirthDate(1900, 1, 1);

// The designed list of travel modes, kept when cllxb has none.
const QStringList kTravelModes = {
    "大型客车", "大型货车", "小型客车", "小型货车", "专用汽车", "特种汽车", "其他汽车",
    "轻便摩托车", "两轮摩托车", "三轮摩托车", "无轨电车", "有轨电车", "电瓶车",
    "大型方向盘式拖拉机", "小型方向盘式拖拉机", "手扶式拖拉机", "步行", "乘车", "其他",
    "全挂汽车", "半挂汽车", "专用机械车", "农用运输车", "自行车", "三轮车", "手推车",
    "畜力车", "残疾人专用车", "其他非机动车", "变型拖拉机"};
// Same words in the same order as kPurposes in casualtystore.cpp, so a purpose code translated in
// the grid stores the same name as one picked here; 其他 appears twice there as well.
const QStringList kPurposeList = {"上、下班", "道路作业", "职务出行", "运输", "其他", "上、下学",
                                  "社交活动", "文娱活动", "观光旅游", "购物", "闲游", "其他"};

// Fee items of the mediation panel: box index, label index, caption.
struct FeeItem {
    int box;
    int label;
    const char *caption;
};
// Placement follows the position in this list, not box: even positions go to column 0 and odd ones
// to column 3, two items per grid row, so the 14 items fill rows 0–6 and the total lands in row 7.
constexpr FeeItem kFeeItems[] = {
    {0, 39, "1、医药费："},       {1, 40, "2、误工费："},         {2, 41, "3、住院伙食补助费："},
    {3, 42, "4、护理费："},       {4, 43, "5、残疾赔偿金："},     {5, 37, "6、残疾辅助器具费："},
    {6, 38, "7、丧葬费："},       {7, 34, "8、死亡补偿费："},     {8, 35, "9、被抚养人生活费："},
    {9, 36, "10、交通费："},      {10, 33, "11、住宿费："},       {11, 31, "12、车辆修理费："},
    {12, 30, "13、"},             {13, 32, "14、"},
};

// The longest amount and item name the fee boxes typically hold.
const QString kLongestAmount = QStringLiteral("1234567.89");
const QString kLongestTotal = QStringLiteral("12345678.90");
const QString kLongestItemName = QStringLiteral("精神损害抚慰金");
const QString kLongestName = QStringLiteral("欧阳长风");

// Grid column widths, twips: the long texts get the room of the window.
double casualtyColumnWidth(const QString &field)
{
    static const QHash<QString, double> widths{
        {QStringLiteral("xb"), 600},    {QStringLiteral("nl"), 600},    {QStringLiteral("dwdz"), 2800},
        {QStringLiteral("jtfs"), 1900}, {QStringLiteral("ssqk"), 2400}, {QStringLiteral("sgbh"), 1300},
        {QStringLiteral("csrq"), 1700}};
    // Fields not listed above (xm, wh, tytj, shcd, cxmd) get 1100.
    return widths.value(field, 1100);
}

// The entry boxes are made as control-array members, so readEntry, clearEntry and hasUnsavedEdits
// find them again by name and index rather than through kept pointers.
QWidget *buildEntryFrame(QWidget *page)
{
    auto *frame = new QFrame(page);
    frame->setObjectName(QStringLiteral("SSFrame15"));
    frame->setFrameShape(QFrame::StyledPanel);
    FormRows rows(frame, 3);
    rows.add(QStringLiteral("姓名："), lineBox(frame, kText34, 0));
    rows.add(QStringLiteral("性别："), listCombo(frame, kCombo13, 0, {QStringLiteral("男"), QStringLiteral("女")}));
    rows.add(QStringLiteral("年龄："), lineBox(frame, kText34, 1));
    // Education is the only editable combo; its index is 130, not the next free one, and readEntry
    // and the NewCasualty fields use that same index.
    rows.add(QStringLiteral("文化程度："), editCombo(frame, kCombo13, 130));
    rows.add(QStringLiteral("家庭住址："), lineBox(frame, kText34, 2), 3);
    rows.add(QStringLiteral("同意调解："), listCombo(frame, kCombo13, 1, {QStringLiteral("是"), QStringLiteral("不")}));
    rows.add(QStringLiteral("交通方式："), listCombo(frame, kCombo13, 2, kTravelModes));
    rows.add(QStringLiteral("出行目的："), listCombo(frame, kCombo13, 3, kPurposeList));
    rows.add(QStringLiteral("伤害程度："),
             listCombo(frame, kCombo13, 4,
                       {QStringLiteral("死亡"), QStringLiteral("重伤"), QStringLiteral("轻伤"),
                        QStringLiteral("无伤"), QStringLiteral("失踪")}));
    auto *birth = dateTimePicker(frame, QStringLiteral("DTPicker8"), QStringLiteral("yyyy-M-d"));
    // Empty until a date is picked or typed: an unknown birth date is stored as none.
    allowNoDate(birth, kNoBirthDate);
    birth->setMinimumWidth(110);
    rows.add(QStringLiteral("出生日期："), birth);
    rows.add(QStringLiteral("受伤情况："), lineBox(frame, kText34, 3), 3);
    // The pick-only lists show their longest entries whole.
    for (int index : {2, 3, 4}) {
        auto *list = arrayMember<QComboBox>(frame, kCombo13, index);
        fitToText(list, longestEntry(list));
    }
    // The name box is sized to fit kLongestName.
    fitToText(arrayMember<QLineEdit>(frame, kText34, 0), kLongestName);
    return frame;
}

// The compensation items of one casualty; the mediation subsystem gives
// the buttons their work.
QWidget *buildFeeFrame(QWidget *page)
{
    auto *frame = new QFrame(page);
    frame->setObjectName(QStringLiteral("SSFrame17"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto *outer = new QVBoxLayout(frame);
    auto *title = new QLabel(kFeePanelTitle, frame);
    title->setObjectName(QStringLiteral("SSPanel3"));
    title->setAlignment(Qt::AlignCenter);
    title->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    title->setMaximumHeight(28);
    outer->addWidget(title);
    auto *grid = new QGridLayout;
    int row = 0;
    for (const FeeItem &item : kFeeItems) {
        auto *label = createArrayMember<QLabel>(frame, QStringLiteral("Label31"), item.label);
        label->setText(QString::fromUtf8(item.caption));
        // Worked through: the item at position 0 goes to column 0, position 1 to column 3, and
        // position 2 back to column 0 on grid row 1.
        const int column = (row % 2) * 3;
        // Items 13 and 14 carry a name box of their own (fields 15 and 14):
        // it stands in the caption column, so the amounts stay in line.
        QLineEdit *amount = lineBox(frame, QStringLiteral("Text39"), item.box);
        fitToText(amount, kLongestAmount);
        if (item.box == 12 || item.box == 13) {
            // Box 12 gets name box 15 and box 13 gets name box 14, so the Text39 members run 0–15
            // over amounts and names, and resetFeePanel clears all of them.
            auto *name = lineBox(frame, QStringLiteral("Text39"), item.box == 12 ? 15 : 14);
            fitToText(name, kLongestItemName);
            // Numbered from the box: box 12 gives 第13项 and box 13 gives 第14项, matching the
            // captions 13、 and 14、.
            const QString numbered = QStringLiteral("第%1项").arg(item.box + 1);
            name->setAccessibleName(numbered + QStringLiteral("名称"));
            amount->setAccessibleName(numbered + QStringLiteral("金额"));
            auto *caption = new QHBoxLayout;
            caption->addWidget(label);
            caption->addWidget(name, 1);
            grid->addLayout(caption, row / 2, column);
        } else {
            grid->addWidget(label, row / 2, column);
        }
        grid->addWidget(amount, row / 2, column + 1);
        ++row;
    }
    // Label member 29 and the plain Text38 box form the total row below the last item row;
    // resetFeePanel finds Text38 by its object name.
    auto *totalLabel = createArrayMember<QLabel>(frame, QStringLiteral("Label31"), 29);
    totalLabel->setText(QStringLiteral("合计："));
    auto *total = new QLineEdit(frame);
    total->setObjectName(QStringLiteral("Text38"));
    fitToText(total, kLongestTotal);
    grid->addWidget(totalLabel, row / 2, 0);
    grid->addWidget(total, row / 2, 1);
    outer->addLayout(grid);
    auto *buttons = new QGridLayout;
    buttons->addWidget(pageButton(frame, QStringLiteral("SSCommand55"), QStringLiteral("编辑调解方案")), 0, 0);
    const char *captions[] = {"保存调解费用", "打印调解方案", "伤残评定书回执"};
    // Positions (i+1)/3 and (i+1)%3 put i=0 at (0,1), i=1 at (0,2) and i=2 at (1,0), next to
    // SSCommand55 at (0,0); SSCommand73 member 3 then takes (1,1).
    for (int i = 0; i < 3; ++i)
        buttons->addWidget(pageButton(frame, arrayMemberName(QStringLiteral("SSCommand54"), i),
                                      QString::fromUtf8(captions[i])),
                           (i + 1) / 3, (i + 1) % 3);
    buttons->addWidget(pageButton(frame, arrayMemberName(QStringLiteral("SSCommand73"), 3),
                                  QStringLiteral("调解书回执")), 1, 1);
    outer->addLayout(buttons);
    return frame;
}

// The shown text of Combo13 member index; for the editable combo this is whatever was typed.
QString comboText(const QWidget *page, int index)
{
    return arrayMember<QComboBox>(page, kCombo13, index)->currentText();
}

} // namespace

QWidget *CasualtiesTab::page()
{
    // The page is built once and cached; later calls return the same widget and its connections.
    if (m_page)
        return m_page;
    m_page = new QWidget;
    auto *outer = new QVBoxLayout(m_page);
    m_grid = new DataGrid(m_page);
    m_grid->setObjectName(QStringLiteral("DataGrid1"));
    QList<DataGridColumn> columns;
    // Columns follow casualtyColumns in order, so the column number the grid reports after an edit
    // is the index translateCasualtyCell switches on.
    for (const CasualtyColumn &c : casualtyColumns()) {
        DataGridColumn column;
        column.Caption = QString::fromUtf8(c.caption);
        column.DataField = QString::fromLatin1(c.field);
        column.Width = casualtyColumnWidth(column.DataField);
        columns << column;
    }
    m_grid->setDesignedColumns(columns);
    // Rows begun in the grid have a null id until saved; casualtyEdits collects them as added
    // rows.
    m_grid->setAllowAddNew(true);
    // A row stays with its case: a new row is given the case number.
    m_grid->setReadOnlyFields({QStringLiteral("sgbh")});
    outer->addWidget(m_grid, 2);

    auto *middle = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(buildEntryFrame(m_page));
    auto *save = pageButton(m_page, QStringLiteral("SSCommand52"), QStringLiteral("保存人员信息"));
    left->addWidget(save, 0, Qt::AlignRight);
    left->addStretch();
    middle->addLayout(left, 4);
    middle->addWidget(buildFeeFrame(m_page), 5);
    outer->addLayout(middle, 3);

    // m_page is the context object, so these connections end when the page is destroyed.
    QObject::connect(save, &QPushButton::clicked, m_page, [this] { SSCommand52_Click(); });
    QObject::connect(m_grid, &DataGrid::afterColEdit, m_page,
                     [this](int column) { DataGrid1_AfterColEdit(column); });
    // Settled once the click or key that moved the grid is done with, so a
    // question and putting the row back do not cut into the grid's own
    // handling of it.
    QObject::connect(
        m_grid, &DataGrid::rowChanged, m_page, [this](int previousRow) { DataGrid1_RowColChange(previousRow); },
        Qt::QueuedConnection);
    // Edits the grid itself rejects are only reported; nothing is reread.
    QObject::connect(m_grid, &DataGrid::editFailed, m_page,
                     [](const QString &description) { ShowError(description); });
    // Text34 members 0–3 and then DTPicker8 are handed to enterMovesOn in this order.
    QStringList enterBoxes;
    for (int i = 0; i < 4; ++i)
        enterBoxes << arrayMemberName(kText34, i);
    enterBoxes << QStringLiteral("DTPicker8");
    enterMovesOn(m_page, enterBoxes);
    return m_page;
}

void CasualtiesTab::load()
{
    setTitle(kCasualtiesTitle);
    // Rereads with no typed edits, so any pending grid edits are dropped along with the old
    // snapshot.
    openGrid();
    resetFeePanel();
}

void CasualtiesTab::openGrid(const CasualtyEdits &typed)
{
    CaseFormState &s = state();
    // The grid is unbound before the recordset is closed and rebound only after the fresh rows and
    // typed edits are in place; DataGrid1_RowColChange skips moves while it is unbound.
    m_grid->setDataSource(nullptr);
    Recordset &rs = s.GridRecordset;
    if (rs.isOpen())
        rs.close();
    // If rs.open throws, m_loaded stays empty and the grid stays unbound.
    m_loaded.clear();
    rs.open(openDbConnection(), casualtyQuery(), {window().openCaseNumber()},
            LockType::BatchOptimistic);
    // Counted before the typed edits are laid back, so CasualtyCount holds the stored rows only.
    s.CasualtyCount = rs.recordCount();
    rs.detach();
    // Taken before applyCasualtyEdits, so the laid-back edits differ from the snapshot and the
    // next save sends them as the officer's own.
    m_loaded = snapshotOf(rs);
    applyCasualtyEdits(rs, typed);
    m_grid->setDataSource(&rs);
}

// Back to no casualty taken up: default title, every Text39 box empty and editable, total empty,
// and the three SSCommand54 buttons and SSCommand73(3) disabled; SSCommand55 is left as it is.
void CasualtiesTab::resetFeePanel()
{
    window().control<QLabel>(QStringLiteral("SSPanel3"))->setText(kFeePanelTitle);
    for (QLineEdit *box : arrayMembers<QLineEdit>(m_page, QStringLiteral("Text39"))) {
        box->clear();
        box->setReadOnly(false);
    }
    window().control<QLineEdit>(QStringLiteral("Text38"))->clear();
    for (int i = 0; i < 3; ++i)
        window().control<QWidget>(QStringLiteral("SSCommand54"), i)->setEnabled(false);
    window().control<QWidget>(QStringLiteral("SSCommand73"), 3)->setEnabled(false);
}

void CasualtiesTab::DataGrid1_RowColChange(int previousRow)
{
    Recordset &rs = state().GridRecordset;
    // Nothing to settle with no current row, or while openGrid has the grid unbound from rs.
    if (!rs.isOpen() || rs.eof() || rs.bof() || m_grid->dataSource() != &rs)
        return;
    try {
        // True lets the move stand; otherwise the officer stays with the casualty before, so the
        // recordset and grid are put back on it.
        if (window().settleBeforeShowing({QStringLiteral("sgswryb"), rs.value(QStringLiteral("id"))}))
            return;
        if (previousRow >= 0 && previousRow < rs.recordCount()) {
            // Positions count from 1 and grid rows from 0: previousRow 0 is position 1. A
            // previousRow of -1 or past the last row is not put back.
            rs.setAbsolutePosition(previousRow + 1);
            m_grid->followRecordset();
        }
    } catch (const DbError &e) {
        ShowError(e);
    }
}

void CasualtiesTab::DataGrid1_AfterColEdit(int column)
{
    Recordset &rs = state().GridRecordset;
    if (!rs.isOpen() || rs.eof() || rs.bof())
        return;
    try {
        // A row begun in the grid belongs to the open case.
        if (rs.isNull(QStringLiteral("sgbh"))) {
            rs.setValue(QStringLiteral("sgbh"), window().openCaseNumber());
            rs.update();
        }
        // The case number is stamped even when the column is outside the list; only the
        // translation is skipped.
        if (column < 0 || column >= casualtyColumns().size())
            return;
        const QString field = QString::fromLatin1(casualtyColumns().at(column).field);
        const QVariant typed = rs.value(field);
        // Worked through: in column 1 a typed 1 becomes 男, and in column 8 a typed 14 becomes 运输;
        // the recordset is written only when the translation differs.
        const CellTranslation t = translateCasualtyCell(
            column, typed.isNull() ? QString() : typed.toString(),
            [](const QString &code) { return codeName(openDbConnection(), code); });
        // Nullness counts as well as text: an empty but non-null cell in column 1 translates to a
        // null text, which is written back as null.
        if (t.text != typed.toString() || typed.isNull() != t.text.isNull()) {
            rs.setValue(field, t.text);
            rs.update();
        }
        // Refreshing and following the recordset shows the translated value with the grid still on
        // the edited row.
        m_grid->refresh();
        m_grid->followRecordset();
        // An unknown code comes back as a null text, so the cell has already been cleared when the
        // warning shows.
        if (t.unknownCode)
            warn(m_page, kUnknownCode);
    } catch (const DbError &e) {
        // A write interrupted by the error would leave the recordset in edit mode; cancelling it
        // restores the row before the error shows.
        if (rs.editMode() != EditMode::None)
            rs.cancelUpdate();
        ShowError(e);
    }
}

bool CasualtiesTab::hasUnsavedEdits() const
{
    const Recordset &grid = state().GridRecordset;
    if (grid.isOpen() && grid.pendingChanges() > 0)
        return true;
    // Texts are checked untrimmed, so a box holding only blanks still counts as unsaved typing.
    for (QLineEdit *box : arrayMembers<QLineEdit>(m_page, kText34))
        if (!box->text().isEmpty())
            return true;
    for (QComboBox *c : arrayMembers<QComboBox>(m_page, kCombo13))
        if (!c->currentText().isEmpty())
            return true;
    return false;
}

QString CasualtiesTab::unsavedSubject() const
{
    return QStringLiteral("伤亡信息");
}

void CasualtiesTab::discardEdits()
{
    // load() rereads the grid without typed edits, so pending grid edits are discarded together
    // with the entry boxes.
    clearEntry();
    load();
}

NewCasualty CasualtiesTab::readEntry()
{
    auto text34 = [this](int i) { return arrayMember<QLineEdit>(m_page, kText34, i); };
    auto combo = [this](int i) { return arrayMember<QComboBox>(m_page, kCombo13, i); };
    // The save trims these four in their boxes.
    text34(0)->setText(trimBlanks(text34(0)->text()));
    // Combo13 members 0, 2 and 4 are sex, travel mode and degree; trimming them in the widgets
    // makes the boxes show what gets saved.
    for (int i : {0, 2, 4})
        combo(i)->setEditText(trimBlanks(combo(i)->currentText()));
    NewCasualty e;
    e.name = text34(0)->text();
    e.sex = comboText(m_page, 0);
    e.age = text34(1)->text();
    e.education = comboText(m_page, 130);
    e.address = text34(2)->text();
    e.consent = comboText(m_page, 1);
    e.travel = comboText(m_page, 2);
    e.purpose = comboText(m_page, 3);
    e.degree = comboText(m_page, 4);
    e.injury = text34(3)->text();
    // An empty picker gives an invalid date, which the insert stores as null.
    e.birth = shownDate(window().control<QDateTimeEdit>(QStringLiteral("DTPicker8")));
    return e;
}

void CasualtiesTab::clearEntry()
{
    for (QLineEdit *box : arrayMembers<QLineEdit>(m_page, kText34)) {
        box->clear();
        box->setReadOnly(false);
    }
    for (QComboBox *c : arrayMembers<QComboBox>(m_page, kCombo13)) {
        // Index -1 leaves no item chosen, and the cleared edit text also empties the editable
        // education combo; every combo is enabled again.
        c->setCurrentIndex(-1);
        c->setEditText(QString());
        c->setEnabled(true);
    }
}

void CasualtiesTab::SSCommand52_Click()
{
    // The cell still being edited goes into the recordset first, so casualtyEdits sees it; if the
    // grid refuses it, nothing is saved.
    if (!m_grid->commitEdit())
        return;
    // The save shows the fee frame afresh: typing there is asked about first.
    if (!window().settleContributionEdits(2))
        return;
    CaseFormState &s = state();
    const QString caseNumber = window().openCaseNumber();
    const NewCasualty entry = readEntry();
    const QStringList missing = missingCasualtyParts(entry);
    // An incomplete entry does not stop the save: the grid edits are still stored, and the entry
    // is only left out of the insert.
    const bool insert = missing.isEmpty();
    Connection &db = openDbConnection();
    try {
        saveCasualties(db, s.GridRecordset, m_loaded, insert ? &entry : nullptr, caseNumber,
                       s.CaseRecordset);
    } catch (const DbError &e) {
        // After any database error the case row is read again, because the failed transaction may
        // have changed its totals in the recordset.
        reopenCaseRow(db, s.CaseRecordset, caseNumber);
        if (e.number() != dbeRowChanged) {
            ShowError(e);
            return;   // the grid keeps its pending edits, the boxes their texts
        }
        // A cell typed over a value stored meanwhile, or the case saved
        // elsewhere: the stored rows under the grid's own edits, which the
        // next save may store; the entry boxes keep their texts.
        const auto *cell = dynamic_cast<const CasualtyChanged *>(&e);
        // The typed edits are read from the grid before openGrid replaces it; a cast that fails
        // means the case row itself was saved elsewhere, so the forms are reread as well.
        const CasualtyEdits typed = casualtyEdits(s.GridRecordset, m_loaded);
        if (!cell)
            window().GetForms();
        try {
            // The fresh snapshot is taken from the new read, so the laid-back edits are now
            // compared with the values stored now.
            openGrid(typed);
        } catch (const DbError &again) {
            ShowError(again);
            return;
        }
        warn(m_page, cell ? casualtyChangedMessage(*cell) : kCasualtiesSavedElsewhere);
        return;
    }
    // Only an inserted entry is cleared; an incomplete one stays in the boxes to be completed.
    if (insert)
        clearEntry();
    // The filing boxes show parties and other casualties together.
    window().GetForms();
    try {
        openGrid();
    } catch (const DbError &e) {
        ShowError(e);
    }
    resetFeePanel();
    // A blank entry just means no new casualty, so the warning is shown only for partly filled
    // ones.
    if (!insert && !entry.isBlank())
        warn(m_page, incompleteCasualtyMessage(missing));
}

void registerCasualtiesTab()
{
    // Index 2 is also the tab number the save passes to settleContributionEdits.
    registerCaseTab(2, [](Frmvxlmcl &w) { return std::make_unique<CasualtiesTab>(w); });
}

} // namespace tv
