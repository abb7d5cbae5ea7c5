// Every box of every tab of the case window shows its longest typical value
// whole at its own font, and no frame cuts a box off: a later change of the
// layout cannot shrink them again unnoticed.
#include "app/windowopeners.h"
#include "casefile/caseenv.h"
#include "casefile/frmvxlmcl.h"
#include "common/dateparts.h"
#include "common/focustyping.h"
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "platform/datagrid.h"
#include "platform/textroom.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTabWidget>
#include <QTest>

#include <functional>

using namespace tv;

namespace {

const QString kCase = QStringLiteral("202400001");
const QString kName = QStringLiteral("欧阳长风");
const QString kIdentity = QStringLiteral("41010219800229123X");
const QString kPlate = QStringLiteral("豫A·12345挂");
const QString kAmount = QStringLiteral("1234567.89");
const QString kTotal = QStringLiteral("17283950.46"); // fourteen amounts of kAmount
const QString kPhone = QStringLiteral("0371-12345678");
const QString kBirth = QStringLiteral("1980年12月28日");
const QString kPlace = QStringLiteral("某某县城关镇人民路与解放路交叉口向北二百米路段");
const QString kItemName = QStringLiteral("精神损害抚慰金");
const QString kViolation = QStringLiteral("驾驶机动车违反道路交通信号灯通行且在高速公路上逆向行驶的");
const QString kMinorityName = QStringLiteral("阿卜杜热合曼·买买提");
const QString kPenalty = QStringLiteral("处警告，并处罚款二千元，暂扣机动车驾驶证六个月，并处行政拘留十五日。");
const QString kLaw = QStringLiteral("道路交通安全法实施条例");
const QString kPayPlace = QStringLiteral("中国农业银行城关镇支行");
const QString kFine = QStringLiteral("12345.67");
const QString kCardAddress = QStringLiteral("河南省郑州市金水区花园路街道办事处一百二十八号院三号楼");
const QString kShare = QStringLiteral("欧阳长风承担百分之七十，诸葛明远承担百分之三十");

struct Typical {
    int tab;
    QString box;
    QString value;
    // Pressed first when the box is on a further page or in a mode of its
    // tab; once for a run of boxes naming the same button.
    QString pageButton = {};
};

const QString kProcess = QStringLiteral("SSCommand15");

QList<Typical> typicalValues()
{
    QList<Typical> list{
        {1, QStringLiteral("Text2(0)"), kMinorityName},
        {1, QStringLiteral("Text2(1)"), kIdentity},
        {1, QStringLiteral("Text2(14)"), kBirth},
        {1, QStringLiteral("Text2(3)"), QStringLiteral("100")},
        {1, QStringLiteral("Text2(17)"), kPhone},
        {1, QStringLiteral("Text2(7)"), QStringLiteral("河南省郑州市金水区花园路一百二十八号院三号楼")},
        {1, QStringLiteral("Text2(6)"), QStringLiteral("410100123456")},
        {1, QStringLiteral("Text2(16)"), QStringLiteral("郑州市公安局交通警察支队")},
        {1, QStringLiteral("Text2(8)"), QStringLiteral("12345")},
        {1, QStringLiteral("Text2(9)"), QStringLiteral("12345")},
        {1, QStringLiteral("Text2(5)"), QStringLiteral("12345")},
        {1, QStringLiteral("Label41"), kViolation},
        {1, QStringLiteral("Label30"), kViolation},
        {1, QStringLiteral("Label7"), kViolation},
        {1, QStringLiteral("Combo2(146)"), QStringLiteral("维吾尔族")},
        {1, QStringLiteral("Combo2(1)"), QStringLiteral("大型方向盘式拖拉机")},
        {1, QStringLiteral("Combo2(5)"), QStringLiteral("非职业驾驶员")},
        {1, QStringLiteral("Combo2(14)"), QStringLiteral("违反交通标志标线")},
        {1, QStringLiteral("Combo2(149)"), QStringLiteral("郑州大学第一附属医院")},
        {1, QStringLiteral("Text2(13)"), kPlate},
        {1, QStringLiteral("Text2(10)"), kAmount},
        {1, QStringLiteral("Text2(11)"), kAmount},
        {1, QStringLiteral("Text2(15)"), QStringLiteral("PDAA202641010000123456")},
        {1, QStringLiteral("Text36(14)"), kItemName},
        {1, QStringLiteral("Text36(15)"), kItemName},
        {1, QStringLiteral("Text37"), kTotal},
        {1, QStringLiteral("Combo10"), QStringLiteral("第一条")},
        {2, QStringLiteral("Text34(0)"), kName},
        {2, QStringLiteral("Combo13(2)"), QStringLiteral("大型方向盘式拖拉机")},
        {2, QStringLiteral("Text39(14)"), kItemName},
        {2, QStringLiteral("Text39(15)"), kItemName},
        {2, QStringLiteral("Text38"), kTotal},
        // The processing mode of the party, entered with nothing typed.
        {1, QStringLiteral("Combo3(140)"), kLaw, kProcess},
        {1, QStringLiteral("Combo3(143)"), kLaw, kProcess},
        {1, QStringLiteral("Combo3(129)"), kLaw, kProcess},
        {1, QStringLiteral("Combo3(139)"), kPenalty, kProcess},
        {1, QStringLiteral("Combo3(141)"), kPenalty, kProcess},
        {1, QStringLiteral("Combo3(144)"), kPenalty, kProcess},
        {1, QStringLiteral("Combo3(142)"), kPayPlace, kProcess},
        {1, QStringLiteral("Combo3(145)"), kPayPlace, kProcess},
        {1, QStringLiteral("Text3(11)"), kFine, kProcess},
        {1, QStringLiteral("Text3(17)"), kFine, kProcess},
        {1, QStringLiteral("Text3(4)"), kFine, kProcess},
        {3, QStringLiteral("Text6(11)"), kName},
        {3, QStringLiteral("Text6(0)"), kPlate},
        {3, QStringLiteral("Text6(13)"), kCardAddress},
        {3, QStringLiteral("Text6(2)"), QStringLiteral("男")},
        {3, QStringLiteral("Text6(12)"), QStringLiteral("100")},
        {4, QStringLiteral("Combo7(172)"), kName},
        {5, QStringLiteral("Text10(8)"), kPlace},
        {6, QStringLiteral("Text33(1)"), kName},
        {7, QStringLiteral("Text10(4)"), kPlace},
        {7, QStringLiteral("Text35(0)"), kAmount},
        {7, QStringLiteral("Text40"), kAmount},
        {8, QStringLiteral("Text31"), kName, QStringLiteral("SSCommand41")},
        {8, QStringLiteral("Text32"), kName, QStringLiteral("SSCommand41")},
        {8, QStringLiteral("Text30"), kShare, QStringLiteral("SSCommand41")},
        {8, QStringLiteral("Text12(12)"), QStringLiteral("2026"), QStringLiteral("SSCommand41")},
        {9, QStringLiteral("Text42(0)"), kName},
        {9, QStringLiteral("Text42(4)"), kIdentity},
        {9, QStringLiteral("Combo9(192)"), kName},
        {10, QStringLiteral("Text52(16)"), kName},
        {10, QStringLiteral("Text52(15)"), kIdentity},
        {10, QStringLiteral("Text52(17)"), kBirth},
        {10, QStringLiteral("Text52(22)"), kPhone},
        // Tab 立案 comes last: its edits keep the window from leaving it.
        {0, QStringLiteral("Textkg"), kCase},
        {0, QStringLiteral("Text1(5)"), kPlace},
        {0, QStringLiteral("Text1(8)"), kName},
        {0, QStringLiteral("Text1(10)"), kPhone},
        {0, QStringLiteral("Text1(16)"), kAmount},
        {0, QStringLiteral("Combo1(135)"), kName},
    };
    for (int i = 0; i < 14; ++i) {
        list.insert(0, Typical{2, QStringLiteral("Text39(%1)").arg(i), kAmount});
        list.insert(0, Typical{1, QStringLiteral("Text36(%1)").arg(i), kAmount});
    }
    return list;
}

void put(QWidget *box, const QString &value)
{
    if (auto *edit = qobject_cast<QLineEdit *>(box)) {
        edit->setText(value);
    } else if (auto *combo = qobject_cast<QComboBox *>(box)) {
        if (combo->isEditable()) {
            combo->setEditText(value);
        } else {
            if (combo->findText(value) < 0)
                combo->addItem(value);
            combo->setCurrentIndex(combo->findText(value));
        }
    } else if (auto *label = qobject_cast<QLabel *>(box)) {
        label->setText(value);
    }
}

// Empty when the box shows the whole value; else what is missing.
QString shortfall(QWidget *box, const QString &value)
{
    const QFontMetrics metrics(box->font());
    if (auto *label = qobject_cast<QLabel *>(box)) {
        const QRect room = label->contentsRect();
        const int flags = label->wordWrap() ? int(Qt::TextWordWrap) : 0;
        const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 10000), flags, value);
        if (needed.width() <= room.width() && needed.height() <= room.height())
            return {};
        return QStringLiteral("needs %1x%2, has %3x%4")
            .arg(needed.width()).arg(needed.height()).arg(room.width()).arg(room.height());
    }
    const int needed = metrics.horizontalAdvance(value);
    const int room = textRoom(box);
    return needed <= room ? QString() : QStringLiteral("needs %1 px, has %2").arg(needed).arg(room);
}

// Empty when every frame around the box holds it whole.
QString cutBy(QWidget *box, QWidget *page)
{
    for (QWidget *frame = box->parentWidget(); frame; frame = frame->parentWidget()) {
        const QRect inFrame(box->mapTo(frame, QPoint(0, 0)), box->size());
        if (!frame->rect().contains(inFrame))
            return QStringLiteral("cut by %1").arg(frame->objectName());
        if (frame == page)
            break;
    }
    return {};
}

// The controls an officer sees on the page: boxes, lists, buttons, grids
// and labels with a text, not the parts inside one of them.
bool isControl(const QWidget *w)
{
    if (auto *label = qobject_cast<const QLabel *>(w))
        return !label->text().isEmpty();
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w)
           || qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
           || qobject_cast<const QAbstractScrollArea *>(w);
}

QList<QWidget *> visibleControls(QWidget *page)
{
    QList<QWidget *> controls;
    for (QWidget *w : page->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(page) || !isControl(w))
            continue;
        bool inner = false;
        for (QWidget *up = w->parentWidget(); up && up != page && !inner; up = up->parentWidget())
            inner = isControl(up);
        if (!inner)
            controls << w;
    }
    return controls;
}

QString nameOf(const QWidget *w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    if (auto *label = qobject_cast<const QLabel *>(w))
        return QStringLiteral("label \"%1\"").arg(label->text());
    if (auto *button = qobject_cast<const QAbstractButton *>(w))
        return QStringLiteral("button \"%1\"").arg(button->text());
    return QString::fromLatin1(w->metaObject()->className());
}

// The part of the control its frames leave visible, in page coordinates.
QRect shownRect(QWidget *w, QWidget *page)
{
    QRect r(w->mapTo(page, QPoint(0, 0)), w->size());
    for (QWidget *up = w->parentWidget(); up && up != page; up = up->parentWidget())
        r &= QRect(up->mapTo(page, QPoint(0, 0)), up->size());
    return r;
}

// The case with one party who can be processed (a responsibility is set)
// and one other casualty.
void addPartyAndCasualty(tvtest::CaseEnv &env, const QVariantList &caseColumns = {})
{
    env.addCase(kCase, caseColumns);
    env.addParty(kCase, kName, 1);
    env.db().execute(QStringLiteral("UPDATE sgdsrb SET zr='全部'"));
    env.db().execute(QStringLiteral("INSERT INTO sgswryb (sgbh, xm, shcd) VALUES (?,?,?)"),
                     {kCase, QStringLiteral("诸葛明远"), QStringLiteral("重伤")});
}

// Visits every tab of the window, and the further pages and modes of
// tabs 人员 (processing), 车辆 (the non-motor frame) and 报告 (page 2).
// The case with three parties, each responsible and agreeing to mediation,
// so every page and grid of the window has rows to show.
void addThreeMediatedParties(tvtest::CaseEnv &env)
{
    env.addCase(kCase);
    for (int i = 0; i < 3; ++i)
        env.addParty(kCase, kName + QString::number(i), i + 1);
    env.db().execute(QStringLiteral("UPDATE sgdsrb SET zr='全部', tytj='是'"));
}

void visitEveryPage(Frmvxlmcl &w, tvtest::MessageBoxAnswerer &answers,
                    const std::function<void(QWidget *page, const QString &where)> &visit)
{
    auto *tabs = w.control<QTabWidget>(QStringLiteral("SSTab1"));
    for (int tab : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}) {
        tabs->setCurrentIndex(tab);
        if (tabs->currentIndex() != tab) {
            answers.answer(QMessageBox::No);
            tabs->setCurrentIndex(tab);
        }
        QApplication::processEvents();
        QWidget *page = tabs->currentWidget();
        const QString title = tabs->tabText(tab);
        visit(page, title);
        if (tab == 1) {
            w.control<QAbstractButton>(kProcess)->click();
            QApplication::processEvents();
            visit(page, title + QStringLiteral(" 处理"));
        } else if (tab == 3) {
            w.control<QTabWidget>(QStringLiteral("VehicleFrames"))->setCurrentIndex(1);
            QApplication::processEvents();
            visit(page, title + QStringLiteral(" 非机动车"));
        } else if (tab == 8) {
            w.control<QAbstractButton>(QStringLiteral("SSCommand41"))->click();
            QApplication::processEvents();
            visit(page, title + QStringLiteral(" 第2页"));
        }
    }
}

// Shows w in front, the window keys go to.
bool showActive(QWidget &w)
{
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

// Hands each visible control of every page of the window on the case of
// addThreeMediatedParties, in front, to check, which adds the faults it
// finds and says whether it tried the control; the names of those tried.
QSet<QString> walkEveryControl(
    QStringList &faults, const std::function<bool(const QString &where, QWidget *control, QStringList &faults)> &check)
{
    tvtest::CaseEnv env;
    addThreeMediatedParties(env);
    tvtest::MessageBoxAnswerer answers(50);
    Frmvxlmcl w;
    QSet<QString> tried;
    if (!w.Form_Load() || !showActive(w)) {
        faults << QStringLiteral("the window does not open");
        return tried;
    }
    visitEveryPage(w, answers, [&](QWidget *page, const QString &where) {
        // A typed page asks whether to save it when left; the window comes
        // back to the front after the answer.
        if (!showActive(w))
            faults << QStringLiteral("%1: the window stays behind").arg(where);
        for (QWidget *control : visibleControls(page))
            if (check(where, control, faults))
                tried.insert(nameOf(control));
    });
    return tried;
}

} // namespace

class CaseScreensTest : public QObject {
    Q_OBJECT
private slots:
    void init() { registerCaseWindowContents(); }
    void cleanup() { clearCaseTabs(); }

    void everyBoxShowsItsTypicalValueWhole()
    {
        tvtest::CaseEnv env;
        addPartyAndCasualty(env, {QStringLiteral("sgdd"), kPlace});
        // A loader's question, if any, is dismissed: only the layout counts.
        tvtest::MessageBoxAnswerer answers(50);
        Frmvxlmcl w;
        QVERIFY(w.Form_Load());
        w.show();
        auto *tabs = w.control<QTabWidget>(QStringLiteral("SSTab1"));
        QStringList faults;
        int shownTab = -1;
        QString pressed;
        for (const Typical &t : typicalValues()) {
            if (t.tab != shownTab) {
                tabs->setCurrentIndex(t.tab);
                if (tabs->currentIndex() != t.tab) {
                    // The long values typed on the tab left are not kept.
                    answers.answer(QMessageBox::No);
                    tabs->setCurrentIndex(t.tab);
                }
                shownTab = t.tab;
                pressed.clear();
            }
            QCOMPARE(tabs->currentIndex(), t.tab);
            auto *box = w.findControl<QWidget>(t.box);
            if (!box) {
                faults << t.box + QStringLiteral(": missing");
                continue;
            }
            if (!t.pageButton.isEmpty() && t.pageButton != pressed)
                w.control<QAbstractButton>(t.pageButton)->click();
            pressed = t.pageButton;
            put(box, t.value);
            QApplication::processEvents();
            if (!box->isVisible())
                faults << t.box + QStringLiteral(": not shown");
            if (const QString s = shortfall(box, t.value); !s.isEmpty())
                faults << QStringLiteral("%1 \"%2\": %3").arg(t.box, t.value, s);
            if (const QString s = cutBy(box, tabs->currentWidget()); !s.isEmpty())
                faults << t.box + QStringLiteral(": ") + s;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // No control lies over another one of its page or runs out of its
    // frame, in any mode of a tab.
    void noControlCoversAnother()
    {
        tvtest::CaseEnv env;
        addThreeMediatedParties(env);
        tvtest::MessageBoxAnswerer answers(50);
        Frmvxlmcl w;
        QVERIFY(w.Form_Load());
        w.show();
        QStringList faults;
        visitEveryPage(w, answers, [&](QWidget *page, const QString &where) {
            const QList<QWidget *> controls = visibleControls(page);
            for (QWidget *control : controls)
                if (const QString s = cutBy(control, page); !s.isEmpty())
                    faults << QStringLiteral("%1: %2 %3").arg(where, nameOf(control), s);
            for (qsizetype i = 0; i < controls.size(); ++i) {
                const QRect a = shownRect(controls.at(i), page);
                for (qsizetype j = i + 1; j < controls.size(); ++j) {
                    const QRect overlap = a & shownRect(controls.at(j), page);
                    if (!overlap.isEmpty())
                        faults << QStringLiteral("%1: %2 and %3 overlap %4x%5")
                                      .arg(where, nameOf(controls.at(i)), nameOf(controls.at(j)))
                                      .arg(overlap.width()).arg(overlap.height());
                }
            }
        });
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // On a small screen the window fits it and every control of every page
    // can be scrolled into view; on a wide one nothing scrolls.
    void everyControlReachable_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("1024x768") << QSize(1024, 768) << true;
        QTest::newRow("800x600") << QSize(800, 600) << true;
        QTest::newRow("1366x768") << QSize(1366, 768) << false;
    }
    void everyControlReachable()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, scrolls);
        tvtest::CaseEnv env;
        env.addCase(kCase);
        env.addParty(kCase, kName, 1);
        env.db().execute(QStringLiteral("UPDATE sgdsrb SET zr='全部'"));
        tvtest::MessageBoxAnswerer answers(50);
        Frmvxlmcl w;
        QVERIFY(w.Form_Load());
        QVERIFY(w.applyScreenHeight(screen.height(), QRect(QPoint(0, 0), screen)));
        w.show();
        QApplication::processEvents();
        QVERIFY(w.width() <= screen.width() && w.height() <= screen.height());
        QScrollArea *scroll = w.scrollArea();
        QWidget *view = scroll->viewport();
        const bool barShown = scroll->horizontalScrollBar()->isVisible()
                              || scroll->verticalScrollBar()->isVisible();
        QCOMPARE(barShown, scrolls);
        if (!scrolls) // the layout as on a wide screen, unmoved
            QCOMPARE(w.control<QWidget>(QStringLiteral("SSTab1"))->mapTo(&w, QPoint(0, 0)),
                     QPoint(0, w.control<QWidget>(QStringLiteral("SSPanel1"))->height()));
        QStringList faults;
        int seen = 0;
        visitEveryPage(w, answers, [&](QWidget *page, const QString &where) {
            for (QWidget *control : visibleControls(page)) {
                ++seen;
                // Both corners in view: the whole control is (the scroll
                // area counts the pixel just past its view as inside).
                const QRect inBody(control->mapTo(scroll->widget(), QPoint(0, 0)), control->size());
                scroll->ensureVisible(inBody.right() + 1, inBody.bottom() + 1, 0, 0);
                scroll->ensureVisible(inBody.left(), inBody.top(), 0, 0);
                QApplication::processEvents();
                // A control wider or higher than the view shows as much of
                // itself as the view holds.
                const QRect at(control->mapTo(view, QPoint(0, 0)), control->size());
                const QRect shown = at & view->rect();
                if (shown.width() < qMin(at.width(), view->width())
                    || shown.height() < qMin(at.height(), view->height()))
                    faults << QStringLiteral("%1: %2 at %3,%4 %5x%6 out of view")
                                  .arg(where, nameOf(control))
                                  .arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height());
            }
        });
        QVERIFY(seen > 0);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

        // A box given the focus, as Enter moving on gives it, comes into view.
        w.control<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
        QApplication::processEvents();
        auto *far = w.control<QWidget>(QStringLiteral("Text2(10)"));
        scroll->horizontalScrollBar()->setValue(0);
        w.activateWindow();
        far->setFocus();
        QApplication::processEvents();
        const QRect farAt(far->mapTo(view, QPoint(0, 0)), far->size());
        QVERIFY(farAt.intersects(view->rect()));
    }

    // Every date box and every grid of every page lets Tab and Shift+Tab
    // pass: each key takes the focus out of it.
    void tabLeavesEveryDateBoxAndGrid()
    {
        QStringList faults;
        const QSet<QString> tried = walkEveryControl(faults, [](const QString &where, QWidget *control,
                                                                QStringList &faults) {
            if (!control->isEnabled()
                || !(qobject_cast<QDateTimeEdit *>(control) || qobject_cast<DataGrid *>(control)))
                return false;
            for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
                control->setFocus();
                if (!control->hasFocus()) {
                    faults << QStringLiteral("%1: %2 takes no focus").arg(where, nameOf(control));
                    break;
                }
                QTest::keyClick(control, key);   // Shift+Tab arrives as Backtab
                QWidget *now = QApplication::focusWidget();
                if (now == control || control->isAncestorOf(now))
                    faults << QStringLiteral("%1: %2 keeps %3").arg(where, nameOf(control),
                                                                     key == Qt::Key_Tab ? "Tab" : "Shift+Tab");
            }
            return true;
        });
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        for (const char *name : {"DTPicker1(0)", "DTPicker8", "DTPicker13(0)", "DTPicker7", "DataGrid1", "DataGrid2",
                                 "DataGrid3", "DataGrid4"})
            QVERIFY2(tried.contains(QString::fromLatin1(name)), name);
    }

    // Every date box of every page takes a date typed as it shows dates,
    // its own text typed back key by key (「2023年1月2日 03时04分」), and keeps
    // the focus; Home selects its first part, and so does a click into it,
    // so the digits typed next replace it.
    void everyDateBoxTakesADateTypedAsShown()
    {
        QStringList faults;
        const QSet<QString> tried = walkEveryControl(faults, [](const QString &where, QWidget *control,
                                                                QStringList &faults) {
            auto *box = qobject_cast<QDateTimeEdit *>(control);
            if (!box || !box->isEnabled() || box->isReadOnly())
                return false;
            const QString format = box->displayFormat();
            const auto shownAs = [&](const QDateTime &t) { return box->locale().toString(t, format); };
            box->setFocus(Qt::TabFocusReason);
            if (!box->hasFocus()) {
                faults << QStringLiteral("%1: %2 takes no focus").arg(where, nameOf(box));
                return true;
            }
            // Parts typed short, so each separator goes on, then parts typed
            // full, so the box goes on by itself, Home going back to the start.
            const QDateTime shortParts(QDate(2023, 1, 2), QTime(3, 4));
            const QDateTime fullParts(QDate(2026, 12, 15), QTime(9, 30));
            for (const QDateTime &typed : {shortParts, fullParts}) {
                const QString keys = shownAs(typed);
                if (typed == fullParts)
                    QTest::keyClick(box, Qt::Key_Home);
                for (int i = 0; i < keys.size() && QApplication::focusWidget() == box; ++i)
                    tvtest::typeInto(box, keys.mid(i, 1));
                if (QApplication::focusWidget() != box) {
                    faults << QStringLiteral("%1: %2 left by 「%3」").arg(where, nameOf(box), keys);
                    return true;
                }
                if (shownAs(box->dateTime()) != keys)
                    faults << QStringLiteral("%1: %2 holds 「%3」 after 「%4」 typed")
                                  .arg(where, nameOf(box), shownAs(box->dateTime()), keys);
            }
            const bool year = box->sectionAt(0) == QDateTimeEdit::YearSection;
            const QString digits = year ? QStringLiteral("2021") : QStringLiteral("21");
            const QDateTime changed = year ? QDateTime(QDate(2021, 12, 15), fullParts.time())
                                           : QDateTime(fullParts.date(), QTime(21, 30));
            if (!tvtest::clickIntoDatePart(box, 0)) {
                faults << QStringLiteral("%1: %2 shows no first part").arg(where, nameOf(box));
                return true;
            }
            QTest::keyClicks(QApplication::focusWidget(), digits);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (box->text() != shownAs(changed))
                faults << QStringLiteral("%1: %2 shows 「%3」 after 「%4」 typed into its first part")
                              .arg(where, nameOf(box), box->text(), digits);
            return true;
        });
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        for (const char *name : {"DTPicker1(0)", "DTPicker1(1)", "DTPicker6(2)", "DTPicker8", "DTPicker13(0)",
                                 "DTPicker13(3)", "DTPicker7", "DTPicker9", "DTPicker10", "DTPicker2"})
            QVERIFY2(tried.contains(QString::fromLatin1(name)), name);
    }

    // 立案 saved by its key (Alt+V) with the focus still in 事故时间 and its
    // minute half typed stores the time shown.
    void halfTypedAccidentTimeSavedByItsKey_data()
    {
        QTest::addColumn<int>("part");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("a click into the minute") << 4 << "3" << "2024-03-14 08:03:00";
        QTest::newRow("the whole time typed") << 0 << "20240313073" << "2024-03-13 07:03:00";
    }
    void halfTypedAccidentTimeSavedByItsKey()
    {
        QFETCH(int, part);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        tvtest::CaseEnv env;
        env.addCase(kCase, {QStringLiteral("sgsj"), QStringLiteral("2024-03-14 08:05:00")});
        tvtest::MessageBoxAnswerer answers(50);
        SelectedCaseNumber = kCase;
        Frmvxlmcl w;
        QVERIFY(w.Form_Load());
        SelectedCaseNumber.clear();
        QVERIFY(showActive(w));
        auto *time = w.control<QDateTimeEdit>(QStringLiteral("DTPicker1"), 1);
        QVERIFY(tvtest::clickIntoDatePart(time, part));
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::AltModifier);
        const QString query = QStringLiteral("select sgsj from sgxxzb where sgbh='%1'").arg(kCase);
        QTRY_COMPARE(env.text(query), stored);
        QCOMPARE(QApplication::focusWidget(), time);
        QCOMPARE(time->dateTime(), QDateTime::fromString(stored, QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
    }

    // A time typed into 立案's 事故时间, or taken from the clock (a new
    // case's 报案时间 and 事故时间), is stored without seconds: the box shows
    // none. A stored time nobody typed keeps its own.
    void typedTimeStoredWithoutSeconds_data()
    {
        QTest::addColumn<bool>("newCase");
        QTest::addColumn<int>("part");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("accident");   // sgsj as stored
        QTest::addColumn<QString>("report");     // jbsj as stored
        QTest::newRow("a new case, its time typed") << true << 0 << "202612160930" << "2026-12-16 09:30:00"
                                                    << "2024-03-15 10:30:00";
        QTest::newRow("a new case, the clock's time") << true << 0 << "" << "2024-03-15 10:30:00"
                                                      << "2024-03-15 10:30:00";
        QTest::newRow("a stored case, its minute typed") << false << 4 << "45" << "2024-03-14 08:45:00"
                                                         << "2024-03-14 08:01:09";
    }
    void typedTimeStoredWithoutSeconds()
    {
        QFETCH(bool, newCase);
        QFETCH(int, part);
        QFETCH(QString, typed);
        QFETCH(QString, accident);
        QFETCH(QString, report);
        tvtest::CaseEnv env;
        Clock::setFixed(QDateTime(QDate(2024, 3, 15), QTime(10, 30, 7)));
        if (!newCase)
            env.addCase(kCase, {QStringLiteral("sgsj"), QStringLiteral("2024-03-14 08:05:07"), QStringLiteral("jbsj"),
                                QStringLiteral("2024-03-14 08:01:09")});
        tvtest::MessageBoxAnswerer answers(50);
        Frmvxlmcl w;
        QVERIFY(w.Form_Load());
        QVERIFY(showActive(w));
        QCOMPARE(w.openCaseNumber().isEmpty(), newCase);
        const QString number = newCase ? w.control<QLineEdit>(QStringLiteral("Textkg"))->text() : kCase;
        if (newCase) {
            for (const auto &[index, text] : {std::pair{130, "简易"}, {131, "王接报"}, {135, "李承办"}})
                w.control<QComboBox>(QStringLiteral("Combo1"), index)->setEditText(QString::fromUtf8(text));
        }
        auto *time = w.control<QDateTimeEdit>(QStringLiteral("DTPicker1"), 1);
        QVERIFY(tvtest::clickIntoDatePart(time, part));
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::AltModifier);
        const QString query = QStringLiteral("select %1 from sgxxzb where sgbh='%2'");
        QTRY_COMPARE(env.text(query.arg(QStringLiteral("sgsj"), number)), accident);
        QCOMPARE(env.text(query.arg(QStringLiteral("jbsj"), number)), report);
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
    }

    // On an 800×600 screen a box reached by Tab from the box before it
    // scrolls into view whole.
    void tabReachedBoxShowsWhole_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("pageButton");
        QTest::addColumn<QString>("box");
        QTest::newRow("缴款地点") << 1 << kProcess << "Combo3(142)";
        QTest::newRow("第二条 缴款地点") << 1 << kProcess << "Combo3(145)";
        QTest::newRow("第二条 法律") << 1 << kProcess << "Combo3(143)";
        QTest::newRow("违法代码 3") << 1 << QString() << "Text2(5)";
        QTest::newRow("事故发生地") << 1 << QString() << "Text2(10)";
        QTest::newRow("伤亡 费用") << 2 << QString() << "Text39(13)";
    }
    void tabReachedBoxShowsWhole()
    {
        QFETCH(int, tab);
        QFETCH(QString, pageButton);
        QFETCH(QString, box);
        tvtest::CaseEnv env;
        addPartyAndCasualty(env);
        tvtest::MessageBoxAnswerer answers(50);
        Frmvxlmcl w;
        QVERIFY(w.Form_Load());
        QVERIFY(w.applyScreenHeight(600, QRect(0, 0, 800, 600)));
        QVERIFY(showActive(w));
        w.control<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(tab);
        if (!pageButton.isEmpty())
            w.control<QAbstractButton>(pageButton)->click();
        QApplication::processEvents();
        auto *target = w.control<QWidget>(box);
        QVERIFY(target->isVisible());
        // The box before it in the Tab order.
        QWidget *before = target;
        do {
            before = before->previousInFocusChain();
        } while (before != target
                 && (!before->isVisible() || !before->isEnabled() || before->focusProxy()
                     || !(before->focusPolicy() & Qt::TabFocus) || target->isAncestorOf(before)));
        QVERIFY(before != target);
        // As an officer comes there: from the window's top left, the view
        // following the focus to the box before, then one Tab.
        QScrollArea *scroll = w.scrollArea();
        scroll->horizontalScrollBar()->setValue(0);
        scroll->verticalScrollBar()->setValue(0);
        before->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        QWidget *focus = QApplication::focusWidget();
        QVERIFY2(focus == target || target->isAncestorOf(focus), qPrintable(nameOf(focus)));
        QWidget *view = scroll->viewport();
        const QRect at(target->mapTo(view, QPoint(0, 0)), target->size());
        QVERIFY(at.width() <= view->width() && at.height() <= view->height());
        QVERIFY2(view->rect().contains(at),
                 qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 in a view of %6x%7")
                                .arg(box).arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())
                                .arg(view->width()).arg(view->height())));
    }

    // A value longer than its box shows its start, as the box was filled
    // from the store (the law of a processed violation, an address), and
    // again once the focus has passed through it.
    void longValueShowsItsStart_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("pageButton");
        QTest::addColumn<QString>("box");
        QTest::newRow("法律") << "tf" << QStringLiteral("中华人民共和国道路交通安全法实施条例及本省实施办法")
                            << kProcess << "Combo3(140)";
        QTest::newRow("户籍住址") << "dwdz" << kCardAddress.repeated(3) << QString() << "Text2(7)";
    }
    void longValueShowsItsStart()
    {
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(QString, pageButton);
        QFETCH(QString, box);
        tvtest::CaseEnv env;
        env.addCase(kCase);
        env.addParty(kCase, kName, 1);
        // A processing record stored (bcbz 1): 处理 shows it.
        env.db().execute(QStringLiteral("UPDATE sgdsrb SET zr='全部', bcbz='1', %1=?").arg(column), {value});
        tvtest::MessageBoxAnswerer answers(50);
        Frmvxlmcl w;
        QVERIFY(w.Form_Load());
        w.show();
        w.control<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
        if (!pageButton.isEmpty())
            w.control<QAbstractButton>(pageButton)->click();
        QApplication::processEvents();
        auto *target = w.control<QWidget>(box);
        auto *edit = qobject_cast<QLineEdit *>(target);
        if (auto *combo = qobject_cast<QComboBox *>(target))
            edit = combo->lineEdit();
        QVERIFY(edit);
        QCOMPARE(edit->text(), value);
        QVERIFY(!shortfall(target, value).isEmpty());   // the box is too narrow for it
        QCOMPARE(edit->cursorPosition(), 0);

        // The focus passing through by Tab shows the tail while in the box;
        // leaving it shows the start again.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        target->setFocus(Qt::TabFocusReason);
        QVERIFY(QTest::qWaitFor([target] { return target->hasFocus(); }, 1000));
        edit->end(false);
        QCOMPARE(edit->cursorPosition(), int(value.size()));
        QTest::keyClick(target, Qt::Key_Tab);
        QApplication::processEvents();
        QVERIFY(!target->hasFocus());
        QCOMPARE(edit->text(), value);
        QCOMPARE(edit->cursorPosition(), 0);
    }

    // Tab 调解 with three consenting parties and three other casualties: each
    // grid shows all three rows without scrolling, and the identity number
    // and plate cells show whole.
    void mediationGridsShowThreePersons()
    {
        tvtest::CaseEnv env;
        env.addCase(kCase);
        for (int i = 0; i < 3; ++i) {
            env.addParty(kCase, kMinorityName.left(4 + i), i + 1);
            env.db().execute(QStringLiteral("INSERT INTO sgswryb (sgbh, xm, shcd, tytj) VALUES (?,?,?,?)"),
                             {kCase, kName + QString::number(i), QStringLiteral("重伤"), QStringLiteral("是")});
        }
        env.db().execute(QStringLiteral("UPDATE sgdsrb SET zr='全部', tytj='是', sfzh=?, cphm=?"),
                         {kIdentity, kPlate});
        tvtest::MessageBoxAnswerer answers(50);
        Frmvxlmcl w;
        QVERIFY(w.Form_Load());
        w.show();
        auto *tabs = w.control<QTabWidget>(QStringLiteral("SSTab1"));
        tabs->setCurrentIndex(7);
        QApplication::processEvents();
        QCOMPARE(tabs->currentIndex(), 7);
        for (const char *name : {"DataGrid3", "DataGrid4"}) {
            auto *grid = w.control<DataGrid>(QString::fromLatin1(name));
            QCOMPARE(grid->rowCount(), 3);
            const QRect view = grid->viewport()->rect();
            for (int row = 0; row < 3; ++row)
                QVERIFY2(view.contains(grid->visualRect(grid->model()->index(row, 0))),
                         qPrintable(QStringLiteral("%1 row %2").arg(QLatin1String(name)).arg(row)));
        }
        auto *parties = w.control<DataGrid>(QStringLiteral("DataGrid3"));
        const QFontMetrics metrics(parties->font());
        for (int column = 0; column < parties->columnCount(); ++column) {
            const QString field = parties->column(column).DataField;
            if (field != QLatin1String("sfzh") && field != QLatin1String("cphm"))
                continue;
            const QString text = parties->cellText(0, column);
            QVERIFY(text == kIdentity || text == kPlate);
            QVERIFY2(metrics.horizontalAdvance(text) < parties->columnWidth(column), qPrintable(field));
        }
    }

    // The window finds its controls through an index by name: after every
    // tab has loaded (and placed what it places), each name is answered
    // with the control findChild finds, from the window and from its page.
    void controlsByNameAsFindChild()
    {
        tvtest::CaseEnv env;
        env.addCase(kCase);
        env.addParty(kCase, kName, 1);
        tvtest::MessageBoxAnswerer answers(50);
        Frmvxlmcl w;
        QVERIFY(w.Form_Load());
        w.show();
        auto *tabs = w.control<QTabWidget>(QStringLiteral("SSTab1"));
        for (int tab : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}) {
            tabs->setCurrentIndex(tab);
            QApplication::processEvents();
            QCOMPARE(tabs->currentIndex(), tab);
        }
        QStringList faults;
        for (QObject *o : w.findChildren<QObject *>()) {
            const QString name = o->objectName();
            if (name.isEmpty())
                continue;
            if (w.findControl<QObject>(name) != w.findChild<QObject *>(name))
                faults << QStringLiteral("%1 in the window").arg(name);
            for (int tab = 0; tab < tabs->count(); ++tab) {
                QWidget *page = tabs->widget(tab);
                if (findNamed<QWidget>(page, name) != page->findChild<QWidget *>(name))
                    faults << QStringLiteral("%1 on page %2").arg(name).arg(tab);
            }
        }
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Pages not shown keep their updates off; the page shown, also after a
    // refused change back to tab 立案, repaints.
    void shownPageRepaints()
    {
        tvtest::CaseEnv env;
        tvtest::MessageBoxAnswerer answers(50);
        Frmvxlmcl w;
        QVERIFY(w.Form_Load());
        w.show();
        auto *tabs = w.control<QTabWidget>(QStringLiteral("SSTab1"));
        const auto shownOnlyRepaints = [&] {
            for (int i = 0; i < tabs->count(); ++i) {
                QWidget *page = tabs->widget(i);
                if (page->updatesEnabled() != (i == tabs->currentIndex()))
                    return false;
                for (QWidget *box : page->findChildren<QLineEdit *>())
                    if (box->updatesEnabled() != (i == tabs->currentIndex()))
                        return false;
            }
            return true;
        };
        QVERIFY(shownOnlyRepaints());
        // A new case not yet saved: the change is refused with a message.
        tabs->setCurrentIndex(1);
        QApplication::processEvents();
        QCOMPARE(tabs->currentIndex(), 0);
        QVERIFY(shownOnlyRepaints());

        env.addCase(kCase);
        Frmvxlmcl opened;
        QVERIFY(opened.Form_Load());
        opened.show();
        tabs = opened.control<QTabWidget>(QStringLiteral("SSTab1"));
        for (int tab : {3, 1, 0, 10}) {
            tabs->setCurrentIndex(tab);
            QApplication::processEvents();
            QCOMPARE(tabs->currentIndex(), tab);
            QVERIFY2(shownOnlyRepaints(), qPrintable(QString::number(tab)));
        }
    }

    // Every print of tab 人员 starts from the selector: it carries a label.
    void violationSelectorCarriesItsLabel()
    {
        tvtest::CaseEnv env;
        env.addCase(kCase);
        Frmvxlmcl w;
        QVERIFY(w.Form_Load());
        auto *selector = w.control<QComboBox>(QStringLiteral("Combo10"));
        QLabel *caption = nullptr;
        for (QLabel *l : w.findChildren<QLabel *>())
            if (l->buddy() == selector)
                caption = l;
        QVERIFY(caption);
        QCOMPARE(caption->text(), QStringLiteral("选择违法行为打印："));
        w.show();
        w.control<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
        QApplication::processEvents();
        QVERIFY(caption->isVisible());
        // The label stands just before the selector, on its row.
        const QRect label(caption->mapTo(&w, QPoint(0, 0)), caption->size());
        const QRect box(selector->mapTo(&w, QPoint(0, 0)), selector->size());
        QVERIFY(label.right() <= box.left());
        QVERIFY(box.left() - label.right() < 20);
        QVERIFY(label.top() < box.bottom() && box.top() < label.bottom());
    }
};

TV_REGISTER_TEST(CaseScreensTest)
#include "tst_casescreens.moc"
