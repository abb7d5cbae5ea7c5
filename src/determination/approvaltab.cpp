/*
 * Builds and runs the approval tab of the case window. A shared frame holds the accident time,
 * place, party grid and facts. Of the two form frames, only the one matching the case's procedure
 * is placed in view; the other is moved to the hidden left position. load fills the dates, grid
 * and text sections from the case record. The edit buttons compose facts through GetDspb, the
 * print buttons gather the boxes into a form struct for the printers, and save writes an
 * ApprovalEntry through saveApproval. rememberSaved runs after load and after each successful
 * save.
 */
#include "determination/approvaltab.h"

#include "casefile/caseformstate.h"
#include "casefile/frmvxlmcl.h"
#include "determination/approvalreverse.h"
#include "determination/casefacts.h"
#include "determination/casesections.h"
#include "determination/determinationstore.h"
#include "determination/generalapprovalform.h"
#include "determination/simpleapprovalfill.h"
#include "docprint/docprinter.h"
#include "platform/basic.h"
#include "platform/controlarray.h"
#include "platform/clock.h"
#include "platform/datagrid.h"
#include "platform/datebox.h"
#include "platform/msgbox.h"
#include "platform/multilinetext.h"
#include "platform/panels.h"
#include "platform/twips.h"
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

constexpr double kFrameLeft = 360;
constexpr double kFrameTop = 4680;
// The frames run to the right end of the page.
constexpr double kSharedFrameWidth = kCaseTabsWidth - 120 - 240;
// The form frames start further right than the shared frame (kFrameLeft instead of 120). They are
// narrowed by that difference, so every frame ends 240 before the right edge.
constexpr double kFormFrameWidth = kCaseTabsWidth - kFrameLeft - 240;
// The grid switches to the taller height once more than four parties are loaded.
constexpr double kGridHeight = 1815;
constexpr double kTallGridHeight = 2000;

// Caption and data field of each grid column, in the order gridRows reads the cells. The pg*
// indices used in composeDamageSummary count into this order.
const char *const kGridColumns[kPartyGridColumns][2] = {
    {"姓名", "xm"}, {"性别", "xb1"}, {"年龄", "nl"}, {"单位住址", "dwdz"}, {"伤亡情况", "swqk"},
    {"交通方式", "jtgj"}, {"车牌号码", "cphm"}, {"车辆损坏", "clshcd"}, {"行驶方向", "xsfx"},
    {"出发地", "cfd"}, {"目的地", "mdd"}, {"驾车人性质", "jcrlx"}, {"tf", "tf"}, {"d1", "d1"},
    {"d3", "d3"}, {"thly", "thly"}, {"tf2", "tf2"}, {"d12", "d12"}, {"d32", "d32"},
    {"thly2", "thly2"}, {"ZR", "ZR"}, {"cdbl", "cdbl"}, {"d13", "d13"}, {"d23", "d23"},
    {"d33", "d33"}, {"d14", "d14"}, {"d24", "d24"}, {"d34", "d34"}, {"d2", "d2"}, {"d22", "d22"},
    {"事故原因", "zyyyy"}, {"出生日期", "csrq"}};

// Grid column widths, twips: names, plates and addresses show whole.
double approvalColumnWidth(const QString &field)
{
    static const QHash<QString, double> widths{
        {QStringLiteral("xb1"), 600},   {QStringLiteral("nl"), 600},    {QStringLiteral("dwdz"), 2800},
        {QStringLiteral("jtgj"), 1900}, {QStringLiteral("cphm"), 1400}, {QStringLiteral("cfd"), 1500},
        {QStringLiteral("mdd"), 1500},  {QStringLiteral("jcrlx"), 1300}};
    // Fields that are not listed keep the width of a default DataGridColumn.
    return widths.value(field, DataGridColumn().Width);
}

void placeTwips(QWidget *w, double left, double top, double width, double height)
{
    // All layout constants in this file are in twips; each of the four values is converted to
    // pixels here.
    w->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

QFrame *frame(QWidget *parent, const QString &name)
{
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

// Year, month and day boxes with their unit panels.
void addDateBoxes(QHBoxLayout *row, QWidget *parent, const int (&boxes)[3], const int (&panels)[3])
{
    const QString units[] = {QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日")};
    for (int i = 0; i < 3; ++i) {
        auto *box = static_cast<QLineEdit *>(arrayBox(parent, QStringLiteral("Text12"), boxes[i]));
        // The year box takes four characters, month and day take two. Only the year box carries
        // the accessible name.
        box->setMaxLength(i == 0 ? 4 : 2);
        if (i == 0)
            box->setAccessibleName(QStringLiteral("审批日期"));
        box->setMaximumWidth(twipsToPixels(i == 0 ? 700 : 450));
        row->addWidget(box);
        row->addWidget(captionLabel(parent, units[i], arrayMemberName(QStringLiteral("SSPanel2"), panels[i])));
    }
}

// The approval date in the year, month and day boxes of both frames.
const int kSimpleDate[3] = {25, 24, 23};
// Both arrays run year, month, day: the simple form counts down from Text12(25), the general form
// counts up from Text12(6).
const int kGeneralDate[3] = {6, 7, 8};

// The cause name of a code: the cause pick list of tab 人员 when the window
// has it, otherwise the cause table.
QString causeNameOf(Frmvxlmcl &window, int code)
{
    // With the list present, an unknown code gives an empty name and the cause table is not
    // queried. Only a window without the list reads sgyy.
    if (auto *list = window.findControl<QComboBox>(QStringLiteral("Combo2"), 14)) {
        const int i = list->findData(code);
        return i >= 0 ? list->itemText(i) : QString();
    }
    const QVariant name = openDbConnection().scalar(
        QStringLiteral("SELECT txt FROM sgyy WHERE dm=? LIMIT 1"), {QString::number(code)});
    return name.isNull() ? QString() : name.toString();
}

// A Null injury degree stays an empty optional rather than an empty text, while a Null name or
// ssqk becomes empty text. Rows come in id order.
QList<CasualtyFacts> otherCasualties(const QString &caseNumber)
{
    Recordset rs;
    rs.open(openDbConnection(), QStringLiteral("SELECT * From sgswryb Where sgbh=? order by id"), {caseNumber});
    QList<CasualtyFacts> list;
    for (; !rs.eof(); rs.moveNext()) {
        const QVariant injury = rs.value(QStringLiteral("shcd"));
        list << CasualtyFacts{rs.value(QStringLiteral("XM")).toString(),
                              injury.isNull() ? std::nullopt : std::optional(injury.toString()),
                              rs.value(QStringLiteral("ssqk")).toString()};
    }
    return list;
}

} // namespace

QWidget *ApprovalTab::page()
{
    // The page is built once and cached in m_page; later calls return the same widget.
    if (m_page)
        return m_page;
    m_page = new QWidget;

    auto *shared = frame(m_page, QStringLiteral("SSFrame8"));
    placeTwips(shared, 120, 60, kSharedFrameWidth, 4560);
    auto *sharedLayout = new QVBoxLayout(shared);
    auto *head = new QHBoxLayout;
    head->addWidget(captionLabel(shared, QStringLiteral("事故时间"), QStringLiteral("Label1(64)")));
    auto *time = new DateBox(shared);
    time->setObjectName(QStringLiteral("DTPicker4"));
    time->setDisplayFormat(QStringLiteral("yyyy年M月d日 HH时mm分"));
    // The picker only shows the case's accident time for the printed forms; save never reads it.
    time->setReadOnly(true);
    head->addWidget(time);
    head->addWidget(captionLabel(shared, QStringLiteral("事故地点"), QStringLiteral("Label1(63)")));
    head->addWidget(arrayBox(shared, QStringLiteral("Text10"), 8), 1);
    sharedLayout->addLayout(head);
    m_grid = new DataGrid(shared);
    m_grid->setObjectName(QStringLiteral("DataGrid2"));
    QList<DataGridColumn> columns;
    for (const auto &c : kGridColumns) {
        DataGridColumn column;
        column.Caption = QString::fromUtf8(c[0]);
        column.DataField = QString::fromUtf8(c[1]);
        column.Width = approvalColumnWidth(column.DataField);
        columns << column;
    }
    m_grid->setDesignedColumns(columns);
    m_grid->setFixedHeight(twipsToPixels(kGridHeight));
    sharedLayout->addWidget(m_grid);
    sharedLayout->addWidget(captionLabel(shared, QStringLiteral("简  要  案  情"), QStringLiteral("Label18(0)")));
    auto *facts = new MultiLineBox(shared);
    facts->setObjectName(QStringLiteral("Text9"));
    sharedLayout->addWidget(facts, 1);

    m_general = frame(m_page, QStringLiteral("SSFrame10"));
    placeTwips(m_general, kFrameLeft, kFrameTop, kFormFrameWidth, 3600);
    auto *general = new QGridLayout(m_general);
    auto *responsibility = new MultiLineBox(m_general);
    responsibility->setObjectName(QStringLiteral("Text19"));
    responsibility->setAccessibleName(QStringLiteral("当事人责任"));
    auto *opinion = new MultiLineBox(m_general);
    opinion->setObjectName(QStringLiteral("Text5"));
    opinion->setAccessibleName(QStringLiteral("处理意见"));
    general->addWidget(responsibility, 0, 0, 1, 2);
    general->addWidget(opinion, 1, 0, 1, 2);
    auto *sharesRow = new QHBoxLayout;
    sharesRow->addWidget(captionLabel(m_general, QStringLiteral("承担比例"), QStringLiteral("Label1(65)")));
    auto *shares = new QLineEdit(m_general);
    shares->setObjectName(QStringLiteral("Text11"));
    sharesRow->addWidget(shares, 1);
    // The general date uses Text12(6..8) with unit panels SSPanel2(5..7).
    addDateBoxes(sharesRow, m_general, kGeneralDate, {5, 6, 7});
    general->addLayout(sharesRow, 2, 0, 1, 2);
    auto *generalButtons = new QHBoxLayout;
    for (const auto &[name, caption] : {std::pair{"SSCommand28", "案情编辑"}, {"SSCommand53", "反面"},
                                        {"SSCommand27", "打印"}, {"SSCommand9", "保存"}})
        generalButtons->addWidget(tabButton(m_general, QString::fromLatin1(name), QString::fromUtf8(caption)));
    general->addLayout(generalButtons, 3, 0, 1, 2);

    m_simple = frame(m_page, QStringLiteral("SSFrame9"));
    // The simple frame starts hidden; load moves whichever frame matches the procedure into view.
    placeTwips(m_simple, kHiddenLeftTwips, kFrameTop, kFormFrameWidth, 3600);
    auto *simple = new QGridLayout(m_simple);
    // Each pair is a Text10 index and its caption, listed in display order. The Label2 captions
    // take indices 42 upward by row.
    const std::pair<int, const char *> simpleBoxes[] = {{2, "事故等级"}, {3, "损害后果"}, {0, "承办人意见"}, {1, "填表人"}};
    int row = 0;
    for (const auto &[index, caption] : simpleBoxes) {
        simple->addWidget(captionLabel(m_simple, QString::fromUtf8(caption),
                                       arrayMemberName(QStringLiteral("Label2"), 42 + row)),
                          row, 0);
        simple->addWidget(arrayBox(m_simple, QStringLiteral("Text10"), index), row, 1);
        ++row;
    }
    auto *simpleDate = new QHBoxLayout;
    addDateBoxes(simpleDate, m_simple, kSimpleDate, {10, 11, 12});
    simpleDate->addStretch();
    // row++ leaves row on the line below the date, where the buttons go.
    simple->addLayout(simpleDate, row++, 1);
    auto *simpleButtons = new QHBoxLayout;
    for (const auto &[name, caption] :
         {std::pair{"SSCommand24", "案情编辑"}, {"SSCommand25", "打印"}, {"SSCommand26", "保存"}})
        simpleButtons->addWidget(tabButton(m_simple, QString::fromLatin1(name), QString::fromUtf8(caption)));
    simple->addLayout(simpleButtons, row, 0, 1, 2);

    // The frame is the connection's context, so the handler connection ends when the frame is
    // destroyed.
    auto connectButton = [this](QWidget *frame, const char *name, void (ApprovalTab::*handler)()) {
        QObject::connect(requiredChild<QPushButton>(frame, QString::fromLatin1(name)), &QPushButton::clicked,
                         frame, [this, handler] { (this->*handler)(); });
    };
    connectButton(m_simple, "SSCommand24", &ApprovalTab::SSCommand24_Click);
    connectButton(m_simple, "SSCommand26", &ApprovalTab::SSCommand26_Click);
    connectButton(m_general, "SSCommand28", &ApprovalTab::SSCommand28_Click);
    connectButton(m_general, "SSCommand9", &ApprovalTab::SSCommand9_Click);
    connectButton(m_simple, "SSCommand25", &ApprovalTab::SSCommand25_Click);
    connectButton(m_general, "SSCommand53", &ApprovalTab::SSCommand53_Click);
    connectButton(m_general, "SSCommand27", &ApprovalTab::SSCommand27_Click);
    return m_page;
}

QString ApprovalTab::unsavedSubject() const
{
    return QStringLiteral("审批信息");
}

void ApprovalTab::saveEdits()
{
    // Saves the general form unless clfs reads 简易.
    save(!simpleProcedure());
}

bool ApprovalTab::simpleProcedure() const
{
    return caseText(QStringLiteral("clfs")) == QStringLiteral("简易");
}

void ApprovalTab::rememberSaved()
{
    // Also lists all six date boxes of both frames, whether or not that frame is in view.
    QStringList names{QStringLiteral("Text9"), QStringLiteral("Text19"), QStringLiteral("Text5"),
                      QStringLiteral("Text11")};
    for (const int *boxes : {kSimpleDate, kGeneralDate})
        for (int part = 0; part < 3; ++part)
            names << arrayMemberName(QStringLiteral("Text12"), boxes[part]);
    rememberStoredBoxes(&window(), names);
}

void ApprovalTab::load()
{
    state().DocKind.clear();
    const QVariant approved = caseValue(QStringLiteral("spsj"));
    // With no stored approval time, today's date is used. Both frames' date boxes get the same
    // date.
    const QDate d = approved.isNull() ? Clock::today() : approved.toDate();
    for (const auto &boxes : {kSimpleDate, kGeneralDate}) {
        setBoxText(QStringLiteral("Text12"), boxes[0], QString::number(d.year()));
        setBoxText(QStringLiteral("Text12"), boxes[1], QString::number(d.month()));
        setBoxText(QStringLiteral("Text12"), boxes[2], QString::number(d.day()));
    }
    const bool simple = simpleProcedure();
    setTitle(simple ? kSimpleApprovalTitle : kGeneralApprovalTitle);
    // Exactly one frame sits at kFrameLeft; the other is moved to kHiddenLeftTwips.
    moveTwips(m_simple, simple ? kFrameLeft : kHiddenLeftTwips, kFrameTop);
    moveTwips(m_general, simple ? kHiddenLeftTwips : kFrameLeft, kFrameTop);

    // The grid must be loaded before composeDamageSummary, which reads gridRows.
    loadPartyGrid();

    const QVariant time = caseValue(QStringLiteral("sgsj"));
    auto *picker = requiredChild<QDateTimeEdit>(m_page, QStringLiteral("DTPicker4"));
    picker->setDateTime(time.isNull() ? Clock::nowToTheMinute() : time.toDateTime());
    setBoxText(QStringLiteral("Text10"), 8, caseText(QStringLiteral("sgdd")));
    if (simple) {
        // Combo1(0) belongs to another tab and may be absent, which leaves the grade empty. The
        // opinion box gets a fixed text, and the filler comes from tbr.
        auto *grade = window().findControl<QComboBox>(QStringLiteral("Combo1"), 0);
        setBoxText(QStringLiteral("Text10"), 2, grade ? grade->currentText() : QString());
        setBoxText(QStringLiteral("Text10"), 0, QStringLiteral("拟按简易程序处理"));
        setBoxText(QStringLiteral("Text10"), 1, caseText(QStringLiteral("tbr")));
    } else {
        setStoredText(requiredChild<QWidget>(m_general, QStringLiteral("Text11")), caseText(QStringLiteral("pcfa")));
    }
    // bzs1 holds facts, responsibility and opinion together; splitCaseSections separates them into
    // the three boxes.
    const CaseSections sections = splitCaseSections(caseText(QStringLiteral("bzs1")));
    setStoredText(requiredChild<QWidget>(m_page, QStringLiteral("Text9")), sections.facts);
    setStoredText(requiredChild<QWidget>(m_general, QStringLiteral("Text19")), sections.responsibility);
    setStoredText(requiredChild<QWidget>(m_general, QStringLiteral("Text5")), sections.opinion);
    if (simple)
        composeDamageSummary();
    // Runs last, so the texts set above count as stored.
    rememberSaved();
}

void ApprovalTab::loadPartyGrid()
{
    Recordset &rs = state().GridRecordset;
    // The grid is detached before the shared recordset is closed. PartyCount is reset to 0 first,
    // so a failed open leaves gridRows and GetDspb seeing no parties.
    m_grid->setDataSource(nullptr);
    if (rs.isOpen())
        rs.close();
    state().PartyCount = 0;
    try {
        rs.open(openDbConnection(), QStringLiteral("SELECT * From sgspb3 Where sgbh=? order by zr1,jtfs"),
                {window().openCaseNumber()});
        rs.detach();
    } catch (const DbError &e) {
        // The rest of the tab stays usable with an empty grid.
        ShowError(e);
        return;
    }
    state().PartyCount = rs.recordCount();
    if (state().PartyCount > 4)
        m_grid->setFixedHeight(twipsToPixels(kTallGridHeight));
    m_grid->setDataSource(&rs);
}

// Prints the simple form from what the boxes show, not from the database. The date comes from
// Text12(25), (24) and (23).
void ApprovalTab::SSCommand25_Click()
{
    SimpleApprovalBoxes b;
    b.accidentTime = requiredChild<QDateTimeEdit>(m_page, QStringLiteral("DTPicker4"))->dateTime();
    b.place = boxText(QStringLiteral("Text10"), 8);
    b.parties = gridRows();
    b.facts = storedTextOf(requiredChild<QWidget>(m_page, QStringLiteral("Text9")));
    b.responsibility = storedTextOf(requiredChild<QWidget>(m_general, QStringLiteral("Text19")));
    b.grade = boxText(QStringLiteral("Text10"), 2);
    b.damage = boxText(QStringLiteral("Text10"), 3);
    b.opinion = boxText(QStringLiteral("Text10"), 0);
    b.filledBy = boxText(QStringLiteral("Text10"), 1);
    b.year = boxText(QStringLiteral("Text12"), 25);
    b.month = boxText(QStringLiteral("Text12"), 24);
    b.day = boxText(QStringLiteral("Text12"), 23);
    DocPrinter printer(&window());
    printSimpleApprovalFill(printer, b, state().CaseRecordset);
}

// Prints the general form from the boxes, with the date from Text12(6..8) and the county from
// CountyName.
void ApprovalTab::SSCommand27_Click()
{
    GeneralApprovalBoxes b;
    b.accidentTime = requiredChild<QDateTimeEdit>(m_page, QStringLiteral("DTPicker4"))->dateTime();
    b.place = boxText(QStringLiteral("Text10"), 8);
    b.county = CountyName;
    b.parties = gridRows();
    b.facts = storedTextOf(requiredChild<QWidget>(m_page, QStringLiteral("Text9")));
    b.responsibility = storedTextOf(requiredChild<QWidget>(m_general, QStringLiteral("Text19")));
    b.penalties = storedTextOf(requiredChild<QWidget>(m_general, QStringLiteral("Text5")));
    b.shares = storedTextOf(requiredChild<QWidget>(m_general, QStringLiteral("Text11")));
    b.year = boxText(QStringLiteral("Text12"), 6);
    b.month = boxText(QStringLiteral("Text12"), 7);
    b.day = boxText(QStringLiteral("Text12"), 8);
    DocPrinter printer(&window());
    printGeneralApprovalForm(printer, b, state().CaseRecordset);
}

void ApprovalTab::SSCommand53_Click()
{
    DocPrinter printer(&window());
    printApprovalReverse(printer);
}

QList<QStringList> ApprovalTab::gridRows() const
{
    QList<QStringList> rows;
    // Uses the smaller of PartyCount and the grid's row count, so after a failed load it returns
    // no rows. Each row has kPartyGridColumns cells.
    const int count = std::min(state().PartyCount, m_grid->rowCount());
    for (int r = 0; r < count; ++r) {
        QStringList row;
        for (int c = 0; c < kPartyGridColumns; ++c)
            row << m_grid->cellText(r, c);
        rows << row;
    }
    return rows;
}

// Example: party X injured 轻伤, plus another party with injury 无 and vehicle damage 一般, gives
// "X轻伤，车辆损坏". Any text containing 无 counts as none.
void ApprovalTab::composeDamageSummary()
{
    const QString caseNumber = window().openCaseNumber();
    QString summary;
    bool damaged = false;
    for (const QStringList &row : gridRows()) {
        const QString injury = row.at(pgSwqk);
        if (!injury.isEmpty() && !injury.contains(QStringLiteral("无")))
            summary += row.at(pgXm) + injury + QStringLiteral("，");
        const QString damage = row.at(pgClshcd);
        damaged = damaged || (!damage.isEmpty() && !damage.contains(QStringLiteral("无")));
    }
    if (damaged)
        summary += QStringLiteral("车辆损坏，");
    // Without a summary the box keeps what was typed for this case, never
    // another case's summary.
    if (!summary.isEmpty())
        setBoxText(QStringLiteral("Text10"), 3, summary.chopped(1));
    else if (m_summaryCase != caseNumber)
        setBoxText(QStringLiteral("Text10"), 3, QString());
    // m_summaryCase records the case, so a second load of the same case keeps a typed summary.
    m_summaryCase = caseNumber;
}

void ApprovalTab::GetDspb()
{
    // The name list is cleared before the early return, so a general save after a load with no
    // parties stores no names.
    state().PartyNameList.clear();
    if (state().PartyCount == 0)
        return;
    CaseFactsInput in;
    const QVariant time = caseValue(QStringLiteral("sgsj"));
    if (!time.isNull())
        in.accidentTime = time.toDateTime();
    in.place = caseText(QStringLiteral("sgdd"));
    in.rows = gridRows();
    in.causeName = [this](int code) { return causeNameOf(window(), code); };
    in.shares = storedTextOf(requiredChild<QWidget>(m_general, QStringLiteral("Text11")));
    // Text1(7) is the loss box of tab 立案.
    in.loss = boxText(QStringLiteral("Text1"), 7);
    CaseFacts facts;
    try {
        // Reading casualties, composing and storing the brief facts share one try. storeBriefFacts
        // runs before the composed check below.
        in.casualties = otherCasualties(window().openCaseNumber());
        facts = composeCaseFacts(in);
        storeBriefFacts(openDbConnection(), state().CaseRecordset, facts.brief);
    } catch (const DbError &e) {
        // Nothing stored: the boxes keep what they showed.
        reportFailedWrite(e);
        return;
    }
    if (!facts.composed)
        return;
    setStoredText(requiredChild<QWidget>(m_page, QStringLiteral("Text9")), facts.facts);
    setStoredText(requiredChild<QWidget>(m_general, QStringLiteral("Text19")), facts.responsibility);
    setStoredText(requiredChild<QWidget>(m_general, QStringLiteral("Text5")), facts.penalties);
    setStoredText(requiredChild<QWidget>(m_general, QStringLiteral("Text11")), facts.shares);
    {
        // The loss box of tab 立案 is stored by this tab's saves: a composed
        // loss text is no unsaved filing edit that would hold the officer on
        // tab 立案.
        const int loading = state().Loading;
        // The earlier Loading value is restored rather than reset.
        state().Loading = -1;
        setBoxText(QStringLiteral("Text1"), 7, facts.loss);
        state().Loading = loading;
    }
    // Text18 sits on another tab and is filled only when the window has it.
    if (QWidget *siteFacts = window().findControl<QWidget>(QStringLiteral("Text18")))
        setStoredText(siteFacts, facts.brief);
    state().PartyNameList = facts.names;
}

void ApprovalTab::SSCommand24_Click()
{
    // Composes only when the facts box is empty or blank, so typed facts are never replaced.
    if (storedTextOf(requiredChild<QWidget>(m_page, QStringLiteral("Text9"))).trimmed().isEmpty())
        GetDspb();
}

void ApprovalTab::SSCommand28_Click()
{
    // GetDspb runs only when mayRecompose allows replacing the facts box.
    if (!mayRecompose(requiredChild<QWidget>(m_page, QStringLiteral("Text9"))))
        return;
    GetDspb();
}

void ApprovalTab::SSCommand26_Click()
{
    save(false);
}

void ApprovalTab::SSCommand9_Click()
{
    save(true);
}

bool ApprovalTab::save(bool general)
{
    // Picks the date boxes of the frame being saved.
    const int(&boxes)[3] = general ? kGeneralDate : kSimpleDate;
    ApprovalEntry entry;
    // The date is checked first, then the sections, and focus goes to the box that failed. Nothing
    // is written unless both checks pass.
    if (!dateFromBoxes(boxText(QStringLiteral("Text12"), boxes[0]), boxText(QStringLiteral("Text12"), boxes[1]),
                       boxText(QStringLiteral("Text12"), boxes[2]), &entry.approvalDate)) {
        warn(&window(), QStringLiteral("日期格式错误！"));
        window().control<QWidget>(QStringLiteral("Text12"), boxes[0])->setFocus();
        return false;
    }
    auto *facts = requiredChild<QWidget>(m_page, QStringLiteral("Text9"));
    entry.sections = {storedTextOf(facts), storedTextOf(requiredChild<QWidget>(m_general, QStringLiteral("Text19"))),
                      storedTextOf(requiredChild<QWidget>(m_general, QStringLiteral("Text5")))};
    if (!sectionsStorable(entry.sections)) {
        warn(&window(), kSectionHoldsSeparator);
        facts->setFocus();
        return false;
    }
    entry.general = general;
    entry.loss = boxText(QStringLiteral("Text1"), 7);
    // The shares and the party names from GetDspb are stored only for the general form.
    if (general) {
        entry.shares = storedTextOf(requiredChild<QWidget>(m_general, QStringLiteral("Text11")));
        entry.names = state().PartyNameList;
    }
    try {
        saveApproval(openDbConnection(), state().CaseRecordset, entry);
    } catch (const DbError &e) {
        // On a failed write rememberSaved is skipped, so the remembered texts stay as they were
        // before the save.
        reportFailedWrite(e);
        return false;
    }
    rememberSaved();
    return true;
}

} // namespace tv
