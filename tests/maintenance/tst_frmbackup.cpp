/*
 * Drives the backup-and-restore window through its click handlers, the keyboard and the mouse,
 * against a fixture data folder that holds a live database and a settings file of numbered backup
 * slots. The helpers find the window's widgets by object name, make the save-file dialog return a
 * fixed path, and queue the answers to the message boxes a command will raise, in order, before
 * the command runs. Each test then checks the settings keys, the files on disk and digests of
 * databases and tables. Several tests keep one window open while a second window on the same
 * folder changes the slots, to check that the first reads a slot again before acting on it.
 */
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "maintenance/backupsettings.h"
#include "maintenance/frmbackup.h"
#include "maintenance/frmtitle.h"
#include "maintenance/maintenancekit.h"
#include "maintenance/runbackup.h"
#include "platform/clock.h"
#include "platform/profile.h"
#include "shell/appstate.h"
#include "users/frmnewpass1.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace tvtest;

namespace {
// Holds one backup window and finds its widgets by object name. A name such as "SSOption2(0)" or
// "Label1(3)" is looked up exactly as written, and findChild returns nullptr when no child has
// that name.
struct Window {
    tv::FrmBackup w;
    QTreeWidget *list1() { return w.findChild<QTreeWidget *>(QStringLiteral("ListView1")); }
    QTreeWidget *list2() { return w.findChild<QTreeWidget *>(QStringLiteral("ListView2")); }
    QComboBox *combo2() { return w.findChild<QComboBox *>(QStringLiteral("Combo2")); }
    QPushButton *button(const char *name) { return w.findChild<QPushButton *>(QLatin1String(name)); }
    // The run option with index i: 0 is 立即执行, 1 is 关机时执行 and 2 is 下次开机时执行, as the rows of
    // executeRecordsAndRuns pair them.
    QRadioButton *run(int i) { return w.findChild<QRadioButton *>(QStringLiteral("SSOption2(%1)").arg(i)); }
    QLabel *label(int i) { return w.findChild<QLabel *>(QStringLiteral("Label1(%1)").arg(i)); }
    // Rows of the backup list are indexed from 0 here. The window's own targetRow() counts from 1
    // and uses 0 for no row.
    QTreeWidgetItem *row1(int i) { return list1()->topLevelItem(i); }
    // The first column of each top-level row, in list order, so that a test can compare the whole
    // list, and its order, in one QCOMPARE.
    QStringList names1()
    {
        QStringList names;
        for (int i = 0; i < list1()->topLevelItemCount(); ++i)
            names << list1()->topLevelItem(i)->text(0);
        return names;
    }
};

QString key(const QString &ini, const QString &section, const QString &name)
{
    return tv::getProfileString(ini, section, name, QStringLiteral("<none>"));
}

// Replaces the window's save-file dialog. It returns the path only when asked with the title for
// creating a database; any other title gets "<wrong title>", which makes later checks fail. An
// empty path stands for a cancelled dialog, as in the "cancelled" row of newTarget.
void choose(const QString &path)
{
    tv::FrmBackup::setSaveFileChooser([path](QWidget *, const QString &title, const QString &, const QString &) {
        return title == QStringLiteral("选择要创建的 Microsoft Access 数据库") ? path : QStringLiteral("<wrong title>");
    });
}

// 新建 of a file of the backup folder and 执行 of its row, answered 是.
void newTargetExecuted(Window &win, const QString &path, int option = 0)
{
    // The window adds a new target as the last row, so the row clicked next is always the one just
    // made. One Yes is queued for the confirming question of 执行.
    choose(path);
    win.w.SSCommand4_Click();
    win.w.ListView1_Click(win.row1(win.list1()->topLevelItemCount() - 1));
    win.run(option)->setChecked(true);
    MessageBoxAnswerer boxes;
    boxes.answer(QMessageBox::Yes);
    win.w.SSCommand1_Click();
    QVERIFY2(boxes.allAnswered(), qPrintable(boxes.failure()));
}

QStringList restoreNames(Window &win)
{
    // Shows the restore tab first, because the restore box is filled again only when that tab is
    // shown. restoreListAndMissingBackup relies on the same timing.
    win.w.findChild<QTabWidget *>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
    QStringList names;
    for (int i = 0; i < win.combo2()->count(); ++i)
        names << win.combo2()->itemText(i);
    return names;
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

} // namespace

// Each private slot runs as one test function. A slot ending in _data supplies the rows, and its
// test runs once per row.
class TestFrmBackup : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void openingCreatesTheFileAndListsSlots();
    void newTarget_data();
    void newTarget();
    void executeRecordsAndRuns_data();
    void executeRecordsAndRuns();
    void executeTwiceMakesTwoSlots();
    void targetChosenWithTheKeyboard();
    void commandActsOnTheRowShownCurrent_data();
    void commandActsOnTheRowShownCurrent();
    void restoreRowChosenWithTheKeyboard();
    void keysFromNoCurrentRow_data();
    void keysFromNoCurrentRow();
    void focusShownWithoutChoosing();
    void deleteRemovesSectionAndFile();
    void aboutShowsTheSlot();
    void restoreListAndMissingBackup();
    void restoreThroughTheWindow_data();
    void restoreThroughTheWindow();
    void restoreRefusesWhatIsNotOurBackup_data();
    void restoreRefusesWhatIsNotOurBackup();
    void restoreDropsPendingUserEdits_data();
    void restoreDropsPendingUserEdits();
    void windowOpenedEarlierKeepsAColleaguesSlot_data();
    void windowOpenedEarlierKeepsAColleaguesSlot();
    void slotChangedElsewhereIsReadAgain_data();
    void slotChangedElsewhereIsReadAgain();
};

void TestFrmBackup::cleanup()
{
    // Runs after every test function. The chooser is static and its lambda captures a fixture that
    // no longer exists, so it must not carry into the next test.
    tv::FrmBackup::setSaveFileChooser({});
}

// A first opening on a fresh folder writes the settings file with BackupCount 0. 执行, 删除 and 关于
// stay disabled until a row is chosen, and 立即执行 is the preset option.
void TestFrmBackup::openingCreatesTheFileAndListsSlots()
{
    DataFolderFixture f;
    {
        Window win;
        QVERIFY(QFile::exists(f.ini()));
        QCOMPARE(key(f.ini(), QStringLiteral("DateBaseBackup"), QStringLiteral("BackupCount")), QStringLiteral("0"));
        QCOMPARE(win.list1()->topLevelItemCount(), 0);
        QVERIFY(!win.button("SSCommand1")->isEnabled());
        QVERIFY(!win.button("SSCommand5")->isEnabled());
        QVERIFY(!win.button("SSCommand6")->isEnabled());
        QVERIFY(win.run(0)->isChecked());
        QCOMPARE(win.w.windowTitle(), QStringLiteral("备份与恢复"));
    }
    writeSlot(f.ini(), 1, f.backupFolder() + QStringLiteral("/a.mdb"), 0);
    writeSlot(f.ini(), 3, f.backupFolder() + QStringLiteral("/c.mdb"), 0);   // slot 2 is a hole
    Window win;
    QCOMPARE(win.names1(), (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
    // A saved slot's row key joins the slot number and the name, "3_c" here. slotCount() is 3
    // although only two rows are listed, so it follows the highest slot number and not the number
    // of rows.
    QCOMPARE(tv::FrmBackup::rowKey(win.row1(1)), QStringLiteral("3_c"));
    QCOMPARE(tv::FrmBackup::rowTag(win.row1(1)), f.backupFolder() + QStringLiteral("/c.mdb"));
    QCOMPARE(win.w.slotCount(), 3);
}

void TestFrmBackup::newTarget_data()
{
    QTest::addColumn<QString>("chosen");     // relative to the data folder; "" cancels
    QTest::addColumn<QString>("name");       // "" no row
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("refused");
    // A name typed without a dot gets ".MDB" added. The live database, the settings file and a
    // path in a missing folder are each refused with one box. A file outside the backup folder is
    // taken as it is.
    QTest::newRow("typed name without a dot") << QStringLiteral("BackUp/月备份") << QStringLiteral("月备份")
                                              << QStringLiteral("BackUp/月备份.MDB") << false;
    QTest::newRow("file with extension") << QStringLiteral("BackUp/Bk2004.mdb") << QStringLiteral("Bk2004")
                                         << QStringLiteral("BackUp/Bk2004.mdb") << false;
    QTest::newRow("cancelled") << QString() << QString() << QString() << false;
    QTest::newRow("the live database") << QStringLiteral("woktsg.mdb") << QString() << QString() << true;
    QTest::newRow("the settings file") << QStringLiteral("BackUp/dwor.ini") << QString() << QString() << true;
    QTest::newRow("a folder that is gone") << QStringLiteral("BackUp/gone/Bk.mdb") << QString() << QString() << true;
    QTest::newRow("outside the backup folder") << QStringLiteral("other.mdb") << QStringLiteral("other")
                                               << QStringLiteral("other.mdb") << false;
}

void TestFrmBackup::newTarget()
{
    QFETCH(QString, chosen);
    QFETCH(QString, name);
    QFETCH(QString, path);
    QFETCH(bool, refused);
    DataFolderFixture f;
    Window win;
    // An existing file is kept until a backup replaces it.
    const QString existing = f.backupFolder() + QStringLiteral("/Bk2004.mdb");
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("previous backup");
    file.close();
    // The digest taken here proves at the end that neither choosing a target nor a refusal changed
    // the live database.
    const QByteArray live = databaseDigest(f.live());

    choose(chosen.isEmpty() ? QString() : f.folder() + QLatin1Char('/') + chosen);
    MessageBoxAnswerer boxes;
    // Two Ok answers, because the command runs twice below and each refused choice shows one box.
    if (refused) {
        boxes.answer(QMessageBox::Ok);
        boxes.answer(QMessageBox::Ok);
    }
    win.w.SSCommand4_Click();
    win.w.SSCommand4_Click();   // the same name twice gives one row
    QVERIFY2(boxes.allAnswered(), qPrintable(boxes.failure()));

    if (name.isEmpty()) {
        QCOMPARE(win.list1()->topLevelItemCount(), 0);
    } else {
        QCOMPARE(win.names1(), QStringList{name});
        // A row not yet executed has the key "S_" plus its name, unlike the "number_name" key of a
        // saved slot. Its tag is the full path chosen.
        QCOMPARE(tv::FrmBackup::rowKey(win.row1(0)), QStringLiteral("S_") + name);
        QCOMPARE(tv::FrmBackup::rowTag(win.row1(0)), f.folder() + QLatin1Char('/') + path);
        win.w.ListView1_Click(win.row1(0));
        // Only 执行 acts on a row that is not saved yet; 删除 and 关于 stay off until 执行 writes the
        // slot.
        QVERIFY(win.button("SSCommand1")->isEnabled());
        QVERIFY(!win.button("SSCommand5")->isEnabled());
        QVERIFY(!win.button("SSCommand6")->isEnabled());
    }
    // Choosing an existing file only names it: the old content stays until a backup replaces it.
    QVERIFY(QFile::exists(existing));
    QCOMPARE(databaseDigest(f.live()), live);
}

void TestFrmBackup::executeRecordsAndRuns_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("backupKey");
    QTest::newRow("立即执行") << 0 << QStringLiteral("立即执行") << QStringLiteral("0");
    QTest::newRow("关机时执行") << 1 << QStringLiteral("关机时执行") << QStringLiteral("1");
    QTest::newRow("下次开机时执行") << 2 << QStringLiteral("下次开机时执行") << QStringLiteral("2");
}

void TestFrmBackup::executeRecordsAndRuns()
{
    QFETCH(int, option);
    QFETCH(QString, caption);
    QFETCH(QString, backupKey);
    DataFolderFixture f;
    // Slot 2 was a one-table target; executing it makes it a whole-database one.
    writeSlot(f.ini(), 2, f.backupFolder() + QStringLiteral("/Bk.mdb"), 2, QStringLiteral("sgdsrb"));
    Window win;
    // Slot 2 is the only slot, so it is row 0.
    win.w.ListView1_Click(win.row1(0));
    QVERIFY(win.button("SSCommand5")->isEnabled());
    win.run(option)->setChecked(true);

    // The first question is answered No. The check that Index is still 2 shows that a refusal
    // writes nothing to the slot.
    MessageBoxAnswerer boxes;
    boxes.answer(QMessageBox::No);
    win.w.SSCommand1_Click();
    QCOMPARE(boxes.last().text, QStringLiteral("请检查是否确定要用《Bk》进行数据备份,") + caption + QStringLiteral("吗？"));
    QCOMPARE(boxes.last().icon, QMessageBox::Question);
    QCOMPARE(key(f.ini(), QStringLiteral("DateBase2"), QStringLiteral("Index")), QStringLiteral("2"));

    // With Yes the slot becomes a whole-database target: Index 0 and Odx 数据库, Title emptied and
    // Source removed.
    boxes.answer(QMessageBox::Yes);
    win.w.SSCommand1_Click();
    QVERIFY2(boxes.allAnswered(), qPrintable(boxes.failure()));
    const QString s = QStringLiteral("DateBase2");
    QCOMPARE(key(f.ini(), s, QStringLiteral("Index")), QStringLiteral("0"));
    QCOMPARE(key(f.ini(), s, QStringLiteral("Odx")), QStringLiteral("数据库"));
    QCOMPARE(key(f.ini(), s, QStringLiteral("Title")), QString());
    QCOMPARE(key(f.ini(), s, QStringLiteral("Source")), QStringLiteral("<none>"));
    // BackupKey records the option chosen. BackupIndex holds the slot left to run later (2 here)
    // and 0 when the backup ran at once.
    QCOMPARE(key(f.ini(), QStringLiteral("DateBaseBackup"), QStringLiteral("BackupKey")), backupKey);
    QCOMPARE(key(f.ini(), QStringLiteral("DateBaseBackup"), QStringLiteral("BackupIndex")),
             option == 0 ? QStringLiteral("0") : QStringLiteral("2"));
    // Only 立即执行 writes the file now. The other two options leave it to shutdown or the next start,
    // so no file exists yet.
    QCOMPARE(QFile::exists(f.backupFolder() + QStringLiteral("/Bk.mdb")), option == 0);
    if (option == 0)
        QCOMPARE(databaseDigest(f.backupFolder() + QStringLiteral("/Bk.mdb")), databaseDigest(f.live()));
}

// Tab into the list and an arrow key choose a target as a click does, so the
// backup runs with the keyboard alone.
void TestFrmBackup::targetChosenWithTheKeyboard()
{
    DataFolderFixture f;
    writeSlot(f.ini(), 1, f.backupFolder() + QStringLiteral("/Bk1.mdb"), 0);
    writeSlot(f.ini(), 2, f.backupFolder() + QStringLiteral("/Bk2.mdb"), 0);
    Window win;
    win.w.show();
    // Key clicks need an active window, or the list does not take the focus and the keys are lost.
    QVERIFY(QTest::qWaitForWindowActive(&win.w));
    win.list1()->setFocus();
    QTRY_VERIFY(win.list1()->hasFocus());
    QVERIFY(!win.button("SSCommand1")->isEnabled());
    // From no current row, the first Down reaches row 0 and the second reaches row 1, Bk2.
    // QTRY_VERIFY waits until the window has handled the change of row.
    QTest::keyClick(win.list1(), Qt::Key_Down);
    QTest::keyClick(win.list1(), Qt::Key_Down);
    QTRY_VERIFY(win.button("SSCommand1")->isEnabled());
    QCOMPARE(win.list1()->currentItem(), win.row1(1));

    MessageBoxAnswerer boxes;
    boxes.answer(QMessageBox::Yes);
    // Space on the focused button presses it. waitAnswered keeps the event loop running until the
    // box appears, rather than taking for granted that it has already been shown.
    QTest::keyClick(win.button("SSCommand1"), Qt::Key_Space);
    QVERIFY2(boxes.waitAnswered(), qPrintable(boxes.failure()));
    QCOMPARE(boxes.seen().first().text, QStringLiteral("请检查是否确定要用《Bk2》进行数据备份,立即执行吗？"));
    QTRY_VERIFY(QFile::exists(f.backupFolder() + QStringLiteral("/Bk2.mdb")));
    // Bk1 has no file, so the backup went only to the row the keys reached.
    QVERIFY(!QFile::exists(f.backupFolder() + QStringLiteral("/Bk1.mdb")));
}

void TestFrmBackup::commandActsOnTheRowShownCurrent_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("how");        // "Enter" queued behind End, the button "clicked" at
                                             // once, or reached with "Tab" and pressed with Enter
    QTest::addColumn<bool>("readAgain");     // another program deleted Bk0 meanwhile
    QTest::addColumn<bool>("fromNoRow");     // the list reached with Tab, no row chosen before End
    QTest::newRow("执行 by Enter queued behind End")
        << QStringLiteral("执行") << QStringLiteral("Enter") << false << false;
    QTest::newRow("执行 clicked at once after End")
        << QStringLiteral("执行") << QStringLiteral("clicked") << false << false;
    QTest::newRow("执行 clicked at once after End, the list read again")
        << QStringLiteral("执行") << QStringLiteral("clicked") << true << false;
    QTest::newRow("删除 clicked at once after End")
        << QStringLiteral("删除") << QStringLiteral("clicked") << false << false;
    QTest::newRow("关于 clicked at once after End")
        << QStringLiteral("关于") << QStringLiteral("clicked") << false << false;
    QTest::newRow("恢复 clicked at once after End")
        << QStringLiteral("恢复") << QStringLiteral("clicked") << false << false;
    QTest::newRow("执行 by Enter queued behind End, from no current row")
        << QStringLiteral("执行") << QStringLiteral("Enter") << false << true;
    QTest::newRow("删除 reached with Tab after End, from no current row")
        << QStringLiteral("删除") << QStringLiteral("Tab") << false << true;
    QTest::newRow("恢复 clicked at once after End, from no current row")
        << QStringLiteral("恢复") << QStringLiteral("clicked") << false << true;
}

// The officer clicks Bk1, or only Tabs into the list, then presses End and
// at once Enter or a button: both reach the window before anything else
// runs. The command acts on Bk2, the row the list shows as current, never
// on Bk1 chosen before nor on Bk0 at the top; a list the command reads
// again keeps Bk2 current.
void TestFrmBackup::commandActsOnTheRowShownCurrent()
{
    QFETCH(QString, command);
    QFETCH(QString, how);
    QFETCH(bool, readAgain);
    QFETCH(bool, fromNoRow);
    DataFolderFixture f;
    const QString bk1 = f.backupFolder() + QStringLiteral("/Bk1.mdb");
    const QString bk2 = f.backupFolder() + QStringLiteral("/Bk2.mdb");
    // Slots 1 to 3 are rows 0 to 2: Bk0, Bk1 and Bk2.
    writeSlot(f.ini(), 1, f.backupFolder() + QStringLiteral("/Bk0.mdb"), tv::bkDatabase);
    writeSlot(f.ini(), 2, bk1, tv::bkDatabase);
    writeSlot(f.ini(), 3, bk2, tv::bkDatabase);
    // Bk2 holds the accidents' rows, Bk1 and the live database hold none.
    tv::runBackup(f.folder(), 3, tv::bkDatabase);
    tv::DbConnection().close();
    // After Bk2 is made, the table is emptied and Bk1 is made from the empty table. The unit name
    // is then changed, so the live database matches neither backup.
    executeOn(f.live(), QStringLiteral("DELETE FROM sgdsrb"));
    tv::runBackup(f.folder(), 2, tv::bkDatabase);
    tv::DbConnection().close();
    executeOn(f.live(), QStringLiteral("UPDATE dworwadc SET txt = '备份以后的单位' WHERE km = 101"));
    // Saved to prove at the end that no command, whatever route it took, touched Bk1.
    const QByteArray bk1Content = contentOf(bk1);
    const QByteArray bk2Rows = tableDigest(bk2, QStringLiteral("sgdsrb"));

    const bool restore = command == QStringLiteral("恢复");
    Window win;
    win.w.show();
    QVERIFY(QTest::qWaitForWindowActive(&win.w));
    if (restore)
        win.w.findChild<QTabWidget *>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
    QTreeWidget *list = restore ? win.list2() : win.list1();
    // The buttons are SSCommand1 for 执行, SSCommand5 for 删除, SSCommand6 for 关于 and SSCommand3 for
    // 恢复.
    const char *buttonOf = command == QStringLiteral("执行")   ? "SSCommand1"
                           : command == QStringLiteral("删除") ? "SSCommand5"
                           : command == QStringLiteral("关于") ? "SSCommand6"
                                                               : "SSCommand3";
    if (fromNoRow) {
        // With TabFocusReason the list takes the focus without a current row, and the command's
        // button stays disabled.
        list->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(list->hasFocus());
        QCOMPARE(list->currentItem(), nullptr);
        QVERIFY(!win.button(buttonOf)->isEnabled());
    } else {
        // A real click on row 1 makes Bk1 current and chosen before End moves the list on.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->topLevelItem(1)).center());
        QCOMPARE(list->currentItem(), list->topLevelItem(1));
        QVERIFY(win.button(buttonOf)->isEnabled());
    }
    if (readAgain) {
        // A second window deletes Bk0, so the slot list changes under the first window, which must
        // read it again and still act on Bk2.
        Window other;
        other.w.ListView1_Click(other.row1(0));
        other.w.SSCommand5_Click();
    }

    MessageBoxAnswerer boxes;
    // Only 执行 and 恢复 ask a question. 删除 and 关于 get no queued answer, so any box they raised would
    // be left unanswered and fail allAnswered.
    if (command != QStringLiteral("删除") && command != QStringLiteral("关于"))
        boxes.answer(QMessageBox::Yes);
    QString aboutTitle;
    auto about = ModalWidgetHandler::forClass<tv::Frmtitle>([&](tv::Frmtitle *box) {
        aboutTitle = box->windowTitle();
        box->reject();
    });
    if (how == QStringLiteral("Enter")) {
        // Both key events are posted before the event loop runs, so End and Return are handled one
        // after the other with nothing in between. waitAnswered then runs the loop until the
        // question appears.
        QCoreApplication::postEvent(list, new QKeyEvent(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier));
        QCoreApplication::postEvent(list, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
        QVERIFY2(boxes.waitAnswered(), qPrintable(boxes.failure()));
    } else {
        QTest::keyClick(list, Qt::Key_End);
        QCOMPARE(list->currentItem()->text(0), QStringLiteral("Bk2"));
        if (how == QStringLiteral("Tab")) {
            // Tabs at most eight times from the list toward the button. The QCOMPARE below fails
            // if the tab order never reaches it.
            for (int i = 0; i < 8 && QApplication::focusWidget() != win.button(buttonOf); ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), win.button(buttonOf));
            QTest::keyClick(win.button(buttonOf), Qt::Key_Return);
        } else {
            QTest::mouseClick(win.button(buttonOf), Qt::LeftButton);
        }
    }
    QVERIFY2(boxes.allAnswered(), qPrintable(boxes.failure()));

    if (command == QStringLiteral("执行")) {
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("请检查是否确定要用《Bk2》进行数据备份,立即执行吗？")});
        // After 执行, Bk2 matches the live database: the backup went to the row End reached.
        QCOMPARE(databaseDigest(bk2), databaseDigest(f.live()));
    } else if (command == QStringLiteral("删除")) {
        QCOMPARE(win.names1(), (QStringList{QStringLiteral("Bk0"), QStringLiteral("Bk1")}));
        QVERIFY(!QFile::exists(bk2));
    } else if (command == QStringLiteral("关于")) {
        QVERIFY(about->done());
        QCOMPARE(aboutTitle, QStringLiteral("关于《Bk2》数据库备份的情况"));
    } else {
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("请检查是否确定要用《Bk2》备份数据进行数据库恢复,立即开始吗？")});
        // Only Bk2 holds rows of sgdsrb, so restored rows that match its digest, and are more than
        // none, show that it was Bk2 that was restored.
        QCOMPARE(tableDigest(f.live(), QStringLiteral("sgdsrb")), bk2Rows);
        QVERIFY(rowCount(f.live(), QStringLiteral("sgdsrb")) > 0);
    }
    QCOMPARE(contentOf(bk1), bk1Content);
    // What stays chosen is what the list shows: Bk2, or nothing once deleted.
    if (command == QStringLiteral("删除")) {
        QCOMPARE(list->currentItem(), nullptr);
        QVERIFY(!win.button("SSCommand1")->isEnabled());
    } else {
        QVERIFY(list->currentItem());
        QCOMPARE(list->currentItem()->text(0), QStringLiteral("Bk2"));
        QVERIFY(win.button(buttonOf)->isEnabled());
    }
    // The second window deleted Bk0, so the list read again starts at Bk1.
    if (readAgain)
        QCOMPARE(win.names1(), (QStringList{QStringLiteral("Bk1"), QStringLiteral("Bk2")}));
}

// Tab into the restore list and an arrow key choose a backup as a click
// does: its date and type shown, the box naming it, 恢复 taking it.
void TestFrmBackup::restoreRowChosenWithTheKeyboard()
{
    DataFolderFixture f;
    writeSlot(f.ini(), 1, f.backupFolder() + QStringLiteral("/Bk1.mdb"), tv::bkDatabase);
    writeSlot(f.ini(), 2, f.backupFolder() + QStringLiteral("/Bk2.mdb"), tv::bkDatabase);
    Window win;
    win.w.show();
    QVERIFY(QTest::qWaitForWindowActive(&win.w));
    win.w.findChild<QTabWidget *>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
    win.list2()->setFocus();
    QTRY_VERIFY(win.list2()->hasFocus());
    // Reaching the restore list with the focus chooses no backup, and 恢复 stays disabled.
    QCOMPARE(win.list2()->currentItem(), nullptr);
    QVERIFY(!win.button("SSCommand3")->isEnabled());
    QTest::keyClick(win.list2(), Qt::Key_Down);
    QTest::keyClick(win.list2(), Qt::Key_Down);
    QVERIFY(win.button("SSCommand3")->isEnabled());
    // The restore box follows the row the keys reach, and label 3 shows that backup's type.
    QCOMPARE(win.combo2()->currentText(), QStringLiteral("Bk2"));
    QCOMPARE(win.label(3)->text(), QStringLiteral("数据库"));

    MessageBoxAnswerer boxes;
    // No is answered, so nothing is restored; the test checks only which backup the question
    // names.
    boxes.answer(QMessageBox::No);
    QTest::keyClick(win.button("SSCommand3"), Qt::Key_Space);
    QVERIFY2(boxes.allAnswered(), qPrintable(boxes.failure()));
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("请检查是否确定要用《Bk2》备份数据进行数据库恢复,立即开始吗？")});
}

void TestFrmBackup::keysFromNoCurrentRow_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("listed");
    QTest::addColumn<QString>("reached");   // "first", "last", or "page": the last row the first
                                            // page of the list shows whole
    QTest::newRow("Home") << int(Qt::Key_Home) << 40 << QStringLiteral("first");
    QTest::newRow("PageUp") << int(Qt::Key_PageUp) << 40 << QStringLiteral("first");
    QTest::newRow("Down") << int(Qt::Key_Down) << 40 << QStringLiteral("first");
    QTest::newRow("Up") << int(Qt::Key_Up) << 40 << QStringLiteral("last");
    QTest::newRow("End") << int(Qt::Key_End) << 40 << QStringLiteral("last");
    QTest::newRow("PageDown") << int(Qt::Key_PageDown) << 40 << QStringLiteral("page");
    QTest::newRow("PageDown, a list shorter than its page") << int(Qt::Key_PageDown) << 3 << QStringLiteral("last");
}

// The list reached with Tab, nothing chosen: a key goes where it goes on
// any list, and the row it reaches is the chosen one, in sight.
void TestFrmBackup::keysFromNoCurrentRow()
{
    QFETCH(int, key);
    QFETCH(int, listed);
    QFETCH(QString, reached);
    DataFolderFixture f;
    for (int n = 1; n <= listed; ++n)
        writeSlot(f.ini(), n, f.backupFolder() + QStringLiteral("/Bk%1.mdb").arg(n), tv::bkDatabase);
    Window win;
    win.w.show();
    QVERIFY(QTest::qWaitForWindowActive(&win.w));
    QTreeWidget *list = win.list1();
    list->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(list->hasFocus());
    QCOMPARE(list->currentItem(), nullptr);

    // The last row whose bottom edge lies inside the unscrolled viewport. For example, if rows 0
    // to 11 show whole and row 12 is cut off, PageDown is expected to reach row 11.
    int wholeOnFirstPage = -1;
    for (int i = 0; i < listed; ++i)
        if (list->visualItemRect(win.row1(i)).bottom() < list->viewport()->height())
            wholeOnFirstPage = i;
    const int expected = reached == QStringLiteral("first") ? 0
                         : reached == QStringLiteral("last") ? listed - 1
                                                             : wholeOnFirstPage;
    // Without a list longer than its page, the "page" case could not be told apart from "first" or
    // "last".
    if (reached == QStringLiteral("page"))
        QVERIFY2(expected > 0 && expected < listed - 1, "the list should be longer than its page");

    QTest::keyClick(list, Qt::Key(key));
    QVERIFY(list->currentItem());
    QCOMPARE(list->currentItem()->text(0), win.row1(expected)->text(0));
    // targetRow() counts from 1, so list row i is target i + 1.
    QCOMPARE(win.w.targetRow(), expected + 1);
    QVERIFY(win.button("SSCommand1")->isEnabled());
    // The row reached must also be scrolled fully into sight.
    QVERIFY(list->viewport()->rect().contains(list->visualItemRect(list->currentItem())));
}

// A list reached with the keys shows that it has the focus although no row
// is chosen, and reaching it chooses none.
void TestFrmBackup::focusShownWithoutChoosing()
{
    DataFolderFixture f;
    writeSlot(f.ini(), 1, f.backupFolder() + QStringLiteral("/Bk1.mdb"), tv::bkDatabase);
    writeSlot(f.ini(), 2, f.backupFolder() + QStringLiteral("/Bk2.mdb"), tv::bkDatabase);
    Window win;
    win.w.show();
    QVERIFY(QTest::qWaitForWindowActive(&win.w));
    QTreeWidget *list = win.list1();
    // SSCommand2 is 关闭. Shift+Backtab from it moves the focus back to the list.
    QPushButton *close = win.button("SSCommand2");
    close->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(close->hasFocus());
    // The picture of the list before it has the focus. The focused list must draw differently even
    // with no current row, and must look the same again once the focus leaves.
    const QImage unfocused = list->grab().toImage();

    QTest::keyClick(close, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), list);
    QCOMPARE(list->currentItem(), nullptr);
    QVERIFY(!win.button("SSCommand1")->isEnabled());
    QVERIFY(list->grab().toImage() != unfocused);

    QTest::keyClick(list, Qt::Key_Tab);
    QVERIFY(!list->hasFocus());
    QCOMPARE(list->grab().toImage(), unfocused);
}

void TestFrmBackup::executeTwiceMakesTwoSlots()
{
    DataFolderFixture f;
    Window win;
    choose(f.backupFolder() + QStringLiteral("/Bk2004.mdb"));
    win.w.SSCommand4_Click();
    win.w.ListView1_Click(win.row1(0));
    // 关机时执行 writes the slot without making the file. Running the same new row twice gives slots 1
    // and 2 with the same name and path, and BackupIndex names the later slot.
    win.run(1)->setChecked(true);
    MessageBoxAnswerer boxes;
    boxes.answer(QMessageBox::Yes);
    boxes.answer(QMessageBox::Yes);
    win.w.SSCommand1_Click();
    win.w.SSCommand1_Click();
    QVERIFY2(boxes.allAnswered(), qPrintable(boxes.failure()));
    QCOMPARE(key(f.ini(), QStringLiteral("DateBaseBackup"), QStringLiteral("BackupCount")), QStringLiteral("2"));
    for (const char *s : {"DateBase1", "DateBase2"}) {
        QCOMPARE(key(f.ini(), QLatin1String(s), QStringLiteral("Name")), QStringLiteral("Bk2004"));
        QCOMPARE(key(f.ini(), QLatin1String(s), QStringLiteral("Path")), f.backupFolder() + QStringLiteral("/Bk2004.mdb"));
    }
    QCOMPARE(key(f.ini(), QStringLiteral("DateBaseBackup"), QStringLiteral("BackupIndex")), QStringLiteral("2"));
}

void TestFrmBackup::deleteRemovesSectionAndFile()
{
    DataFolderFixture f;
    QTemporaryDir drive;
    const QString paths[] = {f.backupFolder() + QStringLiteral("/b1.mdb"), f.backupFolder() + QStringLiteral("/b2.mdb"),
                             f.backupFolder() + QStringLiteral("/b3.mdb"), drive.path() + QStringLiteral("/b4.mdb")};
    for (int n = 1; n <= 4; ++n) {
        // Each of slots 1 to 4 gets a copy of the live database as its backup file. The fourth
        // lies in another temporary folder.
        writeSlot(f.ini(), n, paths[n - 1], 0);
        QVERIFY(QFile::copy(f.live(), paths[n - 1]));
    }
    // Slots whose paths were edited to name the live database and a document.
    writeSlot(f.ini(), 5, f.live(), 0);
    const QString document = drive.path() + QStringLiteral("/报告.doc");
    QFile doc(document);
    QVERIFY(doc.open(QIODevice::WriteOnly));
    doc.write("an officer's report");
    doc.close();
    writeSlot(f.ini(), 6, document, 0);
    {
        Window win;
        // Row 1 is b2. Deleting it removes both its slot and its file, and leaves no row chosen.
        win.w.ListView1_Click(win.row1(1));
        win.w.SSCommand5_Click();
        QCOMPARE(win.names1(), (QStringList{QStringLiteral("b1"), QStringLiteral("b3"), QStringLiteral("b4"),
                                            QStringLiteral("woktsg"), QStringLiteral("报告")}));
        QVERIFY(!win.button("SSCommand1")->isEnabled());
        QVERIFY(!win.button("SSCommand5")->isEnabled());
        for (int i = 0; i < 3; ++i) {   // b4 on the other drive, the live database, the document
            // Each deletion closes the gap, so row 2 is in turn b4, the live database and the
            // document. The slots go, but only b4's file is removed; the live database and the
            // document stay.
            win.w.ListView1_Click(win.row1(2));
            win.w.SSCommand5_Click();
        }
        QCOMPARE(win.names1(), (QStringList{QStringLiteral("b1"), QStringLiteral("b3")}));
    }
    QVERIFY(!QFile::exists(paths[1]));
    QVERIFY(QFile::exists(paths[2]));
    QVERIFY(!QFile::exists(paths[3]));
    QVERIFY(QFile::exists(document));
    QVERIFY(passesIntegrityCheck(f.live()));
    QCOMPARE(tv::getProfileSectionNames(f.ini()).contains(QStringLiteral("DateBase2")), false);
    // BackupCount stays at 6 after four deletions, so a later target never reuses a deleted slot's
    // number.
    QCOMPARE(key(f.ini(), QStringLiteral("DateBaseBackup"), QStringLiteral("BackupCount")), QStringLiteral("6"));
    Window again;
    // A new window reads the settings file again and lists the same two slots.
    QCOMPARE(again.names1(), (QStringList{QStringLiteral("b1"), QStringLiteral("b3")}));
}

void TestFrmBackup::aboutShowsTheSlot()
{
    DataFolderFixture f;
    writeSlot(f.ini(), 1, f.backupFolder() + QStringLiteral("/Bk.mdb"), 2, QStringLiteral("sgdsrb"));
    // The Date key is written directly, so the about box must show it exactly as stored.
    tv::writeProfileString(f.ini(), QStringLiteral("DateBase1"), QStringLiteral("Date"), QStringLiteral("2005-3-7 14:05:09"));
    Window win;
    win.w.ListView1_Click(win.row1(0));
    QStringList shown;
    QString caption;
    auto handler = ModalWidgetHandler::forClass<tv::Frmtitle>([&](tv::Frmtitle *about) {
        // Labels 3 to 6 of the about box show the path, the date, the type and the source table,
        // in that order.
        for (int i = 3; i <= 6; ++i)
            shown << about->label(i)->text();
        caption = about->windowTitle();
        about->reject();
    });
    win.w.SSCommand6_Click();
    QVERIFY(handler->done());
    QCOMPARE(shown, (QStringList{f.backupFolder() + QStringLiteral("/Bk.mdb"), QStringLiteral("2005-3-7 14:05:09"),
                                 QStringLiteral("数据库"), QStringLiteral("sgdsrb")}));
    QCOMPARE(caption, QStringLiteral("关于《Bk》数据库备份的情况"));
}

void TestFrmBackup::restoreListAndMissingBackup()
{
    DataFolderFixture f;
    writeSlot(f.ini(), 1, f.backupFolder() + QStringLiteral("/gone.mdb"), 0);
    // A slot of kind 1 is left out of the restore list and the restore box, so both hold two
    // entries.
    writeSlot(f.ini(), 2, f.backupFolder() + QStringLiteral("/odd.mdb"), 1);     // never offered
    writeSlot(f.ini(), 3, f.backupFolder() + QStringLiteral("/t.mdb"), 2, QStringLiteral("sgdsrb"));
    Window win;
    win.w.findChild<QTabWidget *>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
    QCOMPARE(win.list2()->topLevelItemCount(), 2);
    QCOMPARE(win.combo2()->count(), 2);
    // The restore rows carry icon 3 for a whole database and icon 4 for one table. A one-table
    // row's tag is its source table.
    QCOMPARE(tv::FrmBackup::rowIcon(win.list2()->topLevelItem(0)), 3);
    QCOMPARE(tv::FrmBackup::rowIcon(win.list2()->topLevelItem(1)), 4);
    QCOMPARE(tv::FrmBackup::rowTag(win.list2()->topLevelItem(1)), QStringLiteral("sgdsrb"));
    QVERIFY(!win.button("SSCommand3")->isEnabled());

    win.w.Combo2_Click(0);
    // Choosing entry 0 in the box makes row 1, counting from 1, the backup to restore.
    QCOMPARE(win.w.restoreRow(), 1);
    QVERIFY(win.button("SSCommand3")->isEnabled());
    const QByteArray live = databaseDigest(f.live());
    MessageBoxAnswerer boxes;
    boxes.answer(QMessageBox::Yes);
    // Two boxes come in turn: the question, answered Yes, and then the warning that the file is
    // gone, answered Ok.
    boxes.answer(QMessageBox::Ok);
    win.w.SSCommand3_Click();
    QVERIFY2(boxes.allAnswered(), qPrintable(boxes.failure()));
    QCOMPARE(boxes.texts(), (QStringList{QStringLiteral("请检查是否确定要用《gone》备份数据进行数据库恢复,立即开始吗？"),
                                         QStringLiteral("此备份数据已经不存在！")}));
    QCOMPARE(boxes.last().icon, QMessageBox::Warning);
    // The missing backup's row and its settings section are removed, but the box keeps its entry
    // until the tab is shown again.
    QCOMPARE(win.list2()->topLevelItemCount(), 1);
    QCOMPARE(win.combo2()->count(), 2);   // until the tab is shown again
    QVERIFY(!tv::getProfileSectionNames(f.ini()).contains(QStringLiteral("DateBase1")));
    // The stale entry of the box chooses nothing.
    QVERIFY(!win.button("SSCommand3")->isEnabled());
    win.w.Combo2_Click(0);
    QVERIFY(!win.button("SSCommand3")->isEnabled());
    // The refused restore left the live database as it was.
    QCOMPARE(databaseDigest(f.live()), live);
}

void TestFrmBackup::restoreThroughTheWindow_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("elsewhere");   // the backup outside DataFolder/BackUp
    QTest::newRow("whole database") << 0 << false;
    QTest::newRow("one table") << 2 << false;
    QTest::newRow("whole database from another drive") << 0 << true;
    QTest::newRow("one table from another drive") << 2 << true;
}

void TestFrmBackup::restoreThroughTheWindow()
{
    QFETCH(int, kind);
    QFETCH(bool, elsewhere);
    DataFolderFixture f;
    QTemporaryDir drive;
    Window win;
    const QString backup = (elsewhere ? drive.path() : f.backupFolder()) + QStringLiteral("/Bk.mdb");
    writeSlot(f.ini(), 1, backup, kind, kind == 2 ? QStringLiteral("sgdsrb") : QString());
    // The backup is made before the table is emptied, so only a restore can bring back rows that
    // match it.
    tv::runBackup(f.folder(), 1, kind);
    executeOn(f.live(), QStringLiteral("DELETE FROM sgdsrb"));
    win.w.SSTab1_Click(1);
    win.w.ListView2_Click(win.list2()->topLevelItem(0));
    QCOMPARE(win.combo2()->currentText(), QStringLiteral("Bk"));
    // Label 2 shows the date the backup run wrote for the slot.
    QCOMPARE(win.label(2)->text(), QStringLiteral("2005-3-7 14:05:09"));
    MessageBoxAnswerer boxes;
    boxes.answer(QMessageBox::Yes);
    win.w.SSCommand3_Click();
    QVERIFY2(boxes.allAnswered(), qPrintable(boxes.failure()));
    // Only the question is shown: a restore that succeeds raises no further box here.
    QCOMPARE(boxes.seen().size(), 1);
    QCOMPARE(tableDigest(f.live(), QStringLiteral("sgdsrb")), tableDigest(backup, QStringLiteral("sgdsrb")));
    QVERIFY(rowCount(f.live(), QStringLiteral("sgdsrb")) > 0);
    // The restore leaves the shared connection closed.
    QVERIFY(!tv::DbConnection().isOpen());
}

void TestFrmBackup::restoreRefusesWhatIsNotOurBackup_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("whole database") << 0;
    QTest::newRow("one table") << 2;
}

void TestFrmBackup::restoreRefusesWhatIsNotOurBackup()
{
    QFETCH(int, kind);
    DataFolderFixture f;
    const QString backup = f.backupFolder() + QStringLiteral("/Bk.mdb");
    writeSlot(f.ini(), 1, backup, kind, kind == 2 ? QStringLiteral("sgdsrb") : QString());
    // An empty file where the backup should be. The restore must refuse it after the question and
    // change nothing.
    QFile empty(backup);
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    const QByteArray live = databaseDigest(f.live());
    Window win;
    win.w.SSTab1_Click(1);
    win.w.ListView2_Click(win.list2()->topLevelItem(0));
    MessageBoxAnswerer boxes;
    boxes.answer(QMessageBox::Yes);
    boxes.answer(QMessageBox::Ok);
    win.w.SSCommand3_Click();
    QVERIFY2(boxes.allAnswered(), qPrintable(boxes.failure()));
    QCOMPARE(boxes.last().text, QStringLiteral("备份文件《%1》是空文件，其中没有任何数据，不能用它恢复。").arg(backup));
    QCOMPARE(boxes.last().icon, QMessageBox::Warning);
    QCOMPARE(databaseDigest(f.live()), live);
    // The backup folder holds no .mdb file but Bk.mdb, so the refused restore left no copy of the
    // live database beside it.
    QVERIFY(QDir(f.backupFolder()).entryList({QStringLiteral("*.mdb")}, QDir::Files) == QStringList{QStringLiteral("Bk.mdb")});
}

// The user editor keeps the edits its 关闭 left pending; made against the
// data a restore replaces, they would go to whoever holds the row in the
// restored table at the next opening (the stranger of the backup would
// become an administrator). The restore drops them and says so, and finds
// the logged-in user again in the restored table, or says he is not there.
// The start-up texts the program keeps are read again.
void TestFrmBackup::restoreDropsPendingUserEdits_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("pending");
    QTest::addColumn<QString>("loggedIn");   // the administrator at the keyboard
    const QString dropped = QStringLiteral("“用户编辑”中尚未保存的修改是对恢复以前的数据所做的，已经放弃，没有写入恢复后的数据。"
                                           "如仍需要这些修改，请打开“用户编辑”核对后重新输入。");
    QTest::newRow("whole database") << 0 << true << QStringLiteral("管理员");
    QTest::newRow("the user table") << 2 << true << QStringLiteral("管理员");
    QTest::newRow("nothing pending") << 0 << false << QStringLiteral("管理员");
    QTest::newRow("logged in after the backup was made") << 0 << true << QStringLiteral("后来者");
}

void TestFrmBackup::restoreDropsPendingUserEdits()
{
    QFETCH(int, kind);
    QFETCH(bool, pending);
    QFETCH(QString, loggedIn);
    DataFolderFixture f;
    // Row 1 is the administrator in group 1, row 2 the stranger in group 2. The backup keeps these
    // two rows.
    executeOn(f.live(), QStringLiteral("INSERT INTO password (iikg, name, sgroup) VALUES ('001', '管理员', 1), ('002', '陌生人', 2)"));
    const QString backup = f.backupFolder() + QStringLiteral("/Bk.mdb");
    // A one-table backup takes only the password table.
    writeSlot(f.ini(), 1, backup, kind, kind == 2 ? QStringLiteral("password") : QString());
    tv::runBackup(f.folder(), 1, kind);
    tv::DbConnection().close();
    // Since the backup the stranger's row was given to a new officer, and
    // another administrator was added.
    executeOn(f.live(), QStringLiteral("UPDATE password SET iikg = '003', name = '新警员' WHERE iikg = '002'"));
    executeOn(f.live(), QStringLiteral("INSERT INTO password (iikg, name, sgroup) VALUES ('004', '后来者', 1)"));
    executeOn(f.live(), QStringLiteral("UPDATE dworwadc SET txt = '备份以后的单位' WHERE km = 101"));
    // The unit name held in memory follows the live database. After a whole-database restore it
    // must be read back from the restored data, and after a one-table restore it stays.
    tv::UnitName = QStringLiteral("备份以后的单位");
    const QByteArray restored = tableDigest(backup, QStringLiteral("password"));
    tv::CurrentUserName = loggedIn;
    tv::CurrentUserGroup = 1;
    // The logged-in user's row in the live table: row 1 for the administrator, row 3 for 后来者, who
    // joined after the backup.
    tv::CurrentUserRow = loggedIn == QStringLiteral("管理员") ? 1 : 3;

    tv::FrmNewpass1 editor;
    editor.show();
    QCOMPARE(editor.DataGrid1()->cellText(1, 1), QStringLiteral("新警员"));
    if (pending) {
        auto *model = editor.DataGrid1()->gridModel();
        // Column 3 of row 1 is the group. Setting it to 1 would make that row's holder an
        // administrator if the edit were saved after the restore, when that row holds the stranger
        // again.
        QVERIFY(model->setData(model->index(1, 3), QStringLiteral("1"), Qt::EditRole));
    }
    editor.SSCommand1()->click();   // 关闭 keeps the edit pending
    QCOMPARE(tv::UserRecordset().pendingChanges(), pending ? 1 : 0);

    Window win;
    win.w.SSTab1_Click(1);
    win.w.ListView2_Click(win.list2()->topLevelItem(0));
    MessageBoxAnswerer boxes;
    boxes.answer(QMessageBox::Yes);
    QStringList told;
    // The boxes the restore must raise: the question, then one warning joining each message after
    // the line saying the data was restored.
    if (pending)
        told << QStringLiteral("“用户编辑”中尚未保存的修改是对恢复以前的数据所做的，已经放弃，没有写入恢复后的数据。"
                               "如仍需要这些修改，请打开“用户编辑”核对后重新输入。");
    if (loggedIn != QStringLiteral("管理员"))
        told << QStringLiteral("恢复后的数据中没有当前登录的用户“后来者”，请重新登录。");
    if (!told.isEmpty())
        boxes.answer(QMessageBox::Ok);
    win.w.SSCommand3_Click();
    QVERIFY2(boxes.allAnswered(), qPrintable(boxes.failure()));
    if (!told.isEmpty()) {
        QCOMPARE(boxes.last().text, QStringLiteral("数据已经从备份中恢复。\n") + told.join(u'\n'));
        QCOMPARE(boxes.last().icon, QMessageBox::Warning);
    }
    // One box when nothing was pending and the user is still there, two otherwise.
    QCOMPARE(boxes.seen().size(), told.isEmpty() ? 1 : 2);
    QCOMPARE(tableDigest(f.live(), QStringLiteral("password")), restored);
    QVERIFY(!tv::DbConnection().isOpen());
    // Only the whole-database restore brings back the unit name stored in the backup.
    QCOMPARE(tv::UnitName, kind == 0 ? QStringLiteral("示例县公安局交通警察大队") : QStringLiteral("备份以后的单位"));

    // The next opening stores nothing: the stranger stays in group 2.
    if (loggedIn != QStringLiteral("管理员"))
        boxes.answer(QMessageBox::Ok);
    editor.show();
    QVERIFY2(boxes.allAnswered(), qPrintable(boxes.failure()));
    QCOMPARE(tableDigest(f.live(), QStringLiteral("password")), restored);
    if (loggedIn == QStringLiteral("管理员")) {
        QCOMPARE(tv::CurrentUserRow, 1);
        // The restored row 1 holds the stranger again, still in group 2, since the dropped edit
        // was never saved.
        QCOMPARE(editor.DataGrid1()->cellText(1, 1), QStringLiteral("陌生人"));
        QCOMPARE(editor.DataGrid1()->cellText(1, 3), QStringLiteral("2"));
    } else {
        QCOMPARE(boxes.last().text, QStringLiteral("当前登录的用户已被删除，无权编辑用户！"));
        QVERIFY(!editor.isVisible());
    }
}

// 乙 opened the window and left it open while a colleague at another
// workstation made a target and ran it. 乙's new target takes the slot after
// the colleague's, numbered from the list as it is at 乙's 执行: the
// colleague's backup stays listed, and a slot handed out once is never
// handed out again, though its target was deleted meanwhile.
void TestFrmBackup::windowOpenedEarlierKeepsAColleaguesSlot_data()
{
    QTest::addColumn<bool>("colleagueDeletes");   // the colleague deletes his target again
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("the colleague's backup stays") << false << QStringList{QStringLiteral("BkA1"), QStringLiteral("BkB")};
    QTest::newRow("a deleted slot is not handed out again") << true << QStringList{QStringLiteral("BkB")};
}

void TestFrmBackup::windowOpenedEarlierKeepsAColleaguesSlot()
{
    QFETCH(bool, colleagueDeletes);
    QFETCH(QStringList, listed);
    DataFolderFixture f;
    // This window is opened before the colleague's work, so its list was read with no slots.
    Window yi;
    {
        Window jia;
        // The colleague's window makes and runs slot 1, then closes.
        newTargetExecuted(jia, f.backupFolder() + QStringLiteral("/BkA1.mdb"));
    }
    if (colleagueDeletes) {
        // The deletion runs in a fresh window that reads slot 1 from the settings file.
        Window jia;
        jia.w.ListView1_Click(jia.row1(0));
        jia.w.SSCommand5_Click();
    }
    newTargetExecuted(yi, f.backupFolder() + QStringLiteral("/BkB.mdb"));

    // 乙's target is slot 2 even when slot 1 was deleted, so the number already handed out is not
    // given again.
    QCOMPARE(key(f.ini(), QStringLiteral("DateBaseBackup"), QStringLiteral("BackupCount")), QStringLiteral("2"));
    QCOMPARE(key(f.ini(), QStringLiteral("DateBase1"), QStringLiteral("Name")),
             colleagueDeletes ? QStringLiteral("<none>") : QStringLiteral("BkA1"));
    QCOMPARE(key(f.ini(), QStringLiteral("DateBase2"), QStringLiteral("Name")), QStringLiteral("BkB"));
    QCOMPARE(key(f.ini(), QStringLiteral("DateBase2"), QStringLiteral("Path")), f.backupFolder() + QStringLiteral("/BkB.mdb"));
    QCOMPARE(QFile::exists(f.backupFolder() + QStringLiteral("/BkA1.mdb")), !colleagueDeletes);
    QCOMPARE(databaseDigest(f.backupFolder() + QStringLiteral("/BkB.mdb")), databaseDigest(f.live()));
    // 乙's window shows the colleague's target beside its own new row.
    QCOMPARE(yi.names1(), listed);
    // The restore box of 乙's window and that of a window opened afterwards list the same backups.
    QCOMPARE(restoreNames(yi), listed);
    Window later;
    QCOMPARE(restoreNames(later), listed);
}

// 乙's window shows slot 1 (BkA) as it was when read; another program then
// deletes it, or runs it again. Whatever 乙 does with it next reads the slot
// again first: he is told, the list shows the slots as they are now, and
// nothing is written, deleted, shown or restored on the strength of what
// the window read before.
void TestFrmBackup::slotChangedElsewhereIsReadAgain_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("change");
    QTest::newRow("执行 of a deleted slot") << QStringLiteral("执行") << QStringLiteral("deleted");
    QTest::newRow("删除 of a deleted slot whose file a newer slot took") << QStringLiteral("删除") << QStringLiteral("taken over");
    QTest::newRow("关于 of a deleted slot") << QStringLiteral("关于") << QStringLiteral("deleted");
    QTest::newRow("恢复 from a backup made again") << QStringLiteral("恢复") << QStringLiteral("run again");
    QTest::newRow("恢复 from a deleted slot whose file a newer slot took") << QStringLiteral("恢复") << QStringLiteral("taken over");
}

void TestFrmBackup::slotChangedElsewhereIsReadAgain()
{
    QFETCH(QString, command);
    QFETCH(QString, change);
    DataFolderFixture f;
    const QString path = f.backupFolder() + QStringLiteral("/BkA.mdb");
    writeSlot(f.ini(), 1, path, tv::bkDatabase);
    tv::runBackup(f.folder(), 1, tv::bkDatabase);
    tv::DbConnection().close();
    const bool restore = command == QStringLiteral("恢复");
    Window yi;
    // 乙 chooses slot 1, on the restore tab for 恢复 and on the backup tab for the other commands.
    if (restore) {
        yi.w.SSTab1_Click(1);
        yi.w.ListView2_Click(yi.list2()->topLevelItem(0));
    } else {
        yi.w.ListView1_Click(yi.row1(0));
    }
    QVERIFY(yi.button(restore ? "SSCommand3" : "SSCommand1")->isEnabled());

    {
        Window other;
        if (change == QStringLiteral("run again")) {
            // The clock is moved a day on, so the run again records a different date from the one
            // 乙's window read. It is set back afterwards.
            const QDateTime before = tv::Clock::now();
            tv::Clock::setFixed(before.addDays(1));
            other.w.ListView1_Click(other.row1(0));
            MessageBoxAnswerer boxes;
            boxes.answer(QMessageBox::Yes);
            other.w.SSCommand1_Click();
            tv::Clock::setFixed(before);
            QVERIFY2(boxes.allAnswered(), qPrintable(boxes.failure()));
        } else {
            other.w.ListView1_Click(other.row1(0));
            other.w.SSCommand5_Click();
            // After the deletion a new slot takes the same file, so the path alone no longer
            // identifies 乙's slot.
            if (change == QStringLiteral("taken over"))
                newTargetExecuted(other, path);
        }
    }
    tv::DbConnection().close();
    // The table is emptied and the live database, the settings file and the backup file are saved,
    // so that it can be checked that 乙's command changes none of them.
    executeOn(f.live(), QStringLiteral("DELETE FROM sgdsrb"));
    const QByteArray live = databaseDigest(f.live());
    const QByteArray ini = contentOf(f.ini());
    const QByteArray backup = contentOf(path);

    MessageBoxAnswerer boxes;
    // Only one Ok is queued, for the warning. A question raised before the slot was read again
    // would be left unanswered and fail allAnswered.
    boxes.answer(QMessageBox::Ok);
    bool aboutShown = false;
    auto about = ModalWidgetHandler::forClass<tv::Frmtitle>([&](tv::Frmtitle *box) {
        aboutShown = true;
        box->reject();
    });
    if (command == QStringLiteral("执行"))
        yi.w.SSCommand1_Click();
    else if (command == QStringLiteral("删除"))
        yi.w.SSCommand5_Click();
    else if (command == QStringLiteral("关于"))
        yi.w.SSCommand6_Click();
    else
        yi.w.SSCommand3_Click();
    QVERIFY2(boxes.allAnswered(), qPrintable(boxes.failure()));
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("《BkA》的备份设置已被其他窗口或其他用户修改或删除，"
                                                       "现重新显示备份列表，请核对后再操作。")});
    QCOMPARE(boxes.last().icon, QMessageBox::Warning);
    // 关于 raises only the warning, and never the about box for the old slot.
    QVERIFY(!aboutShown);
    QCOMPARE(contentOf(f.ini()), ini);
    QCOMPARE(contentOf(path), backup);
    QCOMPARE(databaseDigest(f.live()), live);
    // The lists as a window opened now shows them, nothing chosen.
    Window now;
    QCOMPARE(yi.names1(), now.names1());
    if (restore) {
        now.w.SSTab1_Click(1);
        // The restore rows are compared cell by cell with a window opened now, so a stale date or
        // type left in 乙's list would fail.
        QCOMPARE(yi.list2()->topLevelItemCount(), now.list2()->topLevelItemCount());
        for (int i = 0; i < now.list2()->topLevelItemCount(); ++i)
            for (int c = 0; c < now.list2()->columnCount(); ++c)
                QCOMPARE(yi.list2()->topLevelItem(i)->text(c), now.list2()->topLevelItem(i)->text(c));
        QVERIFY(!yi.button("SSCommand3")->isEnabled());
    } else {
        // targetRow() of 0 means no row is chosen after the list is shown again.
        QCOMPARE(yi.w.targetRow(), 0);
        QVERIFY(!yi.button("SSCommand1")->isEnabled());
    }
}

TV_REGISTER_TEST(TestFrmBackup)
#include "tst_frmbackup.moc"
