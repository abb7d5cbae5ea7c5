#include "casefile/caseenv.h"
#include "casefile/frmvxlmcl.h"
#include "casefile/receiptopener.h"
#include "platform/panels.h"
#include "common/testregistry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace tv;

namespace {

// What the fakes saw, in order.
QStringList &journal()
{
    static QStringList lines;
    return lines;
}

// The owner of tab 伤亡 with one box of its own.
class OwnerTab : public CaseTab {
public:
    using CaseTab::CaseTab;
    QWidget *page() override
    {
        auto *p = new QWidget;
        auto *own = new QLineEdit(p);
        own->setObjectName(QStringLiteral("Text30(0)"));
        return p;
    }
    void load() override
    {
        journal() << QStringLiteral("owner load");
        setTitle(QStringLiteral("伤亡"));
    }
};

// A first subsystem: a pick-list combo and a button next to the owner's box.
class FirstContribution : public CaseTabContribution {
public:
    using CaseTabContribution::CaseTabContribution;
    void build(QWidget *page) override
    {
        // The owner's controls exist already.
        journal() << QStringLiteral("first build sees owner: %1")
                         .arg(page->findChild<QLineEdit *>(QStringLiteral("Text30(0)")) != nullptr);
        auto *combo = new QComboBox(page);
        combo->setEditable(true);
        combo->setObjectName(QStringLiteral("Combo2(146)"));
        button = new QPushButton(QStringLiteral("赔偿"), page);
        button->setObjectName(QStringLiteral("SSCommand90"));
    }
    void load() override
    {
        journal() << QStringLiteral("first load, title %1, case %2")
                         .arg(window().titleCaption(), window().openCaseNumber());
    }
    QPushButton *button = nullptr;
};

// A second subsystem on the same tab; the button of the first one clears
// its box, wired by a window hook.
class SecondContribution : public CaseTabContribution {
public:
    using CaseTabContribution::CaseTabContribution;
    void build(QWidget *page) override
    {
        box = new QLineEdit(page);
        box->setObjectName(QStringLiteral("Text91(0)"));
    }
    void load() override
    {
        journal() << QStringLiteral("second load");
        box->setText(QStringLiteral("%1 名当事人").arg(state().PartyCount));
    }
    QLineEdit *box = nullptr;
};

} // namespace

class CaseContributionsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        journal().clear();
        registerCaseTab(2, [](Frmvxlmcl &w) { return std::make_unique<OwnerTab>(w); });
        registerCaseTabContribution(2, QStringLiteral("first"), [](Frmvxlmcl &w) {
            return std::make_unique<FirstContribution>(w);
        });
        registerCaseTabContribution(2, QStringLiteral("second"), [](Frmvxlmcl &w) {
            return std::make_unique<SecondContribution>(w);
        });
        registerCaseWindowHook(QStringLiteral("wire"), [](Frmvxlmcl &w) {
            auto *first = w.contributionAs<FirstContribution>();
            auto *second = w.contributionAs<SecondContribution>();
            journal() << QStringLiteral("hook sees both: %1").arg(first && second);
            QObject::connect(first->button, &QPushButton::clicked, second->box, &QLineEdit::clear);
        });
    }
    void cleanup() { clearCaseTabs(); }

    void contributionsBuildOnTheOwnersPageAndLoadAfterIt()
    {
        tvtest::CaseEnv env;
        env.addCase(QStringLiteral("202400001"));
        env.db().execute(QStringLiteral("insert into dworwadc (txt,km) values (?,?)"),
                         {QStringLiteral("常用语"), 146});
        Frmvxlmcl w;
        QCOMPARE(journal(), QStringList({QStringLiteral("first build sees owner: 1"),
                                         QStringLiteral("hook sees both: 1")}));
        QVERIFY(w.Form_Load());

        // On the owner's page, found by name like the window's own controls,
        // and given the pick list of their number when the window loads.
        QWidget *page = w.findChild<QWidget *>(QStringLiteral("Text30(0)"))->parentWidget();
        auto *combo = w.control<QComboBox>(QStringLiteral("Combo2"), 146);
        QVERIFY(combo);
        QCOMPARE(combo->parentWidget(), page);
        QCOMPARE(w.control<QLineEdit>(QStringLiteral("Text91"), 0)->parentWidget(), page);
        QVERIFY(combo->findText(QStringLiteral("常用语")) >= 0);
        QCOMPARE(w.contributions(2).size(), 2);
        QVERIFY(w.contributions(3).isEmpty());

        journal().clear();
        w.setCurrentTab(2);
        QCOMPARE(journal(), QStringList({QStringLiteral("owner load"),
                                         QStringLiteral("first load, title 伤亡, case 202400001"),
                                         QStringLiteral("second load")}));
        auto *box = w.control<QLineEdit>(QStringLiteral("Text91"), 0);
        QCOMPARE(box->text(), QStringLiteral("0 名当事人"));
        w.contributionAs<FirstContribution>()->button->click();
        QVERIFY(box->text().isEmpty());
    }

    // A contribution may go on tab 立案 too, and on a tab nobody owns; a
    // name registered again replaces its factory instead of adding one.
    void contributionsToFilingTabAndUnownedTab()
    {
        registerCaseTabContribution(0, QStringLiteral("first"), [](Frmvxlmcl &w) {
            return std::make_unique<FirstContribution>(w);
        });
        registerCaseTabContribution(5, QStringLiteral("second"), [](Frmvxlmcl &w) {
            return std::make_unique<SecondContribution>(w);
        });
        registerCaseTabContribution(5, QStringLiteral("second"), [](Frmvxlmcl &w) {
            return std::make_unique<SecondContribution>(w);
        });
        registerCaseTabContribution(2, QStringLiteral("first"), {});
        registerCaseTabContribution(2, QStringLiteral("second"), {});
        tvtest::CaseEnv env;
        env.addCase(QStringLiteral("202400001"));
        Frmvxlmcl w;
        QCOMPARE(w.contributions(0).size(), 1);
        QCOMPARE(w.contributions(5).size(), 1);
        QVERIFY(w.contributions(2).isEmpty());
        journal().clear();
        QVERIFY(w.Form_Load());   // tab 立案 is shown: its contributions load
        QCOMPARE(journal(), QStringList({QStringLiteral("first load, title 道路交通事故立案, case 202400001")}));
        journal().clear();
        w.setCurrentTab(5);
        QCOMPARE(journal(), QStringList({QStringLiteral("second load")}));
    }

    // Any tab opens the receipt panel through casefile/; the subsystem that
    // registered the opener does the work, and nothing happens without one.
    // The window hides the panel itself.
    void receiptOpenerIsRegistered()
    {
        tvtest::CaseEnv env;
        env.addCase(QStringLiteral("202400001"));
        Frmvxlmcl w;
        QVERIFY(w.Form_Load());
        journal().clear();
        openServiceReceipt(w, {QStringLiteral("zrrd"), nullptr, QStringLiteral("甲"), 1});
        QVERIFY(journal().isEmpty());
        registerServiceReceiptOpener([](Frmvxlmcl &window, const ReceiptOpening &opening) {
            journal() << QStringLiteral("%1 for %2, %3").arg(opening.kind, opening.recipient).arg(opening.n);
            showPanelAt(window.control<QWidget>(QStringLiteral("SSFrame18")), 2880);
        });
        openServiceReceipt(w, {QStringLiteral("zrrd"), nullptr, QStringLiteral("甲"), 1});
        QCOMPARE(journal(), QStringList({QStringLiteral("zrrd for 甲, 1")}));
        auto *panel = w.control<QWidget>(QStringLiteral("SSFrame18"));
        QVERIFY(panel->x() >= 0);
        QVERIFY(hideServiceReceipt(w));
        QVERIFY(panel->x() < 0);
        clearCaseTabs();
        journal().clear();
        openServiceReceipt(w, {QStringLiteral("zrrd"), nullptr, QStringLiteral("甲"), 1});
        QVERIFY(journal().isEmpty());
    }
};

TV_REGISTER_TEST(CaseContributionsTest)
#include "tst_casecontributions.moc"
