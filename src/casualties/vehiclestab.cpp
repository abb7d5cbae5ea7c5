/*
 * Builds the 车辆 tab's page and moves one party's vehicle inspection between the party recordset
 * and its boxes. load lists each party that has a jtfs in the chooser Combo4. 鉴定 finds the chosen
 * party by name, which leaves PartyRecordset on that party's row; it then shows the row in the
 * common boxes and both frames and remembers what the boxes hold. The two saves write the boxes
 * back to that same current row: the motor save with an inspection number, the non-motor save as a
 * packed "/" list. A save refused with dbeRowChanged reloads the party. Unsaved work is whatever
 * differs from the remembered boxes while a party is loaded, and page must run before any other
 * member, since all of them find their widgets under m_page.
 */
#include "casualties/vehiclestab.h"

#include "casefile/casestore.h"
#include "casefile/frmvxlmcl.h"
#include "casualties/casualtystore.h"
#include "casualties/vehiclestore.h"
#include "casualties/pageform.h"
#include "casualties/rowsave.h"
#include "data/yearnumbers.h"
#include "docprint/docprinter.h"
#include "platform/blanks.h"
#include "platform/digitbox.h"
#include "platform/clock.h"
#include "platform/controlarray.h"
#include "platform/msgbox.h"
#include "platform/multilinetext.h"
#include "platform/textroom.h"
#include "shell/appstate.h"
#include "shell/errorhelpers.h"
#include "shell/picklist.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tv {

namespace {

const QString kText6 = QStringLiteral("Text6");
// An address as an identity card gives it; sex and age are short.
const QString kAddressSample = QStringLiteral("河南省郑州市金水区花园路街道办事处一百二十八号院三号楼");
const QString kCombo5 = QStringLiteral("Combo5");
const QString kCombo6 = QStringLiteral("Combo6");
const QString kTimeFormat = QStringLiteral("yyyy年M月d日 HH时mm分");
// Raised by currentPartyName as a DbError, so a save with no current party shows it through
// ShowError.
const QString kNoVehicleLoaded = QStringLiteral("没有鉴定的车辆，请先选择车辆并按“鉴定”！");

// Party columns of the Text6 boxes that 鉴定 fills as they are stored.
struct BoxColumn {
    int index;
    const char *column;
};
// The type box Text6(1) first receives jtfs here, and showParty then replaces it with its code
// name; cphm and jtfs also fill the non-motor boxes 4 and 3, so both frames start from the same
// plate and type.
constexpr BoxColumn kText6Columns[] = {
    {11, "xm"}, {12, "nl"}, {13, "dwdz"}, {0, "cphm"}, {1, "jtfs"}, {7, "cljykg"},
    {5, "fdjhm"}, {6, "cjhm"}, {3, "jtfs"}, {4, "cphm"},
};
// Only member 150 is shown outside the frames and stored by both saves; the rest belong to the
// motor frame and its save.
constexpr BoxColumn kCombo5Columns[] = {
    {150, "jydd"}, {152, "zdx1"}, {153, "zdx2"}, {154, "zdx3"},
    {157, "qtsb"}, {158, "jyr1"}, {159, "jysxr"},
};
// InspectionList order: the Combo6 members ascending, then Text8(0), Text8(1).
constexpr int kCombo6Order[] = {160, 161, 162, 163, 164, 165, 166, 167, 168, 169, 170, 181, 198, 199};
// The names a message gives the boxes of the list, in its order.
const char *const kFieldCaptions[] = {"检验人", "检验人", "其它设备", "制动装置", "车铃装置", "载货损坏",
                                      "车辆特征", "车型", "车辆颜色", "鉴定结论", "厂牌", "摄影人",
                                      "效果", "效果", "车辆尺寸", "钢印号码"};
// Asked by the non-motor save only while m_unsplitFindings is set; 否 leaves the stored list
// untouched.
const QString kReplaceUnsplitFindings = QStringLiteral(
    "已存的非机动车鉴定记录不能可靠地分到各栏，原样显示在各栏下面。\n"
    "保存将用现在各栏的内容代替它，是否保存？");

// The boxes each save stores; DTPicker3 and Combo5(150) go with both.
QStringList sharedSaveBoxes()
{
    // Saved by whichever frame is showing, so motorSaveDue and nonMotorSaveDue count edits here
    // only for their own frame.
    return {QStringLiteral("DTPicker3"), arrayMemberName(kCombo5, 150)};
}

// The motor boxes whose edits call for a motor save; Text6(1), which is read-only, and the party
// boxes 2, 11, 12 and 13 are left out, so typing there never counts as unsaved.
QStringList motorOnlyBoxes()
{
    QStringList names;
    for (int i : {0, 5, 6, 7})
        names << arrayMemberName(kText6, i);
    for (int i : {152, 153, 154, 157, 158, 159})
        names << arrayMemberName(kCombo5, i);
    names << arrayMemberName(QStringLiteral("Text49"), 0) << arrayMemberName(QStringLiteral("Text49"), 1);
    return names;
}

// Listed in the order of the packed findings, so the boxes map one to one onto fields 0 to 15 of
// the list.
QStringList nonMotorOnlyBoxes()
{
    QStringList names;
    for (int i : kCombo6Order)
        names << arrayMemberName(kCombo6, i);
    names << arrayMemberName(QStringLiteral("Text8"), 0) << arrayMemberName(QStringLiteral("Text8"), 1);
    return names;
}

// Switched on and off with the frames by setInspectionEnabled; SSCommand18 is not among them, so
// 鉴定 stays usable while no party is loaded.
const char *const kButtons[] = {"SSCommand19", "SSCommand20", "SSCommand21", "SSCommand22",
                                "SSCommand57"};

// A null column and an empty one both show as an empty box.
QString columnText(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// The handlers find every widget by object name, so renaming a box or button here breaks the
// requiredChild and arrayMember lookups further down.
QWidget *buildMotorFrame(QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("SSFrame4"));
    auto *outer = new QVBoxLayout(frame);
    auto *form = new QWidget(frame);
    FormRows rows(form, 3);
    rows.add(QStringLiteral("车辆牌号"), lineBox(form, kText6, 0));
    rows.add(QStringLiteral("车辆型号"), lineBox(form, kText6, 1));
    rows.add(QStringLiteral("编号："), lineBox(form, kText6, 7));
    rows.add(QStringLiteral("发动机号"), lineBox(form, kText6, 5));
    rows.add(QStringLiteral("车 架 号"), lineBox(form, kText6, 6), 2);
    rows.add(QStringLiteral("要求内容"), editCombo(form, kCombo5, 152), 3);
    rows.add(QStringLiteral("检验方法"), editCombo(form, kCombo5, 153), 3);
    rows.add(QStringLiteral("检验步骤"), editCombo(form, kCombo5, 154), 3);
    auto *result = new MultiLineBox(form);
    result->setObjectName(arrayMemberName(QStringLiteral("Text49"), 0));
    rows.add(QStringLiteral("检验结果"), result, 3);
    auto *analysis = new MultiLineBox(form);
    analysis->setObjectName(arrayMemberName(QStringLiteral("Text49"), 1));
    rows.add(QStringLiteral("分析意见"), analysis, 3);
    rows.add(QStringLiteral("结    论"), editCombo(form, kCombo5, 157), 3);
    rows.add(QStringLiteral("检验人："), editCombo(form, kCombo5, 158));
    rows.add(QStringLiteral("职称"), editCombo(form, kCombo5, 159));
    outer->addWidget(form);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(pageButton(frame, QStringLiteral("SSCommand20"), QStringLiteral("保存")));
    buttons->addWidget(pageButton(frame, QStringLiteral("SSCommand19"), QStringLiteral("打印鉴定书")));
    buttons->addWidget(pageButton(frame, QStringLiteral("SSCommand57"), QStringLiteral("照片封面")));
    buttons->addWidget(pageButton(frame, arrayMemberName(QStringLiteral("SSCommand71"), 0), QStringLiteral("鉴定回执")));
    buttons->addWidget(pageButton(frame, arrayMemberName(QStringLiteral("SSCommand71"), 3), QStringLiteral("估价回执")));
    outer->addLayout(buttons);
    return frame;
}

// The rows place the Combo6 boxes in form order, which differs from kCombo6Order; only that array
// decides where each box sits in the stored list.
QWidget *buildNonMotorFrame(QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("SSFrame6"));
    auto *outer = new QVBoxLayout(frame);
    auto *form = new QWidget(frame);
    FormRows rows(form, 3);
    rows.add(QStringLiteral("车辆型号"), lineBox(form, kText6, 3));
    rows.add(QStringLiteral("牌照号码"), lineBox(form, kText6, 4));
    rows.add(QStringLiteral("厂    牌"), editCombo(form, kCombo6, 170));
    rows.add(QStringLiteral("车    型"), editCombo(form, kCombo6, 167));
    rows.add(QStringLiteral("车辆尺寸"), lineBox(form, QStringLiteral("Text8"), 0));
    rows.add(QStringLiteral("钢印号码"), lineBox(form, QStringLiteral("Text8"), 1));
    rows.add(QStringLiteral("车辆颜色"), editCombo(form, kCombo6, 168));
    rows.add(QStringLiteral("车辆特征"), editCombo(form, kCombo6, 166));
    rows.add(QStringLiteral("载货损坏"), editCombo(form, kCombo6, 165));
    rows.add(QStringLiteral("车铃装置"), editCombo(form, kCombo6, 164));
    rows.add(QStringLiteral("效果"), editCombo(form, kCombo6, 198));
    rows.newRow();
    rows.add(QStringLiteral("制动装置"), editCombo(form, kCombo6, 163));
    rows.add(QStringLiteral("效果"), editCombo(form, kCombo6, 199));
    rows.newRow();
    rows.add(QStringLiteral("其它设备"), editCombo(form, kCombo6, 162), 3);
    rows.add(QStringLiteral("鉴定结论"), editCombo(form, kCombo6, 169), 3);
    rows.add(QStringLiteral("检验人："), editCombo(form, kCombo6, 161));
    rows.add(QStringLiteral("检验人："), editCombo(form, kCombo6, 160));
    rows.add(QStringLiteral("摄影人："), editCombo(form, kCombo6, 181));
    outer->addWidget(form);
    // A stored list that cannot be split shows here as it is stored.
    auto *unsplit = new QLabel(frame);
    // Looked up by this name in load, showNonMotorFindings and the non-motor save, which hide or
    // fill it.
    unsplit->setObjectName(QStringLiteral("lblStoredFindings"));
    unsplit->setWordWrap(true);
    unsplit->setTextInteractionFlags(Qt::TextSelectableByMouse);
    unsplit->hide();
    outer->addWidget(unsplit);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(pageButton(frame, QStringLiteral("SSCommand22"), QStringLiteral("保存")));
    buttons->addWidget(pageButton(frame, QStringLiteral("SSCommand21"), QStringLiteral("打印鉴定书")));
    buttons->addWidget(pageButton(frame, arrayMemberName(QStringLiteral("SSCommand71"), 1), QStringLiteral("鉴定回执")));
    buttons->addWidget(pageButton(frame, arrayMemberName(QStringLiteral("SSCommand71"), 2), QStringLiteral("估价回执")));
    outer->addLayout(buttons);
    outer->addStretch();
    return frame;
}

} // namespace

VehiclesTab::VehiclesTab(Frmvxlmcl &window)
    : CaseTab(window)
{
}

// Built once; every later call returns the same widget, and every other member relies on m_page
// being set by this first call.
QWidget *VehiclesTab::page()
{
    if (m_page)
        return m_page;
    m_page = new QWidget;
    auto *outer = new QVBoxLayout(m_page);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("鉴定车辆："), m_page));
    auto *list = new QComboBox(m_page);
    list->setObjectName(QStringLiteral("Combo4"));
    list->setEditable(true);
    // Typed text is never added as an entry: 鉴定 reads the current text and parses the party name
    // out of it.
    list->setInsertPolicy(QComboBox::NoInsert);
    top->addWidget(list, 1);
    auto *inspect = pageButton(m_page, QStringLiteral("SSCommand18"), QStringLiteral("鉴定"));
    top->addWidget(inspect);
    outer->addLayout(top);

    auto *common = new QWidget(m_page);
    FormRows rows(common, 4);
    rows.add(QStringLiteral("当事人名"), lineBox(common, kText6, 11));
    QLineEdit *sex = lineBox(common, kText6, 2);
    sizeToText(sex, QStringLiteral("男男"));
    rows.add(QStringLiteral("性别"), sex);
    QLineEdit *age = lineBox(common, kText6, 12);
    sizeToText(age, QStringLiteral("1000"));
    rows.add(QStringLiteral("年龄"), age);
    QLineEdit *address = lineBox(common, kText6, 13);
    fitToText(address, kAddressSample);
    rows.add(QStringLiteral("单位住址"), address);
    rows.add(QStringLiteral("事故时间"), dateTimePicker(common, QStringLiteral("DTPicker2"), kTimeFormat));
    auto *place = new QLineEdit(common);
    place->setObjectName(QStringLiteral("Text7"));
    rows.add(QStringLiteral("事故地点"), place, 3);
    rows.add(QStringLiteral("检验时间"), dateTimePicker(common, QStringLiteral("DTPicker3"), kTimeFormat));
    rows.add(QStringLiteral("办案单位"), editCombo(common, kCombo5, 150), 3);
    outer->addWidget(common);

    // Both frames lie at the same place; 鉴定 brings forward the one that
    // fits the vehicle and the other stays a click away.
    m_frames = new QTabWidget(m_page);
    m_frames->setObjectName(QStringLiteral("VehicleFrames"));
    m_frames->addTab(buildMotorFrame(m_frames), QStringLiteral("机动车"));
    m_frames->addTab(buildNonMotorFrame(m_frames), QStringLiteral("非机动车"));
    outer->addWidget(m_frames, 1);

    // Each name must match a button laid out above or in a frame builder, because requiredChild
    // looks it up under m_page.
    auto click = [this](const char *name, void (VehiclesTab::*handler)()) {
        QObject::connect(requiredChild<QPushButton>(m_page, QString::fromLatin1(name)),
                         &QPushButton::clicked, this, handler);
    };
    click("SSCommand18", &VehiclesTab::SSCommand18_Click);
    click("SSCommand19", &VehiclesTab::SSCommand19_Click);
    click("SSCommand20", &VehiclesTab::SSCommand20_Click);
    click("SSCommand21", &VehiclesTab::SSCommand21_Click);
    click("SSCommand22", &VehiclesTab::SSCommand22_Click);
    click("SSCommand57", &VehiclesTab::SSCommand57_Click);

    QStringList enterBoxes{QStringLiteral("Combo4"), QStringLiteral("Text7"), QStringLiteral("DTPicker2"),
                           QStringLiteral("DTPicker3"), arrayMemberName(QStringLiteral("Text8"), 0),
                           arrayMemberName(QStringLiteral("Text8"), 1)};
    // Every Text6 member joins the boxes where Enter moves on, the read-only type box included.
    for (QLineEdit *box : arrayMembers<QLineEdit>(m_page, kText6))
        enterBoxes << box->objectName();
    enterMovesOn(m_page, enterBoxes);
    // Lets eventFilter record the number box's text each time that box takes the focus.
    arrayMember<QWidget>(m_page, kText6, 7)->installEventFilter(this);
    makeDigitsOnly(arrayMember<QWidget>(m_page, kText6, 7), QStringLiteral("车辆检验编号"));
    return m_page;
}

// Installed only on Text6(7), so watched is always that line edit; the event is passed on
// unchanged.
bool VehiclesTab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        m_numberReference = static_cast<QLineEdit *>(watched)->text();
    return QObject::eventFilter(watched, event);
}

// m_inspecting also gates hasUnsavedEdits, so a disabled tab never reports unsaved typing; the
// receipt buttons SSCommand71 follow the frames too.
void VehiclesTab::setInspectionEnabled(bool enabled)
{
    m_inspecting = enabled;
    for (const char *name : {"SSFrame4", "SSFrame6"})
        requiredChild<QWidget>(m_page, QString::fromLatin1(name))->setEnabled(enabled);
    for (const char *name : kButtons)
        requiredChild<QWidget>(m_page, QString::fromLatin1(name))->setEnabled(enabled);
    for (QWidget *b : arrayMembers<QWidget>(m_page, QStringLiteral("SSCommand71")))
        b->setEnabled(enabled);
}

// Clears the common and motor boxes and refills the chooser, leaving no party loaded, so 鉴定 must
// run again before any save or print.
void VehiclesTab::load()
{
    CaseFormState &s = state();
    setTitle(kVehiclesTitle);
    setInspectionEnabled(false);
    m_shownEntry.clear();
    m_unsplitFindings = false;
    requiredChild<QWidget>(m_page, QStringLiteral("lblStoredFindings"))->hide();
    // Read-only is lifted from every Text6 box, undoing what showParty set on the type box.
    for (QLineEdit *box : arrayMembers<QLineEdit>(m_page, kText6)) {
        box->clear();
        box->setReadOnly(false);
    }
    for (QComboBox *c : arrayMembers<QComboBox>(m_page, kCombo5)) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
        c->setEnabled(true);
    }
    for (MultiLineBox *box : arrayMembers<MultiLineBox>(m_page, QStringLiteral("Text49")))
        box->clear();
    // Both pickers start at today's midnight until a party's stored times replace them.
    const QDateTime today(Clock::today(), QTime(0, 0));
    window().control<QDateTimeEdit>(QStringLiteral("DTPicker2"))->setDateTime(today);
    window().control<QDateTimeEdit>(QStringLiteral("DTPicker3"))->setDateTime(today);
    window().reopenPartyRecordset();
    auto *list = window().control<QComboBox>(QStringLiteral("Combo4"));
    list->clear();
    Recordset &parties = s.PartyRecordset;
    // With no parties the chooser stays empty and no code names are read.
    if (s.PartyCount == 0)
        return;
    Connection &db = openDbConnection();
    // position counts every party row, listed or not, so entries can skip numbers: a first row
    // without jtfs followed by one with it gives an entry starting "2、".
    int position = 0;
    for (parties.moveFirst(); !parties.eof(); parties.moveNext()) {
        ++position;
        const QVariant jtfs = parties.value(QStringLiteral("jtfs"));
        if (jtfs.isNull() || jtfs.toString().isEmpty())
            continue;
        const std::optional<QString> type = codeName(db, jtfs.toString());
        // Overwritten on each listed row, so after the loop it holds the last listed party's type
        // name.
        s.VehicleTypeName = type.value_or(QString());
        list->addItem(vehicleListEntry(position, columnText(parties.value(QStringLiteral("xm"))),
                                       columnText(parties.value(QStringLiteral("cphm"))), type));
    }
    // Nothing is chosen, so pressing 鉴定 straight away does nothing until an entry is picked or
    // typed.
    list->setCurrentIndex(-1);
}

// Runs in a fixed order: find the party's id, let the window settle other pending work, ask about
// this tab's unsaved typing, and only then position PartyRecordset on the party and show it.
void VehiclesTab::SSCommand18_Click()
{
    CaseFormState &s = state();
    auto *list = window().control<QComboBox>(QStringLiteral("Combo4"));
    const QString text = list->currentText();
    if (text.isEmpty())
        return;
    const std::optional<QString> name = partyNameOfEntry(text);
    // Another vehicle's party shown: what the tab holds for the one before
    // (the receipt panel) is settled first; staying with it keeps the
    // vehicle shown, and the chooser names it again.
    ShownPerson next{QStringLiteral("sgdsrb"), QVariant()};
    try {
        if (name && s.PartyRecordset.isOpen()) {
            // The search runs on a clone, so PartyRecordset's own row moves only later, after any
            // pending work has been settled.
            Recordset parties = s.PartyRecordset.clone();
            if (findParty(parties, *name))
                next.key = parties.value(QStringLiteral("id"));
        }
    } catch (const DbError &e) {
        ShowError(e);
        return;
    }
    // Refused: the chooser goes back to the entry of the vehicle still shown.
    if (!window().settleBeforeShowing(next)) {
        chooseEntry(m_shownEntry);
        return;
    }
    // The vehicle shown is replaced: its typing is asked about first. 否
    // shows the tab afresh, so the vehicle chosen is chosen again.
    if (hasUnsavedEdits()) {
        if (!window().settleUnsavedWork())
            return;
        chooseEntry(text);
    }
    // Only a vehicle whose party is found may be saved, printed or served:
    // a text naming nobody leaves no current party, so the frames close.
    if (!name || !findParty(s.PartyRecordset, *name)) {
        setInspectionEnabled(false);
        m_shownEntry.clear();
        return;
    }
    try {
        const Recordset &cases = s.CaseRecordset;
        // The accident time and place come from the case row, not from the party row.
        showParty(cases.value(QStringLiteral("sgsj")), cases.value(QStringLiteral("sgdd")));
    } catch (const DbError &e) {
        ShowError(e);
        return;
    }
    setInspectionEnabled(true);
    m_shownEntry = text;
    // jtfs codes 81 to 89 bring the non-motor frame forward; any other code brings the motor
    // frame.
    m_frames->setCurrentIndex(isNonMotorVehicle(s.PartyRecordset.value(QStringLiteral("jtfs"))) ? 1 : 0);
    // These contents become the baseline that boxesEdited compares against, so nothing counts as
    // unsaved right after loading.
    rememberStoredBoxes(m_page, sharedSaveBoxes() + motorOnlyBoxes() + nonMotorOnlyBoxes());
}

// When text is not an entry of the list, findText gives -1, which clears the choice, and the text
// is then set as edit text.
void VehiclesTab::chooseEntry(const QString &text) const
{
    auto *list = window().control<QComboBox>(QStringLiteral("Combo4"));
    list->setCurrentIndex(list->findText(text));
    if (list->currentText() != text)
        list->setEditText(text);
}

// For example, a changed DTPicker3 with the motor frame showing makes only the motor save due, not
// both.
bool VehiclesTab::motorSaveDue() const
{
    return boxesEdited(motorOnlyBoxes())
           || (m_frames->currentIndex() == 0 && boxesEdited(sharedSaveBoxes()));
}

bool VehiclesTab::nonMotorSaveDue() const
{
    return boxesEdited(nonMotorOnlyBoxes())
           || (m_frames->currentIndex() == 1 && boxesEdited(sharedSaveBoxes()));
}

bool VehiclesTab::hasUnsavedEdits() const
{
    return m_inspecting && (motorSaveDue() || nonMotorSaveDue());
}

QString VehiclesTab::unsavedSubject() const
{
    return QStringLiteral("车辆信息");
}

// nonMotor is read before the motor save because that save remembers the shared boxes as saved,
// which would otherwise hide a non-motor save that was due.
void VehiclesTab::saveEdits()
{
    const bool nonMotor = nonMotorSaveDue();
    if (motorSaveDue()) {
        SSCommand20_Click();
        // Still due means the motor save returned before remembering its boxes; the non-motor save
        // is then skipped as well.
        if (motorSaveDue())
            return;   // refused, and said why
    }
    if (nonMotor)
        SSCommand22_Click();
}

void VehiclesTab::discardEdits()
{
    // The loader leaves the non-motor boxes as they are: they get back what
    // they held when the vehicle was loaded.
    restoreStoredBoxes();
    load();
}

// Fills every box from PartyRecordset's current row, so the caller must first have positioned it
// with findParty.
void VehiclesTab::showParty(const QVariant &accidentTime, const QVariant &place)
{
    CaseFormState &s = state();
    const Recordset &party = s.PartyRecordset;
    for (const BoxColumn &b : kText6Columns)
        arrayMember<QLineEdit>(m_page, kText6, b.index)
            ->setText(columnText(party.value(QString::fromLatin1(b.column))));
    arrayMember<QLineEdit>(m_page, kText6, 2)->setText(vehiclePartySexText(party.value(QStringLiteral("xb"))));
    auto *type = arrayMember<QLineEdit>(m_page, kText6, 1);
    // Text6(1) holds the jtfs code at this point; a code with no name leaves both the box and
    // VehicleTypeName empty.
    s.VehicleTypeName = codeName(openDbConnection(), type->text()).value_or(QString());
    type->setText(s.VehicleTypeName);
    type->setReadOnly(true);
    for (const BoxColumn &b : kCombo5Columns) {
        auto *c = arrayMember<QComboBox>(m_page, kCombo5, b.index);
        c->setCurrentIndex(-1);
        c->setEditText(columnText(party.value(QString::fromLatin1(b.column))));
        // Each combo is given index -1 and the stored text, then tagged with that text.
        setComboTag(c, c->currentText());
    }
    setStoredText(arrayMember<QWidget>(m_page, QStringLiteral("Text49"), 0),
                  columnText(party.value(QStringLiteral("zxx"))));
    setStoredText(arrayMember<QWidget>(m_page, QStringLiteral("Text49"), 1),
                  columnText(party.value(QStringLiteral("dgx"))));
    // A null accident time keeps what DTPicker2 already held, which is the midnight set by load.
    if (!accidentTime.isNull())
        window().control<QDateTimeEdit>(QStringLiteral("DTPicker2"))->setDateTime(accidentTime.toDateTime());
    window().control<QLineEdit>(QStringLiteral("Text7"))->setText(columnText(place));
    showNonMotorFindings(party);
    // A null or empty jysj shows today's midnight, so an uninspected vehicle saves today as its
    // inspection time unless the box is changed.
    const QVariant inspected = party.value(QStringLiteral("jysj"));
    window().control<QDateTimeEdit>(QStringLiteral("DTPicker3"))
        ->setDateTime(inspected.isNull() || inspected.toString().isEmpty()
                          ? QDateTime(Clock::today(), QTime(0, 0))
                          : inspected.toDateTime());
}

// Fills the Combo6 and Text8 boxes from jd2, using the party's own jyr1, jyr2, jysxr, lxxg and
// zdxg columns as anchors for the split.
void VehiclesTab::showNonMotorFindings(const Recordset &party)
{
    auto *unsplit = requiredChild<QLabel>(m_page, QStringLiteral("lblStoredFindings"));
    m_unsplitFindings = false;
    unsplit->hide();
    // A vehicle never inspected as non-motor keeps what the boxes hold (the
    // inspectors carried over from the vehicle before).
    const QString list = columnText(party.value(QStringLiteral("jd2")));
    if (list.isEmpty())
        return;
    InspectionAnchors anchors;
    anchors.jyr2 = columnText(party.value(QStringLiteral("jyr2")));
    anchors.jyr1 = columnText(party.value(QStringLiteral("jyr1")));
    anchors.jysxr = columnText(party.value(QStringLiteral("jysxr")));
    anchors.lxxg = columnText(party.value(QStringLiteral("lxxg")));
    anchors.zdxg = columnText(party.value(QStringLiteral("zdxg")));
    const std::optional<QStringList> split = inspectionListFields(list, anchors);
    // Findings that cannot be told apart go into no box: they show whole,
    // and the boxes start empty.
    if (!split) {
        m_unsplitFindings = true;
        unsplit->setText(QStringLiteral("已存鉴定记录（不能可靠地分到各栏）：") + list);
        unsplit->show();
    }
    // An unsplit list gives no fields, and QStringList::value returns an empty string past the
    // end, so every box is cleared.
    const QStringList fields = split.value_or(QStringList());
    int field = 0;
    // The boxes are filled in the same order the non-motor save packs them: the fourteen Combo6
    // members, then size and stamp.
    for (int index : kCombo6Order) {
        auto *c = arrayMember<QComboBox>(m_page, kCombo6, index);
        c->setCurrentIndex(-1);
        c->setEditText(fields.value(field++));
        setComboTag(c, c->currentText());
    }
    for (int index : {0, 1})
        arrayMember<QLineEdit>(m_page, QStringLiteral("Text8"), index)->setText(fields.value(field++));
}

// Called when a save meets dbeRowChanged: the party is found again by name in a reopened recordset
// and shown again; if it is gone, the frames are disabled.
void VehiclesTab::reloadAfterRefusal(const QString &partyName)
{
    CaseFormState &s = state();
    try {
        // The stored vehicle under the typing, which the next save may store.
        keepTypingOverStored(m_page, [&] {
            window().reopenPartyRecordset();
            if (!findParty(s.PartyRecordset, partyName)) {
                setInspectionEnabled(false);
                return;
            }
            showParty(s.CaseRecordset.value(QStringLiteral("sgsj")),
                      s.CaseRecordset.value(QStringLiteral("sgdd")));
            // The reloaded row becomes the new baseline for boxesEdited.
            rememberStoredBoxes(m_page, sharedSaveBoxes() + motorOnlyBoxes() + nonMotorOnlyBoxes());
        });
    } catch (const DbError &e) {
        ShowError(e);
    }
}

// The number box is normalised and checked before anything is read from the row: an empty box, or
// one below 1, asks whether to allocate a number, and a malformed one stops the save with the
// focus on it.
void VehiclesTab::SSCommand20_Click()
{
    CaseFormState &s = state();
    auto *number = arrayMember<QLineEdit>(m_page, kText6, 7);
    number->setText(numberText(number->text()));
    Connection &db = openDbConnection();
    QString partyName;
    MotorInspection m;
    // The year passed with the number to allocateNumber and numberTaken is read from the window's
    // Textnd box.
    m.caseYear = window().control<QLineEdit>(QStringLiteral("Textnd"))->text();
    if (needsInspectionNumber(number->text())) {
        // No: saved without a number, the box as it is.
        m.allocate = askYesNo(m_page, kAskInspectionNumber);
    } else if (!wellFormedNumber(kInspectionSeries, number->text())) {
        warn(m_page, kMalformedInspectionNumber);
        number->setFocus();
        return;
    }
    try {
        // Throws a DbError when no party is current; it is caught below like any other DbError and
        // shown.
        partyName = currentPartyName();
        const VehicleBoxes b = boxes();
        m.jydd = b.combo5.value(150);
        m.zdx1 = b.combo5.value(152);
        m.zdx2 = b.combo5.value(153);
        m.zdx3 = b.combo5.value(154);
        m.qtsb = b.combo5.value(157);
        m.jyr1 = b.combo5.value(158);
        m.jysxr = b.combo5.value(159);
        m.zxx = trimBlanks(b.result);
        m.dgx = trimBlanks(b.analysis);
        m.cphm = trimBlanks(b.plate);
        m.cjhm = trimBlanks(b.chassis);
        m.fdjhm = trimBlanks(b.engine);
        m.cljykg = b.number;
        m.jysj = b.inspected;
        switch (saveMotorInspection(db, s.PartyRecordset, m)) {
        case InspectionSaved::Stored:
            break;
        case InspectionSaved::NumberTaken:
        case InspectionSaved::NumbersUsedUp:
            // The message follows m.allocate rather than the result: an allocation reports the
            // series used up, and a typed number reports it taken.
            warn(m_page, m.allocate ? kInspectionNumbersUsedUp : kInspectionNumberTaken);
            number->setFocus();
            return;
        }
    } catch (const DbError &e) {
        // The row was changed under this save: it is reloaded under the typing, and the boxes are
        // not remembered as saved.
        if (e.number() == dbeRowChanged)
            reloadAfterRefusal(partyName);
        else
            ShowError(e);
        return;
    }
    // Shows the number saveMotorInspection allocated or kept, and makes it the value
    // numberReference returns.
    number->setText(m.cljykg);
    m_numberReference = m.cljykg;
    // Only the shared and motor boxes become the baseline; typing in the non-motor boxes stays
    // unsaved.
    rememberSavedBoxes(sharedSaveBoxes() + motorOnlyBoxes());
    for (const char *name : {"SSCommand19", "SSCommand57"})
        requiredChild<QWidget>(m_page, QString::fromLatin1(name))->setEnabled(true);
}

// Packs the Combo6 and Text8 boxes into the "/"-ended jd2 list and stores it together with the
// columns that later anchor its split.
void VehiclesTab::SSCommand22_Click()
{
    CaseFormState &s = state();
    const VehicleBoxes b = boxes();
    QStringList fields;
    for (int index : kCombo6Order)
        fields << b.combo6.value(index);
    fields << b.size << b.stamp;
    // The list keeps no escape for "/": one inside a box without a column
    // of its own would make the stored findings unreadable.
    for (int field = 0; field < fields.size(); ++field) {
        // A "/" in 车辆特征 (field 6, from Combo6(166)) is refused, while one in the size is kept,
        // since the split gives the size everything up to the stamp.
        if (slashRefused(field) && fields.at(field).contains(QLatin1Char('/'))) {
            warn(m_page, QStringLiteral("《") + QString::fromUtf8(kFieldCaptions[field])
                             + QStringLiteral("》中不能有“/”（鉴定记录用它分隔各栏），请改用其他符号，如“、”！"));
            (field < int(std::size(kCombo6Order))
                 ? arrayMember<QWidget>(m_page, kCombo6, kCombo6Order[field])
                 : arrayMember<QWidget>(m_page, QStringLiteral("Text8"), field - int(std::size(kCombo6Order))))
                ->setFocus();
            return;
        }
    }
    // Stored findings shown whole are replaced only when the officer says so.
    if (m_unsplitFindings && !askYesNo(m_page, kReplaceUnsplitFindings))
        return;
    NonMotorInspection n;
    n.jd2 = inspectionList(fields);
    auto *photographer = arrayMember<QComboBox>(m_page, kCombo6, 181);
    // The empty photographer box is filled only after fields was packed, so the list keeps an
    // empty field 11 while jysxr stores jyr1; the split tries both forms when jysxr equals jyr1.
    if (photographer->currentText().isEmpty())
        photographer->setEditText(b.combo6.value(161));
    n.jyr1 = b.combo6.value(161);
    n.jyr2 = b.combo6.value(160);
    n.lxxg = b.combo6.value(198);
    n.zdxg = b.combo6.value(199);
    n.jydd = b.combo5.value(150);
    n.jysj = b.inspected;
    n.jysxr = photographer->currentText();
    QString partyName;
    try {
        partyName = currentPartyName();
        saveNonMotorInspection(openDbConnection(), s.PartyRecordset, n);
        rememberSavedBoxes(sharedSaveBoxes() + nonMotorOnlyBoxes());
        // The list just stored was packed from the boxes, so it is no longer shown whole and the
        // next save asks nothing.
        m_unsplitFindings = false;
        requiredChild<QWidget>(m_page, QStringLiteral("lblStoredFindings"))->hide();
    } catch (const DbError &e) {
        if (e.number() == dbeRowChanged)
            reloadAfterRefusal(partyName);
        else
            ShowError(e);
    }
}

// A closed recordset, or one positioned before its first row or past its last, counts as no party
// loaded.
QString VehiclesTab::currentPartyName() const
{
    const Recordset &party = state().PartyRecordset;
    if (!party.isOpen() || party.eof() || party.bof())
        throw DbError(kNoVehicleLoaded, dbeNoCurrentRecord);
    return columnText(party.value(QStringLiteral("xm")));
}

// Reads the boxes as they stand, typing included; only xm, nl and dwdz come from the current party
// row, and only when hasParty is set.
VehicleBoxes VehiclesTab::boxes() const
{
    VehicleBoxes b;
    auto text6 = [this](int i) { return arrayMember<QLineEdit>(m_page, kText6, i)->text(); };
    b.partyName = text6(11);
    b.sex = text6(2);
    b.accidentTime = window().control<QDateTimeEdit>(QStringLiteral("DTPicker2"))->dateTime();
    b.place = window().control<QLineEdit>(QStringLiteral("Text7"))->text();
    b.inspected = window().control<QDateTimeEdit>(QStringLiteral("DTPicker3"))->dateTime();
    b.plate = text6(0);
    b.typeName = text6(1);
    b.number = text6(7);
    b.engine = text6(5);
    b.chassis = text6(6);
    b.result = storedTextOf(arrayMember<QWidget>(m_page, QStringLiteral("Text49"), 0));
    b.analysis = storedTextOf(arrayMember<QWidget>(m_page, QStringLiteral("Text49"), 1));
    // Keyed by array member index, so combo5.value(150) is the text of Combo5(150).
    const auto combo5 = arrayMembers<QComboBox>(m_page, kCombo5);
    for (auto it = combo5.begin(); it != combo5.end(); ++it)
        b.combo5.insert(it.key(), it.value()->currentText());
    b.nonMotorType = text6(3);
    b.nonMotorPlate = text6(4);
    const auto combo6 = arrayMembers<QComboBox>(m_page, kCombo6);
    for (auto it = combo6.begin(); it != combo6.end(); ++it)
        b.combo6.insert(it.key(), it.value()->currentText());
    b.size = arrayMember<QLineEdit>(m_page, QStringLiteral("Text8"), 0)->text();
    b.stamp = arrayMember<QLineEdit>(m_page, QStringLiteral("Text8"), 1)->text();
    const Recordset &party = state().PartyRecordset;
    b.hasParty = party.isOpen() && !party.eof() && !party.bof();
    if (b.hasParty) {
        b.xm = party.value(QStringLiteral("xm"));
        b.nl = party.value(QStringLiteral("nl"));
        b.dwdz = party.value(QStringLiteral("dwdz"));
    }
    return b;
}

// Like the other two print handlers, it prints from the boxes rather than the stored row, so
// unsaved typing appears on the document.
void VehiclesTab::SSCommand19_Click()
{
    DocPrinter printer(m_page);
    printTechnicalReport(printer, boxes());
}

void VehiclesTab::SSCommand21_Click()
{
    DocPrinter printer(m_page);
    printNonMotorReport(printer, boxes());
}

void VehiclesTab::SSCommand57_Click()
{
    DocPrinter printer(m_page);
    printPhotoCover(printer, boxes());
}

void registerVehiclesTab()
{
    // The factory makes a fresh VehiclesTab for each window at tab index 3.
    registerCaseTab(3, [](Frmvxlmcl &w) { return std::make_unique<VehiclesTab>(w); });
}

} // namespace tv
