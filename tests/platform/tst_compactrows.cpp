// A read-only recordset keeps its rows compactly; every value it gives must
// be the value, of the same type, that an editable recordset of the same
// rows gives, and its filters, sorts and finds must pick the same rows.
#include "common/testregistry.h"
#include "platform/connection.h"
#include "platform/recordset.h"

#include <QTemporaryDir>
#include <QTest>

using namespace tv;

namespace {

// One column per declared type, each row's values stored as written (SQLite
// keeps whatever a column is given), so every kind meets every type.
const char *const kColumns[][2] = {
    {"i", "INTEGER"}, {"b", "BIGINT"},    {"d", "DOUBLE"},   {"m", "CURRENCY"},
    {"dt", "DATETIME"}, {"dd", "DATE"},   {"f", "BOOLEAN"},  {"t", "VARCHAR(50)"},
    {"x", "BLOB"},
};

const char *const kValues[] = {
    "NULL", "0", "-7", "2147483647", "2147483648", "-9000000000", "1.5", "-0.25", "''",
    "'abc'", "'ABC'", "'事故地点：长江路'", "'𠀋大明'", "'2004-05-01'", "'2004-5-1'",
    "'2004/05/01'", "'2004-13-45'", "'2004-05-01 08:30:00'", "'2004-05-01T08:30:00'",
    "'2004-5-1 8:30'", "'0000-00-00 00:00:00'", "'true'", "' False '", "'yes'", "x'00ff'",
    "'  blanks  '",
};

} // namespace

class CompactRowsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    Connection m_c;

private slots:
    void initTestCase()
    {
        m_c.open(m_dir.filePath(QStringLiteral("compact.db")));
        QStringList columns;
        for (const auto &c : kColumns)
            columns << QStringLiteral("%1 %2").arg(QLatin1String(c[0]), QLatin1String(c[1]));
        m_c.executeScript(QStringLiteral("CREATE TABLE k (id INTEGER PRIMARY KEY, %1)")
                              .arg(columns.join(u',')));
        const int n = int(std::size(kColumns));
        // Row r gives column c the value (r + c) mod the values' count.
        const int values = int(std::size(kValues));
        for (int r = 0; r < values; ++r) {
            QStringList row;
            for (int c = 0; c < n; ++c)
                row << QLatin1String(kValues[(r + c) % values]);
            m_c.executeScript(QStringLiteral("INSERT INTO k (%1) VALUES (%2)")
                                  .arg([] {
                                      QStringList names;
                                      for (const auto &c : kColumns)
                                          names << QLatin1String(c[0]);
                                      return names.join(u',');
                                  }(),
                                       row.join(u',')));
        }
        // Many rows with repeated and with different texts, and one long
        // text, so the text store's blocks and its sharing of repeats are used.
        m_c.executeScript(QStringLiteral(
            "WITH RECURSIVE s(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM s WHERE v < 9000)"
            " INSERT INTO k (i, t, dt) SELECT v, CASE WHEN v % 3 = 0 THEN 'place' || (v % 7)"
            " ELSE 'case' || v END, '2020-01-' || printf('%02d', v % 28 + 1) || ' 10:00:00'"
            " FROM s;"
            "INSERT INTO k (t) VALUES (replace(hex(zeroblob(300000)), '00', '长'))"));
    }

    void valuesAsAnEditableRecordsetGivesThem()
    {
        const QString sql = QStringLiteral(
            "SELECT *, i + 1 AS computed, t || '' AS computedText FROM k ORDER BY id");
        Recordset compact;
        compact.open(m_c, sql);
        Recordset held;
        held.open(m_c, QStringLiteral("SELECT * FROM k ORDER BY id"), {}, LockType::Optimistic);
        Recordset heldComputed;   // a computed column's type comes from its values
        heldComputed.open(m_c, sql, {}, LockType::BatchOptimistic);
        QCOMPARE(compact.recordCount(), held.recordCount());
        for (int f = 0; f < compact.fieldCount(); ++f)
            QCOMPARE(compact.fieldType(f), heldComputed.fieldType(f));
        int rows = 0;
        for (compact.moveFirst(), heldComputed.moveFirst(); !compact.eof();
             compact.moveNext(), heldComputed.moveNext(), ++rows) {
            for (int f = 0; f < compact.fieldCount(); ++f) {
                const QVariant a = compact.value(f);
                const QVariant b = heldComputed.value(f);
                const QString where = QStringLiteral("row %1 field %2: %3 / %4")
                                          .arg(rows).arg(compact.fieldName(f))
                                          .arg(a.toString().left(40), b.toString().left(40));
                QVERIFY2(a.typeId() == b.typeId() && a.isNull() == b.isNull() && a == b,
                         qPrintable(where));
                if (a.typeId() == QMetaType::QString)
                    QVERIFY2(!a.toString().isNull(), qPrintable(where));
            }
        }
        QCOMPARE(rows, held.recordCount());
    }

    void filtersSortsAndFindsPickTheSameRows_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QString>("find");
        QTest::newRow("text") << "t LIKE 'place*'" << "t DESC,id" << "t = 'place3'";
        QTest::newRow("date") << "dt >= #2020-1-15#" << "dt,id DESC" << "dt = #2020-1-20 10:00:00#";
        QTest::newRow("number") << "i > 100 And i < 5000" << "d,i" << "i = 4321";
        QTest::newRow("truth") << "f = True" << "f DESC,m" << "f = False";
        // Every kind of value under every type, sorted: texts in number and
        // date columns, dates in two spellings and no valid date, letter case,
        // Chinese and a character outside GBK, blobs.
        for (const auto &c : kColumns) {
            const QString column = QLatin1String(c[0]);
            QTest::newRow(qPrintable(QStringLiteral("sort %1").arg(column)))
                << QString() << column + QStringLiteral(" ASC ,id DESC")
                << QStringLiteral("id = 5");
            QTest::newRow(qPrintable(QStringLiteral("sort %1 DESC").arg(column)))
                << QStringLiteral("id < 200") << QStringLiteral("%1 DESC,t,id").arg(column)
                << QStringLiteral("id = 7");
        }
    }

    void filtersSortsAndFindsPickTheSameRows()
    {
        QFETCH(QString, filter);
        QFETCH(QString, sort);
        QFETCH(QString, find);
        Recordset compact;
        compact.open(m_c, QStringLiteral("SELECT * FROM k"));
        Recordset held;
        held.open(m_c, QStringLiteral("SELECT * FROM k"), {}, LockType::BatchOptimistic);
        const auto ids = [&](Recordset &rs) {
            rs.setFilter(filter);
            rs.setSort(sort);
            QList<qint64> list;
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                list << rs.value(QStringLiteral("id")).toLongLong();
            rs.moveFirst();
            list << (rs.find(find) ? rs.value(QStringLiteral("id")).toLongLong() : -1);
            return list;
        };
        const QList<qint64> a = ids(compact);
        QCOMPARE(a, ids(held));
        QVERIFY(a.size() > 1);
    }

    // A long list: its rows and texts fill several blocks and regions of
    // the store, and a column of short texts that differ in one byte each
    // keeps sharing its repeats; every text must come back as stored.
    void textsOfALongListComeBackExactly()
    {
        m_c.executeScript(QStringLiteral(
            "CREATE TABLE variants (n INTEGER PRIMARY KEY, s TEXT);"
            "CREATE TABLE texts (id INTEGER PRIMARY KEY, near TEXT, wide TEXT)"));
        QStringList variants{QString()};
        for (int length = 1; length <= 17; ++length) {
            for (int at = 0; at < length; ++at) {
                QString text(length, u'a');
                text[at] = u'b';
                variants << text;
                text[at] = u'长';   // three bytes in UTF-8 where the others have one
                variants << text;
            }
        }
        for (int n = 0; n < variants.size(); ++n)
            m_c.execute(QStringLiteral("INSERT INTO variants VALUES (?, ?)"),
                        {n, variants[n].isNull() ? QStringLiteral("") : variants[n]});
        m_c.execute(QStringLiteral(
                        "WITH RECURSIVE s(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM s"
                        " WHERE v < 40000)"
                        " INSERT INTO texts (near, wide) SELECT (SELECT s FROM variants"
                        " WHERE n = v * 7919 % ?), 'w' || v || '-'"
                        " || substr(replace(hex(zeroblob(100)), '0', 'x'), 1, 50 + v % 120)"
                        " FROM s"),
                    {int(variants.size())});
        const QString sql = QStringLiteral("SELECT * FROM texts ORDER BY id");
        Recordset compact;
        compact.open(m_c, sql);
        Recordset held;
        held.open(m_c, sql, {}, LockType::BatchOptimistic);
        QCOMPARE(compact.recordCount(), 40000);
        QCOMPARE(held.recordCount(), 40000);
        for (compact.moveFirst(), held.moveFirst(); !compact.eof();
             compact.moveNext(), held.moveNext()) {
            for (int f = 0; f < 3; ++f)
                QCOMPARE(compact.value(f), held.value(f));
        }
        // Equal texts sort and filter as one, different ones apart.
        compact.setFilter(QStringLiteral("near = 'aaaaaaaaaaaaabaaa'"));
        held.setFilter(QStringLiteral("near = 'aaaaaaaaaaaaabaaa'"));
        QVERIFY(compact.recordCount() > 100);
        QCOMPARE(compact.recordCount(), held.recordCount());
    }

    void readOnlyStaysReadOnly()
    {
        Recordset compact;
        compact.open(m_c, QStringLiteral("SELECT * FROM k"));
        QVERIFY_THROWS_EXCEPTION(DbError, compact.setValue(QStringLiteral("t"), QStringLiteral("x")));
        QVERIFY_THROWS_EXCEPTION(DbError, compact.addNew());
        QCOMPARE(compact.editMode(), EditMode::None);
    }
};

TV_REGISTER_TEST(CompactRowsTest)
#include "tst_compactrows.moc"
