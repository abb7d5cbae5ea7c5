/*
 * Tests for the filter and sort language over record fields, and for two helpers that read numbers
 * and dates out of text. Each filter case compiles a filter once against the six-field fixture,
 * runs it over every fixture row and lists the matching rows by their key. Sort cases parse a sort
 * string and reorder row indexes through an accessor that returns one cell. Bad filters must throw
 * a DbError whose number is dbeInvalidArgument. A Chinese-text case checks that sorting and filter
 * comparisons use the same order.
 */
#include "common/testregistry.h"
#include "platform/connection.h"
#include "platform/jetexpr.h"
#include "platform/recordset.h"

#include <QTest>

using namespace tv;

namespace {

// The fixture every filter and sort case runs on. Column 0 is the key the
// cases name their results by.
const QVector<jet::FieldInfo> kFields = {
    {QStringLiteral("k"), adVarChar},     {QStringLiteral("xm"), adVarChar},
    {QStringLiteral("swrs"), adInteger},  {QStringLiteral("zjss"), adCurrency},
    {QStringLiteral("sgsj"), adDate},     {QStringLiteral("ok"), adBoolean},
};

// Row d holds an empty name and Nulls in the last three columns, and row e holds a Null name. Rows
// a and f share an amount and a day but differ in time of day, so ties and the time part show in
// the results.
QVector<QVector<QVariant>> fixtureRows()
{
    // The cells are in kFields order, because the matches and the sort accessors read them by
    // field position.
    return {
        {"a", QStringLiteral("张三"), 3, 1000.5, QDateTime(QDate(2004, 5, 1), QTime(8, 30)), true},
        {"b", QStringLiteral("张小明"), 0, 0.0, QDate(2004, 4, 30), false},
        {"c", QStringLiteral("O'Brien"), 12, 250.0, QDate(2004, 5, 2), true},
        {"d", QStringLiteral(""), -1, QVariant(), QVariant(), QVariant()},
        {"e", QVariant(), 3, 99.99, QDate(2005, 1, 1), false},
        {"f", QStringLiteral("lisi"), 7, 1000.5, QDateTime(QDate(2004, 5, 1), QTime(0, 0)), true},
    };
}

// Returns the keys of the matching rows in fixture order, so "acf" means rows a, c and f passed.
QString matching(const QString &filter)
{
    const auto rows = fixtureRows();
    // The filter is compiled once and then reused for every row. A bad filter throws here, before
    // any row is tried.
    const jet::Expression e = jet::Expression::compile(filter, kFields);
    // If no row matches, the result stays empty, which is the expected value in some cases.
    QString keys;
    for (const auto &row : rows)
        if (e.matches(row.constData()))
            keys += row.at(0).toString();
    // Matching rows are added in fixture order, so the key string never depends on the order in
    // which the filter evaluates.
    return keys;
}

} // namespace

// Every data slot adds one test row per case, and its paired slot fetches that row by column name.
class JetExprTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a filter and the keys of the rows it must keep, listed in fixture order.
    void filterSelectsRows_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("keys");
        // An empty filter compiles to one that matches every row.
        QTest::newRow("empty keeps all") << "" << "abcdef";
        QTest::newRow("text equal") << "xm = '张三'" << "a";
        QTest::newRow("text equal ignores case") << "xm = 'LISI'" << "f";
        // Row d, whose name is an empty string, matches ''. Row e, whose name is Null, does not.
        QTest::newRow("empty text is not Null") << "xm = ''" << "d";
        // The Null name in row e fails <> as well as =, so only a is dropped for being equal and e
        // is dropped for being Null. The result is b, c, d and f.
        QTest::newRow("Null meets no comparison") << "xm <> '张三'" << "bcdf";
        QTest::newRow("is null") << "xm Is Null" << "e";
        // The = Null case finds only row d's Null amount.
        QTest::newRow("= Null") << "zjss = Null" << "d";
        QTest::newRow("quote inside value") << "xm = 'O''Brien'" << "c";
        // The doubled quote stays inside the text, so the And that follows is still parsed as an
        // operator.
        QTest::newRow("quote inside value, then And") << "xm = 'O''Brien' And swrs > 3" << "c";
        // A single quote ends the text: what follows a doubled one is still
        // the value's own, words and all.
        QTest::newRow("doubled quote, then Or inside the value") << "xm LIKE 'x'' Or xm Like ''%'" << "";
        // The value read is O' followed by a wildcard, so it matches O'Brien.
        QTest::newRow("doubled quote before a wildcard") << "xm LIKE 'O''%'" << "c";
        // The value is the whole text x' Or 'a'='a, which no name equals. Every row with a
        // non-Null name passes <>, and e is left out.
        QTest::newRow("doubled quote, then a comparison inside the value") << "xm <> 'x'' Or ''a''=''a'" << "abcdf";
        QTest::newRow("like prefix %") << "xm LIKE '张%'" << "ab";
        QTest::newRow("like prefix *") << "xm like '张*'" << "ab";
        QTest::newRow("like both ends") << "xm LIKE '%小%'" << "b";
        // A LIKE with no wildcard must equal the whole name. No row is exactly 张, so nothing
        // matches.
        QTest::newRow("like no wildcard is equality") << "xm LIKE '张'" << "";
        QTest::newRow("number greater") << "swrs > 3" << "cf";
        // Rows a and e (3), f (7) and c (12) pass, and the Null-free -1 and 0 fail.
        QTest::newRow("number ge") << "swrs >= 3" << "acef";
        QTest::newRow("negative number") << "swrs = -1" << "d";
        QTest::newRow("currency with fraction") << "zjss = 1000.5" << "af";
        QTest::newRow("currency le") << "zjss <= 99.99" << "be";
        QTest::newRow("date ge short format") << "sgsj >= #2004-5-1#" << "acef";
        // Row f sits at midnight on 5-1, which equals the bound, and row a is at 8:30 that day, so
        // only b on 4-30 is earlier.
        QTest::newRow("date lt excludes time on that day") << "sgsj < #2004-5-1#" << "b";
        // Row a at 8:30 is later than 8:00, while f at 0:00 is not.
        QTest::newRow("date with time") << "sgsj > #2004-5-1 8:00:00#" << "ace";
        // A date with no time means midnight, so row a at 8:30 is not equal to it.
        QTest::newRow("date equal midnight") << "sgsj = #2004-5-1#" << "f";
        QTest::newRow("date in quotes") << "sgsj = '2004-04-30'" << "b";
        QTest::newRow("date range by And") << "sgsj >= #2004-5-1# and sgsj < #2004-5-2#" << "af";
        // A boolean field compares with 1 and 0. Row d's Null matches neither.
        QTest::newRow("boolean 1") << "ok = 1" << "acf";
        QTest::newRow("boolean 0") << "ok = 0" << "be";
        QTest::newRow("three conditions") << "swrs > 0 And zjss > 100 And xm LIKE '张%'" << "a";
        QTest::newRow("Or") << "swrs = 0 Or swrs = 12" << "bc";
        // Read as swrs = 0 Or (swrs = 3 And zjss < 100). Row b has 0, row e has 3 and 99.99, and
        // row a has 3 but 1000.5, so a fails.
        QTest::newRow("And binds before Or") << "swrs = 0 Or swrs = 3 And zjss < 100" << "be";
        // With this fixture the grouped form keeps the same rows, b and e.
        QTest::newRow("parentheses") << "(swrs = 0 Or swrs = 3) And zjss < 100" << "be";
        // A field may be written in brackets, and blanks around the whole filter are skipped.
        QTest::newRow("bracketed field, blanks") << "  [swrs]<>3  " << "bcdf";
        QTest::newRow("field name any case") << "SWRS = 12" << "c";
    }
    // The whole comparison is on the key string, so both the choice of rows and their order are
    // checked.
    void filterSelectsRows()
    {
        QFETCH(QString, filter);
        QFETCH(QString, keys);
        QCOMPARE(matching(filter), keys);
    }

    // Each row is a filter that compile must refuse.
    void badFilterIsRefused_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::newRow("unknown field") << "nosuch = 1";
        QTest::newRow("no operator") << "swrs 3";
        QTest::newRow("no value") << "swrs >";
        QTest::newRow("text for number") << "swrs = 'many'";
        QTest::newRow("date for number") << "swrs = #2004-1-1#";
        QTest::newRow("bad date") << "sgsj = #2004-2-30#";
        QTest::newRow("number for date") << "sgsj > 3";
        QTest::newRow("unclosed quote") << "xm = 'abc";
        // The doubled quote is part of the text, so the string never closes.
        QTest::newRow("unclosed after a doubled quote") << "xm = 'abc''";
        // The quote after O closes the value, and the Brien' that follows cannot be parsed.
        QTest::newRow("a single quote inside a value ends it") << "xm = 'O'Brien'";
        QTest::newRow("unclosed parenthesis") << "(swrs = 3";
        QTest::newRow("dangling And") << "swrs = 3 And";
    }
    // A DbError with another number fails the QCOMPARE. Any other exception type leaves the slot
    // uncaught.
    void badFilterIsRefused()
    {
        QFETCH(QString, filter);
        // compile's result is dropped, because only whether it throws matters here.
        try {
            jet::Expression::compile(filter, kFields);
            // QFAIL is reached only when compile returned normally.
            QFAIL("accepted");
        } catch (const DbError &e) {
            // Every refusal here uses this one error number and carries a description that is not
            // empty.
            QCOMPARE(e.number(), int(dbeInvalidArgument));
            QVERIFY(!e.description().isEmpty());
        }
    }

    // Each row gives a sort string and the expected row keys after sorting.
    void sortOrdersRows_data()
    {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QString>("keys");
        QTest::newRow("none keeps order") << "" << "abcdef";
        // The -1, 0, 3, 3, 7, 12 values give d b a e f c. Rows a and e tie at 3 and keep their
        // fixture order.
        QTest::newRow("number asc, Null-free ties stable") << "swrs ASC " << "dbaefc";
        QTest::newRow("number desc") << "swrs DESC" << "cfaebd";
        // The Null amount in row d sorts first, then 0, 99.99 and 250. The 1000.5 tie between a
        // and f keeps fixture order.
        QTest::newRow("Null first ascending") << "zjss ASC " << "dbecaf";
        // Descending reverses the order, so Null goes last. Ties still keep fixture order, so a
        // stays before f.
        QTest::newRow("Null last descending") << "zjss DESC" << "afcebd";
        QTest::newRow("two keys") << "zjss DESC,swrs ASC " << "afcebd";
        // Rows a and f tie on amount. The second key, swrs descending, puts f (7) before a (3).
        QTest::newRow("two keys second desc") << "zjss DESC,swrs DESC" << "facebd";
        // Null first, then 4-30, then f at 0:00 before a at 8:30 on 5-1, then 5-2 and 2005.
        QTest::newRow("dates with and without time") << "sgsj ASC " << "dbface";
        // The Null name sorts first, then the empty name, then lisi before O'Brien, then the
        // Chinese names.
        QTest::newRow("text ignores case") << "xm ASC " << "edfcab";
        QTest::newRow("no direction means ascending") << "swrs" << "dbaefc";
        // After c (12) and f (7), the tie at 3 is broken by key descending, which puts e before a.
        QTest::newRow("blanks around keys") << " swrs DESC , k DESC " << "cfeabd";
    }
    // sortRows reorders the index vector in place. Rows are read only through the accessor, which
    // returns the cell at a row and field position.
    void sortOrdersRows()
    {
        QFETCH(QString, sort);
        QFETCH(QString, keys);
        const auto rows = fixtureRows();
        // The sort starts from fixture order, which is the order that ties must keep.
        std::vector<int> order;
        for (int i = 0; i < rows.size(); ++i)
            order.push_back(i);
        // parseSort throws on an unknown field, so a failed parse never reaches sortRows.
        jet::sortRows(order, jet::parseSort(sort, kFields), kFields,
                      [&rows](int r, int field) { return rows.at(r).at(field); });
        QString got;
        for (int r : order)
            got += rows.at(r).at(0).toString();
        QCOMPARE(got, keys);
    }

    // The six rows are single cells of one field.
    void chineseTextSortsByPinyin()
    {
        // yi, jia, bing, zhang, an, Zhao: pinyin order, Latin letters first.
        const QVector<jet::FieldInfo> fields = {{QStringLiteral("xm"), adVarChar}};
        const QVector<QVariant> rows = {QStringLiteral("乙"), QStringLiteral("甲"), QStringLiteral("丙"),
                                        QStringLiteral("张"), QStringLiteral("安"), QStringLiteral("Zhao")};
        // The starting order is the row order, which is also the order the filter loop below
        // reports in.
        std::vector<int> order{0, 1, 2, 3, 4, 5};
        // With one field, the field index is always 0, so the accessor returns the row's own
        // value.
        jet::sortRows(order, jet::parseSort(QStringLiteral("xm ASC "), fields), fields,
                      [&rows](int r, int field) { return (&rows.at(r))[field]; });
        QStringList got;
        for (int r : order)
            got << rows.at(r).toString();
        // Zhao comes before every Chinese name.
        QCOMPARE(got, QStringList({"Zhao", "安", "丙", "甲", "乙", "张"}));
        // Comparisons in a filter follow the same order.
        const jet::Expression before = jet::Expression::compile(QStringLiteral("xm < '甲'"), fields);
        // Matches are read in row order 乙 甲 丙 张 安 Zhao, so the three names sorting before 甲 come
        // out as 丙 安 Zhao.
        QString matched;
        for (const QVariant &v : rows)
            if (before.matches(&v))
                matched += v.toString();
        // Passing &v works as a one-cell row, because the expression was compiled against the
        // one-field list.
        QCOMPARE(matched, QStringLiteral("丙安Zhao"));
    }

    // An unknown sort field throws DbError, as an unknown filter field does.
    void sortNamesUnknownField()
    {
        QVERIFY_THROWS_EXCEPTION(DbError, jet::parseSort(QStringLiteral("nosuch ASC "), kFields));
    }

    // The expected QVariant's type is checked as well. A whole number comes back as qlonglong and
    // a fraction as double.
    void valReadsLeadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("number");
        // A nine-digit code stays a whole qlonglong and is not turned into a double.
        QTest::newRow("digits") << "200400001" << QVariant(qlonglong(200400001));
        QTest::newRow("leading blanks and tab") << "  \t42abc" << QVariant(qlonglong(42));
        QTest::newRow("sign and fraction") << "-3.5kg" << QVariant(-3.5);
        QTest::newRow("plus sign") << "+7" << QVariant(qlonglong(7));
        // Reading stops at the second point, so the result is the double 1.2.
        QTest::newRow("second point stops") << "1.2.3" << QVariant(1.2);
        QTest::newRow("blank inside stops") << "12 34" << QVariant(qlonglong(12));
        // Text with no leading number gives qlonglong 0, as do empty text and a bare sign.
        QTest::newRow("no number") << "abc" << QVariant(qlonglong(0));
        QTest::newRow("empty") << "" << QVariant(qlonglong(0));
        QTest::newRow("sign alone") << "-" << QVariant(qlonglong(0));
        // A leading point still counts as a fraction, so the result is the double 0.5.
        QTest::newRow("point first") << ".5" << QVariant(0.5);
    }
    // The type is compared before the value, so a double 42.0 would fail where a qlonglong 42 is
    // expected.
    void valReadsLeadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, number);
        const QVariant got = jet::val(text);
        // A QVariant compare alone could accept 42.0 against 42, so the type ids are compared
        // separately.
        QCOMPARE(got.typeId(), number.typeId());
        QCOMPARE(got, number);
    }

    // A text that is not a valid date is written as an invalid QDateTime, which means
    // parseDateText must return no value.
    void dateTextIsRead_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("short") << "2004-5-1" << QDateTime(QDate(2004, 5, 1), QTime(0, 0));
        QTest::newRow("iso") << "2004-05-01" << QDateTime(QDate(2004, 5, 1), QTime(0, 0));
        QTest::newRow("slashes") << "2004/5/1" << QDateTime(QDate(2004, 5, 1), QTime(0, 0));
        QTest::newRow("with time") << "2004-5-1 8:05:09" << QDateTime(QDate(2004, 5, 1), QTime(8, 5, 9));
        QTest::newRow("time without seconds") << "2004-5-1 23:59" << QDateTime(QDate(2004, 5, 1), QTime(23, 59));
        // The day is checked against the month, so February 30 is refused and not rolled over into
        // March.
        QTest::newRow("no such day") << "2004-2-30" << QDateTime();
        QTest::newRow("no such hour") << "2004-2-3 25:00" << QDateTime();
        QTest::newRow("not a date") << "yesterday" << QDateTime();
    }
    // parseDateText returns an optional, and the test compares whether it holds a value with
    // whether the expected QDateTime is valid.
    void dateTextIsRead()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const auto got = jet::parseDateText(text);
        // A value returned where none was expected, or the reverse, fails here before the date is
        // compared.
        QCOMPARE(got.has_value(), expected.isValid());
        // The dates are compared only when a value was returned and expected.
        if (got)
            QCOMPARE(*got, expected);
    }
};

TV_REGISTER_TEST(JetExprTest)
#include "tst_jetexpr.moc"
