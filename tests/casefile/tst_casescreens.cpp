// Every box of every tab of the case window shows its longest typical value
// whole at its own font, and no frame cuts a box off: a later change of the
// layout cannot shrink them again unnoticed.
#include "app/windowopeners.h"
#include "casefile/caseenv.h"
#include "casefile/frmvxlmcl.h"
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "platform/textroom.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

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

struct Typical {
    int tab;
    QString box;
    QString value;
    QString pageButton = {}; // pressed first when the box is on a further page
};

QList<Typical> typicalValues()
{
    QList<Typical> list{
        {1, QStringLiteral("Text2(0)"), kName},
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
        {3, QStringLiteral("Text6(11)"), kName},
        {3, QStringLiteral("Text6(0)"), kPlate},
        {4, QStringLiteral("Combo7(172)"), kName},
        {5, QStringLiteral("Text10(8)"), kPlace},
        {6, QStringLiteral("Text33(1)"), kName},
        {7, QStringLiteral("Text10(4)"), kPlace},
        {7, QStringLiteral("Text35(0)"), kAmount},
        {7, QStringLiteral("Text40"), kAmount},
        {8, QStringLiteral("Text31"), kName, QStringLiteral("SSCommand41")},
        {8, QStringLiteral("Text32"), kName},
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

} // namespace

class CaseScreensTest : public QObject {
    Q_OBJECT
private slots:
    void init() { registerCaseWindowContents(); }
    void cleanup() { clearCaseTabs(); }

    void everyBoxShowsItsTypicalValueWhole()
    {
        tvtest::CaseEnv env;
        env.addCase(kCase, {QStringLiteral("sgdd"), kPlace});
        env.addParty(kCase, kName, 1);
        env.db().execute(QStringLiteral("INSERT INTO sgswryb (sgbh, xm, shcd) VALUES (?,?,?)"),
                         {kCase, QStringLiteral("诸葛明远"), QStringLiteral("重伤")});
        // A loader's question, if any, is dismissed: only the layout counts.
        tvtest::MessageBoxAnswerer answers(50);
        Frmvxlmcl w;
        QVERIFY(w.Form_Load());
        w.show();
        auto *tabs = w.control<QTabWidget>(QStringLiteral("SSTab1"));
        QStringList faults;
        int shownTab = -1;
        for (const Typical &t : typicalValues()) {
            if (t.tab != shownTab) {
                tabs->setCurrentIndex(t.tab);
                if (tabs->currentIndex() != t.tab) {
                    // The long values typed on the tab left are not kept.
                    answers.answer(QMessageBox::No);
                    tabs->setCurrentIndex(t.tab);
                }
                shownTab = t.tab;
            }
            QCOMPARE(tabs->currentIndex(), t.tab);
            auto *box = w.findControl<QWidget>(t.box);
            if (!box) {
                faults << t.box + QStringLiteral(": missing");
                continue;
            }
            if (!t.pageButton.isEmpty())
                w.control<QAbstractButton>(t.pageButton)->click();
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
