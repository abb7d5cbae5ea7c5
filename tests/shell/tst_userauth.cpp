#include "common/testregistry.h"
#include "shellenv.h"

#include "shell/userauth.h"

#include <QTest>

using namespace tv;

namespace {
// Users of the tests: a password, an empty `word`, a shared number, a
// second row with the same name (the first one counts), a name and number
// stored with full-width blanks, a number stored in full-width digits.
void addUsers(Connection &db)
{
    addUser(db, QStringLiteral("001"), QStringLiteral("张三"), 1, QStringLiteral("Secret"));
    addUser(db, QStringLiteral("002"), QStringLiteral("李四"), 2, QString());
    addUser(db, QStringLiteral("7"), QStringLiteral("王五"), 3, QStringLiteral("wang"));
    addUser(db, QStringLiteral("008"), QStringLiteral("张三"), 4, QStringLiteral("other"));
    db.execute(QStringLiteral("INSERT INTO password (iikg, name, word, sgroup) VALUES (?, ?, ?, ?)"),
               {QStringLiteral("009"), QStringLiteral("赵六"), QString(""), 1});
    // Stored with a full-width blank after the name and before the number.
    addUser(db, QStringLiteral("\u3000010"), QStringLiteral("孙八\u3000"), 1, QStringLiteral("sun"));
    // A number typed in an input method's full-width mode, stored so.
    addUser(db, QStringLiteral("０１１"), QStringLiteral("吴十"), 1, QStringLiteral("wu"));
}
} // namespace

class UserAuthTest : public QObject {
    Q_OBJECT
private slots:
    void userBoxText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::newRow("number") << "001" << "张三";
        QTest::newRow("number with blanks") << "  001 " << "张三";
        QTest::newRow("unknown number") << "999" << "";
        QTest::newRow("digits then letters are a number") << "7abc" << "";
        QTest::newRow("number 7") << "7" << "王五";
        QTest::newRow("zero is a name") << "0" << "";
        QTest::newRow("name") << "李四" << "李四";
        QTest::newRow("name with blanks stays as typed") << " 李四 " << " 李四 ";
        QTest::newRow("name stored with a full-width blank") << "孙八" << "孙八";
        QTest::newRow("number stored with a full-width blank") << "010" << "孙八";
        QTest::newRow("number typed in full-width digits") << "\u3000００１" << "张三";
        QTest::newRow("number stored in full-width digits") << "011" << "吴十";
        QTest::newRow("full-width digits typed and stored") << "０１１" << "吴十";
        QTest::newRow("unknown name") << "钱七" << "";
        QTest::newRow("quote is just not found") << "张'三" << "";
        QTest::newRow("empty") << "" << "";
    }
    void userBoxText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, result);
        tvtest::ShellEnv env;
        Connection &db = env.makeDatabase();
        addUsers(db);
        QCOMPARE(resolveUserText(db, typed), result);
    }

    void userBoxTextWithoutUsers()
    {
        tvtest::ShellEnv env;
        Connection &db = env.makeDatabase();
        QCOMPARE(resolveUserText(db, QStringLiteral("001")), QStringLiteral("001"));
    }

    void authenticate_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("userId");   // empty: refused
        QTest::newRow("right") << "张三" << "Secret" << "001";
        QTest::newRow("letter case counts") << "张三" << "secret" << "";
        QTest::newRow("wrong") << "张三" << "Secret1" << "";
        QTest::newRow("second row of a name is not reached") << "张三" << "other" << "";
        QTest::newRow("empty password for a password row") << "张三" << "" << "";
        QTest::newRow("null word, empty password") << "李四" << "" << "002";
        QTest::newRow("null word, any password") << "李四" << "x" << "";
        QTest::newRow("empty word, empty password") << "赵六" << "" << "009";
        QTest::newRow("unknown name") << "钱七" << "" << "";
        QTest::newRow("quote in name") << "张三' OR '1'='1" << "Secret" << "";
        QTest::newRow("full-width blanks around the name") << "\u3000张三\u3000" << "Secret" << "001";
        QTest::newRow("name stored with a full-width blank") << "孙八" << "sun" << "\u3000010";
    }
    void authenticate()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, userId);
        tvtest::ShellEnv env;
        Connection &db = env.makeDatabase();
        addUsers(db);
        const auto user = tv::authenticate(db, name, password);
        QCOMPARE(user ? user->iikg : QString(), userId);
    }

    // The table never holds a password; a changed one replaces the hash of
    // the user's own row only and the old one stops working there.
    void passwordsAreHashed()
    {
        tvtest::ShellEnv env;
        Connection &db = env.makeDatabase();
        addUsers(db);
        const QString word = db.scalar(QStringLiteral("SELECT word FROM password WHERE iikg='001'")).toString();
        QVERIFY(!word.contains(QStringLiteral("Secret")));
        QVERIFY(word.startsWith(QStringLiteral("$argon2id$")));
        addUser(db, QStringLiteral("001"), QStringLiteral("周九"), 1, QStringLiteral("Secret"));
        QVERIFY(db.scalar(QStringLiteral("SELECT word FROM password WHERE name='周九'")).toString() != word);

        const qint64 row = findUserByName(db, QStringLiteral("张三"))->rowid;
        QCOMPARE(userNumberIfPassword(db, row, QStringLiteral("Secret")), std::optional<QString>(QStringLiteral("001")));
        QCOMPARE(changeOwnPassword(db, row, QStringLiteral("001"), QStringLiteral("Secret"), QStringLiteral("Neu"),
                                   QStringLiteral("Neu")),
                 PasswordChange::Changed);
        QVERIFY(!userNumberIfPassword(db, row, QStringLiteral("Secret")));
        QVERIFY(userNumberIfPassword(db, row, QStringLiteral("Neu")));
        QVERIFY(tv::authenticate(db, QStringLiteral("周九"), QStringLiteral("Secret")));
    }

    // A clear text left in `word` (an old row) matches nothing.
    void clearTextWordMatchesNothing()
    {
        QVERIFY(!passwordMatches(QStringLiteral("Secret"), QStringLiteral("Secret")));
        QVERIFY(!passwordMatches(QStringLiteral("Secret"), QString()));
    }
};

TV_REGISTER_TEST(UserAuthTest)
#include "tst_userauth.moc"
