// The name a conflict message gives a box: its own caption, never the label
// of a neighbouring box.
#include "app/windowopeners.h"
#include "casefile/caseenv.h"
#include "casefile/frmvxlmcl.h"
#include "casefile/typedboxes.h"
#include "common/msgboxhelper.h"
#include "casualties/casualtytabs.h"
#include "common/testregistry.h"
#include "determination/conferencetab.h"
#include "interviews/interviewtab.h"
#include "mediation/mediationtab.h"
#include "parties/partiestab.h"
#include "platform/digitbox.h"
#include "platform/multilinetext.h"
#include "report/reporttab.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using namespace tv;

namespace {

// Creates a QLineEdit owned by parent and gives it the object name that findChild looks it up by
// below.
QLineEdit *lineBox(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

} // namespace

class BoxCaptionsTest : public QObject {
    Q_OBJECT
private slots:
    // A page laid out as the tabs are: a row of label/box pairs with a
    // multi-line box under it, a date row, and a table whose cells have a
    // row caption on the left and a heading above.
    void namesOnAPage()
    {
        // The page owns every layout, label and box created below, so all of them are deleted when
        // the function returns.
        QWidget page;
        auto *outer = new QVBoxLayout(&page);
        auto *who = new QHBoxLayout;
        who->addWidget(new QLabel(QStringLiteral("询问人"), &page));
        who->addWidget(lineBox(&page, QStringLiteral("asker")));
        who->addWidget(new QLabel(QStringLiteral("记录人"), &page));
        who->addWidget(lineBox(&page, QStringLiteral("writer")));
        outer->addLayout(who);
        // This multi-line box gets no label beside it; its expected caption comes from the
        // accessible name set once the page is shown.
        auto *text = new MultiLineBox(&page);
        text->setObjectName(QStringLiteral("text"));
        outer->addWidget(text);
        // A second multi-line box directly under the row of asker and writer, with no accessible
        // name; the expected table gives it an empty caption.
        auto *plain = new MultiLineBox(&page);
        plain->setObjectName(QStringLiteral("plain"));
        outer->addWidget(plain);
        auto *date = new QHBoxLayout;
        date->addWidget(new QLabel(QStringLiteral("决定时间"), &page));
        // Each date box is named by its unit character and followed by a label with that unit, so
        // its expected caption is 决定时间 with the unit in full-width parentheses, as in 决定时间（年）.
        for (const char *unit : {"年", "月", "日"}) {
            date->addWidget(lineBox(&page, QString::fromUtf8(unit)));
            date->addWidget(new QLabel(QString::fromUtf8(unit), &page));
        }
        outer->addLayout(date);
        // Headings sit in row 0 over columns 1 and 2, and row captions in column 0 of rows 1 and
        // 2; a law box is expected to take only its row caption, and a fine box its row caption
        // plus the heading with its inner spaces gone, as in 第1条（罚款）.
        auto *table = new QGridLayout;
        table->addWidget(new QLabel(QStringLiteral("法律"), &page), 0, 1);
        table->addWidget(new QLabel(QStringLiteral("罚  款"), &page), 0, 2);
        for (int r = 1; r <= 2; ++r) {
            table->addWidget(new QLabel(QStringLiteral("第%1条").arg(r), &page), r, 0);
            table->addWidget(lineBox(&page, QStringLiteral("law%1").arg(r)), r, 1);
            table->addWidget(lineBox(&page, QStringLiteral("fine%1").arg(r)), r, 2);
        }
        outer->addLayout(table);
        page.resize(600, 500);
        page.show();
        // Waits until the page is exposed, so the layouts have placed every widget before any
        // caption is asked for.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        text->setAccessibleName(QStringLiteral("谈话记录"));

        const std::pair<const char *, QString> expected[] = {
            {"asker", QStringLiteral("询问人")},
            {"text", QStringLiteral("谈话记录")},
            // Under a row of other boxes' labels: no name rather than theirs.
            {"plain", QString()},
            {"年", QStringLiteral("决定时间（年）")},
            {"月", QStringLiteral("决定时间（月）")},
            {"日", QStringLiteral("决定时间（日）")},
            {"law1", QStringLiteral("第1条")},
            {"fine1", QStringLiteral("第1条（罚款）")},
            {"fine2", QStringLiteral("第2条（罚款）")},
        };
        // findChild finds each box by the object name that lineBox or setObjectName gave it.
        for (const auto &[name, caption] : expected)
            QCOMPARE(boxCaption(page.findChild<QWidget *>(QString::fromUtf8(name))), caption);

        // The conflict message's lines name the boxes so.
        const TypedBoxes shown = TypedBoxes::of(&page, TypedBoxes::Which::All);
        // The multi-line box gets its text through setStoredText, while the line boxes get theirs
        // through setText.
        setStoredText(text, QStringLiteral("问：何时"));
        page.findChild<QLineEdit *>(QStringLiteral("fine2"))->setText(QStringLiteral("200"));
        page.findChild<QLineEdit *>(QStringLiteral("月"))->setText(QStringLiteral("3"));
        QCOMPARE(shown.restoreInto(&page), (QStringList{QStringLiteral("谈话记录：问：何时"), QStringLiteral("决定时间（月）：3"),
                                                        QStringLiteral("第2条（罚款）：200")}));
    }

    // The boxes of the case window the conflict messages named by a
    // neighbour's label, or by none, and others like them.
    void namesOnTheTabs_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("caption");
        // Each data row is named by the box's object name, so a failing row says which box failed.
        const auto row = [](int tab, const char *box, const char *caption) {
            QTest::newRow(box) << tab << QString::fromLatin1(box) << QString::fromUtf8(caption);
        };
        row(0, "Textkg", "事故登记编号");
        row(0, "Text12(18)", "立案日期（年）");
        row(0, "Text12(19)", "立案日期（月）");
        row(1, "Text47", "送字编号");
        row(1, "Text48", "送达编号");
        row(1, "Check11(0)", "受害陈述");
        row(1, "Text36(12)", "第13项金额");
        row(2, "Text39(15)", "第13项名称");
        row(3, "Combo5(157)", "结论");
        row(4, "Text16", "现场勘查记录");
        row(5, "Text19", "当事人责任");
        row(5, "Text5", "处理意见");
        row(5, "Text12(7)", "审批日期（月）");
        row(6, "Text20", "简要案情");
        row(7, "Text10(9)", "终结原因");
        row(7, "Text10(12)", "终结日期（日）");
        row(7, "Text12(16)", "结案时间（月）");
        row(8, "Text12(13)", "报告日期（月）");
        row(8, "Text25", "当事人情况");
        row(9, "Text43", "各方意见及调解结果");
        row(9, "Combo9(193)", "主持调解人");
        row(10, "Text53", "谈话记录");
        row(10, "Combo1(209)", "询问人");
    }
    void namesOnTheTabs()
    {
        QFETCH(int, tab);
        QFETCH(QString, box);
        QFETCH(QString, caption);
        // The subsystems register their tabs before the window is constructed, because the window
        // builds its pages and their contributions in its constructor.
        registerParties();
        registerCasualtyTabs();
        registerDetermination();
        registerMediation();
        registerReport();
        registerInterviews();
        tvtest::CaseEnv env;
        env.addCase(QStringLiteral("202400001"));
        env.addParty(QStringLiteral("202400001"), QStringLiteral("张三"), 1);
        auto w = std::make_unique<Frmvxlmcl>();
        w->Form_Load();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->setCurrentTab(tab);
        // Lets queued events run for 20 ms after the switch before the caption is read.
        QTest::qWait(20);
        QCOMPARE(boxCaption(w->control<QWidget>(box)), caption);
        // The window is destroyed first, so the tab registrations are cleared only once nothing
        // uses them.
        w.reset();
        clearCaseTabs();
    }

    // Every number box of the case window names itself when it refuses a
    // paste (as when it refuses a key): a date part by its date and unit,
    // never as 「此处」.
    void numberBoxesNamedInTheirMessages()
    {
        // After the window below is gone.
        const auto unregister = qScopeGuard([] { clearCaseTabs(); });
        registerCaseWindowContents();
        tvtest::CaseEnv env;
        env.addCase(QStringLiteral("202400001"));
        env.addParty(QStringLiteral("202400001"), QStringLiteral("张三"), 1);
        // A paste needs a clipboard that holds text: if x cannot be read back, the test is skipped
        // instead of failing on messages that were never shown.
        QApplication::clipboard()->setText(QStringLiteral("x"));
        if (QApplication::clipboard()->text() != QStringLiteral("x"))
            QSKIP("no clipboard on this platform");
        auto w = std::make_unique<Frmvxlmcl>();
        QVERIFY(w->Form_Load());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const QRegularExpression datePart(QStringLiteral("^《.+（[年月日]）》"));
        QStringList unnamed;
        int dateParts = 0;
        // Tabs 0 to 10 are shown one by one; findChildren returns filters from every tab, and the
        // visibility check below keeps only the boxes of the tab being shown.
        for (int tab = 0; tab < 11; ++tab) {
            w->setCurrentTab(tab);
            QCOMPARE(w->currentTab(), tab);
            for (const DigitsOnlyFilter *filter : w->findChildren<DigitsOnlyFilter *>()) {
                // A DigitsOnlyFilter's parent is the box it filters; a parent that is not a
                // QLineEdit, or a box that is hidden, disabled or read-only, is passed over.
                auto *box = qobject_cast<QLineEdit *>(filter->parent());
                if (!box || !box->isVisible() || !box->isEnabled() || box->isReadOnly())
                    continue;
                tvtest::MessageBoxAnswerer a;
                a.answer(QMessageBox::Ok);
                // Pastes x, which is not a digit, so the box must refuse it with one message,
                // answered by the queued Ok.
                QTest::keySequence(box, QKeySequence::Paste);
                QVERIFY2(a.allAnswered(), qPrintable(box->objectName()));
                const QString message = a.texts().value(0);
                // Names are collected instead of failing one by one, so a single run lists every
                // box whose message does not open with 《.
                if (!message.startsWith(u'《'))
                    unnamed << box->objectName();
                // Boxes named Text12( are date parts; their message must open with 《, a caption, a
                // unit 年, 月 or 日 in full-width parentheses, and 》.
                if (box->objectName().startsWith(QStringLiteral("Text12("))) {
                    ++dateParts;
                    QVERIFY2(datePart.match(message).hasMatch(), qPrintable(box->objectName() + message));
                }
            }
        }
        QCOMPARE(unnamed, QStringList());
        // The filing date's three boxes at least, and those of other tabs.
        QVERIFY(dateParts > 3);
    }
};

TV_REGISTER_TEST(BoxCaptionsTest)
#include "tst_boxcaptions.moc"
