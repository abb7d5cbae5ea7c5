// The line-breaking rules of the documents: rows by width units, paragraphs,
// lines by printed width with the 21-character floor and the orphan rule,
// and the cut after N characters.
#include "common/testregistry.h"
#include "docprint/textwrap.h"
#include "platform/codepoints.h"
#include "platform/textmetrics.h"

#include <QTest>

using namespace tv;

namespace {
QString han(int n)
{
    // A run of distinct Chinese characters, so a wrong cut shows.
    static const QString pool = QStringLiteral("交通事故处理程序规定第二十条之规定请予立案经初步调查此造成以下损失办人意见领导批示");
    QString s;
    for (int i = 0; i < n; ++i)
        s += pool.at(i % pool.size());
    return s;
}

// A character of CJK Extension B: two UTF-16 units, one character.
const QString kExtB = QStringLiteral("\U0002000B");

QString extB(int n)
{
    return kExtB.repeated(n);
}

QString ascii(int n)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += QChar(u'a' + i % 26);
    return s;
}

// Widths in a 15-point font: 300 twips a Chinese character, 150 any other.
qreal width15(const QString &text)
{
    qreal widest = 0;
    for (const QString &line : splitPrintLines(text))
        widest = std::max(widest, lineWidthTwips(line, 15));
    return widest;
}
} // namespace

class TextWrapTest : public QObject {
    Q_OBJECT
private slots:
    void wrapUnits_data();
    void wrapUnits();
    void paragraphs_data();
    void paragraphs();
    void wrapWidth_data();
    void wrapWidth();
    void rowLimit();
    void cutChars_data();
    void cutChars();
    void fitWidth_data();
    void fitWidth();
    void readerBreaks_data();
    void readerBreaks();
    void nameBreaks_data();
    void nameBreaks();
    void nameBoxRows_data();
    void nameBoxRows();
    void blankOnlyTextHasNoRows();
};

void TextWrapTest::wrapUnits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("rest");

    QTest::newRow("60 single-byte, limit 50") << ascii(60) << 50 << ascii(60).left(51) << ascii(60).mid(51);
    QTest::newRow("30 Chinese, limit 50") << han(30) << 50 << han(26) << han(30).mid(26);
    const QString mixed = ascii(49) + han(5);
    QTest::newRow("49 single-byte then Chinese") << mixed << 50 << mixed.left(50) << mixed.mid(50);
    QTest::newRow("Chinese, limit 62") << han(40) << 62 << han(32) << han(40).mid(32);
    const QString crlf = QStringLiteral("\r\n");
    QTest::newRow("a break ends the row") << han(3) + crlf + han(40) << 50 << han(3) << han(40);
    QTest::newRow("an empty line is an empty row") << crlf + han(3) << 50 << QString() << han(3);
    QTest::newRow("a lone LF ends it too") << han(2) + QStringLiteral("\n") + han(2) << 50 << han(2) << han(2);
    QTest::newRow("a break right after a full row goes with it")
        << ascii(51) + crlf + ascii(3) << 50 << ascii(51) << ascii(3);
    QTest::newRow("shorter than the limit") << han(10) << 50 << han(10) << QString();
    QTest::newRow("empty") << QString() << 50 << QString() << QString();
    QTest::newRow("a pair at the cut stays whole on the line")
        << ascii(50) + kExtB + ascii(3) << 50 << ascii(50) + kExtB << ascii(3);
    QTest::newRow("pairs count two units each, as they print")
        << ascii(49) + extB(3) << 50 << ascii(49) + kExtB << extB(2);
    QTest::newRow("a pair first") << kExtB + han(30) << 50 << kExtB + han(25) << han(30).mid(25);
    QTest::newRow("a pair last") << han(10) + kExtB << 50 << han(10) + kExtB << QString();
}

void TextWrapTest::wrapUnits()
{
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(QString, line);
    QFETCH(QString, rest);
    const TextSplit split = WrapUnits(text, limit);
    QCOMPARE(split.line, line);
    QCOMPARE(split.rest, rest);
}

void TextWrapTest::paragraphs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("paragraph");
    QTest::addColumn<QString>("rest");

    QTest::newRow("CR LF ends a paragraph, the LF is dropped")
        << QStringLiteral("甲乙\r\n丙丁") << QStringLiteral("甲乙") << QStringLiteral("丙丁");
    QTest::newRow("no line break") << QStringLiteral("甲乙") << QStringLiteral("甲乙") << QString();
    QTest::newRow("a leading break is an empty paragraph")
        << QStringLiteral("\r\n甲\r\n乙") << QString() << QStringLiteral("甲\r\n乙");
    QTest::newRow("two breaks in a row")
        << QStringLiteral("甲\r\n\r\n乙") << QStringLiteral("甲") << QStringLiteral("\r\n乙");
    QTest::newRow("break at the end") << QStringLiteral("甲乙\r\n") << QStringLiteral("甲乙") << QString();
    QTest::newRow("a lone CR ends it; the pair after it stays")
        << QStringLiteral("甲\r") + kExtB + QStringLiteral("乙") << QStringLiteral("甲") << kExtB + QStringLiteral("乙");
    QTest::newRow("a lone LF") << QStringLiteral("甲\n乙") << QStringLiteral("甲") << QStringLiteral("乙");
    QTest::newRow("a pair before the break stays")
        << kExtB + QStringLiteral("\r\n") + kExtB << kExtB << kExtB;
    QTest::newRow("a pair alone") << kExtB << kExtB << QString();
}

void TextWrapTest::paragraphs()
{
    QFETCH(QString, text);
    QFETCH(QString, paragraph);
    QFETCH(QString, rest);
    const TextSplit split = nextParagraph(text);
    QCOMPARE(split.line, paragraph);
    QCOMPARE(split.rest, rest);
}

void TextWrapTest::wrapWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("threshold");
    QTest::addColumn<qreal>("minWidth");
    QTest::addColumn<bool>("orphanRule");
    QTest::addColumn<QStringList>("lines");

    const QString narrow = ascii(42); // 6300 wide
    QTest::newRow("narrower than T: one line however many characters")
        << narrow << 6500.0 << 6500.0 << false << QStringList{narrow};
    const QString indented = QStringLiteral("    ") + han(30);
    QTest::newRow("a line reaches L and overshoots by less than a character")
        << indented << 6500.0 << 6500.0 << false << QStringList{indented.left(24), indented.mid(24)};
    QTest::newRow("never shorter than 21 characters")
        << han(30) << 1000.0 << 1000.0 << false << QStringList{han(21), han(30).mid(21)};
    QTest::newRow("orphan rule keeps the last character on the line")
        << han(23) << 6500.0 << 6500.0 << true << QStringList{han(23)};
    QTest::newRow("without the orphan rule it goes alone")
        << han(23) << 6500.0 << 6500.0 << false << QStringList{han(22), han(23).mid(22)};
    QTest::newRow("orphan rule only for a single character")
        << han(24) << 6500.0 << 6500.0 << true << QStringList{han(22), han(24).mid(22)};
    QTest::newRow("T above L: a rest narrower than T is not cut")
        << han(25) << 8000.0 << 6500.0 << false << QStringList{han(25)};
    QTest::newRow("T above L: a wider rest is cut at L")
        << han(30) << 8000.0 << 6500.0 << false << QStringList{han(22), han(30).mid(22)};
    QTest::newRow("fewer than 21 characters but wide: one line")
        << han(10) << 1000.0 << 1000.0 << false << QStringList{han(10)};
    const QString broken = QStringLiteral("    ") + han(10) + QStringLiteral("\r\n") + han(20);
    QTest::newRow("each paragraph from a row of its own")
        << broken << 6500.0 << 6500.0 << false << QStringList{QStringLiteral("    ") + han(10), han(20)};
    QTest::newRow("an empty line is an empty row")
        << han(5) + QStringLiteral("\r\n\r\n") + han(5) << 6500.0 << 6500.0 << false
        << QStringList{han(5), QString(), han(5)};
    QTest::newRow("a long paragraph between two breaks")
        << han(2) + QStringLiteral("\r\n") + han(30) + QStringLiteral("\n") + han(2) << 6500.0 << 6500.0 << false
        << QStringList{han(2), han(22), han(30).mid(22), han(2)};
    QTest::newRow("breaks at the end start nothing")
        << han(5) + QStringLiteral("\r\n\r\n") << 6500.0 << 6500.0 << false << QStringList{han(5)};
    QTest::newRow("empty paragraph: no line") << QString() << 6500.0 << 6500.0 << false << QStringList{};
    // A character of Extension B prints a full em wide, 300 twips here.
    QTest::newRow("pairs: 21 characters, not 21 units")
        << extB(30) << 1000.0 << 1000.0 << false << QStringList{extB(21), extB(9)};
    const QString pairAtCut = han(21) + kExtB + han(5);
    QTest::newRow("a pair at the cut stays whole")
        << pairAtCut << 6400.0 << 6400.0 << false << QStringList{han(21) + kExtB, han(5)};
    QTest::newRow("orphan rule: the last character is a pair")
        << han(22) + kExtB << 6500.0 << 6500.0 << true << QStringList{han(22) + kExtB};
    QTest::newRow("fewer than 21 characters of pairs: one line")
        << extB(20) << 1000.0 << 1000.0 << false << QStringList{extB(20)};
}

void TextWrapTest::wrapWidth()
{
    QFETCH(QString, text);
    QFETCH(qreal, threshold);
    QFETCH(qreal, minWidth);
    QFETCH(bool, orphanRule);
    QFETCH(QStringList, lines);
    QCOMPARE(wrapWidthLines(text, threshold, minWidth, orphanRule, width15), lines);
    // Every cut line is at least minWidth wide and at least 21 characters.
    for (int i = 0; i + 1 < lines.size() && !hasLineBreak(text); ++i) {
        QVERIFY(width15(lines.at(i)) >= minWidth);
        QVERIFY(charCount(lines.at(i)) >= kMinWrapChars);
    }
}

void TextWrapTest::rowLimit()
{
    // What does not fit keeps its paragraphs, the empty line included, so a
    // continuation page prints it as the officer typed it.
    const QString text = han(5) + QStringLiteral("\r\n") + han(30) + QStringLiteral("\r\n\r\n") + han(3);
    QString left;
    const QStringList lines = wrapWidthLines(text, 6500, 6500, false, width15, 2, &left);
    QCOMPARE(lines, (QStringList{han(5), han(22)}));
    QCOMPARE(left, han(30).mid(22) + QStringLiteral("\r\n\r\n") + han(3));
    QCOMPARE(wrapWidthLines(left, 6500, 6500, false, width15), (QStringList{han(30).mid(22), QString(), han(3)}));
    // A paragraph that ends on the last row leaves the next one whole.
    wrapWidthLines(text, 6500, 6500, false, width15, 1, &left);
    QCOMPARE(left, han(30) + QStringLiteral("\r\n\r\n") + han(3));
}

void TextWrapTest::cutChars_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");

    QTest::newRow("26 stay on one row") << han(26) << han(26) << QString();
    QTest::newRow("27 print 26 and 1") << han(27) << han(26) << han(27).mid(26);
    QTest::newRow("the rest is not cut again") << han(60) << han(26) << han(60).mid(26);
    QTest::newRow("empty") << QString() << QString() << QString();
    QTest::newRow("a pair as the 26th character") << han(25) + kExtB + han(3) << han(25) + kExtB << han(3);
    QTest::newRow("a pair as the 27th character") << han(26) + kExtB << han(26) << kExtB;
    QTest::newRow("26 pairs stay on one row") << extB(26) << extB(26) << QString();
    QTest::newRow("27 pairs print 26 and 1") << extB(27) << extB(26) << kExtB;
    QTest::newRow("an ID number across the cut moves whole")
        << han(20) + QStringLiteral("32010519780211301X") << han(20) << QStringLiteral("32010519780211301X");
    QTest::newRow("no row starts with a comma")
        << han(26) + QStringLiteral("，") + han(3) << han(25) << han(26).mid(25) + QStringLiteral("，") + han(3);
}

void TextWrapTest::cutChars()
{
    QFETCH(QString, text);
    QFETCH(QString, first);
    QFETCH(QString, second);
    const TextSplit split = CutChars(text, 26);
    QCOMPARE(split.line, first);
    QCOMPARE(split.rest, second);
}

void TextWrapTest::fitWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("room");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("rest");

    QTest::newRow("fits exactly") << han(10) << 3000.0 << han(10) << QString();
    QTest::newRow("one twip short") << han(10) << 2999.0 << han(9) << han(10).mid(9);
    const QString mixed = QStringLiteral("ab") + kExtB + QStringLiteral("cd");
    QTest::newRow("a pair at the edge stays whole")
        << mixed << 600.0 << QStringLiteral("ab") + kExtB << QStringLiteral("cd");
    QTest::newRow("a pair just past the edge goes whole") << mixed << 599.0 << QStringLiteral("ab")
                                                          << kExtB + QStringLiteral("cd");
    QTest::newRow("no room") << han(3) << 0.0 << QString() << han(3);
    QTest::newRow("empty") << QString() << 100.0 << QString() << QString();
}

void TextWrapTest::fitWidth()
{
    QFETCH(QString, text);
    QFETCH(qreal, room);
    QFETCH(QString, line);
    QFETCH(QString, rest);
    const TextSplit split = FitWidth(text, room, width15);
    QCOMPARE(split.line, line);
    QCOMPARE(split.rest, rest);
}

// Where every wrap ends a row: a number or code stays on one row when it
// fits one, no row starts with a closing mark or ends with an opening one.
// Each case runs through the three wraps (by room, by units, by width).
void TextWrapTest::readerBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("chars"); // a row's room in characters of 300 twips (2 units)
    QTest::addColumn<QString>("line");

    const QString id = QStringLiteral("32010519780211301X");
    QTest::newRow("identity number") << QStringLiteral("身份证") + id << 10 << QStringLiteral("身份证");
    QTest::newRow("amount") << han(20) + QStringLiteral("，共300元") << 23 << han(20) + QStringLiteral("，共");
    QTest::newRow("house number") << han(19) + QStringLiteral("路200号") << 21 << han(19) + QStringLiteral("路");
    QTest::newRow("decimal amount") << han(18) + QStringLiteral("234567.89元") << 22 << han(18);
    QTest::newRow("kilometre post") << QStringLiteral("107国道K695+300米处") << 7 << QStringLiteral("107国道");
    QTest::newRow("closing mark") << han(22) + QStringLiteral("：甲") << 22 << han(21);
    QTest::newRow("two closing marks") << han(21) + QStringLiteral("」。乙") << 22 << han(20);
    QTest::newRow("opening mark") << han(21) + QStringLiteral("《规定》") << 22 << han(21);
    QTest::newRow("a name's middle dot never starts a row")
        << QStringLiteral("阿卜杜热合曼·买买提") << 6 << QStringLiteral("阿卜杜热合");
    QTest::newRow("a run wider than a row breaks") << QStringLiteral("号") + QString(40, QChar(u'7')) << 12
                                                   << QStringLiteral("号") + QString(22, QChar(u'7'));
}

void TextWrapTest::readerBreaks()
{
    QFETCH(QString, text);
    QFETCH(int, chars);
    QFETCH(QString, line);
    // By room: the longest part no wider than the room.
    QCOMPARE(FitWidth(text, chars * 300.0, width15).line, line);
    QCOMPARE(roomLines(text, chars * 300.0, width15).value(0), line);
    // By units: a full row holds one unit more than its limit.
    QCOMPARE(WrapUnits(text, 2 * chars - 1).line, line);
    // By width: the shortest part at least the row's width, moved back.
    if (charCount(line) >= kMinWrapChars)
        QCOMPARE(WrapWidth(text, chars * 300.0, chars * 300.0, false, width15).line, line);
}

// The rows of a box of names, as the fit rule wraps them: a name after a
// 「、」 or the blank between two officers goes whole to the next row when
// a row holds it, and so does the part of a name after its middle dot.
void TextWrapTest::nameBreaks_data()
{
    QTest::addColumn<QString>("names");
    QTest::addColumn<int>("chars"); // a row's room in characters of 300 twips
    QTest::addColumn<QStringList>("rows");

    const QString long10 = QStringLiteral("阿卜杜热合曼·买买提");
    QTest::newRow("the second name after 、") << QStringLiteral("王建国、欧阳长风") << 6
                                            << QStringList{"王建国、", "欧阳长风"};
    QTest::newRow("the recorder after the blank") << long10 + QStringLiteral(" 欧阳长风") << 12
                                                  << QStringList{long10, "欧阳长风"};
    QTest::newRow("two long names between blanks") << long10 + QLatin1Char(' ') + long10 << 12
                                                   << QStringList{long10, long10};
    QTest::newRow("after the middle dot") << long10 << 8 << QStringList{"阿卜杜热合曼·", "买买提"};
    QTest::newRow("never the dot first") << long10 << 6 << QStringList{"阿卜杜热合", "曼·买买提"};
    QTest::newRow("the first name breaks where it must")
        << QStringLiteral("欧阳长风、张三") << 3 << QStringList{"欧阳长", "风、", "张三"};
    QTest::newRow("a name wider than a row breaks inside it")
        << QStringLiteral("张三、欧阳长风") << 3 << QStringList{"张三、", "欧阳长", "风"};
    QTest::newRow("names that fit stay on one row") << QStringLiteral("王建国、李明 赵强") << 9
                                                    << QStringList{"王建国、李明 赵强"};
    // A row full just after a later name's dot splits that person: the
    // whole name goes to the next row when a row holds it.
    QTest::newRow("a later name cut after its dot, after the blank")
        << QStringLiteral("艾力·阿卜杜·热合曼 约翰·肯尼迪·史密斯") << 14
        << QStringList{"艾力·阿卜杜·热合曼", "约翰·肯尼迪·史密斯"};
    QTest::newRow("a later name cut after its second dot, after 、")
        << QStringLiteral("张三、约翰·肯尼迪·史密斯") << 10 << QStringList{"张三、", "约翰·肯尼迪·史密斯"};
}

void TextWrapTest::nameBreaks()
{
    QFETCH(QString, names);
    QFETCH(int, chars);
    QFETCH(QStringList, rows);
    QStringList found;
    for (QString rest = names; !rest.isEmpty() && found.size() < 10;) {
        const TextSplit row = FitWidth(rest, chars * 300.0, width15, Breaks::Names);
        found << row.line;
        rest = row.rest;
    }
    QCOMPARE(found, rows);
}

// The rows of a box of names: a person's name goes whole to the next row,
// else the part of a name after its middle dot, each only while the rows
// left hold the rest; else the rows break as any text's.
void TextWrapTest::nameBoxRows_data()
{
    QTest::addColumn<QString>("names");
    QTest::addColumn<int>("chars"); // a row's room in characters of 300 twips
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("printed");

    const QString officers = QStringLiteral("艾力·阿卜杜·热合曼 约翰·肯尼迪·史密斯");
    QTest::newRow("two officers, one a row") << officers << 14 << 2
                                             << QStringList{"艾力·阿卜杜·热合曼", "约翰·肯尼迪·史密斯"};
    QTest::newRow("a part whole where the whole name leaves too much")
        << QStringLiteral("甲乙丙、约翰·肯尼、戊己庚") << 8 << 2 << QStringList{"甲乙丙、约翰·", "肯尼、戊己庚"};
    QTest::newRow("a name wider than a row, by its parts")
        << QStringLiteral("张三、阿依古丽·买买提") << 6 << 3 << QStringList{"张三、", "阿依古丽·", "买买提"};
    QTest::newRow("as any text where parts would not fit")
        << QStringLiteral("张三、阿依古丽·买买提") << 6 << 2 << QStringList{"张三、阿依古", "丽·买买提"};
}

void TextWrapTest::nameBoxRows()
{
    QFETCH(QString, names);
    QFETCH(int, chars);
    QFETCH(int, rows);
    QFETCH(QStringList, printed);
    const BoxRows box = boxRows(names, chars * 300.0, rows, width15, Breaks::Names);
    QCOMPARE(box.rows, printed);
    QCOMPARE(box.rest, QString());
}

// A box of nothing but line breaks and blanks is empty (the fit rule
// prints no row for it); a break before a character is not.
void TextWrapTest::blankOnlyTextHasNoRows()
{
    for (const QString &text : {QStringLiteral("\r\n\r\n\r\n"), QStringLiteral("  \r\n\u3000\r\n "), QString()})
        QVERIFY(isBlankOnly(text));
    QVERIFY(!isBlankOnly(QStringLiteral("\r\n甲")));
    QCOMPARE(wrapWidthLines(QStringLiteral("\r\n甲"), 3000, 3000, false, width15), (QStringList{QString(), QStringLiteral("甲")}));
}

TV_REGISTER_TEST(TextWrapTest)
#include "tst_textwrap.moc"
