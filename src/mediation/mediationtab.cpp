/*
 * Builds and runs the mediation tab of the case window. page() builds the widgets once: a persons
 * frame with the party and casualty grids, and below it the simple-procedure frame and the
 * agreement frame at the same place. load() shows one of the two frames by moving the other off to
 * the left, and moves the termination panel off as well. load() also reads the persons through the
 * window's shared recordsets, fills the shown frame from the case row and records the boxes'
 * values; saveEdits and discardEdits compare against that record. The 编辑 buttons set
 * state().CallMode and call qmbtjs to compose text from each person's items, the save buttons pass
 * entries to the store functions, and the print buttons copy the shown values to the document
 * printers.
 */
#include "mediation/mediationtab.h"

#include "casefile/caseformstate.h"
#include "casefile/frmvxlmcl.h"
#include "casefile/mediationcompose.h"
#include "docprint/docprinter.h"
#include "platform/blanks.h"
#include "mediation/agreementdocument.h"
#include "mediation/amountguard.h"
#include "mediation/simpleproceduredocument.h"
#include "casefile/compensationitems.h"
#include "mediation/costtext.h"
#include "mediation/mediationstore.h"
#include "mediation/casualtyfees.h"
#include "mediation/partyfees.h"
#include "mediation/recordtab.h"
#include "platform/amounttext.h"
#include "platform/basic.h"
#include "platform/clock.h"
#include "platform/commandbutton.h"
#include "platform/controlarray.h"
#include "platform/datagrid.h"
#include "platform/datebox.h"
#include "platform/entermovesfocus.h"
#include "platform/msgbox.h"
#include "platform/multilinetext.h"
#include "platform/numberlimits.h"
#include "platform/panels.h"
#include "platform/twips.h"
#include "shell/appstate.h"
#include "shell/errorhelpers.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

namespace tv {

namespace {

// Left edge, in twips, of the frame that is shown; hidden frames go to kHiddenLeftTwips instead.
constexpr double kFrameLeft = 480;
const int kTerminationDate[3] = {10, 11, 12};
// The persons frame holds both grids, each showing three persons whole; the
// simple, general and termination frames lie below it, down to the page's end.
constexpr double kPersonsFrameHeight = 3240;
// The frames start below the persons frame, at 120 + 3240 = 3360 twips, so each is 8320 - 3360 =
// 4960 twips tall.
constexpr double kFrameTop = 120 + kPersonsFrameHeight;
constexpr double kFrameHeight = 8320 - kFrameTop;
constexpr int kGridRowsShown = 3;
// Index of 责任 in kPartyColumns, counting from 0; its cells fill the three share labels of the
// simple frame.
constexpr int kResponsibilityColumn = 9;
// Indices of the Text12 year, month and day boxes of the simple frame; kAgreementDate holds the
// agreement frame's.
const int kSimpleDate[3] = {9, 10, 11};
const int kAgreementDate[3] = {15, 16, 17};

// The amounts of the agreement: each party's share (cdje) and the total (zjss).
const QList<NumberLimit> &agreementNumberBoxes()
{
    // Built once on first use. It holds one limit per share box Text35(i), labelled by
    // agreementShareLabel, and one for the total Text40, each from 0 to kLargestAmount.
    static const QList<NumberLimit> boxes = [] {
        QList<NumberLimit> list;
        for (int i = 0; i < kAgreementRows; ++i)
            list.append({arrayMemberName(QStringLiteral("Text35"), i), agreementShareLabel(i), 0, kLargestAmount,
                         true, true});
        list.append({QStringLiteral("Text40"), QStringLiteral("合计"), 0, kLargestAmount, true, true});
        return list;
    }();
    return boxes;
}

struct GridColumn {
    const char *caption;
    const char *field;
    double width; // twips: the grid's width shared out by what the columns hold
};
// Column order matters: the 责任 index, the agreement print (cells 0 to 3, 6 and 7) and the simple
// print (all 11 cells) read cells by position.
const GridColumn kPartyColumns[] = {
    {"姓名", "xm", 1900},      {"性别", "xb1", 600},      {"年龄", "nl", 600},
    {"单位住址", "dwdz", 2400}, {"证类", "jzzll", 800},   {"驾驶证号", "sfzh", 2200},
    {"交通方式", "jtgj", 1800}, {"车牌号码", "cphm", 1500}, {"事故原因", "zyyy", 1800},
    {"责任", "ZR", 800},        {"同意调解", "tytj", 1100}};
// The agreement print reads cells 0 to 3 and 6 (交通方式) of these; the simple print copies all 9.
const GridColumn kCasualtyColumns[] = {
    {"姓名", "xm", 1900},        {"性别", "xb", 600},       {"年龄", "nl", 600},
    {"家庭住址", "dwdz", 3800},   {"人员类型", "rylx", 1500}, {"伤害程度", "shcd", 1100},
    {"交通方式", "jtfs", 1800},   {"事故编号", "sgbh", 1300}, {"同意调解", "tytj", 1100}};

// Creates a grid with the designed columns and a fixed height that shows the heading and
// kGridRowsShown rows.
template <size_t N>
DataGrid *grid(QWidget *parent, const QString &name, const GridColumn (&columns)[N])
{
    auto *g = new DataGrid(parent);
    g->setObjectName(name);
    QList<DataGridColumn> list;
    for (const GridColumn &c : columns) {
        DataGridColumn column;
        column.Caption = QString::fromUtf8(c.caption);
        column.DataField = QString::fromUtf8(c.field);
        column.Width = c.width;
        list << column;
    }
    g->setDesignedColumns(list);
    // The heading and three persons, without scrolling (the heading has no
    // sections yet: its height is worked out from its font).
    QStyleOptionHeader heading;
    heading.initFrom(g->horizontalHeader());
    heading.text = list.constFirst().Caption;
    // The heading height is the larger of the header's own size hint and the style's size for a
    // section holding the first caption.
    const int headingHeight = qMax(g->horizontalHeader()->sizeHint().height(),
                                   g->style()->sizeFromContents(QStyle::CT_HeaderSection, &heading, QSize(),
                                                                g->horizontalHeader()).height());
    // The fixed height is the heading plus 3 default row heights plus the frame on both sides.
    g->setFixedHeight(headingHeight + kGridRowsShown * g->verticalHeader()->defaultSectionSize()
                      + 2 * g->frameWidth());
    return g;
}

QFrame *frame(QWidget *parent, const QString &name)
{
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::StyledPanel);
    // Each frame is as wide as the case tabs less its 480-twip left edge and another 240 twips,
    // and kFrameHeight tall. The caller adds its layout.
    f->resize(twipsToPixels(kCaseTabsWidth - kFrameLeft - 240), twipsToPixels(kFrameHeight));
    return f;
}

// Year, month and day boxes that take digits only.
void addDateBoxes(QHBoxLayout *row, QWidget *parent, const int (&boxes)[3])
{
    const QString units[] = {QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日")};
    for (int i = 0; i < 3; ++i) {
        auto *box = static_cast<QLineEdit *>(arrayBox(parent, QStringLiteral("Text12"), boxes[i]));
        // The year box takes 4 characters and month and day take 2. The validator accepts an empty
        // box, so the saves still check the date with dateFromBoxes.
        box->setMaxLength(i == 0 ? 4 : 2);
        box->setMaximumWidth(twipsToPixels(i == 0 ? 700 : 450));
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), box));
        row->addWidget(box);
        row->addWidget(captionLabel(parent, units[i]));
    }
}

MultiLineBox *multiLineBox(QWidget *parent, const QString &name)
{
    auto *box = new MultiLineBox(parent);
    box->setObjectName(name);
    return box;
}

QPushButton *arrayButton(QWidget *parent, const QString &arrayName, int index, const QString &caption)
{
    return commandButton(caption, arrayMemberName(arrayName, index), parent);
}

// The facts of bzs1: the text before the first "**" when that mark starts
// at the third character or later.
QString caseFacts(const QString &bzs1)
{
    // For example, "ab**rest" gives "ab". Both "a**" (mark at 1) and a text without the mark give
    // an empty string.
    const qsizetype mark = bzs1.indexOf(QStringLiteral("**"));
    return mark >= 2 ? bzs1.left(mark) : QString();
}

QString damageText(const QString &injuredList, const QString &swqk)
{
    // injuredList ends with the 、 that loadPersons appends after each name, and chopped(1) drops
    // it: "A、B、" gives "A、B受伤". A swqk mentioning 损坏 or 报废 adds the vehicle phrase, which stands
    // alone when nobody was injured.
    QString text = injuredList.isEmpty() ? QString() : injuredList.chopped(1) + QStringLiteral("受伤");
    if (swqk.contains(QStringLiteral("损坏")) || swqk.contains(QStringLiteral("报废")))
        text = text.isEmpty() ? QStringLiteral("车辆不完全损坏") : text + QStringLiteral("；车辆不完全损坏");
    return text;
}

QString dateNumber(const QDate &d, int part)
{
    // Part 0, 1 or 2 gives the year, month or day with no leading zero, so March gives "3".
    return QString::number(part == 0 ? d.year() : part == 1 ? d.month() : d.day());
}

} // namespace

QWidget *MediationTab::page()
{
    // The page is built once; later calls return the same widget, whose children are found by
    // object name elsewhere.
    if (m_page)
        return m_page;
    m_page = new QWidget;
    auto *top = new QFrame(m_page);
    top->setObjectName(QStringLiteral("SSFrame19"));
    // The persons frame sits at 120, 60 twips and is as wide as the case tabs less 360 twips.
    top->setGeometry(twipsToPixels(120), twipsToPixels(60), twipsToPixels(kCaseTabsWidth - 360),
                     twipsToPixels(kPersonsFrameHeight));
    auto *topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(6, 4, 6, 4);
    topLayout->setSpacing(4);
    auto *head = new QHBoxLayout;
    head->addWidget(captionLabel(top, QStringLiteral("事故时间")));
    // DTPicker5 only shows the accident time; fillFrames sets it from sgsj, and the simple print
    // reads it.
    auto *time = new DateBox(top);
    time->setObjectName(QStringLiteral("DTPicker5"));
    time->setDisplayFormat(QStringLiteral("yyyy年M月d日 HH时mm分"));
    time->setReadOnly(true);
    head->addWidget(time);
    head->addWidget(captionLabel(top, QStringLiteral("事故地点")));
    head->addWidget(arrayBox(top, QStringLiteral("Text10"), 4), 1);
    head->addWidget(captionLabel(top, QStringLiteral("天气")));
    head->addWidget(arrayBox(top, QStringLiteral("Text10"), 5));
    head->addWidget(arrayButton(top, QStringLiteral("SSCommand46"), 0, QStringLiteral("调解终结")));
    topLayout->addLayout(head);
    m_parties = grid(top, QStringLiteral("DataGrid3"), kPartyColumns);
    m_casualties = grid(top, QStringLiteral("DataGrid4"), kCasualtyColumns);
    topLayout->addWidget(m_parties);
    topLayout->addWidget(m_casualties);
    topLayout->addStretch();

    // The simple-procedure frame holds the facts, the three responsibility shares, the mediation
    // text, the total fee, the authority and officer, and the closing date with its edit, save and
    // print buttons.
    m_simple = frame(m_page, QStringLiteral("SSFrame11"));
    auto *simple = new QGridLayout(m_simple);
    int row = 0;
    simple->addWidget(captionLabel(m_simple, QStringLiteral("简  要  案  情")), row, 0);
    simple->addWidget(multiLineBox(m_simple, QStringLiteral("Text13")), row++, 1);
    auto *shares = new QHBoxLayout;
    // The three pieces alternate with Label23(0) to Label23(2) and read as
    // 经调查分析，认定甲负…责任，乙负…责任，丙负…责任。
    const char *sentence[] = {"经调查分析，认定甲负", "责任，乙负", "责任，丙负"};
    for (int i = 0; i < 3; ++i) {
        shares->addWidget(captionLabel(m_simple, QString::fromUtf8(sentence[i])));
        shares->addWidget(captionLabel(m_simple, QString(), arrayMemberName(QStringLiteral("Label23"), i)));
    }
    shares->addWidget(captionLabel(m_simple, QStringLiteral("责任。")));
    shares->addStretch();
    simple->addLayout(shares, row++, 0, 1, 2);
    simple->addWidget(captionLabel(m_simple, QStringLiteral("赔  偿  调  解")), row, 0);
    simple->addWidget(multiLineBox(m_simple, QStringLiteral("Text14")), row++, 1);
    auto *fee = new QHBoxLayout;
    fee->addWidget(captionLabel(m_simple, QStringLiteral("合计费用：")));
    fee->addWidget(captionLabel(m_simple, QString(), arrayMemberName(QStringLiteral("Label26"), 2)), 1);
    simple->addLayout(fee, row++, 0, 1, 2);
    // Text10(18) and Text10(19) hold the authority and the officer that the simple print reads.
    for (const auto &[index, caption] : {std::pair{18, "处理机关："}, {19, "办案民警："}}) {
        simple->addWidget(captionLabel(m_simple, QString::fromUtf8(caption)), row, 0);
        simple->addWidget(arrayBox(m_simple, QStringLiteral("Text10"), index), row++, 1);
    }
    auto *closing = new QHBoxLayout;
    closing->addWidget(captionLabel(m_simple, QStringLiteral("结案时间：")));
    addDateBoxes(closing, m_simple, kSimpleDate);
    closing->addStretch();
    closing->addWidget(arrayButton(m_simple, QStringLiteral("SSCommand29"), 1, QStringLiteral("编辑")));
    closing->addWidget(arrayButton(m_simple, QStringLiteral("SSCommand29"), 0, QStringLiteral("保存")));
    closing->addWidget(commandButton(QStringLiteral("打印"), QStringLiteral("SSCommand30"), m_simple));
    simple->addLayout(closing, row, 0, 1, 2);

    // The agreement frame holds the determination number, the damage, the terms, one amount per
    // party (Label43 with Text35), the total Text40, the payment, and the closing date with its
    // three buttons.
    m_general = frame(m_page, QStringLiteral("SSFrame12"));
    auto *general = new QGridLayout(m_general);
    row = 0;
    auto *number = new QHBoxLayout;
    number->addWidget(captionLabel(m_general, QStringLiteral("一、肇事经过和责任认定详见事故责任认定书第")));
    number->addWidget(captionLabel(m_general, QString(), QStringLiteral("Label38")));
    number->addWidget(captionLabel(m_general, QStringLiteral("号；")));
    number->addStretch();
    general->addLayout(number, row++, 0, 1, 2);
    general->addWidget(captionLabel(m_general, QStringLiteral("二、损害后果：")), row, 0);
    general->addWidget(captionLabel(m_general, QString(), QStringLiteral("Label40")), row++, 1);
    general->addWidget(captionLabel(m_general, QStringLiteral("三、根据....我队作出以下损害赔偿调解意见：")),
                       row++, 0, 1, 2);
    general->addWidget(multiLineBox(m_general, QStringLiteral("Text15")), row++, 0, 1, 2);
    // Enter moves on from the amounts and the total as from the date boxes.
    auto *enter = new EnterMovesFocus(MultiLineEnter::NewLine, m_general);
    auto *amounts = new QHBoxLayout;
    amounts->addWidget(captionLabel(m_general, QStringLiteral("四、")));
    // All kAgreementRows rows are built here; loadPersons hides them all and then shows one per
    // loaded party.
    for (int i = 0; i < kAgreementRows; ++i) {
        amounts->addWidget(captionLabel(m_general, QString(), arrayMemberName(QStringLiteral("Label43"), i)));
        // An amount box like the total: it takes what is typed or pasted,
        // and the save reads it with the amount reader or refuses it by name.
        auto *amount = static_cast<QLineEdit *>(arrayBox(m_general, QStringLiteral("Text35"), i));
        enter->watch(amount);
        amounts->addWidget(amount);
    }
    amounts->addStretch();
    general->addLayout(amounts, row++, 0, 1, 2);
    auto *totalRow = new QHBoxLayout;
    totalRow->addWidget(captionLabel(m_general, QStringLiteral("合计：")));
    auto *total = new QLineEdit(m_general);
    total->setObjectName(QStringLiteral("Text40"));
    enter->watch(total);
    totalRow->addWidget(total);
    totalRow->addWidget(captionLabel(m_general, QStringLiteral("元")));
    totalRow->addWidget(captionLabel(m_general, QStringLiteral("支付方式：")));
    auto *payment = new QComboBox(m_general);
    payment->setObjectName(QStringLiteral("Combo8"));
    // The combo is editable, so its one item is only a suggestion. currentText is what is saved
    // and printed.
    payment->setEditable(true);
    payment->addItem(QStringLiteral("以现金方式一次性给付"));
    totalRow->addWidget(payment, 1);
    general->addLayout(totalRow, row++, 0, 1, 2);
    auto *agreementDate = new QHBoxLayout;
    addDateBoxes(agreementDate, m_general, kAgreementDate);
    // Of the agreement date boxes, only the year box gets the accessible name 结案时间.
    requiredChild<QWidget>(m_general, arrayMemberName(QStringLiteral("Text12"), kAgreementDate[0]))
        ->setAccessibleName(QStringLiteral("结案时间"));
    agreementDate->addStretch();
    agreementDate->addWidget(commandButton(QStringLiteral("编辑"), QStringLiteral("SSCommand31"), m_general));
    agreementDate->addWidget(commandButton(QStringLiteral("保存调解书"), QStringLiteral("SSCommand49"), m_general));
    agreementDate->addWidget(commandButton(QStringLiteral("打印调解书"), QStringLiteral("SSCommand48"), m_general));
    general->addLayout(agreementDate, row, 0, 1, 2);

    // The termination panel must exist before the connections below, which find its buttons by
    // name with requiredChild.
    buildTerminationPanel();
    // Each connection takes the button's frame as context, so the connection ends when that frame
    // is destroyed.
    auto connectButton = [this](QWidget *parent, const QString &name, auto handler) {
        QObject::connect(requiredChild<QPushButton>(parent, name), &QPushButton::clicked, parent, handler);
    };
    // Both SSCommand29 buttons go to one handler: index 0 saves and index 1 composes.
    connectButton(m_simple, QStringLiteral("SSCommand29(0)"), [this] { SSCommand29_Click(0); });
    connectButton(m_simple, QStringLiteral("SSCommand29(1)"), [this] { SSCommand29_Click(1); });
    connectButton(m_simple, QStringLiteral("SSCommand30"), [this] { SSCommand30_Click(); });
    connectButton(m_general, QStringLiteral("SSCommand31"), [this] { SSCommand31_Click(); });
    connectButton(m_general, QStringLiteral("SSCommand49"), [this] { SSCommand49_Click(); });
    connectButton(m_general, QStringLiteral("SSCommand48"), [this] { SSCommand48_Click(); });
    connectButton(top, QStringLiteral("SSCommand46(0)"), [this] { SSCommand46_Click(0); });
    connectButton(m_termination, QStringLiteral("SSCommand46(1)"), [this] { SSCommand46_Click(1); });
    connectButton(m_termination, QStringLiteral("SSCommand46(2)"), [this] { SSCommand46_Click(2); });
    return m_page;
}

void MediationTab::load()
{
    // The document kind in the window's shared state is cleared on each load.
    state().DocKind.clear();
    auto *terminate = requiredChild<QPushButton>(m_page, QStringLiteral("SSCommand46(0)"));
    terminate->setText(QStringLiteral("调解终结"));
    // The case's procedure (clfs) picks the frame: 简易 shows the simple frame and anything else
    // shows the agreement frame. The other frame and the termination panel are moved off to
    // kHiddenLeftTwips.
    const bool simple = caseText(QStringLiteral("clfs")) == QStringLiteral("简易");
    setTitle(simple ? kSimpleMediationTitle : kAgreementTitle);
    moveTwips(m_simple, simple ? kFrameLeft : kHiddenLeftTwips, kFrameTop);
    moveTwips(m_general, simple ? kHiddenLeftTwips : kFrameLeft, kFrameTop);
    moveTwips(m_termination, kHiddenLeftTwips, kFrameTop);
    try {
        loadPersons();
    } catch (const DbError &e) {
        // The frame of the open case is still filled below.
        ShowError(e);
    }
    // The termination button shows only when some person refused mediation. loadPersons clears
    // RefuserNames before its queries and then fills it.
    terminate->setVisible(!state().RefuserNames.isEmpty());
    fillFrames(simple);
    // Records the values the boxes hold after filling. boxesEdited compares against these values,
    // and restoreStoredBoxes returns the boxes to them.
    rememberStoredBoxes(&window(), frameBoxNames() + terminationBoxNames());
}

QString MediationTab::unsavedSubject() const
{
    // Names the frame's subject when its boxes were edited, and otherwise the termination's.
    return boxesEdited(frameBoxNames()) ? QStringLiteral("调解信息") : QStringLiteral("调解终结信息");
}

void MediationTab::saveEdits()
{
    // The frame is saved by its procedure's own handler, chosen by clfs as in load.
    if (boxesEdited(frameBoxNames())) {
        if (caseText(QStringLiteral("clfs")) == QStringLiteral("简易"))
            SSCommand29_Click(0);
        else
            SSCommand49_Click();
        // A refused save leaves the boxes edited, because rememberSaved runs only after a
        // successful write. The termination is then left unsaved as well.
        if (boxesEdited(frameBoxNames()))
            return;   // refused, and said why
    }
    if (boxesEdited(terminationBoxNames()))
        saveTermination();
}

void MediationTab::discardEdits()
{
    // The loader leaves the termination boxes as they are: they get back
    // what they held when the panel was filled.
    restoreStoredBoxes();
    // load refills the frames and the persons from the database and records the new values.
    load();
}

QStringList MediationTab::frameBoxNames()
{
    // The boxes of both frames are listed, whichever frame is shown, so an edit in either one
    // counts.
    QStringList names{QStringLiteral("Text14"), QStringLiteral("Text15"), QStringLiteral("Combo8"),
                      QStringLiteral("Text40")};
    for (const int *boxes : {kSimpleDate, kAgreementDate})
        for (int part = 0; part < 3; ++part)
            names << arrayMemberName(QStringLiteral("Text12"), boxes[part]);
    for (int i = 0; i < kAgreementRows; ++i)
        names << arrayMemberName(QStringLiteral("Text35"), i);
    return names;
}

QStringList MediationTab::terminationBoxNames()
{
    QStringList names;
    // Text10(6), Text10(7) and Text10(9) to Text10(13) are the termination panel's boxes.
    for (int box : {6, 7, 9, 10, 11, 12, 13})
        names << arrayMemberName(QStringLiteral("Text10"), box);
    return names;
}

void MediationTab::rememberSaved()
{
    // Only the frame boxes get new recorded values, so termination edits still count as unsaved
    // after a frame save.
    rememberSavedBoxes(frameBoxNames());
}

void MediationTab::loadPersons()
{
    const QString caseNumber = window().openCaseNumber();
    Connection &db = openDbConnection();
    // The case is recorded, and the caches, counts and refuser names are emptied, before any
    // query.
    m_loadedCase = caseNumber;
    m_casualtyItems.clear();
    m_shareIds.clear();
    m_injured.clear();
    state().RefuserNames.clear();
    state().PartyCount = 0;
    state().CasualtyCount = 0;
    // The grids are detached before their recordsets are closed and reopened below. Each grid is
    // attached again only after its recordset is filled.
    m_parties->setDataSource(nullptr);
    m_casualties->setDataSource(nullptr);
    // Every agreement row is cleared and hidden; the party loop then shows one row per party, up
    // to kAgreementRows.
    for (int i = 0; i < kAgreementRows; ++i) {
        for (QWidget *w : {window().control<QWidget>(QStringLiteral("Label43"), i),
                           window().control<QWidget>(QStringLiteral("Text35"), i)}) {
            if (auto *label = qobject_cast<QLabel *>(w))
                label->clear();
            if (auto *box = qobject_cast<QLineEdit *>(w))
                box->clear();
            w->hide();
        }
    }

    // At most one refuser comes from each table: the first casualty by id and the first party by
    // zr1, jtfs whose tytj is '不'. A name is added only when its query returns a valid value, and
    // the names are joined with 、.
    const QVariant casualtyRefuser = db.scalar(
        QStringLiteral("SELECT XM FROM sgswryb WHERE sgbh=? AND tytj='不' ORDER BY id LIMIT 1"), {caseNumber});
    const QVariant partyRefuser = db.scalar(
        QStringLiteral("SELECT XM FROM sgspb3 WHERE sgbh=? AND tytj='不' ORDER BY zr1,jtfs LIMIT 1"), {caseNumber});
    QStringList refusers;
    for (const QVariant &name : {casualtyRefuser, partyRefuser})
        if (name.isValid())
            refusers << name.toString();
    state().RefuserNames = refusers.join(QStringLiteral("、"));

    Recordset &casualties = state().LookupRecordset;
    if (casualties.isOpen())
        casualties.close();
    // Casualties who refused (tytj '不') are left out of the grid, the cache and the count.
    casualties.open(db, QStringLiteral("SELECT * From sgswryb Where sgbh=? and (tytj is null or tytj<>'不') order by id"),
                    {caseNumber});
    state().CasualtyCount = casualties.recordCount();
    for (casualties.moveFirst(); !casualties.eof(); casualties.moveNext()) {
        const QString name = casualties.value(QStringLiteral("XM")).toString();
        // Each casualty's name and items (tjnr) are cached; qmbtjs uses the cache while the open
        // case is the one loaded.
        m_casualtyItems.append({name, casualties.value(QStringLiteral("tjnr")).toString()});
        const QString injury = casualties.value(QStringLiteral("shcd")).toString();
        // A casualty counts as injured when shcd is 轻伤 or 重伤. Each name is followed by 、, which
        // damageText drops at the end.
        if (injury == QStringLiteral("轻伤") || injury == QStringLiteral("重伤"))
            m_injured += name + QStringLiteral("、");
    }
    // The loop leaves the recordset at its end, so it is moved back to the first row, when there
    // is one, before the grid shows it.
    if (state().CasualtyCount > 0)
        casualties.moveFirst();
    m_casualties->setDataSource(&casualties);

    Recordset &parties = state().GridRecordset;
    if (parties.isOpen())
        parties.close();
    // Parties come from sgspb3 ordered by zr1, jtfs, the same order the composing query uses for
    // sgdsrb. Refusers are left out.
    parties.open(db, QStringLiteral("SELECT * From sgspb3 Where sgbh=? and (tytj is null or tytj<>'不') order by zr1,jtfs"),
                 {caseNumber});
    parties.detach();
    state().PartyCount = parties.recordCount();
    int i = 0;
    for (parties.moveFirst(); !parties.eof(); parties.moveNext(), ++i) {
        const QString name = parties.value(QStringLiteral("XM")).toString();
        const QString injury = parties.value(QStringLiteral("shcd")).toString();
        // Parties store the injury as a code, and 2 or 3 counts as injured.
        if (injury == QStringLiteral("2") || injury == QStringLiteral("3"))
            m_injured += name + QStringLiteral("、");
        // Every party counts for the injured list, but only the first kAgreementRows parties get a
        // share row.
        if (i >= kAgreementRows)
            continue;
        // m_shareIds keeps each shown row's id at the row's index, and SSCommand49 pairs it with
        // Label43(i) and Text35(i).
        m_shareIds << parties.value(QStringLiteral("id")).toLongLong();
        const QVariant share = parties.value(QStringLiteral("cdje"));
        auto *label = window().control<QLabel>(QStringLiteral("Label43"), i);
        auto *amount = window().control<QLineEdit>(QStringLiteral("Text35"), i);
        label->setText(name);
        // A Null cdje shows 0, and a value Money cannot read shows the text of Money().
        amount->setText(share.isNull() ? QStringLiteral("0") : Money::fromVariant(share).value_or(Money()).toString());
        label->show();
        amount->show();
    }
    if (state().PartyCount > 0)
        parties.moveFirst();
    m_parties->setDataSource(&parties);
}

void MediationTab::fillFrames(bool simple)
{
    const QVariant closed = caseValue(QStringLiteral("jasj"));
    // A case not yet closed (jasj Null) shows today's date. Only the shown frame's date boxes are
    // filled.
    const QDate closingDate = closed.isNull() ? Clock::today() : closed.toDate();
    const int(&dateBoxes)[3] = simple ? kSimpleDate : kAgreementDate;
    for (int part = 0; part < 3; ++part)
        setBoxText(QStringLiteral("Text12"), dateBoxes[part], dateNumber(closingDate, part));
    const QVariant time = caseValue(QStringLiteral("sgsj"));
    // A Null sgsj sets a null QDateTime.
    requiredChild<QDateTimeEdit>(m_page, QStringLiteral("DTPicker5"))
        ->setDateTime(time.isNull() ? QDateTime() : time.toDateTime());
    setBoxText(QStringLiteral("Text10"), 4, caseText(QStringLiteral("sgdd")));
    auto *weather = window().findControl<QComboBox>(QStringLiteral("Combo1"), 3);
    // The weather copies the window's Combo1(3) when that control exists; otherwise it is blank.
    setBoxText(QStringLiteral("Text10"), 5, weather ? weather->currentText() : QString());
    auto label = [this](const QString &name) { return requiredChild<QLabel>(m_page, name); };
    // The agreement frame takes its terms, payment, determination number, total and damage from
    // the case row and returns, so the simple frame's boxes keep what they held.
    if (!simple) {
        setStoredText(requiredChild<QWidget>(m_general, QStringLiteral("Text15")), caseText(QStringLiteral("bzs2")));
        requiredChild<QComboBox>(m_general, QStringLiteral("Combo8"))->setEditText(caseText(QStringLiteral("zffs")));
        label(QStringLiteral("Label38"))->setText(caseText(QStringLiteral("rdsbh")));
        const auto loss = Money::fromVariant(caseValue(QStringLiteral("zjss")));
        // A zjss that is Null, or that Money cannot read, leaves the total empty.
        requiredChild<QLineEdit>(m_general, QStringLiteral("Text40"))->setText(loss ? loss->toString() : QString());
        label(QStringLiteral("Label40"))->setText(damageText(m_injured, caseText(QStringLiteral("swqk"))));
        return;
    }
    // The authority copies the window's Text1(6) box, and the officer copies the cbr column.
    setBoxText(QStringLiteral("Text10"), 18, boxText(QStringLiteral("Text1"), 6));
    setBoxText(QStringLiteral("Text10"), 19, caseText(QStringLiteral("cbr")));
    setStoredText(requiredChild<QWidget>(m_simple, QStringLiteral("Text14")), caseText(QStringLiteral("bzs2")));
    const auto fee = Money::fromVariant(caseValue(QStringLiteral("jytjhjfy")));
    label(QStringLiteral("Label26(2)"))->setText(fee ? fee->toString() + QStringLiteral("元") : QString());
    setStoredText(requiredChild<QWidget>(m_simple, QStringLiteral("Text13")),
                  caseFacts(caseText(QStringLiteral("bzs1"))));
    // The three share labels take the 责任 cell of the first three party rows. Labels past
    // PartyCount or past the grid's rows stay blank.
    for (int r = 0; r < 3; ++r)
        label(arrayMemberName(QStringLiteral("Label23"), r))
            ->setText(r < std::min(state().PartyCount, m_parties->rowCount()) ? m_parties->cellText(r, kResponsibilityColumn)
                                                                              : QString());
}

bool MediationTab::loadedForOpenCase() const
{
    // False before the first load, while m_loadedCase is empty, and after another case is opened.
    return !m_loadedCase.isEmpty() && m_loadedCase == window().openCaseNumber();
}

void MediationTab::qmbtjs()
{
    // CallMode 1, set by SSCommand31, composes the agreement terms into Text15; any other mode
    // composes the simple mediation into Text14.
    const bool agreement = state().CallMode == 1;
    QWidget *target = requiredChild(agreement ? m_general : m_simple,
                                    agreement ? QStringLiteral("Text15") : QStringLiteral("Text14"));
    // When mayRecompose turns the box down, nothing is composed.
    if (!mayRecompose(target))
        return;
    const QString caseNumber = window().openCaseNumber();
    QVector<CostPerson> persons;
    CostText cost;
    QVector<AgreementShare> shares;
    // The agreement shares are the label and amount texts as they stand, including the hidden rows
    // that loadPersons left empty.
    if (agreement)
        for (int i = 0; i < kAgreementRows; ++i)
            shares.append({window().control<QLabel>(QStringLiteral("Label43"), i)->text(),
                           window().control<QLineEdit>(QStringLiteral("Text35"), i)->text()});
    AgreementTerms terms;
    // readAmounts runs the callback and returns false when the amounts could not be read; the
    // boxes are then left unchanged.
    const bool read = readAmounts(&window(), [&] {
        const auto append = [&](const QString &sql) {
            Recordset rs;
            rs.open(openDbConnection(), sql, {caseNumber});
            for (; !rs.eof(); rs.moveNext())
                persons.append({rs.value(QStringLiteral("XM")).toString(), rs.value(QStringLiteral("tjnr")).toString()});
        };
        // Parties' items are read from sgdsrb on each call. Casualties' items come from the cache
        // while it belongs to the open case, and otherwise from every sgswryb row of the case.
        append(QStringLiteral("SELECT XM, tjnr From sgdsrb Where sgbh=? order by zr1,jtfs"));
        if (loadedForOpenCase()) {
            for (const auto &[name, items] : m_casualtyItems)
                persons.append({name, items});
        } else {
            append(QStringLiteral("SELECT XM, tjnr From sgswryb Where sgbh=? order by id"));
        }
        cost = composeCostText(persons);
        if (agreement)
            terms = agreementTerms(cost, shares);
    });
    if (!read)
        return;
    // The simple result puts the mediation text into Text14 and the total into the fee label,
    // which SSCommand29 reads when it saves.
    if (!agreement) {
        const SimpleResult result = simpleResult(cost);
        setStoredText(target, result.mediation);
        requiredChild<QLabel>(m_simple, QStringLiteral("Label26(2)"))->setText(result.total);
        return;
    }
    // The agreement puts its terms into Text15 and its total into Text40.
    setStoredText(target, terms.terms);
    requiredChild<QLineEdit>(m_general, QStringLiteral("Text40"))->setText(terms.total);
}

void MediationTab::SSCommand29_Click(int index)
{
    // Index 1 (编辑) composes with CallMode 2; index 0 (保存) saves.
    if (index == 1) {
        state().CallMode = 2;
        qmbtjs();
        return;
    }
    SimpleMediationEntry entry;
    // An invalid date is refused before anything else, and the focus goes to the year box.
    if (!dateFromBoxes(boxText(QStringLiteral("Text12"), kSimpleDate[0]), boxText(QStringLiteral("Text12"), kSimpleDate[1]),
                       boxText(QStringLiteral("Text12"), kSimpleDate[2]), &entry.closingDate)) {
        warn(&window(), kBadDate);
        window().control<QWidget>(QStringLiteral("Text12"), kSimpleDate[0])->setFocus();
        return;
    }
    entry.mediation = storedTextOf(requiredChild<QWidget>(m_simple, QStringLiteral("Text14")));
    const QString feeTotal = QStringLiteral("合计费用");
    try {
        // The total is read back from the fee label's text, as composed or loaded. amountValue
        // throws std::overflow_error beyond the money range.
        entry.total = amountValue(requiredChild<QLabel>(m_simple, QStringLiteral("Label26(2)"))->text());
    } catch (const std::overflow_error &) {
        warn(&window(), amountOutOfRangeMessage(feeTotal));
        return;
    }
    // A total that the column would store differently (asStored) is refused rather than saved in
    // its altered form.
    if (const Money stored = entry.total.asStored(); stored != entry.total) {
        warn(&window(), notStoredExactlyMessage(feeTotal, stored));
        return;
    }
    try {
        saveSimpleMediation(openDbConnection(), state().CaseRecordset, entry);
        // The recorded values are updated only after a successful write, so a failed write leaves
        // the boxes edited.
        rememberSaved();
    } catch (const DbError &e) {
        reportFailedWrite(e);
    }
}

void MediationTab::SSCommand31_Click()
{
    // CallMode 1 makes qmbtjs compose the agreement.
    state().CallMode = 1;
    qmbtjs();
}

void MediationTab::SSCommand49_Click()
{
    AgreementEntry entry;
    if (!dateFromBoxes(boxText(QStringLiteral("Text12"), kAgreementDate[0]),
                       boxText(QStringLiteral("Text12"), kAgreementDate[1]),
                       boxText(QStringLiteral("Text12"), kAgreementDate[2]), &entry.closingDate)) {
        warn(&window(), kBadDate);
        window().control<QWidget>(QStringLiteral("Text12"), kAgreementDate[0])->setFocus();
        return;
    }
    // acceptNumberBoxes checks each share box and the total against agreementNumberBoxes, and a
    // refusal stops the save here.
    if (!acceptNumberBoxes(&window(), agreementNumberBoxes()))
        return;
    entry.terms = trimBlanks(storedTextOf(requiredChild<QWidget>(m_general, QStringLiteral("Text15"))));
    entry.payment = requiredChild<QComboBox>(m_general, QStringLiteral("Combo8"))->currentText();
    try {
        const QString total = requiredChild<QLineEdit>(m_general, QStringLiteral("Text40"))->text();
        // A blank total leaves entry.total unset.
        if (!total.trimmed().isEmpty())
            entry.total = amountValue(total);
        // Shares are limited by the party count, the kAgreementRows rows shown and the ids loaded,
        // and a row with an empty name is skipped.
        const int rows = std::min<int>(std::min(state().PartyCount, kAgreementRows), int(m_shareIds.size()));
        for (int i = 0; i < rows; ++i) {
            const QString name = window().control<QLabel>(QStringLiteral("Label43"), i)->text();
            if (!name.isEmpty())
                entry.shares.append({m_shareIds.at(i), name,
                                     amountValue(window().control<QLineEdit>(QStringLiteral("Text35"), i)->text())});
        }
        // The case row is written even when some parties are gone. Their names are reported after
        // the recorded values are updated.
        const QStringList gone = saveAgreement(openDbConnection(), state().CaseRecordset, window().openCaseNumber(), entry);
        rememberSaved();
        if (!gone.isEmpty())
            warn(&window(), partiesGoneMessage(gone));
    } catch (const std::overflow_error &) {
        // An amount beyond the money range, whether the total or a share, stops the save before
        // anything is written.
        warn(&window(), kAmountOutOfRange);
    } catch (const DbError &e) {
        reportFailedWrite(e);
    }
}

void registerMediation()
{
    // Registers the mediation and record tabs, the party and casualty fee modules, and the
    // composer callback.
    registerCaseTab(kMediationTab, [](Frmvxlmcl &w) { return std::make_unique<MediationTab>(w); });
    registerCaseTab(kRecordTab, [](Frmvxlmcl &w) { return std::make_unique<RecordTab>(w); });
    registerPartyFees();
    registerCasualtyFees();
    registerSimpleMediationComposer([](Frmvxlmcl &w) {
        // The composer does nothing while the window has no mediation tab.
        if (auto *tab = w.tabAs<MediationTab>(kMediationTab))
            tab->qmbtjs();
    });
}

void MediationTab::SSCommand48_Click()
{
    AgreementBoxes b;
    // The accident time comes from the window's DTPicker1(1) when that control exists, and is
    // otherwise a null time.
    const auto *accidentTime = window().findControl<QDateTimeEdit>(QStringLiteral("DTPicker1"), 1);
    b.accidentTime = accidentTime ? accidentTime->dateTime() : QDateTime();
    b.place = boxText(QStringLiteral("Text10"), 4);
    // Every row of the grids' recordsets, in grid order, however tall the grid.
    for (int r = 0; r < std::min(state().PartyCount, m_parties->rowCount()); ++r)
        b.persons << AgreementPerson{m_parties->cellText(r, 0), m_parties->cellText(r, 1), m_parties->cellText(r, 2),
                                     m_parties->cellText(r, 3), m_parties->cellText(r, 6) + m_parties->cellText(r, 7),
                                     false};
    // Casualties follow the parties. A casualty's travel is cell 6 alone, while a party's joins
    // 交通方式 and 车牌号码 (cells 6 and 7). The last field marks the person as a casualty.
    for (int r = 0; r < std::min(state().CasualtyCount, m_casualties->rowCount()); ++r)
        b.persons << AgreementPerson{m_casualties->cellText(r, 0), m_casualties->cellText(r, 1),
                                     m_casualties->cellText(r, 2), m_casualties->cellText(r, 3),
                                     m_casualties->cellText(r, 6), true};
    b.determination = requiredChild<QLabel>(m_general, QStringLiteral("Label38"))->text();
    b.damage = requiredChild<QLabel>(m_general, QStringLiteral("Label40"))->text();
    // The terms print from the stored bzs2 column, not from Text15, so unsaved edits to them are
    // not printed.
    b.terms = caseValue(QStringLiteral("bzs2"));
    b.payment = requiredChild<QComboBox>(m_general, QStringLiteral("Combo8"))->currentText();
    // The date is taken from the agreement boxes Text12(15) to Text12(17), as typed.
    b.year = boxText(QStringLiteral("Text12"), 15);
    b.month = boxText(QStringLiteral("Text12"), 16);
    b.day = boxText(QStringLiteral("Text12"), 17);
    // A local printer on the page's widget serves this one print.
    DocPrinter printer(m_page);
    printAgreement(printer, b);
}

void MediationTab::SSCommand30_Click()
{
    SimpleProcedureBoxes b;
    // Authority and officer are the simple frame's Text10(18) and Text10(19) as they stand.
    b.authority = boxText(QStringLiteral("Text10"), 18);
    b.officer = boxText(QStringLiteral("Text10"), 19);
    // The picker cannot show "no time" and keeps its 2000-1-1 then: a case
    // without an accident time prints none.
    if (!caseValue(QStringLiteral("sgsj")).isNull())
        b.accidentTime = requiredChild<QDateTimeEdit>(m_page, QStringLiteral("DTPicker5"))->dateTime();
    b.place = boxText(QStringLiteral("Text10"), 4);
    b.weather = boxText(QStringLiteral("Text10"), 5);
    // rows copies the first columns cells of each grid row, up to the count and the grid's row
    // count. Parties use 11 and casualties 9, which are their full column lists.
    const auto rows = [](const DataGrid *grid, int count, int columns) {
        QList<QStringList> out;
        for (int r = 0; r < std::min(count, grid->rowCount()); ++r) {
            QStringList cells;
            for (int c = 0; c < columns; ++c)
                cells << grid->cellText(r, c);
            out << cells;
        }
        return out;
    };
    b.parties = rows(m_parties, state().PartyCount, 11);
    b.casualties = rows(m_casualties, state().CasualtyCount, 9);
    // Facts and mediation are the boxes' stored texts as they stand, whether saved or not.
    b.facts = storedTextOf(requiredChild<QWidget>(m_simple, QStringLiteral("Text13")));
    for (int i = 0; i < 3; ++i)
        b.shares[i] = requiredChild<QLabel>(m_simple, arrayMemberName(QStringLiteral("Label23"), i))->text();
    b.mediation = storedTextOf(requiredChild<QWidget>(m_simple, QStringLiteral("Text14")));
    // The date is the simple frame's Text12(9) to Text12(11).
    b.year = boxText(QStringLiteral("Text12"), 9);
    b.month = boxText(QStringLiteral("Text12"), 10);
    b.day = boxText(QStringLiteral("Text12"), 11);
    DocPrinter printer(m_page);
    // The case recordset is passed to the print along with the boxes.
    printSimpleProcedure(printer, b, state().CaseRecordset);
}

} // namespace tv
