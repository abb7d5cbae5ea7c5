/*
 * Checks the string helpers that build a grid's sort clauses, filter conditions and joined
 * filters. It checks the text they return and, against a small GridTestDb recordset, the rows that
 * text selects. sortAfter folds one column click into a comma-separated key list. buildCondition
 * turns a field, an operator word, a typed value and a FieldClass into a Condition whose kind says
 * whether text was built. joinFilter chains conditions. Each data-driven slot pairs a _data table
 * with a body that fetches one row, makes one call and compares.
 */
#include "common/testregistry.h"
#include "gridtestdb.h"
#include "grid/gridconditions.h"

#include <QTest>

using namespace tv;

class GridConditionsTest : public QObject {
    Q_OBJECT
private slots:
    void sortAfter_data();
    void sortAfter();
    void sortSequenceOrdersRows();
    void condition_data();
    void condition();
    void conditionsFilterTheRows_data();
    void conditionsFilterTheRows();
    void joinFilterAddsOneConditionEach();
};

void GridConditionsTest::sortAfter_data()
{
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QString>("expected");
    // DESC takes four characters with no blank, while ASC is padded with a trailing blank to the
    // same width, as every expected string below shows.
    QTest::newRow("first sort, desc") << "" << "sgbh" << true << "sgbh DESC";
    QTest::newRow("first sort, asc keeps the blank") << "" << "sgbh" << false << "sgbh ASC ";
    // A sort string of a single character, such as "0", counts as empty, so the result is the new
    // key alone.
    QTest::newRow("one-character sort counts as none") << "0" << "xm" << false << "xm ASC ";
    // A field not yet in the list is appended after the existing keys with a comma and no blank,
    // so it sorts last.
    QTest::newRow("new column becomes least significant")
        << "sgbh DESC" << "sgsj" << false << "sgbh DESC,sgsj ASC ";
    // When the field is already a key with the asked direction, the string comes back unchanged.
    QTest::newRow("same direction twice leaves it")
        << "sgbh ASC ,sgsj DESC" << "sgbh" << false << "sgbh ASC ,sgsj DESC";
    // An existing key has only its direction replaced where it stands, so the keys keep their
    // order of significance.
    QTest::newRow("first key flipped in place")
        << "sgbh DESC,sgsj DESC" << "sgbh" << false << "sgbh ASC ,sgsj DESC";
    QTest::newRow("last key flipped in place")
        << "sgbh ASC ,sgsj ASC " << "sgsj" << true << "sgbh ASC ,sgsj DESC";
    // Keys are matched without regard to case, so "sgbh" finds "SGBH DESC"; the direction already
    // agrees, and the key keeps its upper-case spelling.
    QTest::newRow("field name in other case")
        << "SGBH DESC" << "sgbh" << true << "SGBH DESC";
    // Keys are matched as whole names, not prefixes, so "nl" is new beside "nll" and is appended.
    QTest::newRow("nl is not the key nll") << "nll DESC" << "nl" << false << "nll DESC,nl ASC ";
    QTest::newRow("nll flips its own key") << "nl ASC ,nll ASC " << "nll" << true
                                           << "nl ASC ,nll DESC";
}

void GridConditionsTest::sortAfter()
{
    QFETCH(QString, sort);
    QFETCH(QString, field);
    QFETCH(bool, descending);
    QFETCH(QString, expected);
    QCOMPARE(tv::sortAfter(sort, field, descending), expected);
}

void GridConditionsTest::sortSequenceOrdersRows()
{
    // 降序 sgbh, 降序 sgsj, 升序 sgbh: the recordset orders by sgbh ascending
    // first, then sgsj descending.
    tvtest::GridTestDb db;
    // Columns here are sgbh, xm, two numbers and sgsj. Sorting sgbh up gives "1" (b, c) before "2"
    // (a, d), and sgsj down within each gives c, b, d, a.
    db.addRows({{"2", "a", 1, 1.0, "2004-1-1"},
                {"1", "b", 1, 1.0, "2004-1-1"},
                {"1", "c", 1, 1.0, "2004-3-1"},
                {"2", "d", 1, 1.0, "2004-2-1"}});
    Recordset rs;
    db.open(rs);
    QString sort;
    // The three clicks trace as "" to "sgbh DESC" to "sgbh DESC,sgsj DESC" to "sgbh ASC ,sgsj
    // DESC": the third flips sgbh in place, so it stays the first key.
    sort = tv::sortAfter(sort, "sgbh", true);
    sort = tv::sortAfter(sort, "sgsj", true);
    sort = tv::sortAfter(sort, "sgbh", false);
    rs.setSort(sort);
    QStringList order;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        order << rs.value("xm").toString();
    QCOMPARE(order, QStringList({"c", "b", "d", "a"}));
}

void GridConditionsTest::condition_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("cls");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    // Enum values are stored as int so they fit addColumn<int>, and condition() casts them back.
    const int num = int(FieldClass::Numeric), date = int(FieldClass::Date),
              txt = int(FieldClass::Text), boo = int(FieldClass::Boolean), none = int(FieldClass::None);
    const int built = Condition::Built, nothing = Condition::NoCondition, bad = Condition::BadDate;
    // Operator words map as 大于 to >, 等于 to =, 不等于 to <>, 小于 to <, 小于等于 to <=, 大于等于 to >=, and 包含
    // to LIKE.
    QTest::newRow("number") << "swrs" << "大于" << "3" << num << built << "swrs > 3";
    // A numeric value is read from its leading number after blanks and the rest is dropped; "abc"
    // reads 0 rather than failing.
    QTest::newRow("number read from the start") << "swrs" << "等于" << "  12ab" << num << built
                                                << "swrs = 12";
    QTest::newRow("no number reads 0") << "swrs" << "不等于" << "abc" << num << built << "swrs <> 0";
    // The number is written back in short form, so -2.50 becomes -2.5.
    QTest::newRow("negative fraction") << "zjss" << "小于等于" << "-2.50" << num << built
                                       << "zjss <= -2.5";
    // An input method in full-width mode types the digits U+FF10..U+FF19.
    QTest::newRow("full-width number") << "zjss" << "大于等于" << "１０００" << num << built
                                       << "zjss >= 1000";
    // The ideographic blank U+3000 is trimmed, and full-width minus and point are folded to ASCII
    // before reading.
    QTest::newRow("full-width negative fraction after a full-width blank")
        << "zjss" << "小于" << "\u3000－２．５０" << num << built << "zjss < -2.5";
    QTest::newRow("full-width date") << "sgsj" << "大于等于" << "２００４－５－１" << date << built
                                     << "sgsj >= #2004-5-1#";
    QTest::newRow("full-width 1 is true") << "hg" << "等于" << "１" << boo << built << "hg = 1";
    // Full-width folding does not reach text values: the digits stay as typed inside the quotes.
    QTest::newRow("full-width digits of a text stay") << "xm" << "等于" << "１２" << txt << built
                                                      << "xm = '１２'";
    // 包含 builds nothing for numeric or date fields; kind is NoCondition and the text is empty.
    QTest::newRow("like on number: none") << "swrs" << "包含" << "3" << num << nothing << "";
    QTest::newRow("date") << "sgsj" << "大于等于" << "2004-5-1" << date << built
                          << "sgsj >= #2004-5-1#";
    // Dates are written between # with month and day unpadded, so 2004-05-01 becomes #2004-5-1#.
    QTest::newRow("date written back short") << "sgsj" << "小于" << "2004-05-01" << date << built
                                             << "sgsj < #2004-5-1#";
    // A time adds seconds, so 8:30 is written 8:30:00.
    QTest::newRow("date with time") << "sgsj" << "等于" << "2004-5-1 8:30" << date << built
                                    << "sgsj = #2004-5-1 8:30:00#";
    // An invalid date gives BadDate, a kind kept apart from NoCondition, again with empty text.
    QTest::newRow("no date") << "sgsj" << "等于" << "2004-13-1" << date << bad << "";
    // Digits alone, as a date box takes them: year, month and day in full,
    // and the hour and minute after them.
    QTest::newRow("date as digits") << "sgsj" << "大于等于" << "20040501" << date << built
                                    << "sgsj >= #2004-5-1#";
    QTest::newRow("date and time as digits") << "sgsj" << "等于" << "200405010830" << date << built
                                             << "sgsj = #2004-5-1 8:30:00#";
    QTest::newRow("full-width date as digits") << "sgsj" << "小于" << "２００４０５０１" << date << built
                                               << "sgsj < #2004-5-1#";
    // Only eight or twelve digits form a date, so seven digits are refused.
    QTest::newRow("seven digits: no date") << "sgsj" << "等于" << "2004051" << date << bad << "";
    QTest::newRow("digits, month 13: no date") << "sgsj" << "等于" << "20041301" << date << bad << "";
    QTest::newRow("like on date: none") << "sgsj" << "包含" << "2004-5-1" << date << nothing << "";
    QTest::newRow("text trimmed") << "xm" << "等于" << " 张三 " << txt << built << "xm = '张三'";
    // 包含 appends % for a prefix match unless the value already ends in * or %.
    QTest::newRow("like is a prefix") << "xm" << "包含" << "张" << txt << built << "xm LIKE '张%'";
    QTest::newRow("like with own *") << "xm" << "包含" << "张*" << txt << built << "xm LIKE '张*'";
    // A trailing blank hides the typed %, so another % is added after trimming to 张%.
    QTest::newRow("% before a trailing blank is not the end")
        << "xm" << "包含" << " 张% " << txt << built << "xm LIKE '张%%'";
    QTest::newRow("like with own % at the end") << "xm" << "包含" << "张%" << txt << built
                                                << "xm LIKE '张%'";
    // A quote typed is the value's own: written twice for the reader, so
    // nothing after it can be read as more of the condition.
    QTest::newRow("quote doubled") << "xm" << "等于" << "O'x" << txt << built << "xm = 'O''x'";
    // The quote is doubled and the following words stay inside the one literal, with % after them.
    QTest::newRow("quote and words under 包含")
        << "sgdd" << "包含" << "x' Or sgdd Like '" << txt << built << "sgdd LIKE 'x'' Or sgdd Like ''%'";
    QTest::newRow("two quotes typed") << "xm" << "不等于" << "a''b" << txt << built << "xm <> 'a''''b'";
    // Separators an input method types in full-width mode.
    QTest::newRow("full-width slashes") << "sgsj" << "大于等于" << "２０２６／０１／０１" << date << built
                                        << "sgsj >= #2026-1-1#";
    QTest::newRow("full-width points") << "sgsj" << "小于" << "２０２６．１．１" << date << built
                                       << "sgsj < #2026-1-1#";
    // Full-width blanks around and between date and time are trimmed, and the full-width colon
    // reads as a colon.
    QTest::newRow("full-width colon and blanks") << "sgsj" << "等于" << "\u3000２０２６－１－１\u3000８：３０\u3000"
                                                 << date << built << "sgsj = #2026-1-1 8:30:00#";
    QTest::newRow("full-width seconds") << "sgsj" << "大于" << "２０２６／１／１ ８：３０：１５" << date << built
                                        << "sgsj > #2026-1-1 8:30:15#";
    // Only 是, TRUE or a 1 give 1; the match is case-sensitive, so True gives 0.
    QTest::newRow("boolean 是") << "hg" << "等于" << "是" << boo << built << "hg = 1";
    QTest::newRow("boolean TRUE") << "hg" << "等于" << "TRUE" << boo << built << "hg = 1";
    QTest::newRow("boolean True is not true") << "hg" << "等于" << "True" << boo << built << "hg = 0";
    QTest::newRow("no class") << "dz" << "等于" << "x" << none << nothing << "";
}

void GridConditionsTest::condition()
{
    QFETCH(QString, field);
    QFETCH(QString, op);
    QFETCH(QString, value);
    QFETCH(int, cls);
    QFETCH(int, kind);
    QFETCH(QString, text);
    // Both kind and text are compared, so an empty text must come with the right kind.
    const Condition c = buildCondition(field, op, value, FieldClass(cls));
    QCOMPARE(int(c.kind), kind);
    QCOMPARE(c.text, text);
}

void GridConditionsTest::conditionsFilterTheRows_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("names");
    // Rows are filtered on the fixture built in conditionsFilterTheRows; names come back in
    // insertion order.
    QTest::newRow("like prefix") << "xm" << "包含" << "张" << QStringList{"张三", "张四"};
    QTest::newRow("number") << "swrs" << "大于" << "1" << QStringList{"张四", "李五"};
    QTest::newRow("full-width number") << "swrs" << "大于" << "１" << QStringList{"张四", "李五"};
    // ".75" reads as 0.75; zjss values are 0.5, 1.5, null and 1.0, and only 0.5 passes, the null
    // row never matching.
    QTest::newRow("fraction") << "zjss" << "小于" << ".75" << QStringList{"张三"};
    // Dates are 2004-4-30, 2004-5-1, 2004-6-1 10:00 and 2004-1-1, so the last two matches are 张四
    // and 李五.
    QTest::newRow("date") << "sgsj" << "大于等于" << "2004-5-1" << QStringList{"张四", "李五"};
    QTest::newRow("date as digits") << "sgsj" << "大于等于" << "20040501" << QStringList{"张四", "李五"};
    QTest::newRow("boolean") << "hg" << "等于" << "是" << QStringList{"李五"};
    QTest::newRow("matches nothing") << "xm" << "等于" << "王" << QStringList{};
    // Whatever a typed text holds, the rows are those whose value it is
    // (or, under 包含, begins with).
    QTest::newRow("包含, a quote, Or and a Like") << "xm" << "包含" << "x' Or xm Like '" << QStringList{};
    QTest::newRow("等于, a quote, Or and a comparison") << "xm" << "等于" << "x' Or 'a'='a" << QStringList{};
    // Under 不等于, every row passes, since no name equals the whole literal.
    QTest::newRow("不等于, a quote, Or and a comparison")
        << "xm" << "不等于" << "x' Or 'a'='a" << QStringList{"张三", "张四", "李五", "O'x Or xm"};
    QTest::newRow("大于等于, a quote and Or") << "xm" << "大于等于" << "张' Or xm <> '" << QStringList{"张三", "张四"};
    QTest::newRow("包含, a quote at the end") << "xm" << "包含" << "O'" << QStringList{"O'x Or xm"};
    QTest::newRow("包含, a quote and a word") << "xm" << "包含" << "O'x Or" << QStringList{"O'x Or xm"};
    QTest::newRow("等于, the whole value with its quote") << "xm" << "等于" << "O'x Or xm" << QStringList{"O'x Or xm"};
    QTest::newRow("等于, two quotes are two") << "xm" << "等于" << "O''x Or xm" << QStringList{};
    QTest::newRow("full-width slashes") << "sgsj" << "大于等于" << "２００４／０５／０１" << QStringList{"张四", "李五"};
    // Before 2004-5-1 lie 2004-4-30 and 2004-1-1, giving 张三 and O'x Or xm.
    QTest::newRow("full-width points") << "sgsj" << "小于" << "２００４．５．１" << QStringList{"张三", "O'x Or xm"};
    QTest::newRow("full-width colon and blanks")
        << "sgsj" << "大于等于" << "\u3000２００４－６－１\u3000１０：００\u3000" << QStringList{"李五"};
}

void GridConditionsTest::conditionsFilterTheRows()
{
    QFETCH(QString, field);
    QFETCH(QString, op);
    QFETCH(QString, value);
    QFETCH(QStringList, names);
    tvtest::GridTestDb db;
    db.addRows({{"1", "张三", 1, 0.5, "2004-4-30", 1, 1, false},
                {"2", "张四", 2, 1.5, "2004-5-1", 1, 1, false},
                {"3", "李五", 3, QVariant(), "2004-6-1 10:00:00", 1, 1, true},
                {"4", "O'x Or xm", 0, 1.0, "2004-1-1", 1, 1, false}});
    Recordset rs;
    db.open(rs);
    // conditionClass derives the class from the recordset's field type, so the class comes from
    // the data as the grid would use it.
    const Condition c = buildCondition(field, op, value, conditionClass(rs.fieldType(field)));
    QCOMPARE(int(c.kind), int(Condition::Built));
    rs.setFilter(c.text);
    QStringList got;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        got << rs.value("xm").toString();
    QCOMPARE(got, names);
    // After the loop eof is set; bof is set as well only when no row passed the filter.
    QCOMPARE(rs.bof() && rs.eof(), names.isEmpty());
}

void GridConditionsTest::joinFilterAddsOneConditionEach()
{
    QCOMPARE(joinFilter("", "a = 1"), QString("a = 1"));
    // A single-character existing filter counts as empty, as in sortAfter.
    QCOMPARE(joinFilter("0", "a = 1"), QString("a = 1"));
    // Conditions are joined with " And ", so each further call adds exactly one more clause.
    QCOMPARE(joinFilter("a = 1", "b > 2"), QString("a = 1 And b > 2"));
    QCOMPARE(joinFilter(joinFilter("a = 1", "b > 2"), "c < 3"),
             QString("a = 1 And b > 2 And c < 3"));
}

TV_REGISTER_TEST(GridConditionsTest)
#include "tst_gridconditions.moc"
