#include "common/testregistry.h"
#include "shellenv.h"

#include "shell/userauth.h"

#include <QTest>

using namespace tv;

namespace {
// Users of the tests: a password, an empty `word`, a name and number
// stored with full-width blanks, a number stored in full-width digits,
// names beginning with a digit (one stored with the full-width digit it was
// typed with, one with the ASCII digit an earlier version stored for it).
void addUsers(Connection &db)
{
    addUser(db, QStringLiteral("001"), QStringLiteral("张三"), 1, QStringLiteral("Secret"));
    addUser(db, QStringLiteral("002"), QStringLiteral("李四"), 2, QString());
    addUser(db, QStringLiteral("7"), QStringLiteral("王五"), 3, QStringLiteral("wang"));
    db.execute(QStringLiteral("INSERT INTO password (iikg, name, word, sgroup) VALUES (?, ?, ?, ?)"),
               {QStringLiteral("009"), QStringLiteral("赵六"), QString(""), 1});
    // Stored with a full-width blank after the name and before the number.
    addUser(db, QStringLiteral("\u3000010"), QStringLiteral("孙八\u3000"), 1, QStringLiteral("sun"));
    // A number typed in an input method's full-width mode, stored so.
    addUser(db, QStringLiteral("０１１"), QStringLiteral("吴十"), 1, QStringLiteral("wu"));
    addUser(db, QStringLiteral("012"), QStringLiteral("２号"), 1, QStringLiteral("two"));
    addUser(db, QStringLiteral("013"), QStringLiteral("3号"), 1, QStringLiteral("three"));
}
} // namespace

class UserAuthTest : public QObject {
    Q_OBJECT
private slots:
    // Whom the login's user box names: a number's row (the box then shows
    // its name), else a name's; nobody when unknown.
    void loginUser_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("userId");   // empty: nobody
        QTest::addColumn<bool>("byNumber");
        QTest::newRow("number") << "001" << "001" << true;
        QTest::newRow("number with blanks") << "  001 " << "001" << true;
        QTest::newRow("unknown number") << "999" << "" << false;
        QTest::newRow("digits then letters are a number") << "7abc" << "" << false;
        QTest::newRow("number 7") << "7" << "7" << true;
        QTest::newRow("zero is a name") << "0" << "" << false;
        QTest::newRow("name") << "李四" << "002" << false;
        QTest::newRow("name with blanks") << " 李四 " << "002" << false;
        QTest::newRow("name stored with a full-width blank") << "孙八" << "\u3000010" << false;
        QTest::newRow("number stored with a full-width blank") << "010" << "\u3000010" << true;
        QTest::newRow("number typed in full-width digits") << "\u3000００１" << "001" << true;
        QTest::newRow("number stored in full-width digits") << "011" << "０１１" << true;
        QTest::newRow("full-width digits typed and stored") << "０１１" << "０１１" << true;
        QTest::newRow("name beginning with a full-width digit") << "２号" << "012" << false;
        QTest::newRow("the same name in ASCII") << "2号" << "012" << false;
        QTest::newRow("name beginning with a digit") << "3号" << "013" << false;
        QTest::newRow("the same name in full-width") << "３号" << "013" << false;
        QTest::newRow("unknown name") << "钱七" << "" << false;
        QTest::newRow("quote is just not found") << "张'三" << "" << false;
        QTest::newRow("empty") << "" << "" << false;
    }
    void loginUser()
    {
        QFETCH(QString, typed);
        QFETCH(QString, userId);
        QFETCH(bool, byNumber);
        tvtest::ShellEnv env;
        Connection &db = env.makeDatabase();
        addUsers(db);
        const LoginUser user = identifyLoginUser(db, typed);
        QCOMPARE(user.row ? user.row->iikg : QString(), userId);
        QCOMPARE(user.byNumber, byNumber);
        QCOMPARE(user.clash, QString());
    }

    // Two rows the rule reads as one: the login names neither (and says
    // which they are); a number held once is its row's, whatever its name.
    void loginUserHeldTwice_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("userId");   // empty: nobody
        QTest::addColumn<QString>("clash");
        const QString numbers = tvtest::clashOfUsersStoredBeforeTheRule(true);
        const QString names = tvtest::clashOfUsersStoredBeforeTheRule(false);
        QTest::newRow("full-width number beside its ASCII twin") << "３" << "" << numbers;
        QTest::newRow("ASCII number beside its full-width twin") << " 3" << "" << numbers;
        QTest::newRow("a number held once, its name twice") << "7" << "7" << "";
        QTest::newRow("a name held twice") << "李四" << "" << names;
        QTest::newRow("a name held once, its number twice") << "赵六" << "３" << "";
    }
    void loginUserHeldTwice()
    {
        QFETCH(QString, typed);
        QFETCH(QString, userId);
        QFETCH(QString, clash);
        tvtest::ShellEnv env;
        Connection &db = env.makeDatabase();
        tvtest::addUsersStoredBeforeTheRule(db);
        const LoginUser user = identifyLoginUser(db, typed);
        QCOMPARE(user.row ? user.row->iikg : QString(), userId);
        QCOMPARE(user.clash, clash);
        const auto loggedIn = tv::authenticate(db, typed, QStringLiteral("start"));
        QCOMPARE(loggedIn ? loggedIn->iikg : QString(), userId);
    }

    void authenticate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("userId");   // empty: refused
        QTest::newRow("right") << "张三" << "Secret" << "001";
        QTest::newRow("by number") << "001" << "Secret" << "001";
        QTest::newRow("letter case counts") << "张三" << "secret" << "";
        QTest::newRow("wrong") << "张三" << "Secret1" << "";
        QTest::newRow("empty password for a password row") << "张三" << "" << "";
        QTest::newRow("null word, empty password") << "李四" << "" << "002";
        QTest::newRow("null word, any password") << "李四" << "x" << "";
        QTest::newRow("empty word, empty password") << "赵六" << "" << "009";
        QTest::newRow("unknown name") << "钱七" << "" << "";
        QTest::newRow("quote in name") << "张三' OR '1'='1" << "Secret" << "";
        QTest::newRow("full-width blanks around the name") << "\u3000张三\u3000" << "Secret" << "001";
        QTest::newRow("name stored with a full-width blank") << "孙八" << "sun" << "\u3000010";
        QTest::newRow("name beginning with a digit") << "２号" << "two" << "012";
    }
    void authenticate()
    {
        QFETCH(QString, typed);
        QFETCH(QString, password);
        QFETCH(QString, userId);
        tvtest::ShellEnv env;
        Connection &db = env.makeDatabase();
        addUsers(db);
        const auto user = tv::authenticate(db, typed, password);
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

    // 张三 stored twice (the same number, name and group): a change of his
    // password goes to the copies holding his old one, the same account,
    // and to no other row; the login then takes them for one again.
    void passwordChangeOfARowStoredTwice_data()
    {
        QTest::addColumn<QString>("copyWord");   // same: his row's hash; else a hash of it
        QTest::addColumn<bool>("copyChanged");
        QTest::newRow("one stored hash") << "same" << true;
        QTest::newRow("each row hashed on its own") << "Secret" << true;
        QTest::newRow("the copy holds another password") << "other" << false;
    }
    void passwordChangeOfARowStoredTwice()
    {
        QFETCH(QString, copyWord);
        QFETCH(bool, copyChanged);
        tvtest::ShellEnv env;
        Connection &db = env.makeDatabase();
        addUsers(db);
        const UserRow own = *findUserByName(db, QStringLiteral("张三"));
        // Another user on his password and number, and the copy after him.
        addUser(db, QStringLiteral("001"), QStringLiteral("周九"), 1, QStringLiteral("Secret"));
        db.execute(QStringLiteral("INSERT INTO password (iikg, name, word, sgroup) VALUES ('001', '张三', ?, 1)"),
                   {copyWord == QLatin1String("same") ? own.word : hashPassword(copyWord)});
        const qint64 copy = db.scalar(QStringLiteral("SELECT MAX(rowid) FROM password")).toLongLong();
        const QString othersBefore = db.scalar(QStringLiteral("SELECT group_concat(word, '|') FROM password WHERE name <> '张三'")).toString();

        QCOMPARE(changeOwnPassword(db, own.rowid, QStringLiteral("001"), QStringLiteral("Secret"), QStringLiteral("Neu"),
                                   QStringLiteral("Neu")),
                 PasswordChange::Changed);
        QVERIFY(passwordMatches(findUserByRow(db, own.rowid)->word, QStringLiteral("Neu")));
        QCOMPARE(passwordMatches(findUserByRow(db, copy)->word, QStringLiteral("Neu")), copyChanged);
        QCOMPARE(db.scalar(QStringLiteral("SELECT group_concat(word, '|') FROM password WHERE name <> '张三'")).toString(),
                 othersBefore);
        const std::optional<UserRow> loggedIn = tv::authenticate(db, QStringLiteral("张三"), QStringLiteral("Neu"));
        QCOMPARE(loggedIn ? loggedIn->rowid : 0, copyChanged ? own.rowid : 0);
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
