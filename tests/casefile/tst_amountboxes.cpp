// One amount box of each kind, typed into key by key as an officer types (or
// pasted) and saved with the tab's own button: a text that is no amount, or
// an amount the column would not give back as typed, is refused with the
// message naming the box, keeps its text and stores nothing; an amount
// however grouped is stored as the amount it shows.
#include "app/windowopeners.h"
#include "casefile/caseenv.h"
#include "casefile/frmvxlmcl.h"
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "platform/amounttext.h"
#include "platform/asciidigits.h"
#include "platform/datagrid.h"
#include "shell/appstate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <functional>

using namespace tv;

namespace {

// The case every row opens: the sgbh of the rows inserted below, and the number SelectedCaseNumber
// holds only while Form_Load runs.
const QString kCase = QStringLiteral("202400001");

// Each character as a key press carrying it, the way a keyboard or an input
// method in full-width mode sends it.
void typeInto(QLineEdit *box, const QString &text)
{
    // Focus comes first so the key events reach the box as a keyboard's would; selecting all and
    // then sending Delete empties the box, so each amount replaces the last one instead of being
    // appended to it.
    box->setFocus();
    box->selectAll();
    QKeyEvent erase(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(box, &erase);
    for (const QChar c : text) {
        // A key code of 0 with the character as the event text makes the box insert that text, so
        // full-width characters arrive unchanged.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

// Where one amount box lives and how its save is checked: the tab shown, the object names of the
// box and of its save button, the caption the refusal messages must name, and the query whose
// result is compared before and after each save.
struct AmountKind {
    int tab;
    QString box;
    QString label;
    QString save;
    QString stored;                              // the column the box is saved into
    std::function<void(Frmvxlmcl &)> prepare;    // what the officer does first
};

// Looks the button up by object name and clicks it, so the save runs through the button's own
// handler.
void click(Frmvxlmcl &w, const QString &button)
{
    w.control<QAbstractButton>(button)->click();
}

// Maps a data-row name to its box; any name not matched, "loss" among them, falls through to the
// tab 0 box. Fee and fine share SSCommand16 on tab 1, and both agreement kinds share SSCommand49
// on tab 7.
AmountKind kindOf(const QString &name)
{
    if (name == u"fee")
        return {1, QStringLiteral("Text36(0)"), QStringLiteral("医药费"), QStringLiteral("SSCommand16"),
                QStringLiteral("SELECT jjss FROM sgdsrb"), {}};
    if (name == u"party amount")
        return {1, QStringLiteral("Text2(10)"), QStringLiteral("承担金额"), QStringLiteral("SSCommand7"),
                QStringLiteral("SELECT cdje FROM sgdsrb"), {}};
    if (name == u"fine")
        return {1, QStringLiteral("Text3(11)"), QStringLiteral("第一违法罚款"), QStringLiteral("SSCommand16"),
                QStringLiteral("SELECT IFNULL(yd, '<null>') FROM sgdsrb"),
                [](Frmvxlmcl &w) {
                    // SSCommand15 is clicked only when its caption is not already 退出处理, so a
                    // second run of prepare does not click it again; then Combo3 number 140 is
                    // left with an empty edit text.
                    if (w.control<QAbstractButton>(QStringLiteral("SSCommand15"))->text() != QStringLiteral("退出处理"))
                        click(w, QStringLiteral("SSCommand15"));
                    w.control<QComboBox>(QStringLiteral("Combo3"), 140)->setEditText(QString());
                }};
    if (name == u"casualty fee")
        return {2, QStringLiteral("Text39(0)"), QStringLiteral("医药费"), QStringLiteral("SSCommand54(0)"),
                QStringLiteral("SELECT jjss FROM sgswryb"),
                [](Frmvxlmcl &w) {
                    // Selects row 0, the single sgswryb row inserted for the case, before
                    // SSCommand55 is clicked.
                    w.control<DataGrid>(QStringLiteral("DataGrid1"))->selectRow(0);
                    click(w, QStringLiteral("SSCommand55"));
                }};
    if (name == u"agreement share")
        return {7, QStringLiteral("Text35(0)"), QStringLiteral("第1位当事人承担金额"), QStringLiteral("SSCommand49"),
                QStringLiteral("SELECT cdje FROM sgdsrb"), {}};
    if (name == u"agreement total")
        return {7, QStringLiteral("Text40"), QStringLiteral("合计"), QStringLiteral("SSCommand49"),
                QStringLiteral("SELECT zjss FROM sgxxzb"), {}};
    return {0, QStringLiteral("Text1(16)"), QStringLiteral("直接损失"), QStringLiteral("SSCommand2"),
            QStringLiteral("SELECT zjss FROM sgxxzb"), {}};
}

} // namespace

class AmountBoxesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { registerCaseWindowContents(); }
    // Clears the registrations after every row, so the next row's init starts from a fresh set.
    void cleanup() { clearCaseTabs(); }

    void typedAndSaved_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind :
             {"fee", "party amount", "fine", "casualty fee", "agreement share", "agreement total", "loss"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void typedAndSaved()
    {
        QFETCH(QString, kind);
        const AmountKind k = kindOf(kind);
        tvtest::CaseEnv env;
        // zjss starts at 10, the value the agreement total and loss rows compare against.
        env.addCase(kCase, {QStringLiteral("zjss"), 10, QStringLiteral("textnd"), QStringLiteral("2024"),
                            QStringLiteral("sgsj"), QStringLiteral("2024-03-01 14:05:00")});
        // cdje, jjss and yd all start at 5, the stored value the fee, party amount, fine and
        // agreement share rows compare against.
        env.db().execute(QStringLiteral("INSERT INTO sgdsrb (sgbh, xm, zr, zr1, jtfs, cdje, jjss, yd) "
                                        "VALUES (?, '甲', '主要', 1, 11, 5, 5, 5)"),
                         {kCase});
        // The casualty fee row reads jjss from this row, which starts at 5.
        env.db().execute(QStringLiteral("INSERT INTO sgswryb (sgbh, xm, shcd, jjss) VALUES (?, '王某', '轻伤', 5)"),
                         {kCase});
        tvtest::MessageBoxAnswerer answers(50);
        SelectedCaseNumber = kCase;
        Frmvxlmcl w;
        QVERIFY(w.Form_Load());
        // Cleared right after loading, so the global does not carry this case into later windows.
        SelectedCaseNumber.clear();
        w.show();
        w.setCurrentTab(k.tab);
        // Confirms the switch took effect before the box is looked up on that tab.
        QCOMPARE(w.currentTab(), k.tab);
        if (k.prepare)
            k.prepare(w);
        // Any message left unanswered after loading and prepare fails the row, printing every text
        // that was shown.
        QVERIFY2(answers.allAnswered(), qPrintable(answers.texts().join(u'\n')));
        auto *box = w.control<QLineEdit>(k.box);
        // Every refused save below compares against this value, so a refusal that wrote anything
        // fails.
        const QString before = env.text(k.stored);
        const QString notAnAmount = notAnAmountMessage(k.label);
        // 0,500 is a decimal comma; the column would give the last back as
        // 922337203685477.
        for (const auto &[typed, message] :
             {std::pair{QStringLiteral("1e3"), notAnAmount}, std::pair{QStringLiteral("0x10"), notAnAmount},
              std::pair{QStringLiteral("0.00005"), notAnAmount}, std::pair{QStringLiteral("20 0"), notAnAmount},
              std::pair{QStringLiteral("12a"), notAnAmount}, std::pair{QStringLiteral("１２３４元整"), notAnAmount},
              std::pair{QStringLiteral("0,500"), notAnAmount},
              std::pair{QStringLiteral("922337203685476.99"),
                        notStoredExactlyMessage(k.label, Money::fromWhole(922337203685477))}}) {
            // Each refused text must show in the box exactly as typed, so it is the save that
            // refuses it and not the box.
            typeInto(box, typed);
            QCOMPARE(box->text(), typed);
            // One Ok is queued: the save must raise exactly one message, equal to the expected
            // one, and leave both the box text and the stored value unchanged.
            tvtest::MessageBoxAnswerer refusal;
            refusal.answer(QMessageBox::Ok);
            click(w, k.save);
            QVERIFY2(refusal.allAnswered(), qPrintable(typed));
            QCOMPARE(refusal.texts(), QStringList{message});
            QCOMPARE(box->text(), typed);
            QCOMPARE(env.text(k.stored), before);
        }
        // Grouped amounts are stored as plain numbers: 1,234.50 reads back as 1234.5, and a
        // full-width space, full-width digits, a space between groups and a trailing 元 still give
        // 2000.
        for (const auto &[typed, stored] : {std::pair{QStringLiteral("1,234.50"), QStringLiteral("1234.5")},
                                            std::pair{QStringLiteral("　２ ０００元"), QStringLiteral("2000")}}) {
            typeInto(box, typed);
            // Nothing is queued, so any message on an accepted save fails the row with its text
            // printed.
            tvtest::MessageBoxAnswerer none;
            click(w, k.save);
            QVERIFY2(none.texts().isEmpty(), qPrintable(none.texts().join(u'\n')));
            QCOMPARE(env.text(k.stored), stored);
        }
        // A paste goes in whole, separators and full-width digits included;
        // a spreadsheet cell's line break or tab around it is no part of it.
        for (const auto &[pasted, stored] : {std::pair{QStringLiteral("１2,345.6"), QStringLiteral("12345.6")},
                                             std::pair{QStringLiteral("1500\n"), QStringLiteral("1500")},
                                             std::pair{QStringLiteral("\t1600\r\n"), QStringLiteral("1600")}}) {
            box->setFocus();
            box->selectAll();
            QApplication::clipboard()->setText(pasted);
            // Ctrl+V with the whole text selected replaces it with the clipboard text, as a paste
            // from the keyboard does.
            QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
            QApplication::sendEvent(box, &paste);
            // Both sides are trimmed before comparing, so the check holds whether or not the box
            // keeps the cell's tab or line break; the stored value is still compared exactly.
            QCOMPARE(trimWhiteSpace(box->text()), trimWhiteSpace(pasted));
            tvtest::MessageBoxAnswerer none;
            click(w, k.save);
            QVERIFY2(none.texts().isEmpty(), qPrintable(none.texts().join(u'\n')));
            QCOMPARE(env.text(k.stored), stored);
        }
    }
};

TV_REGISTER_TEST(AmountBoxesTest)
#include "tst_amountboxes.moc"
