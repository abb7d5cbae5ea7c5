/*
 * Builds databases from altered copies of the shipped seed file in fresh folders and checks how
 * creation reacts. A broken seed throws a DataError that names the fault and leaves only the seed
 * file behind. A missing seed creates nothing. Edits to the seed, including escaped text and CR LF
 * line ends, reach the new database. shippedSeed reads the file tvtest::seedFilePath names, and
 * writeFile stores text as UTF-8.
 */
#include "common/fixture.h"
#include "common/testregistry.h"
#include "data/database.h"
#include "data/dataerror.h"
#include "testdb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tv::data;

namespace {

QString shippedSeed()
{
    QFile f(tvtest::seedFilePath());
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

void writeFile(const QString &path, const QString &text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

} // namespace

class SeedFileTest : public QObject {
    Q_OBJECT

private slots:
    // A seed file that cannot be loaded whole leaves no database file and no
    // temporary file behind; the message names the line.
    void brokenSeedLeavesNoFile_data()
    {
        QTest::addColumn<QString>("appended");
        QTest::addColumn<QString>("messagePart");
        // Each block is appended after the whole shipped seed; messagePart is the text the error
        // message must contain. For example, "2" is expected for a row giving one value under two
        // columns.
        QTest::newRow("unknown table") << "[sgxxzb9]\nsgbh\n1\n" << "sgxxzb9";
        QTest::newRow("unknown column") << "[wzxx]\nwa\tnosuch\n9999\tx\n" << "nosuch";
        QTest::newRow("autonumber given") << "[sgyy]\nid\tdm\n1\t1\n" << "id";
        QTest::newRow("too few values") << "[sgyy]\ndm\ttxt\n100\n" << "2";
        QTest::newRow("number not a number") << "[dworwadc]\nkm\ttxt\nabc\tx\n" << "abc";
        QTest::newRow("bad date") << "[sgml]\nsgkg\trq\n202400001\t2024-02-30\n" << "2024-02-30";
        QTest::newRow("row before a block") << "" << "[";
        // Fails inside the transaction, after most rows are written.
        QTest::newRow("duplicate margin code") << "[dworqmb]\nkm\ttxt1\nc11\tagain\n" << "dworqmb";
        QTest::newRow("duplicate violation code") << "[wzxx]\nwa\ttxt\n1001\tagain\n" << "wzxx";
    }
    void brokenSeedLeavesNoFile()
    {
        QFETCH(QString, appended);
        QFETCH(QString, messagePart);
        QTemporaryDir dir;
        const QString seed = dir.filePath(QStringLiteral("seed.tsv"));
        // An empty appended text puts a "dm\ttxt" line first instead, so the file begins with a
        // row outside any block; the message must then contain "[".
        if (appended.isEmpty())
            writeFile(seed, QStringLiteral("dm\ttxt\n") + shippedSeed());
        else
            writeFile(seed, shippedSeed() + QLatin1Char('\n') + appended);
        const QString path = dir.filePath(QStringLiteral("woktsg.mdb"));
        QString message;
        try {
            ensureDatabase(path, seed);
        } catch (const DataError &e) {
            message = e.description();
        }
        QVERIFY2(!message.isEmpty(), "creation must fail");
        QVERIFY2(message.contains(messagePart), qPrintable(message));
        // Neither the database nor any temporary file may remain; the folder must hold the seed
        // file alone.
        QVERIFY(!QFile::exists(path));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("seed.tsv")});
    }

    void missingSeedFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("woktsg.mdb"));
        // The seed path names a file that was never written.
        QVERIFY_THROWS_EXCEPTION(DataError, ensureDatabase(path, dir.filePath(QStringLiteral("none.tsv"))));
        QVERIFY(!QFile::exists(path));
    }

    void seedEditsReachTheDatabase()
    {
        QTemporaryDir dir;
        QString text = shippedSeed();
        const QString unit = QString::fromUtf8("示例县公安局交通警察大队");
        QVERIFY(text.contains(unit));
        text.replace(unit, QString::fromUtf8("青石县公安局交通警察大队"));
        // The margin code c31 becomes c32, so the query below must find only c32 and no c31.
        text.replace(QStringLiteral("c31\t"), QStringLiteral("c32\t"));
        text += QString::fromUtf8("\r\n# an office's own code, written with escapes\r\n[wzxx]\r\n"
                                  "wa\ttxt\trw\tqq\tqtcf\tfg\tdm2\r\n"
                                  "8001\t第一行\\n第二行\\t制表\\\\\t2\t150.5\t\t道路交通安全法\t9000\r\n");
        const QString seed = dir.filePath(QStringLiteral("seed.tsv"));
        writeFile(seed, text);
        const QString path = dir.filePath(QStringLiteral("woktsg.mdb"));
        QVERIFY(ensureDatabase(path, seed) == EnsureResult::Created);

        TestDb t(path);
        QCOMPARE(t.scalar(QStringLiteral("SELECT txt FROM dworwadc WHERE km = 101")),
                 QString::fromUtf8("青石县公安局交通警察大队"));
        QCOMPARE(t.rows(QStringLiteral("SELECT km FROM dworqmb WHERE km IN ('c31', 'c32')")),
                 QStringList{QStringLiteral("c32")});
        // The empty qtcf and the missing dk both read back as <null>, TestDb's marker for Null,
        // and 150.5 comes back as written.
        QCOMPARE(t.rows(QStringLiteral("SELECT txt, rw, qq, qtcf, dk, dm2 FROM wzxx WHERE wa = '8001'")),
                 QStringList{QString::fromUtf8("第一行\n第二行\t制表\\|2|150.5|<null>|<null>|9000")});
    }
};

TV_REGISTER_TEST(SeedFileTest)
#include "tst_seedfile.moc"
