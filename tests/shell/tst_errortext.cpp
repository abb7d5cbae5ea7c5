// Failures of the data layer reach the user in Chinese through ShowError.
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "data/database.h"
#include "data/dataerror.h"
#include "platform/connection.h"
#include "platform/recordset.h"
#include "shell/errorhelpers.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <new>

using namespace tv;

// Fails on an optimistic recordset standing on the first of two cases.
using Failing = std::function<void(Recordset &, Connection &)>;
// Registers the std::function type with Qt's meta-type system, which addColumn<Failing> and QFETCH
// need in order to store and fetch it as test data.
Q_DECLARE_METATYPE(Failing)

namespace {

// Builds the table under the given name with a UNIQUE sgbh column and two seeded rows ('200400001'
// with swrs 1, '200400002' with swrs 0). The single arg() call fills every %1 in both statements,
// and the duplicate-case row depends on the UNIQUE constraint.
void createCases(Connection &c, const QString &table = QStringLiteral("cases"))
{
    c.executeScript(QStringLiteral(
        "CREATE TABLE %1 (id INTEGER PRIMARY KEY AUTOINCREMENT, sgbh TEXT UNIQUE, swrs INTEGER);"
        "INSERT INTO %1 (sgbh, swrs) VALUES ('200400001', 1), ('200400002', 0);").arg(table));
}

// Ordering by id makes the row inserted first, '200400001', the first record, which the Failing
// cases and deleteFirstElsewhere both count on.
void openCases(Recordset &rs, Connection &c, LockType lock = LockType::Optimistic,
               const QString &table = QStringLiteral("cases"))
{
    rs.open(c, QStringLiteral("SELECT id, sgbh, swrs FROM %1 ORDER BY id").arg(table), {}, lock);
}

// Another window removes the first case behind the recordset's back.
void deleteFirstElsewhere(Connection &c, const QString &table = QStringLiteral("cases"))
{
    // A second recordset on the same connection deletes that first row, while the test's own
    // recordset still holds it as read.
    Recordset other;
    openCases(other, c, LockType::Optimistic, table);
    other.deleteCurrent();
}

} // namespace

// m_next numbers a fresh database file in m_dir for each row, so deletions and inserts in one row
// never reach another.
class ErrorTextTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_next = 0;

private slots:
    // Each row pairs an action that must throw with the exact text the warning box must show.
    void recordsetFailuresShowChinese_data()
    {
        QTest::addColumn<Failing>("failing");
        QTest::addColumn<QString>("shown");
        // Both recordsets stand on the first case. Once the other one deletes it, deleteCurrent on
        // rs finds nothing to delete, and the message quotes the table name "cases".
        QTest::newRow("row deleted elsewhere")
            << Failing([](Recordset &rs, Connection &c) {
                   deleteFirstElsewhere(c);
                   rs.deleteCurrent();
               })
            << "要删除的数据表“cases”中的记录已不在数据库中，可能已被其他用户修改或删除。";
        QTest::newRow("row read again after deletion elsewhere")
            << Failing([](Recordset &rs, Connection &c) {
                   deleteFirstElsewhere(c);
                   rs.resync();
               })
            << "该数据表“cases”中的记录已不在数据库中，可能已被其他用户删除。";
        // swrs is an INTEGER column, so text that is not a number is refused, and the message
        // quotes both the value and the field.
        QTest::newRow("value does not suit the field")
            << Failing([](Recordset &rs, Connection &) {
                   rs.setValue(QStringLiteral("swrs"), QStringLiteral("三人"));
               })
            << "“三人”不符合字段“swrs”的数据类型。";
        QTest::newRow("no current record")
            << Failing([](Recordset &rs, Connection &) {
                   // moveLast followed by moveNext leaves the recordset past its last record, so
                   // reading a field has no current record.
                   rs.moveLast();
                   rs.moveNext();
                   rs.value(QStringLiteral("sgbh"));
               })
            << "没有当前记录：已在第一条记录之前或最后一条记录之后，或当前记录已被删除。";
        QTest::newRow("no such field")
            << Failing([](Recordset &rs, Connection &) {
                   rs.value(QStringLiteral("bzs30"));
               })
            << "记录集中没有字段“bzs30”。";
        QTest::newRow("read-only")
            << Failing([](Recordset &, Connection &c) {
                   // The rs given to the action is left alone; the failure comes from a separate
                   // recordset opened with LockType::ReadOnly.
                   Recordset readOnly;
                   openCases(readOnly, c, LockType::ReadOnly);
                   readOnly.setValue(QStringLiteral("swrs"), 2);
               })
            << "该记录集是只读的，不能修改。";
        QTest::newRow("bad filter")
            << Failing([](Recordset &rs, Connection &) {
                   // The filter opens a parenthesis it never closes.
                   rs.setFilter(QStringLiteral("(swrs > 1"));
               })
            << "条件中缺少右括号“)”。";
        QTest::newRow("duplicate case number")
            << Failing([](Recordset &rs, Connection &) {
                   // The new row reuses the second seeded case number, so update() breaks the
                   // UNIQUE constraint on sgbh.
                   rs.addNew();
                   rs.setValue(QStringLiteral("sgbh"), QStringLiteral("200400002"));
                   rs.update();
               })
            << "所填内容与已有的记录重复，未能保存。";   // no English engine text
    }
    void recordsetFailuresShowChinese()
    {
        QFETCH(Failing, failing);
        QFETCH(QString, shown);
        Connection c;
        // The pre-increment gives the first row cases1.db, the next cases2.db, and so on.
        c.open(m_dir.filePath(QStringLiteral("cases%1.db").arg(++m_next)));
        createCases(c);
        Recordset rs;
        openCases(rs, c);
        // One Ok answer is queued for the warning box that ShowError is expected to raise.
        tvtest::MessageBoxAnswerer a;
        a.answer(QMessageBox::Ok);
        try {
            failing(rs, c);
            // Reached only if the action returned without throwing.
            QFAIL("no error");
        } catch (const std::exception &e) {
            ShowError(e);
        }
        // Checks that the queued answer was used, i.e. a box really appeared; the answerer's
        // failure text explains it if not.
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.last().text, shown);
        QCOMPARE(a.last().icon, QMessageBox::Warning);
        QCOMPARE(a.last().buttonText(QMessageBox::Ok), QStringLiteral("确定"));
    }

    // A row another window or user removed or changed meanwhile is named by
    // what it is, in the officer's words, never by its table's name.
    void rowsNameWhatTheyHold_data()
    {
        // failure picks the branches below: "write changed", "write gone", "delete gone" or "read
        // gone".
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("shown");
        QTest::newRow("party written, gone") << "sgdsrb" << "write gone"
                                             << "要写入的当事人记录已不在数据库中，可能已被其他用户删除。";
        QTest::newRow("accident written, changed")
            << "sgxxzb" << "write changed" << "这条事故记录在读出后已被其他窗口或其他用户修改，本次没有写入任何内容。";
        QTest::newRow("vehicle type deleted, gone")
            << "cllxb" << "delete gone" << "要删除的事故车型记录已不在数据库中，可能已被其他用户修改或删除。";
        QTest::newRow("catalogue entry read again, gone")
            << "sgml" << "read gone" << "该卷宗目录记录已不在数据库中，可能已被其他用户删除。";
        QTest::newRow("other casualty written, gone")
            << "sgswryb" << "write gone" << "要写入的其它伤亡人员记录已不在数据库中，可能已被其他用户删除。";
        QTest::newRow("user written, changed")
            << "password" << "write changed" << "这条用户记录在读出后已被其他窗口或其他用户修改，本次没有写入任何内容。";
        // A table with no name of its own falls back to the quoted table name, as "cases" does in
        // the first test.
        QTest::newRow("a table of no words") << "notes" << "write gone"
                                             << "要写入的数据表“notes”中的记录已不在数据库中，可能已被其他用户删除。";
    }
    void rowsNameWhatTheyHold()
    {
        QFETCH(QString, table);
        QFETCH(QString, failure);
        QFETCH(QString, shown);
        Connection c;
        c.open(m_dir.filePath(QStringLiteral("cases%1.db").arg(++m_next)));
        // The same schema and seed rows are created under the row's table name.
        createCases(c, table);
        Recordset rs;
        openCases(rs, c, LockType::Optimistic, table);
        try {
            // For "write changed" the other recordset rewrites swrs of the first row to 5. rs read
            // that row before the change, so its own update later fails. Every other kind deletes
            // the row instead.
            if (failure == u"write changed") {
                Recordset other;
                openCases(other, c, LockType::Optimistic, table);
                other.setValue(QStringLiteral("swrs"), 5);
                other.update();
            } else {
                deleteFirstElsewhere(c, table);
            }
            // "delete gone" deletes, "read gone" re-reads, and both write kinds set swrs to 2 and
            // update.
            if (failure == u"delete gone") {
                rs.deleteCurrent();
            } else if (failure == u"read gone") {
                rs.resync();
            } else {
                rs.setValue(QStringLiteral("swrs"), 2);
                rs.update();
            }
            QFAIL("no error");
        } catch (const std::exception &e) {
            // Compares errorText directly, without a message box.
            QCOMPARE(errorText(e), shown);
        }
    }

    // The start on a file that is no database (it read "file is not a
    // database Unable to fetch row").
    void foreignFileAtStartReadsChinese()
    {
        // A 4096-byte file of 'x' characters exists at the path but has no database header.
        const QString path = m_dir.filePath(QStringLiteral("woktsg.mdb"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
        f.close();
        try {
            data::ensureDatabase(path, QString());
            QFAIL("opened");
        } catch (const std::exception &e) {
            // The expected text has a Chinese first line, then the engine's own phrase "file is
            // not a database" on a second line.
            QCOMPARE(errorText(e),
                     QStringLiteral("该文件不是本系统能读取的数据库，或已损坏。\nfile is not a database"));
        }
    }

    // Exceptions from outside the program get a Chinese first line; the
    // program's own keep their text.
    void otherExceptions_data()
    {
        // kind chooses which exception the switch below throws.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        // A standard-library exception gets a Chinese first line, with its what() text kept on a
        // second line.
        QTest::newRow("library exception") << 0 << "程序出错，操作未能完成。\nvector::_M_range_check";
        // bad_alloc gets the Chinese line alone, without its what() text.
        QTest::newRow("out of memory") << 1 << "内存不足，操作未能完成。";
        // The domain_error text and the DataError text come through unchanged.
        QTest::newRow("own plain exception") << 2 << "除数为零。";
        QTest::newRow("data layer") << 3 << "无法读取种子数据文件 x";
        QTest::newRow("empty description") << 4 << "";
    }
    void otherExceptions()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        try {
            switch (kind) {
            case 0: throw std::out_of_range("vector::_M_range_check");
            case 1: throw std::bad_alloc();
            case 2: throw std::domain_error("除数为零。");
            case 3: throw data::DataError(QStringLiteral("无法读取种子数据文件 x"));
            // The default case covers kind 4 and any other value.
            default: throw std::runtime_error("");
            }
        } catch (const std::exception &e) {
            QCOMPARE(errorText(e), text);
        }
    }
};

TV_REGISTER_TEST(ErrorTextTest)
#include "tst_errortext.moc"
