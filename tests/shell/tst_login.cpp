#include "common/focustyping.h"
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "shellenv.h"

#include "shell/databasereplacement.h"
#include "shell/frmlogina.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace tv;

namespace {
void addUsers(Connection &db)
{
    addUser(db, QStringLiteral("001"), QStringLiteral("张三"), 1, QStringLiteral("Secret"));
    addUser(db, QStringLiteral("002"), QStringLiteral("李四"), 2, QString());
}

void showActive(QWidget &w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
}
} // namespace

class LoginTest : public QObject {
    Q_OBJECT
private slots:
    void layout()
    {
        tvtest::ShellEnv env;
        env.makeDatabase();
        Clock::setFixed(QDateTime(QDate(2031, 6, 1), QTime(8, 0)));
        Frmlogina login;
        QCOMPARE(login.windowTitle(), QStringLiteral("登录"));
        QCOMPARE(login.SSPanel1()->text(), QStringLiteral("KVF 2031"));
        QCOMPARE(login.findChild<QLabel *>(QStringLiteral("Label1(0)"))->text(), QStringLiteral("工号(&N)"));
        QCOMPARE(login.findChild<QLabel *>(QStringLiteral("Label1(1)"))->text(), QStringLiteral("密码(&S)"));
        QCOMPARE(login.findChild<QPushButton *>(QStringLiteral("SSCommand1"))->text(), QStringLiteral("确定(&D)"));
        QCOMPARE(login.findChild<QPushButton *>(QStringLiteral("SSCommand2"))->text(), QStringLiteral("取消(&C)"));
        QCOMPARE(login.findChild<QLabel *>(QStringLiteral("SSPanel5"))->text(), QStringLiteral("Parvex"));
        QCOMPARE(login.txtPassword()->echoMode(), QLineEdit::Password);
        QVERIFY(!login.Ok());
    }

    // Enter in the user box moves on, and a user number becomes the name.
    void enterInUserBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("number") << "001" << "张三";
        QTest::newRow("unknown number") << "404" << "";
        QTest::newRow("name") << "李四" << "李四";
    }
    void enterInUserBox()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        tvtest::ShellEnv env;
        addUsers(env.makeDatabase());
        Frmlogina login;
        showActive(login);
        login.Text1()->setFocus();
        login.Text1()->setText(typed);
        QTest::keyClick(login.Text1(), Qt::Key_Return);
        QVERIFY(login.txtPassword()->hasFocus());
        QCOMPARE(login.Text1()->text(), shown);
        QVERIFY(login.isVisible());
    }

    void confirm_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("userId");   // empty: nobody logged in
        QTest::newRow("name and password") << "张三" << "Secret" << false << "001";
        QTest::newRow("blanks around the name") << "  张三 " << "Secret" << false << "001";
        QTest::newRow("letter case counts") << "张三" << "SECRET" << true << "";
        QTest::newRow("wrong password") << "张三" << "Secre" << true << "";
        QTest::newRow("unknown name") << "王五" << "Secret" << true << "";
        QTest::newRow("no word, empty password") << "李四" << "" << false << "002";
        QTest::newRow("no word, a password") << "李四" << "x" << true << "";
        QTest::newRow("empty user box does nothing") << "" << "Secret" << false << "";
        QTest::newRow("quote in the name") << "张三'--" << "Secret" << true << "";
    }
    void confirm()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, refused);
        QFETCH(QString, userId);
        tvtest::ShellEnv env;
        addUsers(env.makeDatabase());
        Frmlogina login;
        showActive(login);
        // Typed while the focus is elsewhere, so that leaving the box does
        // not turn an unknown name into an empty box first.
        login.txtPassword()->setFocus();
        login.Text1()->setText(user);
        login.txtPassword()->setText(password);

        tvtest::MessageBoxAnswerer answers;
        if (refused)
            answers.answer(QMessageBox::Ok);
        QTest::keyClick(login.txtPassword(), Qt::Key_Return);   // Enter runs 确定
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));

        QCOMPARE(CurrentUserId, userId);
        QCOMPARE(login.Ok(), !userId.isEmpty());
        QCOMPARE(login.isVisible(), userId.isEmpty());
        if (refused) {
            QCOMPARE(answers.last().text, QStringLiteral("无效的密码，再试一次！"));
            QCOMPARE(answers.last().caption, QStringLiteral("登录"));
            QCOMPARE(answers.last().icon, QMessageBox::Critical);
            QCOMPARE(login.focusWidget(), static_cast<QWidget *>(login.txtPassword()));
            QCOMPARE(login.txtPassword()->selectedText(), password);
        } else if (!userId.isEmpty()) {
            QCOMPARE(CurrentUserName, user.trimmed());
            QCOMPARE(CurrentUserGroup, userId == QLatin1String("001") ? 1 : 2);
        }
    }

    // 确定 by its key with the focus still in the user box reads the box as
    // a click on 确定 does: a number is the user's, an unknown name nobody.
    void confirmByKeyFromTheUserBox_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("userId");   // empty: nobody logged in
        QTest::newRow("number") << "001" << "Secret" << "001";
        QTest::newRow("number, no word") << "002" << "" << "002";
        QTest::newRow("name") << "张三" << "Secret" << "001";
        QTest::newRow("unknown number") << "404" << "" << "";
    }
    void confirmByKeyFromTheUserBox()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, userId);
        tvtest::ShellEnv env;
        addUsers(env.makeDatabase());
        Frmlogina login;
        showActive(login);
        login.txtPassword()->setText(password);
        login.Text1()->setFocus();
        tvtest::typeInto(login.Text1(), user);
        tvtest::MessageBoxAnswerer answers;   // nothing is asked
        QTest::keyClick(login.Text1(), Qt::Key_D, Qt::AltModifier);
        QTRY_COMPARE(login.isVisible(), userId.isEmpty());
        QCOMPARE(CurrentUserId, userId);
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
    }

    // Two rows the one rule for numbers and names reads as one (a table
    // stored before it): the officer types, leaves the box, types the
    // starting password and presses Enter. A text two rows hold logs nobody
    // in and names both rows; a number held once is its row's, though its
    // name is another's too.
    void twoRowsReadAsOne_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");     // the box after leaving it
        QTest::addColumn<QString>("clash");     // the refusal; empty when logged in
        QTest::addColumn<QString>("userId");
        QTest::addColumn<int>("group");
        const QString numbers = tvtest::clashOfUsersStoredBeforeTheRule(true);
        const QString names = tvtest::clashOfUsersStoredBeforeTheRule(false);
        QTest::newRow("full-width number of 赵六 beside 李四's 3") << "３" << "３" << numbers << "" << 0;
        QTest::newRow("李四's 3 beside 赵六's full-width one") << "3" << "3" << numbers << "" << 0;
        QTest::newRow("number 7, named 李四 as another is") << "7" << "李四" << "" << "7" << 2;
        QTest::newRow("a name two rows hold") << "李四" << "李四" << names << "" << 0;
        QTest::newRow("a name held once") << "赵六" << "赵六" << "" << "３" << 2;
    }
    void twoRowsReadAsOne()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, clash);
        QFETCH(QString, userId);
        QFETCH(int, group);
        tvtest::ShellEnv env;
        Connection &db = env.makeDatabase();
        tvtest::addUsersStoredBeforeTheRule(db);
        Frmlogina login;
        showActive(login);
        login.Text1()->setFocus();
        tvtest::typeInto(login.Text1(), typed);
        QTest::keyClick(login.Text1(), Qt::Key_Tab);
        QCOMPARE(login.Text1()->text(), shown);
        QVERIFY(login.txtPassword()->hasFocus());
        tvtest::typeInto(login.txtPassword(), QStringLiteral("start"));

        tvtest::MessageBoxAnswerer answers;
        if (!clash.isEmpty())
            answers.answer(QMessageBox::Ok);
        QTest::keyClick(login.txtPassword(), Qt::Key_Return);
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        QCOMPARE(CurrentUserId, userId);
        QCOMPARE(login.Ok(), !userId.isEmpty());
        if (!clash.isEmpty()) {
            QCOMPARE(answers.last().text, clash);
            QCOMPARE(answers.last().icon, QMessageBox::Warning);
            QCOMPARE(CurrentUserRow, 0);
            QCOMPARE(CurrentUserName, QString());
            QCOMPARE(login.focusWidget(), static_cast<QWidget *>(login.Text1()));
            return;
        }
        const qint64 row = db.scalar(QStringLiteral("SELECT rowid FROM password WHERE iikg = ?"), {userId}).toLongLong();
        QCOMPARE(CurrentUserRow, row);
        QCOMPARE(CurrentUserGroup, group);
        QCOMPARE(CurrentUserName, shown);
    }

    // The box names the number's row only while it shows what leaving it
    // put there: the name typed over it is looked up afresh.
    void retypedUserBoxIsReadAgain()
    {
        tvtest::ShellEnv env;
        tvtest::addUsersStoredBeforeTheRule(env.makeDatabase());
        Frmlogina login;
        showActive(login);
        login.Text1()->setFocus();
        tvtest::typeInto(login.Text1(), QStringLiteral("7"));
        QTest::keyClick(login.Text1(), Qt::Key_Tab);
        QCOMPARE(login.Text1()->text(), QStringLiteral("李四"));
        login.Text1()->setFocus();
        login.Text1()->selectAll();
        tvtest::typeInto(login.Text1(), QStringLiteral("李四"));
        login.txtPassword()->setText(QStringLiteral("start"));
        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Ok);
        QTest::keyClick(login.Text1(), Qt::Key_D, Qt::AltModifier);
        QTRY_VERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        QCOMPARE(answers.last().text, tvtest::clashOfUsersStoredBeforeTheRule(false));
        QVERIFY(!login.Ok());
        QCOMPARE(CurrentUserRow, 0);
    }

    // A name beginning with a digit is found as typed, whichever width of
    // digit it was stored with (an earlier version stored 「３号」 as 「3号」).
    void nameBeginningWithADigit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("userId");
        QTest::newRow("full-width, stored so") << "２号" << "012";
        QTest::newRow("ASCII, stored full-width") << "2号" << "012";
        QTest::newRow("ASCII, stored so") << "3号" << "013";
        QTest::newRow("full-width, stored in ASCII") << "３号" << "013";
    }
    void nameBeginningWithADigit()
    {
        QFETCH(QString, typed);
        QFETCH(QString, userId);
        tvtest::ShellEnv env;
        Connection &db = env.makeDatabase();
        addUsers(db);
        addUser(db, QStringLiteral("012"), QStringLiteral("２号"), 1, QStringLiteral("two"));
        addUser(db, QStringLiteral("013"), QStringLiteral("3号"), 1, QStringLiteral("two"));
        Frmlogina login;
        showActive(login);
        login.Text1()->setFocus();
        tvtest::typeInto(login.Text1(), typed);
        QTest::keyClick(login.Text1(), Qt::Key_Return);
        QCOMPARE(login.Text1()->text(), typed);
        tvtest::typeInto(login.txtPassword(), QStringLiteral("two"));
        tvtest::MessageBoxAnswerer answers;   // nothing is asked
        QTest::keyClick(login.txtPassword(), Qt::Key_Return);
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        QCOMPARE(CurrentUserId, userId);
        QCOMPARE(CurrentUserName, db.scalar(QStringLiteral("SELECT name FROM password WHERE iikg = ?"), {userId}).toString());
    }

    // A restore: the logged-in 「李四　」 (7, group 2) is the restored row
    // holding his number and his name, or nobody; a 李四 with another
    // number is another officer, though the backup lacks his own row.
    void loggedInRowAfterARestore_data()
    {
        QTest::addColumn<QString>("twinNumber");   // of the other 李四 in the backup
        QTest::addColumn<int>("hisRows");          // rows of him in the backup, from rowid 11
        QTest::addColumn<qint64>("row");           // his row after the restore
        QTest::addColumn<QString>("note");         // empty: he is found
        const QString restored = QStringLiteral("数据已经从备份中恢复。\n");
        QTest::newRow("his number tells") << "3" << 1 << qint64(11) << "";
        QTest::newRow("his number is the twin's too")
            << "７" << 1 << kNoUserRow
            << restored + "恢复后的数据中有2个用户的《姓名》都是“李四”，无法确定哪一个是当前登录的用户，请重新登录。";
        QTest::newRow("only another officer of his name")
            << "3" << 0 << kNoUserRow << restored + "恢复后的数据中没有当前登录的用户“李四”，请重新登录。";
        QTest::newRow("his row stored twice") << "3" << 2 << qint64(11) << "";
    }
    void loggedInRowAfterARestore()
    {
        QFETCH(QString, twinNumber);
        QFETCH(int, hisRows);
        QFETCH(qint64, row);
        QFETCH(QString, note);
        tvtest::ShellEnv env;
        Connection &db = env.makeDatabase();
        tvtest::addUsersStoredBeforeTheRule(db);
        Frmlogina login;
        login.Text1()->setText(QStringLiteral("7"));
        login.Text1_LostFocus();
        login.txtPassword()->setText(QStringLiteral("start"));
        login.SSCommand1_Click();
        QVERIFY(login.Ok());

        DatabaseReplacement restore;
        // The backup's rows: the same users stored in another order.
        db.execute(QStringLiteral("DELETE FROM password"));
        const QString insert = QStringLiteral("INSERT INTO password (rowid, iikg, name, sgroup) VALUES (?, ?, ?, ?)");
        db.execute(insert, {10, twinNumber, QStringLiteral("李四"), 1});
        for (int n = 0; n < hisRows; ++n)
            db.execute(insert, {11 + n, QStringLiteral("7"), QStringLiteral("李四\u3000"), 2});
        QCOMPARE(restore.tableReplaced(QStringLiteral("password")), note);
        QCOMPARE(CurrentUserRow, row);
    }

    // The only administrator stored twice, an exact copy (a table saved
    // before numbers and names had to be unique): one account, logged in as
    // its first row. Rows differing in group or password stay refused.
    void oneUserStoredTwice_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("copyWord");   // same: the first row's hash; else a hash of it
        QTest::addColumn<int>("copyGroup");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("refusal");    // empty: logged in
        const QString wrong = QStringLiteral("无效的密码，再试一次！");
        const auto clash = [](const QString &caption, const QString &value) {
            return QStringLiteral("数据表中有2个用户的《%1》都是“%2”：管理员（编号001）、管理员（编号001），"
                                  "登录无法确定是其中哪一个用户。请通知管理员在“用户编辑”中修改其中一个用户的《%1》后再登录！")
                .arg(caption, value);
        };
        QTest::newRow("by name") << "管理员" << "same" << 1 << "start" << "";
        QTest::newRow("by number") << "001" << "same" << 1 << "start" << "";
        QTest::newRow("each row hashed on its own") << "管理员" << "start" << 1 << "start" << "";
        QTest::newRow("each hashed, by number") << "001" << "start" << 1 << "start" << "";
        QTest::newRow("wrong password") << "管理员" << "same" << 1 << "Start" << wrong;
        QTest::newRow("each hashed, wrong password") << "管理员" << "start" << 1 << "Start" << wrong;
        QTest::newRow("the copy holds another password")
            << "管理员" << "other" << 1 << "start" << clash(QStringLiteral("编号"), QStringLiteral("001"));
        QTest::newRow("the password of the copy only")
            << "管理员" << "other" << 1 << "other" << clash(QStringLiteral("编号"), QStringLiteral("001"));
        QTest::newRow("the copy in another group")
            << "管理员" << "same" << 2 << "start" << clash(QStringLiteral("姓名"), QStringLiteral("管理员"));
    }
    void oneUserStoredTwice()
    {
        QFETCH(QString, typed);
        QFETCH(QString, copyWord);
        QFETCH(int, copyGroup);
        QFETCH(QString, password);
        QFETCH(QString, refusal);
        tvtest::ShellEnv env;
        Connection &db = env.makeDatabase();
        addUser(db, QStringLiteral("001"), QStringLiteral("管理员"), 1, QStringLiteral("start"));
        const QString word = findUserByNumber(db, QStringLiteral("001"))->word;
        db.execute(QStringLiteral("INSERT INTO password (iikg, name, word, sgroup) VALUES (?, ?, ?, ?)"),
                   {QStringLiteral("001"), QStringLiteral("管理员"),
                    copyWord == QLatin1String("same") ? word : hashPassword(copyWord), copyGroup});
        const qint64 first = findUserByNumber(db, QStringLiteral("001"))->rowid;

        Frmlogina login;
        showActive(login);
        login.Text1()->setFocus();
        tvtest::typeInto(login.Text1(), typed);
        QTest::keyClick(login.Text1(), Qt::Key_Tab);
        tvtest::typeInto(login.txtPassword(), password);
        tvtest::MessageBoxAnswerer answers;
        if (!refusal.isEmpty())
            answers.answer(QMessageBox::Ok);
        QTest::keyClick(login.txtPassword(), Qt::Key_Return);
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        QCOMPARE(login.Ok(), refusal.isEmpty());
        if (!refusal.isEmpty()) {
            QCOMPARE(answers.last().text, refusal);
            QCOMPARE(CurrentUserRow, 0);
            return;
        }
        QCOMPARE(CurrentUserRow, first);
        QCOMPARE(CurrentUserId, QStringLiteral("001"));
        QCOMPARE(CurrentUserName, QStringLiteral("管理员"));
        QCOMPARE(CurrentUserGroup, 1);
    }

    // After a refusal the next try may succeed; 取消 and the close box leave Ok false.
    void retryAndCancel()
    {
        tvtest::ShellEnv env;
        addUsers(env.makeDatabase());
        Frmlogina login;
        showActive(login);
        login.Text1()->setText(QStringLiteral("张三"));
        login.txtPassword()->setText(QStringLiteral("bad"));
        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Ok);
        login.SSCommand1_Click();
        login.txtPassword()->setText(QStringLiteral("Secret"));
        login.SSCommand1_Click();
        QVERIFY(login.Ok());
        login.SSCommand2_Click();
        QVERIFY(!login.Ok());
        QVERIFY(!login.isVisible());
        QCOMPARE(CurrentUserName, QStringLiteral("张三"));   // a cancel keeps the user

        Frmlogina closed;
        showActive(closed);
        closed.close();
        QVERIFY(!closed.Ok());
    }

    // A connection that cannot be opened: the load reports it, 确定 says the
    // server cannot be reached.
    void noConnection()
    {
        tvtest::ShellEnv env;
        MainConnectionString = QStringLiteral("Data Source=") + env.path(QStringLiteral("missing/woktsg.mdb"));
        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Ok);
        answers.answer(QMessageBox::Ok);
        Frmlogina login;
        login.Text1()->setText(QStringLiteral("张三"));
        login.SSCommand1_Click();
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        QCOMPARE(answers.seen().at(0).caption, QStringLiteral("Tollvane"));
        QCOMPARE(answers.seen().at(1).text,
                 QStringLiteral("网络服务器联接未能成功！\n请检查网络密码是否正确，或通知电脑中心！"));
        QCOMPARE(answers.seen().at(1).icon, QMessageBox::Warning);
        QVERIFY(!login.Ok());
        QVERIFY(!QFileInfo::exists(env.path(QStringLiteral("missing"))));
    }
};

TV_REGISTER_TEST(LoginTest)
#include "tst_login.moc"
