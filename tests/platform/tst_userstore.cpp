// The per-user settings store, pointed at a file of the test's own.
#include "common/testregistry.h"
#include "platform/userstore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tv;

// Each test gets a new temporary directory from init and loses it in cleanup, so no setting
// carries over from one test to the next.
class UserStoreTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void saveThenGet_data();
    void saveThenGet();
    void missingGivesDefault();
    void deleteKeyAndSection();
    void survivesAnotherOpen();

private:
    // Held by pointer so that init can make a fresh directory and cleanup can delete it.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_file;
};

void UserStoreTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_file = m_dir->filePath(QStringLiteral("user.ini"));
    // From here on saveSetting, getSetting and deleteSetting use this file.
    setUserStoreFile(m_file);
}

void UserStoreTest::cleanup()
{
    // The store is pointed away from the file before the directory holding it is deleted.
    setUserStoreFile(QString());
    m_dir.reset();
}

// The rows cover an empty value, a section named General, a slash in a key, separators inside a
// value, non-ASCII text and a fractional number, each of which must come back exactly as saved.
void UserStoreTest::saveThenGet_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    QTest::newRow("start counter") << "Settings" << "Compacts" << "20";
    QTest::newRow("font name") << "Settings" << "FontName" << "华康简魏碑";
    QTest::newRow("fractional size") << "Settings" << "FontSize" << "10.5";
    QTest::newRow("empty value") << "Settings" << "Wadclong" << "";
    QTest::newRow("section named General") << "General" << "k" << "v";
    QTest::newRow("slash in a key") << "Settings" << "a/b" << "c";
    QTest::newRow("value with separators") << "Settings" << "List" << "a,b;c=d";
}

void UserStoreTest::saveThenGet()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    saveSetting(section, key, value);
    QCOMPARE(getSetting(section, key, QStringLiteral("DEF")), value);
    // The save writes the file at once rather than only keeping the value in memory.
    QVERIFY(QFile::exists(m_file));
    // A key of another section is not the same key.
    QCOMPARE(getSetting(section + QStringLiteral("X"), key, QStringLiteral("DEF")),
             QStringLiteral("DEF"));
}

// The store file is new and empty, so the default comes back; with no default given the result is
// an empty string.
void UserStoreTest::missingGivesDefault()
{
    QCOMPARE(getSetting(QStringLiteral("Settings"), QStringLiteral("Compacts"), QStringLiteral("21")),
             QStringLiteral("21"));
    QCOMPARE(getSetting(QStringLiteral("Settings"), QStringLiteral("Compacts")), QString());
}

void UserStoreTest::deleteKeyAndSection()
{
    saveSetting(QStringLiteral("Settings"), QStringLiteral("FontName"), QStringLiteral("宋体"));
    saveSetting(QStringLiteral("Settings"), QStringLiteral("FontBold"), QStringLiteral("True"));
    saveSetting(QStringLiteral("Other"), QStringLiteral("FontBold"), QStringLiteral("False"));

    // Deleting one key leaves the other keys of its section.
    deleteSetting(QStringLiteral("Settings"), QStringLiteral("FontName"));
    QCOMPARE(getSetting(QStringLiteral("Settings"), QStringLiteral("FontName"), QStringLiteral("-")),
             QStringLiteral("-"));
    QCOMPARE(getSetting(QStringLiteral("Settings"), QStringLiteral("FontBold")), QStringLiteral("True"));

    // Deleting with no key removes the whole section, but a key of the same name in another
    // section stays.
    deleteSetting(QStringLiteral("Settings"));
    QCOMPARE(getSetting(QStringLiteral("Settings"), QStringLiteral("FontBold"), QStringLiteral("-")),
             QStringLiteral("-"));
    QCOMPARE(getSetting(QStringLiteral("Other"), QStringLiteral("FontBold")), QStringLiteral("False"));
}

void UserStoreTest::survivesAnotherOpen()
{
    saveSetting(QStringLiteral("Settings"), QStringLiteral("ForeColor"), QStringLiteral("255"));
    // Another store file knows nothing of it; the first one still does.
    setUserStoreFile(m_dir->filePath(QStringLiteral("other.ini")));
    QCOMPARE(getSetting(QStringLiteral("Settings"), QStringLiteral("ForeColor")), QString());
    setUserStoreFile(m_file);
    QCOMPARE(getSetting(QStringLiteral("Settings"), QStringLiteral("ForeColor")), QStringLiteral("255"));
}

TV_REGISTER_TEST(UserStoreTest)
#include "tst_userstore.moc"
