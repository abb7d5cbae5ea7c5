// INI files read and written as the old settings files were: names without
// regard to case, trimmed values, buffer cuts in code page 936 bytes, and
// writes that leave every other byte of the file alone.
#include "common/testregistry.h"
#include "platform/cp936.h"
#include "platform/profile.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

using namespace tv;

namespace {

// A file that cannot be opened, including one that does not exist, reads as an empty array.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// Truncate makes each call replace the whole file. A failing QVERIFY here returns only from this
// helper, while the failure is still recorded for the test.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A settings file with the shapes that matter: comments, blanks around '=',
// quotes, an empty value, a line without '=', duplicates, a NUL, and Chinese
// text for the byte cuts; in GBK, as the old system wrote it.
QByteArray sampleIni()
{
    // The text is assembled as UTF-8 and then re-encoded, so the file on disk is GBK throughout,
    // including its Chinese values.
    QByteArray b;
    // This entry comes before any section head and so belongs to no section; readString expects
    // the default for it.
    b += "Orphan=before any section\r\n";
    b += "; a comment line\r\n";
    b += "[Server]\r\n";
    // The blanks around the name and around the value are trimmed on reading, which gives the
    // value ending in a backslash.
    b += "  QmbPath =  \\\\srv\\data\\  \r\n";
    b += "QmbRQ=31\r\n";
    b += ";Hidden=1\r\n";
    b += "Quoted=\"  spaced  \"\r\n";
    b += "Single='x'\r\n";
    b += "Half=\"abc\r\n";
    b += "Empty=\r\n";
    b += "NoEquals\r\n";
    b += "Inline=a ; not a comment\r\n";
    // The value holds a NUL byte in the middle, and reads stop there, giving "ab".
    b += "Nul=ab";
    b += '\0';
    b += "cd\r\n";
    b += "Dup=first\r\n";
    b += "Dup=second\r\n";
    b += "Frac=12.5\r\n";
    b += "Word=abc\r\n";
    b += "Neg=-7x\r\n";
    b += "QuotedInt=\"42\"\r\n";
    b += "\r\n";
    b += "[Printer]\r\n";
    b += "FontName0=华康简魏碑\r\n";
    b += "Long=一二三四五\r\n";
    b += "Mixed=a一b\r\n";
    // This second head with the same name is ignored by key and section reads, which see only the
    // first [Server].
    b += "[Server]\r\n";
    b += "Later=in a second Server section\r\n";
    return encodeGbk(QString::fromUtf8(b));
}

} // namespace

class ProfileTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void readString_data();
    void readString();
    void readInt_data();
    void readInt();
    void readSection_data();
    void readSection();
    void sectionNames();
    void writeKeepsOtherBytes_data();
    void writeKeepsOtherBytes();
    void writeThenRead_data();
    void writeThenRead();
    void gbkFileStaysGbk();
    void utf8FileStaysUtf8();
    void gbkThatLooksLikeUtf8();
    void writtenValuesReadBack_data();
    void writtenValuesReadBack();
    void writeFailsWithoutFolder();
    void severalWritesAsOne();

private:
    // One temporary folder serves every test function. Because init runs before each function and
    // each data row, the sample is rewritten every time, so writes to it never carry over.
    QTemporaryDir m_dir;
    QString m_sample;
};

void ProfileTest::init()
{
    QVERIFY(m_dir.isValid());
    m_sample = m_dir.filePath(QStringLiteral("sample.ini"));
    writeBytes(m_sample, sampleIni());
}

void ProfileTest::readString_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("defaultValue");
    QTest::addColumn<int>("bufferSize");
    QTest::addColumn<QString>("expected");

    const QString d = QStringLiteral("DEF");
    QTest::newRow("exact names") << "Server" << "QmbRQ" << d << 1024 << "31";
    QTest::newRow("names in other case") << "SERVER" << "qmbpath" << d << 1024 << "\\\\srv\\data\\";
    QTest::newRow("missing key gives default") << "Server" << "Nope" << d << 1024 << "DEF";
    QTest::newRow("missing section gives default") << "Nowhere" << "QmbRQ" << d << 1024 << "DEF";
    QTest::newRow("key before any section is unseen") << "Server" << "Orphan" << d << 1024 << "DEF";
    QTest::newRow("commented key is unseen") << "Server" << "Hidden" << d << 1024 << "DEF";
    QTest::newRow("quotes removed, inner blanks kept") << "Server" << "Quoted" << d << 1024 << "  spaced  ";
    QTest::newRow("single quotes removed") << "Server" << "Single" << d << 1024 << "x";
    QTest::newRow("unmatched quote kept") << "Server" << "Half" << d << 1024 << "\"abc";
    QTest::newRow("empty value is not the default") << "Server" << "Empty" << d << 1024 << "";
    // A line without '=' is found as a key with an empty value, not treated as missing.
    QTest::newRow("line without equals reads empty") << "Server" << "NoEquals" << d << 1024 << "";
    QTest::newRow("semicolon inside a value stays") << "Server" << "Inline" << d << 1024 << "a ; not a comment";
    QTest::newRow("cut at NUL") << "Server" << "Nul" << d << 1024 << "ab";
    QTest::newRow("first of duplicate keys") << "Server" << "Dup" << d << 1024 << "first";
    QTest::newRow("only the first section of a name") << "Server" << "Later" << d << 1024 << "DEF";
    QTest::newRow("chinese value") << "printer" << "FontName0" << d << 1024 << "华康简魏碑";
    // The buffer size counts a closing NUL, so a size of 2 leaves room for one byte: "3" out of
    // "31".
    QTest::newRow("ascii cut at buffer-1") << "Server" << "QmbRQ" << d << 2 << "3";
    QTest::newRow("buffer of 1 gives empty") << "Server" << "QmbRQ" << d << 1 << "";
    // "一二三四五" is ten GBK bytes. A size of 6 allows 5 bytes, which would split the third character,
    // so only the first 4 bytes, "一二", are kept.
    QTest::newRow("double-byte cut never splits") << "Printer" << "Long" << d << 6 << "一二";
    // A size of 7 allows 6 bytes, exactly three double-byte characters.
    QTest::newRow("double-byte cut on boundary") << "Printer" << "Long" << d << 7 << "一二三";
    // "a一b" is bytes 1 + 2 + 1. A size of 4 allows 3 bytes, ending right after 一.
    QTest::newRow("mixed widths") << "Printer" << "Mixed" << d << 4 << "a一";
    // The default goes through the same cut: a size of 4 keeps 3 characters of "abcdef".
    QTest::newRow("default is cut too") << "Server" << "Nope" << "abcdef" << 4 << "abc";
    QTest::newRow("default cut at NUL") << "Server" << "Nope" << QString::fromUtf8("x\0y", 3) << 1024 << "x";
}

void ProfileTest::readString()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, defaultValue);
    QFETCH(int, bufferSize);
    QFETCH(QString, expected);
    QCOMPARE(getProfileString(m_sample, section, key, defaultValue, bufferSize), expected);
}

void ProfileTest::readInt_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("expected");

    QTest::newRow("number") << "QmbRQ" << 31;
    // Only the leading number is taken: "12.5" gives 12 and "-7x" gives -7, while "abc" gives 0
    // instead of the default. Only an empty or missing value gives 99.
    QTest::newRow("fraction dropped") << "Frac" << 12;
    QTest::newRow("not a number") << "Word" << 0;
    QTest::newRow("sign and leading digits") << "Neg" << -7;
    QTest::newRow("quoted") << "QuotedInt" << 42;
    QTest::newRow("empty value gives default") << "Empty" << 99;
    QTest::newRow("missing key gives default") << "Nope" << 99;
}

void ProfileTest::readInt()
{
    QFETCH(QString, key);
    QFETCH(int, expected);
    // The section is given in lower case, so every row also checks that section names ignore case.
    QCOMPARE(getProfileInt(m_sample, QStringLiteral("server"), key, 99), expected);
}

void ProfileTest::readSection_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<int>("bufferSize");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("whole section, comments left out")
        << "printer" << 32767
        << QStringList{"FontName0=华康简魏碑", "Long=一二三四五", "Mixed=a一b"};
    // "FontName0=华康简魏碑" is 20 bytes and its NUL, "Long=..." 15 and its
    // NUL, then the closing NUL: 38 bytes hold both, 37 only the first.
    QTest::newRow("buffer holds two entries")
        << "Printer" << 38 << QStringList{"FontName0=华康简魏碑", "Long=一二三四五"};
    QTest::newRow("entry beyond the buffer unseen")
        << "Printer" << 37 << QStringList{"FontName0=华康简魏碑"};
    // A missing section gives an empty list rather than an error.
    QTest::newRow("missing section") << "Nowhere" << 32767 << QStringList{};
}

void ProfileTest::readSection()
{
    QFETCH(QString, section);
    QFETCH(int, bufferSize);
    QFETCH(QStringList, expected);
    QCOMPARE(getProfileSection(m_sample, section, bufferSize), expected);
}

void ProfileTest::sectionNames()
{
    // Section names come back in file order with the duplicate kept. The key before any section
    // adds no name.
    QCOMPARE(getProfileSectionNames(m_sample),
             (QStringList{"Server", "Printer", "Server"}));
    // A file that does not exist has no sections.
    QCOMPARE(getProfileSectionNames(m_dir.filePath(QStringLiteral("none.ini"))), QStringList{});
    // The whole Server section comes from its first head only, with the
    // entries trimmed and quotes kept.
    const QStringList server = getProfileSection(m_sample, QStringLiteral("Server"));
    // The blanks around '=' and at both ends are removed, so "  QmbPath =  …  " comes back as
    // "QmbPath=…".
    QCOMPARE(server.first(), QStringLiteral("QmbPath=\\\\srv\\data\\"));
    QVERIFY(server.contains(QStringLiteral("Quoted=\"  spaced  \"")));
    QVERIFY(server.contains(QStringLiteral("NoEquals")));
    // The NUL cuts the whole entry, not just a value read by key.
    QVERIFY(server.contains(QStringLiteral("Nul=ab")));
    QVERIFY(!server.contains(QStringLiteral("Later=in a second Server section")));
}

void ProfileTest::writeKeepsOtherBytes_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    // The key is matched without regard to case, and only its own line is rewritten, as "y=9" in
    // the file's spelling without the blanks. The comment and the blank line stay byte for byte.
    QTest::newRow("replace in place, comments and blanks kept, CRLF")
        << QByteArray("; top\r\n[A]\r\nx=1\r\n\r\n; note\r\n  y = 2 \r\n[B]\r\nz=3\r\n")
        << "A" << "Y" << "9"
        << QByteArray("; top\r\n[A]\r\nx=1\r\n\r\n; note\r\ny=9\r\n[B]\r\nz=3\r\n");
    // The new key goes right after x=1, ahead of the blank line and the comment that lead into
    // [B], and it uses the file's LF endings.
    QTest::newRow("new key after the last entry of its section")
        << QByteArray("[A]\nx=1\n\n; about B\n[B]\nz=3\n")
        << "a" << "w" << "5"
        << QByteArray("[A]\nx=1\nw=5\n\n; about B\n[B]\nz=3\n");
    QTest::newRow("new key in a section with no entries")
        << QByteArray("[A]\n[B]\nz=3\n") << "A" << "k" << "v"
        << QByteArray("[A]\nk=v\n[B]\nz=3\n");
    // A new section is appended after a blank line, and the CRLF endings match the rest of the
    // file.
    QTest::newRow("new section at the end")
        << QByteArray("[A]\r\nx=1\r\n") << "C" << "k" << "v"
        << QByteArray("[A]\r\nx=1\r\n\r\n[C]\r\nk=v\r\n");
    // The last line gets an ending before the new entry is added, and the new entry gets one too.
    QTest::newRow("last line without an ending")
        << QByteArray("[A]\nx=1") << "A" << "y" << "2"
        << QByteArray("[A]\nx=1\ny=2\n");
    QTest::newRow("key in other case keeps the file's spelling")
        << QByteArray("[Grid]\nCaption=a,\n") << "GRID" << "caption" << "b,"
        << QByteArray("[Grid]\nCaption=b,\n");
    // Only the part before the NUL is written.
    QTest::newRow("value stored up to its NUL")
        << QByteArray("[A]\n") << "A" << "k" << QString::fromUtf8("ab\0cd", 5)
        << QByteArray("[A]\nk=ab\n");
    // A null value removes y from [A] only; the y in [B] stays.
    QTest::newRow("null value deletes the key")
        << QByteArray("[A]\nx=1\ny=2\n[B]\ny=3\n") << "A" << "y" << QString()
        << QByteArray("[A]\nx=1\n[B]\ny=3\n");
    // Removing a section also removes its entries and the comment that comes before the next head.
    QTest::newRow("null key deletes the section")
        << QByteArray("[A]\nx=1\n; a\n[B]\ny=3\n") << "a" << QString() << "1"
        << QByteArray("[B]\ny=3\n");
    // An empty but non-null value is written as "x=", unlike the null value above.
    QTest::newRow("empty value is written, not deleted")
        << QByteArray("[A]\nx=1\n") << "A" << "x" << ""
        << QByteArray("[A]\nx=\n");
    // With a byte-order mark the value is written as UTF-8 and the mark is kept.
    QTest::newRow("byte order mark kept")
        << QByteArray("\xEF\xBB\xBF[A]\nx=1\n") << "A" << "x" << "标题"
        << QByteArray("\xEF\xBB\xBF[A]\nx=标题\n");
    // A missing file is created with LF endings.
    QTest::newRow("missing file created")
        << QByteArray() << "Server" << "QmbRQ" << "31"
        << QByteArray("[Server]\nQmbRQ=31\n");
}

void ProfileTest::writeKeepsOtherBytes()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    const QString path = m_dir.filePath(QStringLiteral("w.ini"));
    // The file is removed first so that a null "before" leaves no file at all. This is how the
    // "missing file created" row differs from writing an empty file.
    QFile::remove(path);
    if (!before.isNull())
        writeBytes(path, before);
    QVERIFY(writeProfileString(path, section, key, value));
    QCOMPARE(readBytes(path), after);
}

void ProfileTest::writeThenRead_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("readBack");

    QTest::newRow("plain") << "plain" << "plain";
    QTest::newRow("chinese") << "事故当事人" << "事故当事人";
    // The reads trim blanks and strip quotes, so the value read back can differ from the one
    // written.
    QTest::newRow("blanks trimmed on reading") << "  blanks  " << "blanks";
    QTest::newRow("quotes removed on reading") << "\"quoted\"" << "quoted";
    QTest::newRow("semicolon and equals") << "a;b=c" << "a;b=c";
    QTest::newRow("list with trailing comma") << "事故编号,当事人," << "事故编号,当事人,";
    QTest::newRow("empty") << "" << "";
}

void ProfileTest::writeThenRead()
{
    QFETCH(QString, value);
    QFETCH(QString, readBack);
    const QString path = m_dir.filePath(QStringLiteral("rt.ini"));
    // The section is written in mixed case and read in lower case, and the key likewise.
    QVERIFY(writeProfileString(path, QStringLiteral("Frmvxlmcx"), QStringLiteral("Label1"), value));
    // A second key is written after the first, so the reads also check that adding SumEnd left
    // Label1 intact.
    QVERIFY(writeProfileString(path, QStringLiteral("Frmvxlmcx"), QStringLiteral("SumEnd"), "1"));
    QCOMPARE(getProfileString(path, QStringLiteral("frmvxlmcx"), QStringLiteral("label1"), "DEF"), readBack);
    QCOMPARE(getProfileInt(path, QStringLiteral("Frmvxlmcx"), QStringLiteral("SumEnd"), 0), 1);
}

void ProfileTest::gbkFileStaysGbk()
{
    const QString text = QStringLiteral("; 旧系统的文件\r\n[列表]\r\n标题=事故\r\n其他=保留\r\n");
    const QByteArray gbk = encodeGbk(text);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString asUtf8 = utf8.decode(gbk);
    Q_UNUSED(asUtf8);
    // If these bytes were valid UTF-8, a reader that decodes as UTF-8 could pass this test, so the
    // sample is checked first.
    QVERIFY2(utf8.hasError(), "the sample must not be valid UTF-8");

    const QString path = m_dir.filePath(QStringLiteral("old.ini"));
    writeBytes(path, gbk);
    QCOMPARE(getProfileString(path, QStringLiteral("列表"), QStringLiteral("标题"), QString()),
             QStringLiteral("事故"));
    QCOMPARE(getProfileSection(path, QStringLiteral("列表")),
             (QStringList{"标题=事故", "其他=保留"}));

    QVERIFY(writeProfileString(path, QStringLiteral("列表"), QStringLiteral("标题"),
                               QStringLiteral("当事人")));
    QVERIFY(writeProfileString(path, QStringLiteral("列表"), QStringLiteral("新"),
                               QStringLiteral("伤亡")));
    // After both writes the file is still GBK with CRLF endings, and the new key follows the last
    // entry of its section.
    QCOMPARE(readBytes(path),
             encodeGbk(QStringLiteral("; 旧系统的文件\r\n[列表]\r\n标题=当事人\r\n其他=保留\r\n新=伤亡\r\n")));
}

void ProfileTest::utf8FileStaysUtf8()
{
    const QString path = m_dir.filePath(QStringLiteral("new.ini"));
    // The byte-order mark marks the file as UTF-8. The write keeps both the mark and the encoding.
    writeBytes(path, "\xEF\xBB\xBF" + QStringLiteral("[列表]\n标题=事故\n").toUtf8());
    QVERIFY(writeProfileString(path, QStringLiteral("列表"), QStringLiteral("标题"),
                               QStringLiteral("当事人")));
    QCOMPARE(readBytes(path), "\xEF\xBB\xBF" + QStringLiteral("[列表]\n标题=当事人\n").toUtf8());
    QCOMPARE(getProfileString(path, QStringLiteral("列表"), QStringLiteral("标题"), QString()),
             QStringLiteral("当事人"));
}

// GBK texts whose bytes are also valid UTF-8 (专业, 住 …): without a
// byte-order mark a file is GBK, whatever its bytes look like.
void ProfileTest::gbkThatLooksLikeUtf8()
{
    const QString text = QStringLiteral("[Server]\r\nQmbPath=/mnt/专业/住\r\n");
    const QByteArray gbk = encodeGbk(text);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString asUtf8 = utf8.decode(gbk);
    // The sample must decode as UTF-8 to some other text, so only the no-mark rule can give the
    // expected value.
    QVERIFY2(!utf8.hasError() && asUtf8 != text, "the sample must be valid UTF-8 meaning something else");

    const QString path = m_dir.filePath(QStringLiteral("QRNJDC.ini"));
    writeBytes(path, gbk);
    QCOMPARE(getProfileString(path, QStringLiteral("Server"), QStringLiteral("QmbPath"), QString()),
             QStringLiteral("/mnt/专业/住"));
    QVERIFY(writeProfileString(path, QStringLiteral("Server"), QStringLiteral("QmbRQ"), QStringLiteral("为")));
    // The appended value is also written in GBK and follows the file's CRLF endings.
    QCOMPARE(readBytes(path), encodeGbk(text + QStringLiteral("QmbRQ=为\r\n")));
}

// What the program writes reads back the same: new files are GBK, and a
// value GBK lacks turns a file into UTF-8 with a byte-order mark, keeping
// every other value.
void ProfileTest::writtenValuesReadBack_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("startsWith");
    QTest::newRow("new file, GBK text") << false << QStringLiteral("/mnt/专业/一") << encodeGbk(QStringLiteral("[列表]"));
    QTest::newRow("new file, beyond GBK") << false << QStringLiteral("备份😀") << QByteArray("\xEF\xBB\xBF");
    QTest::newRow("GBK file, GBK text") << true << QStringLiteral("住") << encodeGbk(QStringLiteral("; 旧"));
    QTest::newRow("GBK file, beyond GBK") << true << QStringLiteral("₿住") << QByteArray("\xEF\xBB\xBF");
}

void ProfileTest::writtenValuesReadBack()
{
    QFETCH(bool, fileExists);
    QFETCH(QString, value);
    QFETCH(QByteArray, startsWith);
    const QString path = m_dir.filePath(QStringLiteral("written.ini"));
    if (fileExists)
        writeBytes(path, encodeGbk(QStringLiteral("; 旧系统\r\n[列表]\r\n其他=保留专业\r\n")));
    QVERIFY(writeProfileString(path, QStringLiteral("列表"), QStringLiteral("标题"), value));
    // On failure the message shows the file's bytes.
    QVERIFY2(readBytes(path).startsWith(startsWith), readBytes(path).constData());
    // Whichever encoding the write picked, the value reads back unchanged.
    QCOMPARE(getProfileString(path, QStringLiteral("列表"), QStringLiteral("标题"), QString()), value);
    if (fileExists)
        QCOMPARE(getProfileString(path, QStringLiteral("列表"), QStringLiteral("其他"), QString()),
                 QStringLiteral("保留专业"));
}

void ProfileTest::writeFailsWithoutFolder()
{
    const QString path = m_dir.filePath(QStringLiteral("missing/folder/x.ini"));
    // Missing folders are not created, and the write reports failure.
    QVERIFY(!writeProfileString(path, QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v")));
    QCOMPARE(getProfileString(path, QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("DEF")),
             QStringLiteral("DEF"));
}

// Several keys written as one change give the bytes the single writes give,
// also for a section and keys the same change creates and then updates.
void ProfileTest::severalWritesAsOne()
{
    // The list covers a key repeated in another case, a deletion of a key that does not exist, and
    // "Orphan", which in the sample appears only before any section.
    const QList<QPair<QString, QString>> entries{
        {QStringLiteral("Caption"), QStringLiteral("编号,姓名,")},
        {QStringLiteral("Width"), QStringLiteral("1000,1500,")},
        {QStringLiteral("caption"), QStringLiteral("编号,名,")},   // the key just written
        {QStringLiteral("Gone"), QString()},                       // nothing to delete
        {QStringLiteral("Orphan"), QStringLiteral("x")},
    };
    // "Frmnhxjia" is not in the sample, so the change creates that section, while "Server" already
    // exists.
    for (const QString &section : {QStringLiteral("Frmnhxjia"), QStringLiteral("Server")}) {
        const QString one = m_dir.filePath(QStringLiteral("one.ini"));
        const QString each = m_dir.filePath(QStringLiteral("each.ini"));
        writeBytes(one, sampleIni());
        writeBytes(each, sampleIni());
        QVERIFY(writeProfileStrings(one, section, entries));
        // The same entries are written one at a time to a second copy for comparison.
        for (const auto &[key, value] : entries)
            QVERIFY(writeProfileString(each, section, key, value));
        QCOMPARE(readBytes(one), readBytes(each));
        // Keys ignore case, so the later "caption" replaces the earlier value.
        QCOMPARE(getProfileString(one, section, QStringLiteral("Caption"), QString()),
                 QStringLiteral("编号,名,"));
    }
    // Only deletions of what is not there: no file is made.
    const QString none = m_dir.filePath(QStringLiteral("none.ini"));
    // The call still reports success even though it has nothing to delete.
    QVERIFY(writeProfileStrings(none, QStringLiteral("A"), {{QStringLiteral("k"), QString()}}));
    QVERIFY(!QFile::exists(none));
}

TV_REGISTER_TEST(ProfileTest)
#include "tst_profile.moc"
