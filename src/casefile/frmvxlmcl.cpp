#include "casefile/frmvxlmcl.h"

#include "casefile/casekeys.h"
#include "casefile/casenumbering.h"
#include "casefile/casestore.h"
#include "casefile/filingpage.h"
#include "platform/clock.h"
#include "platform/controlarray.h"
#include "platform/focuspass.h"
#include "platform/msgbox.h"
#include "platform/multilinetext.h"
#include "platform/panels.h"
#include "platform/scrollintoview.h"
#include "platform/twips.h"
#include "shell/appstate.h"
#include "shell/errorhelpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace tv {

namespace {

const char *const kTabTitles[kCaseTabCount] = {"立案", "人员", "伤亡", "车辆", "勘查", "审批",
                                               "通案", "调解", "报告", "记录", "谈话"};

// Design sizes, twips.
constexpr double kTitleHeight = 600;
constexpr double kCompactTitleHeight = 200;
constexpr double kTabsWidth = kCaseTabsWidth;
constexpr double kTabsHeight = 8800;
constexpr double kReceiptWidth = 7000;
constexpr double kReceiptHeight = 5200;
constexpr double kWindowBottomMargin = 360;

// The pick lists filled at loading, in this order: array, first and last index.
struct PickRange {
    const char *array;
    int first;
    int last;
};
const PickRange kPickLists[] = {
    {"Combo1", 128, 128}, {"Combo1", 131, 138}, {"Combo1", 197, 197}, {"Combo2", 146, 149},
    {"Combo3", 139, 145}, {"Combo3", 129, 129}, {"Combo2", 130, 130}, {"Combo13", 130, 130},
    {"Combo5", 152, 154}, {"Combo5", 157, 159}, {"Combo5", 150, 150}, {"Combo6", 181, 181},
    {"Combo6", 160, 170}, {"Combo6", 198, 198}, {"Combo6", 199, 199}, {"Combo7", 172, 177},
    {"Combo9", 190, 193}, {"Combo1", 209, 209}, {"Combo1", 210, 210}, {"Combo1", 301, 301},
};

// Members of Combo1 from this index up belong to tab 谈话 and mark nothing.
constexpr int kFirstInterviewCombo = 209;
// The year, month and day boxes of the filing date among the Text12 boxes.
constexpr int kFilingDateBoxes[] = {18, 19, 20};

} // namespace

Frmvxlmcl::Frmvxlmcl(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Frmvxlmcl"));
    setWindowTitle(kCaseWindowCaption);
    buildWindow();
    // Gathered on the first look-up after every page and contribution exists.
    indexControlsOf(this);
}

Frmvxlmcl::~Frmvxlmcl()
{
    // The tab objects and contributions go first: their controls are
    // children of the tab strip.
    for (auto &list : m_contributions)
        list.clear();
    for (auto &t : m_tabObjects)
        t.reset();
}

void Frmvxlmcl::buildWindow()
{
    // Everything lies on one body inside a scroll area: on a screen smaller
    // than the layout the officer scrolls to every control; on a larger one
    // no scroll bar shows.
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(false);
    m_body = new QWidget;
    m_scroll->setWidget(m_body);
    // A control given the focus by a key (Tab, Enter moving on) scrolls
    // into view.
    scrollToFocus(m_scroll);

    m_title = new QLabel(QStringLiteral("道路交通事故立案"), m_body);
    m_title->setObjectName(QStringLiteral("SSPanel1"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QFont titleFont(QStringLiteral("宋体"));
    titleFont.setPointSizeF(15.75);
    m_title->setFont(titleFont);

    m_tabs = new QTabWidget(m_body);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    m_tabs->addTab(buildFilingPage(m_tabs), QString::fromUtf8(kTabTitles[0]));
    for (int i = 1; i < kCaseTabCount; ++i) {
        QWidget *page = nullptr;
        if (const CaseTabFactory factory = caseTabFactory(i)) {
            m_tabObjects[size_t(i)] = factory(*this);
            if (m_tabObjects[size_t(i)])
                page = m_tabObjects[size_t(i)]->page();
        }
        if (!page)
            page = new QWidget(m_tabs);
        m_tabs->addTab(page, QString::fromUtf8(kTabTitles[i]));
    }

    // The service-receipt panel lies outside the tab strip; its subsystem
    // fills it.
    m_receiptPanel = new QFrame(m_body);
    m_receiptPanel->setObjectName(QStringLiteral("SSFrame18"));
    m_receiptPanel->setFrameShape(QFrame::StyledPanel);
    m_receiptPanel->resize(twipsToPixels(kReceiptWidth), twipsToPixels(kReceiptHeight));
    moveTwips(m_receiptPanel, kHiddenLeftTwips, 1000);

    layoutPanels();
    resize(m_body->size());

    buildContributions();
    installCaseKeyConventions(this);
    connectFilingTab();

    m_tabs->tabBar()->installEventFilter(this);
    m_tabs->installEventFilter(this);
    // The pages not shown keep their updates off: switching pages turns the
    // strip's updates off and on again, which visits every control of every
    // page whose updates are on.
    for (int i = 1; i < m_tabs->count(); ++i)
        m_tabs->widget(i)->setUpdatesEnabled(false);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        const int previous = m_shownTab;
        m_shownTab = index;
        if (index != previous) {
            if (QWidget *page = m_tabs->widget(index))
                page->setUpdatesEnabled(true);
            if (QWidget *page = m_tabs->widget(previous))
                page->setUpdatesEnabled(false);
        }
        if (!m_tabSignalsMuted && index != previous)
            SSTab1_Click(previous);
    });
}

void Frmvxlmcl::buildContributions()
{
    for (int i = 0; i < kCaseTabCount; ++i) {
        for (const CaseTabContributionFactory &factory : caseTabContributions(i)) {
            std::unique_ptr<CaseTabContribution> c = factory(*this);
            if (!c)
                continue;
            c->build(m_tabs->widget(i));
            m_contributions[size_t(i)].push_back(std::move(c));
        }
    }
    for (const CaseWindowHook &hook : caseWindowHooks())
        hook(*this);
}

void Frmvxlmcl::loadContributions(int index)
{
    for (const auto &c : m_contributions[size_t(index)])
        c->load();
}

QList<CaseTabContribution *> Frmvxlmcl::contributions(int index) const
{
    QList<CaseTabContribution *> out;
    if (index < 0 || index >= kCaseTabCount)
        return out;
    for (const auto &c : m_contributions[size_t(index)])
        out.append(c.get());
    return out;
}

void Frmvxlmcl::connectFilingTab()
{
    const auto text1 = arrayMembers<QLineEdit>(this, QStringLiteral("Text1"));
    for (auto it = text1.begin(); it != text1.end(); ++it) {
        connect(it.value(), &QLineEdit::textChanged, this, &Frmvxlmcl::markEdited);
        it.value()->installEventFilter(this);
    }
    for (const char *name : {"Textkg", "Textnd"}) {
        auto *box = control<QLineEdit>(QString::fromLatin1(name));
        connect(box, &QLineEdit::textChanged, this, &Frmvxlmcl::markEdited);
        box->installEventFilter(this);
    }
    // The report and accident times and the filing date are saved with the
    // tab too: an edit of them alone must not be lost on a tab change.
    for (QDateTimeEdit *p : arrayMembers<QDateTimeEdit>(this, QStringLiteral("DTPicker1")))
        connect(p, &QDateTimeEdit::dateTimeChanged, this, &Frmvxlmcl::markEdited);
    for (int i : kFilingDateBoxes)
        connect(control<QLineEdit>(QStringLiteral("Text12"), i), &QLineEdit::textChanged, this,
                &Frmvxlmcl::markEdited);
    const auto combos = arrayMembers<QComboBox>(this, QStringLiteral("Combo1"));
    for (auto it = combos.begin(); it != combos.end(); ++it) {
        if (it.key() >= kFirstInterviewCombo)
            continue;
        QComboBox *c = it.value();
        connect(c, &QComboBox::currentIndexChanged, this, &Frmvxlmcl::markEdited);
        connect(c, &QComboBox::activated, this, &Frmvxlmcl::markEdited);
        if (c->isEditable())
            connect(c, &QComboBox::editTextChanged, this, &Frmvxlmcl::markEdited);
    }
    auto clicked = [this](const char *name, void (Frmvxlmcl::*handler)()) {
        connect(control<QAbstractButton>(QString::fromLatin1(name)), &QAbstractButton::clicked,
                this, handler);
    };
    clicked("SSCommand3", &Frmvxlmcl::SSCommand3_Click);
    clicked("SSCommand2", &Frmvxlmcl::SSCommand2_Click);
    clicked("SSCommand8", &Frmvxlmcl::SSCommand8_Click);
    clicked("SSCommand1", &Frmvxlmcl::SSCommand1_Click);
    clicked("SSCommand12", &Frmvxlmcl::SSCommand12_Click);
    clicked("SSCommand23", &Frmvxlmcl::SSCommand23_Click);
}

void Frmvxlmcl::markEdited()
{
    if (m_state.Loading != -1) {
        m_filingTyped = true;
        setAddCaption(kUndoCaption);
    }
}

void Frmvxlmcl::setAddCaption(const QString &caption)
{
    auto *b = control<QAbstractButton>(QStringLiteral("SSCommand3"));
    b->setText(caption);
    // A window opened from a list offers no 新增, but an edit must still be
    // undoable: the tab strip refuses every tab until it is saved or undone.
    b->setEnabled(m_newCaseAllowed || caption == kUndoCaption);
}

bool Frmvxlmcl::askYesNoHere(const QString &question)
{
    return askYesNo(this, question);
}

bool Frmvxlmcl::Form_Load()
{
    moveTwips(m_receiptPanel, kHiddenLeftTwips, 1000);
    // No recordset is open yet: the tab loader must not run.
    m_tabSignalsMuted = true;
    m_tabs->setCurrentIndex(0);
    m_tabSignalsMuted = false;
    try {
        Connection &db = openDbConnection();
        fillVehicleTypes();
        const auto ask = [this](const QString &q) { return askYesNoHere(q); };
        // Numbers of a year beyond a new case's year (a typo) never steer
        // the proposals; a used-up year proposes nothing.
        const QString newYear = newCaseYear(Clock::today(), YearCutoffDay);
        openCase(m_state.CaseRecordset, db, highestCaseNumber(db).toString());
        m_state.NextCaseNo = proposeNumber(highestWellFormedCaseNumber(db, newYear), Clock::today(), YearCutoffDay,
                                           kNewYearCaseQuestion, ask);
        // A termination number follows its case's year (the panel proposes
        // the next free one of it), so no new-year question of its own could
        // change it: the window's proposal is of the year new cases are
        // numbered in, as the officer answered above.
        const QString year = numberingYear();
        m_state.NextTerminationNo =
            proposalPastStored(QString(), year, highestTerminationNumberOfYear(db, year));
        if (!SelectedCaseNumber.isEmpty()) {
            openCase(m_state.CaseRecordset, db, SelectedCaseNumber);
            if (m_state.CaseRecordset.eof()) {
                close();
                return false;
            }
            m_newCaseAllowed = false;
            control<QWidget>(QStringLiteral("SSCommand8"))->setEnabled(false);
        }
        openViolationCodes();
        fillPickLists();
        if (!m_state.CaseRecordset.eof())
            GetForms();
        else
            GetAdd();
        loadContributions(0);
    } catch (const DbError &e) {
        ShowError(e);
        close();
        return false;
    }
    return true;
}

void Frmvxlmcl::fillVehicleTypes()
{
    Recordset &rs = m_state.ScratchRecordset;
    if (rs.isOpen())
        rs.close();
    rs.open(openDbConnection(),
            QStringLiteral("SELECT * From cllxb where bz1>10 and bz1<=99 order by bz1"), {},
            LockType::BatchOptimistic);
    rs.detach();
    if (rs.recordCount() == 0)
        return;
    QList<QComboBox *> combos;
    for (auto [array, index] : {std::pair{"Combo2", 1}, std::pair{"Combo13", 2}})
        if (auto *c = findControl<QComboBox>(QString::fromLatin1(array), index))
            combos << c;
    for (QComboBox *c : combos) {
        c->clear();
        c->addItem(QString());
    }
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString name = rs.value(QStringLiteral("cllx")).toString();
        const QVariant code = rs.value(QStringLiteral("bz1"));
        for (QComboBox *c : combos)
            c->addItem(name, code);
    }
}

void Frmvxlmcl::openViolationCodes()
{
    Recordset &rs = m_state.ViolationRecordset;
    if (rs.isOpen())
        return;
    rs.open(openDbConnection(), QStringLiteral("SELECT * From wzxx order by wa"), {},
            LockType::BatchOptimistic);
    rs.detach();
}

void Frmvxlmcl::fillPickLists()
{
    for (const PickRange &range : kPickLists) {
        for (int i = range.first; i <= range.last; ++i) {
            auto *c = findControl<QComboBox>(QString::fromLatin1(range.array), i);
            if (!c)
                continue;
            c->addItem(QString());
            FillPickList(c);
            attachPickList(c, i, this);
        }
    }
    // The procedure kind keeps its fixed list, but its Delete key and its
    // add question work on list 130 like a pick list.
    if (auto *c = findControl<QComboBox>(QStringLiteral("Combo1"), 130))
        attachPickList(c, 130, this);
}

void Frmvxlmcl::markPartyEdited()
{
    PartyCommands &c = m_partyCommands;
    if (!c.add)
        c.add = findControl<QAbstractButton>(QStringLiteral("SSCommand6"));
    if (!c.save)
        c.save = findControl<QWidget>(QStringLiteral("SSCommand7"));
    if (!c.process)
        c.process = findControl<QWidget>(QStringLiteral("SSCommand15"));
    if (c.add)
        c.add->setText(kUndoCaption);
    if (c.save)
        c.save->setEnabled(true);
    if (c.process)
        c.process->setEnabled(false);
}

bool Frmvxlmcl::Form_Resize()
{
    const QScreen *s = screen();
    if (!s)
        return applyScreenHeight(768);
    return applyScreenHeight(s->geometry().height(), s->availableGeometry());
}

bool Frmvxlmcl::applyScreenHeight(int pixels, const QRect &room)
{
    if (pixels < 600) {
        warn(this, QStringLiteral("显示分辨率设置太低，无法运行！"));
        close();
        return false;
    }
    if (pixels == 600) {
        m_compactTitle = true;
        m_title->setFrameStyle(QFrame::NoFrame);
        QFont f(QStringLiteral("宋体"));
        f.setPointSize(9);
        f.setBold(false);
        m_title->setFont(f);
    } else {
        m_title->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_title->setLineWidth(1);
    }
    layoutPanels();
    m_resizing = true;
    resize(width(), m_body->height());
    m_resizing = false;
    fitScreen(room);
    return true;
}

void Frmvxlmcl::fitScreen(const QRect &room)
{
    if (!room.isValid())
        return;
    // A window not yet shown has no frame: leave room for a usual one.
    QSize frame = frameGeometry().size() - size();
    if (frame.isEmpty() && !isVisible())
        frame = QSize(8, 38);
    const QSize most = room.size() - frame;
    if (width() <= most.width() && height() <= most.height())
        return;
    resize(qMin(width(), most.width()), qMin(height(), most.height()));
    move(room.topLeft());
}

void Frmvxlmcl::layoutPanels()
{
    const int titleHeight = twipsToPixels(m_compactTitle ? kCompactTitleHeight : kTitleHeight);
    const int tabsWidth = twipsToPixels(kTabsWidth);
    m_title->setGeometry(0, 0, tabsWidth, titleHeight);
    m_tabs->setGeometry(0, m_title->y() + m_title->height(), tabsWidth, twipsToPixels(kTabsHeight));
    m_body->resize(tabsWidth, m_tabs->y() + m_tabs->height() + twipsToPixels(kWindowBottomMargin));
    fitBody();
}

void Frmvxlmcl::fitBody()
{
    // The body fills a window wider than the layout, the title panel with
    // it; a narrower or lower window scrolls.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    int room = width();
    if (height() < m_body->height())
        room -= bar;
    const int bodyWidth = qMax(room, m_tabs->width());
    m_body->resize(bodyWidth, m_body->height());
    m_title->resize(bodyWidth, m_title->height());
}

void Frmvxlmcl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_scroll)
        return;
    m_scroll->setGeometry(rect());
    if (!m_resizing)
        fitBody();
}

bool Frmvxlmcl::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_tabs || watched == m_tabs->tabBar()) {
            // The free-text box of tab 记录 takes its own text again.
            if (auto *w = findControl<QWidget>(QStringLiteral("Text43")))
                setStoredText(w, storedTextOf(w));
            return false;
        }
        const QString name = watched->objectName();
        // Selecting right away would be undone by the click that gave the focus.
        if (name == QLatin1String("Textkg"))
            QTimer::singleShot(0, this, &Frmvxlmcl::Textkg_GotFocus);
        else if (name == QLatin1String("Textnd"))
            QTimer::singleShot(0, this, &Frmvxlmcl::Textnd_GotFocus);
        else {
            QString array;
            const int index = arrayIndexOf(name, &array);
            if (index >= 0 && array == QLatin1String("Text1"))
                QTimer::singleShot(0, this, [this, index] { Text1_GotFocus(index); });
        }
    } else if (event->type() == QEvent::FocusOut && watched->objectName() == QLatin1String("Textkg")) {
        static bool validating = false;
        if (!validating && !focusOnlyPasses(event)) {
            validating = true;
            const bool cancel = Textkg_Validate();
            validating = false;
            if (cancel)
                QTimer::singleShot(0, this, [this] {
                    control<QLineEdit>(QStringLiteral("Textkg"))->setFocus();
                });
        }
    }
    return QWidget::eventFilter(watched, event);
}

int Frmvxlmcl::currentTab() const
{
    return m_tabs->currentIndex();
}

void Frmvxlmcl::setCurrentTab(int index)
{
    m_tabs->setCurrentIndex(index);
}

CaseTab *Frmvxlmcl::tab(int index) const
{
    if (index < 0 || index >= kCaseTabCount)
        return nullptr;
    return m_tabObjects[size_t(index)].get();
}

void Frmvxlmcl::SSTab1_Click(int previousTab)
{
    // Leaving any tab ends the processing mode of tab 人员 and hides the
    // receipt panel, also when the filing refuses the change below; an
    // officer who stays with unsaved typing keeps the processing mode and
    // the panel.
    const auto endProcessing = [this] {
        if (auto *b = findControl<QAbstractButton>(QStringLiteral("SSCommand15")))
            b->setText(QStringLiteral("处理"));
        if (auto *b = findControl<QWidget>(QStringLiteral("SSCommand45")))
            b->setEnabled(false);
        hidePanel(m_receiptPanel);
    };

    const int index = currentTab();
    if (m_state.NewCasePending == 1 || (index != 0 && addCaption() == kUndoCaption)) {
        endProcessing();
        m_tabSignalsMuted = true;
        m_tabs->setCurrentIndex(0);
        m_tabSignalsMuted = false;
        warn(this, kSaveFilingFirst);
        return;
    }
    if (!leaveTab(previousTab, index)) {
        showTabQuietly(previousTab);
        return;
    }
    endProcessing();
    if (index == 0) {
        setTitleCaption(QStringLiteral("道路交通事故立案、受案"));
        GetForms();
        m_state.DocKind.clear();
    } else {
        // Only the interview tab reads DocKind; every other tab clears it.
        if (index <= 9)
            m_state.DocKind.clear();
    }
    try {
        if (CaseTab *t = tab(index))
            t->load();
        loadContributions(index);
    } catch (const DbError &e) {
        ShowError(e);
    }
}

void Frmvxlmcl::reopenPartyRecordset(bool ordered)
{
    Recordset &rs = m_state.PartyRecordset;
    if (rs.isOpen())
        rs.close();
    QString sql = QStringLiteral("SELECT * From sgdsrb Where sgbh=?");
    if (ordered)
        sql += QStringLiteral(" order by zr1,jtfs");
    rs.open(openDbConnection(), sql, {openCaseNumber()}, LockType::Optimistic);
    m_state.PartyCount = rs.recordCount();
}

QString Frmvxlmcl::openCaseNumber() const
{
    const Recordset &rs = m_state.CaseRecordset;
    if (!rs.isOpen() || rs.eof() || rs.bof())
        return QString();
    return rs.value(QStringLiteral("sgbh")).toString();
}

QString Frmvxlmcl::titleCaption() const
{
    return m_title->text();
}

void Frmvxlmcl::setTitleCaption(const QString &caption)
{
    m_title->setText(caption);
}

QString Frmvxlmcl::addCaption() const
{
    return control<QAbstractButton>(QStringLiteral("SSCommand3"))->text();
}

} // namespace tv
