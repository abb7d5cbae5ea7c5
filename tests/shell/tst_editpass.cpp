#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "shellenv.h"

#include "shell/databasereplacement.h"
#include "shell/frmeditpass.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>

using namespace tv;

namespace {

const QString kWrongUser = QStringLiteral("请输入用户密码和编号！");
const QString kNotVerified = QStringLiteral("密码验证无效，请重新验证！");
const QString kChanged = QStringLiteral("密码已经修改，请切记！");
const QString kFailed = QStringLiteral("密码修改未能成功，请重新确认！");
const QString kDeleted = QStringLiteral("当前登录的用户已被删除，不能修改密码！");

// 张三 (001) is logged in with the password "Old'pw".
Connection &loggedIn(tvtest::ShellEnv &env)
{
    Connection &db = env.makeDatabase();
    addUser(db, QStringLiteral("001"), QStringLiteral("张三"), 1, QStringLiteral("Old'pw"));
    addUser(db, QStringLiteral("002"), QStringLiteral("李四"), 1, QStringLiteral("other"));
    CurrentUserId = QStringLiteral("001");
    CurrentUserName = QStringLiteral("张三");
    CurrentUserGroup = 1;
    CurrentUserRow = findUserByName(db, CurrentUserName)->rowid;
    return db;
}

void showActive(QWidget &w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// Types into a box that has the focus and presses Enter, as the user goes
// through the window.
void typeEnter(FrmEditpass &w, int index, const QString &text)
{
    QVERIFY2(w.Text1(index)->hasFocus(), qPrintable(QStringLiteral("box %1 lacks the focus").arg(index)));
    QTest::keyClicks(w.Text1(index), text);
    QTest::keyClick(w.Text1(index), Qt::Key_Return);
}

// The typing pause in the old password ends now: its timer must be running,
// and its timeout is delivered at once instead of waiting for it.
void endPause(FrmEditpass &w)
{
    QVERIFY(w.oldPasswordPause()->isActive());
    QVERIFY(QMetaObject::invokeMethod(w.oldPasswordPause(), "timeout"));
    w.oldPasswordPause()->stop();
}

} // namespace

class EditPassTest : public QObject {
    Q_OBJECT
private slots:
    void startState()
    {
        tvtest::ShellEnv env;
        loggedIn(env);
        Clock::setFixed(QDateTime(QDate(2031, 6, 1), QTime(8, 0)));
        FrmEditpass w;
        showActive(w);
        QCOMPARE(w.windowTitle(), QStringLiteral("修改密码"));
        QCOMPARE(w.SSPanel1()->text(), QStringLiteral("KVF 2031"));
        QCOMPARE(w.SSPanel2()->text(), QStringLiteral("修改密码"));
        QCOMPARE(w.SSCommand1()->text(), QStringLiteral("确认(&S)"));
        QCOMPARE(w.SSCommand2()->text(), QStringLiteral("取消(&C)"));
        QVERIFY(w.Text1(0)->hasFocus());
        QCOMPARE(w.Text1(0)->echoMode(), QLineEdit::Password);
        QVERIFY(!w.Text1(0)->isReadOnly());
        QVERIFY(FrmEditpass::isWhite(w.Text1(0)));
        for (int i = 1; i < 4; ++i) {
            QVERIFY(w.Text1(i)->isReadOnly());
            QVERIFY(!FrmEditpass::isWhite(w.Text1(i)));
        }
        QCOMPARE(w.Text1(2)->echoMode(), QLineEdit::Password);
        QCOMPARE(w.Text1(3)->echoMode(), QLineEdit::Password);
        QCOMPARE(w.Text1(2)->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter), int(u'*'));
    }

    // What is typed into a password box never shows: the old password, the
    // new one and its confirmation each show a star per character.
    void passwordBoxesHideTheTyping_data()
    {
        QTest::addColumn<int>("box");
        QTest::newRow("原密码") << 0;
        QTest::newRow("新密码") << 2;
        QTest::newRow("验证") << 3;
    }
    void passwordBoxesHideTheTyping()
    {
        QFETCH(int, box);
        tvtest::ShellEnv env;
        loggedIn(env);
        FrmEditpass w;
        showActive(w);
        QLineEdit *edit = w.Text1(box);
        edit->setReadOnly(false);
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("pw'1x"));
        QCOMPARE(edit->text(), QStringLiteral("pw'1x"));
        QCOMPARE(edit->displayText(), QStringLiteral("*****"));
        QCOMPARE(edit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, edit), int(u'*'));
    }

    // The boxes open one after another as the right values are typed.
    void unlockingSequence()
    {
        tvtest::ShellEnv env;
        loggedIn(env);
        FrmEditpass w;
        showActive(w);

        // The slow check waits for a pause in the typing.
        QTest::keyClicks(w.Text1(0), QStringLiteral("Old'pw"));
        QCOMPARE(w.Text1(1)->text(), QString());
        QCOMPARE(w.oldPasswordPause()->interval(), FrmEditpass::kOldPasswordPauseMs);
        endPause(w);
        QCOMPARE(w.Text1(1)->text(), QStringLiteral("001"));
        QVERIFY(FrmEditpass::isWhite(w.Text1(1)));
        // One character more hides the number at once, and the check after
        // the pause keeps it hidden.
        QTest::keyClicks(w.Text1(0), QStringLiteral("x"));
        QCOMPARE(w.Text1(1)->text(), QString());
        QVERIFY(!FrmEditpass::isWhite(w.Text1(1)));
        endPause(w);
        QCOMPARE(w.Text1(1)->text(), QString());
        QTest::keyClick(w.Text1(0), Qt::Key_Backspace);
        endPause(w);
        QCOMPARE(w.Text1(1)->text(), QStringLiteral("001"));
        QVERIFY(w.Text1(1)->isReadOnly());   // never unlocked

        QTest::keyClick(w.Text1(0), Qt::Key_Return);
        QVERIFY(w.Text1(1)->hasFocus());
        QTest::keyClick(w.Text1(1), Qt::Key_Return);   // the right number opens the new password
        QVERIFY(w.Text1(2)->hasFocus());
        QVERIFY(!w.Text1(2)->isReadOnly());
        QVERIFY(FrmEditpass::isWhite(w.Text1(2)));
        QVERIFY(w.Text1(3)->isReadOnly());

        typeEnter(w, 2, QStringLiteral("New1"));
        QVERIFY(w.Text1(3)->hasFocus());
        QVERIFY(!w.Text1(3)->isReadOnly());
        QVERIFY(FrmEditpass::isWhite(w.Text1(3)));
        typeEnter(w, 3, QStringLiteral("New1"));
        QVERIFY(w.SSCommand1()->hasFocus());
    }

    // Enter, or leaving the box, checks at once without waiting for the pause.
    void checkedOnEnterAndOnLeaving_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Tab") << int(Qt::Key_Tab);
    }
    void checkedOnEnterAndOnLeaving()
    {
        QFETCH(int, key);
        tvtest::ShellEnv env;
        loggedIn(env);
        FrmEditpass w;
        showActive(w);
        QTest::keyClicks(w.Text1(0), QStringLiteral("Old'pw"));
        QVERIFY(w.oldPasswordPause()->isActive());
        QTest::keyClick(w.Text1(0), Qt::Key(key));
        QVERIFY(!w.oldPasswordPause()->isActive());
        QVERIFY(w.Text1(1)->hasFocus());
        QCOMPARE(w.Text1(1)->text(), QStringLiteral("001"));
        QVERIFY(FrmEditpass::isWhite(w.Text1(1)));
    }

    // A wrong old password leaves the number empty: the new password opens
    // but stays grey, and so does the confirmation after an empty new one.
    void greyWhenWrong()
    {
        tvtest::ShellEnv env;
        loggedIn(env);
        FrmEditpass w;
        showActive(w);
        typeEnter(w, 0, QStringLiteral("old'pw"));   // letter case counts
        QCOMPARE(w.Text1(1)->text(), QString());
        QTest::keyClick(w.Text1(1), Qt::Key_Tab);
        QVERIFY(w.Text1(2)->hasFocus());   // as Tab goes anyway
        QVERIFY(!w.Text1(2)->isReadOnly());
        QVERIFY(!FrmEditpass::isWhite(w.Text1(2)));
        QTest::keyClick(w.Text1(2), Qt::Key_Tab);
        QVERIFY(!w.Text1(3)->isReadOnly());
        QVERIFY(!FrmEditpass::isWhite(w.Text1(3)));
    }

    // 确认 checks everything again, whatever the colours show.
    void confirm_data()
    {
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<QString>("number");        // the number box as 确认 finds it
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong old password") << "nope" << "001" << "a" << "a" << kWrongUser;
        QTest::newRow("number with a blank") << "Old'pw" << "001 " << "a" << "a" << kWrongUser;
        QTest::newRow("other user's number") << "Old'pw" << "002" << "a" << "a" << kWrongUser;
        QTest::newRow("empty new password") << "Old'pw" << "001" << "" << "" << kNotVerified;
        QTest::newRow("confirmation differs") << "Old'pw" << "001" << "abc" << "abC" << kNotVerified;
        QTest::newRow("changed") << "Old'pw" << "001" << "N'ew 密码" << "N'ew 密码" << kChanged;
    }
    void confirm()
    {
        QFETCH(QString, oldPassword);
        QFETCH(QString, number);
        QFETCH(QString, newPassword);
        QFETCH(QString, confirmation);
        QFETCH(QString, message);
        tvtest::ShellEnv env;
        Connection &db = loggedIn(env);
        FrmEditpass w;
        showActive(w);
        w.Text1(0)->setText(oldPassword);
        endPause(w);
        w.Text1(1)->setText(number);
        w.Text1(2)->setText(newPassword);
        w.Text1(3)->setText(confirmation);

        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Ok);
        w.SSCommand1()->click();
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        QCOMPARE(answers.last().text, message);
        QCOMPARE(answers.last().caption, QStringLiteral("Tollvane"));
        QCOMPARE(answers.last().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        const bool changed = message == kChanged;
        QCOMPARE(answers.last().icon, changed ? QMessageBox::Information : QMessageBox::Warning);
        QCOMPARE(w.isVisible(), !changed);

        // The stored hash, never the password, decides the next login.
        const std::optional<UserRow> row = findUserByNumber(db, QStringLiteral("001"));
        QVERIFY(row && row->word.startsWith(QStringLiteral("$argon2")));
        if (changed)
            QVERIFY(!row->word.contains(newPassword));
        QCOMPARE(authenticate(db, QStringLiteral("张三"), QStringLiteral("Old'pw")).has_value(), !changed);
        if (changed)
            QVERIFY(authenticate(db, QStringLiteral("张三"), newPassword).has_value());
        QVERIFY(authenticate(db, QStringLiteral("李四"), QStringLiteral("other")).has_value());
    }

    // A confirmation that matched, then a changed new password, is refused.
    void newPasswordChangedAfterConfirmation()
    {
        tvtest::ShellEnv env;
        loggedIn(env);
        FrmEditpass w;
        showActive(w);
        typeEnter(w, 0, QStringLiteral("Old'pw"));
        QTest::keyClick(w.Text1(1), Qt::Key_Return);
        typeEnter(w, 2, QStringLiteral("abc"));
        typeEnter(w, 3, QStringLiteral("abc"));
        w.Text1(2)->setFocus();
        QTest::keyClicks(w.Text1(2), QStringLiteral("d"));
        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Ok);
        w.SSCommand1()->click();
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        QCOMPARE(answers.texts(), QStringList{kNotVerified});
        QVERIFY(w.isVisible());
    }

    // After a change the new password is the one that works: at the next
    // login and for a second change in the same run.
    void changeThenLoginAndChangeAgain()
    {
        tvtest::ShellEnv env;
        Connection &db = loggedIn(env);
        FrmEditpass w;
        auto change = [&w](const QString &from, const QString &to) {
            w.show();
            QApplication::setActiveWindow(&w);
            if (!QTest::qWaitForWindowActive(&w))
                return QStringLiteral("window not active");
            QTest::keyClicks(w.Text1(0), from);
            QTest::keyClick(w.Text1(0), Qt::Key_Return);
            QTest::keyClick(w.Text1(1), Qt::Key_Return);
            QTest::keyClicks(w.Text1(2), to);
            QTest::keyClick(w.Text1(2), Qt::Key_Return);
            QTest::keyClicks(w.Text1(3), to);
            tvtest::MessageBoxAnswerer answers;
            answers.answer(QMessageBox::Ok);
            w.SSCommand1()->click();
            return answers.allAnswered() ? answers.last().text : answers.failure();
        };
        QCOMPARE(change(QStringLiteral("Old'pw"), QStringLiteral("second")), kChanged);
        QVERIFY(!w.isVisible());
        QVERIFY(authenticate(db, QStringLiteral("张三"), QStringLiteral("second")));
        QVERIFY(!authenticate(db, QStringLiteral("张三"), QStringLiteral("Old'pw")));

        // The same window object opens again in its start state.
        showActive(w);
        QCOMPARE(w.Text1(0)->text(), QString());
        QVERIFY(w.Text1(2)->isReadOnly());
        w.hide();
        QCOMPARE(change(QStringLiteral("Old'pw"), QStringLiteral("third")), kWrongUser);
        w.hide();
        QCOMPARE(change(QStringLiteral("second"), QStringLiteral("third")), kChanged);
        QVERIFY(authenticate(db, QStringLiteral("张三"), QStringLiteral("third")));
    }

    // The window works on the row 张三 logged in from, whatever number it
    // holds now: a colleague with the same starting password who took his
    // number, or shares it, keeps his own password; a deleted user is told.
    void onlyTheLoggedInRowChanges_data()
    {
        QTest::addColumn<QString>("meanwhile");   // done to the table since the login
        QTest::addColumn<QString>("shown");       // the number 原密码 shows
        QTest::addColumn<QString>("message");
        QTest::newRow("numbers swapped")
            << "UPDATE password SET iikg = CASE name WHEN '张三' THEN '003' ELSE '001' END WHERE name IN ('张三','王五')"
            << "003" << kChanged;
        QTest::newRow("a colleague shares his number")
            << "UPDATE password SET iikg = '001' WHERE name = '王五'" << "001" << kChanged;
        QTest::newRow("renamed and renumbered")
            << "UPDATE password SET iikg = '009', name = '张三丰' WHERE name = '张三'" << "009" << kChanged;
        QTest::newRow("deleted") << "DELETE FROM password WHERE name = '张三'" << "" << kDeleted;
    }
    void onlyTheLoggedInRowChanges()
    {
        QFETCH(QString, meanwhile);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        tvtest::ShellEnv env;
        Connection &db = loggedIn(env);
        addUser(db, QStringLiteral("003"), QStringLiteral("王五"), 1, QStringLiteral("Old'pw"));
        const qint64 ownRow = CurrentUserRow;
        db.execute(meanwhile);
        FrmEditpass w;
        showActive(w);
        typeEnter(w, 0, QStringLiteral("Old'pw"));
        QCOMPARE(w.Text1(1)->text(), shown);
        QTest::keyClick(w.Text1(1), Qt::Key_Return);
        typeEnter(w, 2, QStringLiteral("neu"));
        QTest::keyClicks(w.Text1(3), QStringLiteral("neu"));
        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Ok);
        w.SSCommand1()->click();
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        QCOMPARE(answers.texts(), QStringList{message});
        QVERIFY(!w.isVisible());

        // The colleague keeps his password, whatever number he holds.
        QVERIFY(authenticate(db, QStringLiteral("王五"), QStringLiteral("Old'pw")));
        QVERIFY(!authenticate(db, QStringLiteral("王五"), QStringLiteral("neu")));
        QVERIFY(authenticate(db, QStringLiteral("李四"), QStringLiteral("other")));
        const std::optional<UserRow> own = findUserByRow(db, ownRow);
        QCOMPARE(own.has_value(), message == kChanged);
        if (own)
            QVERIFY(authenticate(db, own->name, QStringLiteral("neu")));
    }

    // A restore whose backup lacks 张三's row but holds another 张三 (009)
    // on the same starting password: he is told to log in again, and 修改密码
    // changes nobody's password. A backup holding his row twice: both rows
    // take the new password, so that he logs in with it as one account.
    void afterARestore_data()
    {
        QTest::addColumn<QStringList>("backup");   // number and name of each row, on "Old'pw"
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("message");      // of 修改密码
        QTest::newRow("another officer of his name")
            << QStringList{QStringLiteral("009"), QStringLiteral("张三")}
            << "数据已经从备份中恢复。\n恢复后的数据中没有当前登录的用户“张三”，请重新登录。" << kDeleted;
        QTest::newRow("his row stored twice")
            << QStringList{QStringLiteral("001"), QStringLiteral("张三"), QStringLiteral("001"), QStringLiteral("张三")}
            << "" << kChanged;
    }
    void afterARestore()
    {
        QFETCH(QStringList, backup);
        QFETCH(QString, note);
        QFETCH(QString, message);
        tvtest::ShellEnv env;
        Connection &db = loggedIn(env);
        DatabaseReplacement restore;
        const QString word = findUserByRow(db, CurrentUserRow)->word;
        db.execute(QStringLiteral("DELETE FROM password WHERE name = '张三'"));
        for (qsizetype i = 0; i < backup.size(); i += 2)
            db.execute(QStringLiteral("INSERT INTO password (rowid, iikg, name, word, sgroup) VALUES (?, ?, ?, ?, 1)"),
                       {qint64(10 + i), backup.at(i), backup.at(i + 1), word});
        QCOMPARE(restore.tableReplaced(QStringLiteral("password")), note);

        FrmEditpass w;
        showActive(w);
        typeEnter(w, 0, QStringLiteral("Old'pw"));
        const bool found = message == kChanged;
        QCOMPARE(w.Text1(1)->text(), found ? QStringLiteral("001") : QString());
        w.Text1(1)->setText(backup.at(0));
        w.Text1(2)->setText(QStringLiteral("neu"));
        w.Text1(3)->setText(QStringLiteral("neu"));
        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Ok);
        w.SSCommand1()->click();
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        QCOMPARE(answers.texts(), QStringList{message});

        // Every 张三 row holds the new password if he was found, else the old.
        Recordset rows;
        rows.open(db, QStringLiteral("SELECT word FROM password WHERE name = '张三'"));
        for (; !rows.eof(); rows.moveNext()) {
            QCOMPARE(passwordMatches(rows.value(0).toString(), QStringLiteral("neu")), found);
            QCOMPARE(passwordMatches(rows.value(0).toString(), QStringLiteral("Old'pw")), !found);
        }
        QVERIFY(authenticate(db, QStringLiteral("李四"), QStringLiteral("other")));
        if (found)
            QCOMPARE(authenticate(db, QStringLiteral("张三"), QStringLiteral("neu"))->rowid, CurrentUserRow);
    }

    void failure()
    {
        tvtest::ShellEnv env;
        Connection &db = loggedIn(env);
        FrmEditpass w;
        showActive(w);
        w.Text1(0)->setText(QStringLiteral("Old'pw"));
        endPause(w);
        w.Text1(2)->setText(QStringLiteral("x"));
        w.Text1(3)->setText(QStringLiteral("x"));
        db.execute(QStringLiteral("DROP TABLE password"));
        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Ok);
        w.SSCommand1()->click();
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        QCOMPARE(answers.texts(), QStringList{kFailed});
        QCOMPARE(answers.last().icon, QMessageBox::Warning);
        QVERIFY(w.isVisible());
    }

    void cancelAndEsc_data()
    {
        QTest::addColumn<bool>("esc");
        QTest::newRow("取消") << false;
        QTest::newRow("Esc") << true;
    }
    void cancelAndEsc()
    {
        QFETCH(bool, esc);
        tvtest::ShellEnv env;
        Connection &db = loggedIn(env);
        FrmEditpass w;
        showActive(w);
        w.Text1(0)->setText(QStringLiteral("Old'pw"));
        w.Text1(2)->setText(QStringLiteral("x"));
        w.Text1(3)->setText(QStringLiteral("x"));
        if (esc)
            QTest::keyClick(w.Text1(0), Qt::Key_Escape);
        else
            w.SSCommand2()->click();
        QVERIFY(!w.isVisible());
        QCOMPARE(w.Text1(2)->text(), QString());   // nothing typed stays behind
        QVERIFY(authenticate(db, QStringLiteral("张三"), QStringLiteral("Old'pw")));
    }
};

TV_REGISTER_TEST(EditPassTest)
#include "tst_editpass.moc"
