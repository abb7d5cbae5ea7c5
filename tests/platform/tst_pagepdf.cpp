// The PDF back end: one file per job, numbered in order of printing, in the
// folder TOLLVANE_PRINT_TO names (or "Print" beside the database when the
// machine has no printer); texts placed where the metric rule says; an
// aborted job leaves no file. Files are read back with poppler's tools.
#include "common/testregistry.h"
#include "platform/pdfpage.h"
#include "platform/printjob.h"
#include "platform/textmetrics.h"

#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace tv;

namespace {

// Sets an environment variable for one test and puts the old value back.
class EnvGuard {
public:
    // A null value unsets the variable for the test; an empty but non-null value would set it to
    // empty text.
    EnvGuard(const char *name, const QString &value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value.toUtf8());
    }
    // The variable is restored only if it was set before, otherwise unset, so one test cannot leak
    // its print folder into the next.
    ~EnvGuard()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

// Tests that read files back skip when either poppler tool is missing rather than fail.
bool havePoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

QString runTool(const QString &tool, const QStringList &args)
{
    QProcess process;
    process.start(tool, args);
    // A tool that runs past 30 seconds or exits non-zero yields an empty string, so callers then
    // see no text, zero pages or a 0 × 0 size and their comparisons fail.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdfText(const QString &file)
{
    return runTool(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file,
                                                 QStringLiteral("-")});
}

int pdfPages(const QString &file)
{
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                          QRegularExpression::MultilineOption);
    // The multiline option lets ^ anchor at the Pages: line inside pdfinfo's output; with no match
    // the empty capture converts to 0.
    return pages.match(runTool(QStringLiteral("pdfinfo"), {file})).captured(1).toInt();
}

// Width and height of page 1 in points.
QSizeF pdfPageSize(const QString &file)
{
    static const QRegularExpression size(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    const QRegularExpressionMatch m = size.match(runTool(QStringLiteral("pdfinfo"), {file}));
    return QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
}

struct Word {
    QString text;
    QRectF box; // points
};

QList<Word> pdfWords(const QString &file)
{
    // pdftotext -bbox writes each word as an HTML word element with its box in points from the
    // top-left corner; the five captures are the four coordinates and the word text.
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<Word> words;
    const QString html = runTool(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                  file, QStringLiteral("-")});
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The box is built from its corners, xMin,yMin to xMax,yMax, so top is the smaller y.
        words << Word{m.captured(5),
                      QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                             QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))};
    }
    return words;
}

QStringList pdfFiles(const QString &folder)
{
    // Sorting by name keeps the zero-padded numbered files in printing order.
    return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

} // namespace

class PagePdfTest : public QObject {
    Q_OBJECT
private slots:
    void fileNames_data();
    void fileNames();
    void jobsWriteFilesInOrder();
    void textLandsWhereMeasured_data();
    void textLandsWhereMeasured();
    void paperAndOrientation_data();
    void paperAndOrientation();
    void abortedJobLeavesNoFile_data();
    void abortedJobLeavesNoFile();
    void noPrinterFallsBackBesideDatabase();
    void papersAreNoMorePublicThanTheDatabase_data();
    void papersAreNoMorePublicThanTheDatabase();
};

void PagePdfTest::fileNames_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("jobName");
    QTest::addColumn<QString>("expected");

    // The next number is one past the highest four-digit prefix present: 0002, 0010 and 0003 lead
    // to 0011.
    QTest::newRow("empty folder") << QStringList{} << QStringLiteral("交通事故立案登记表")
                                  << QStringLiteral("0001-交通事故立案登记表.pdf");
    QTest::newRow("after the highest number")
        << QStringList{QStringLiteral("0002-a.pdf"), QStringLiteral("0010-b.pdf"), QStringLiteral("0003-c.pdf")}
        << QStringLiteral("d") << QStringLiteral("0011-d.pdf");
    // Names without a leading four-digit number and a dash are ignored, so x-0099.pdf and
    // 12-short.pdf leave the count at 0001.
    QTest::newRow("other files ignored")
        << QStringList{QStringLiteral("readme.txt"), QStringLiteral("x-0099.pdf"), QStringLiteral("12-short.pdf")}
        << QStringLiteral("e") << QStringLiteral("0001-e.pdf");
    // After 9999 the number simply grows to five digits.
    QTest::newRow("beyond four digits") << QStringList{QStringLiteral("9999-z.pdf")} << QStringLiteral("f")
                                        << QStringLiteral("10000-f.pdf");
    QTest::newRow("unsafe characters") << QStringList{} << QStringLiteral("a/b:c*?\"<>|\\d")
                                       << QStringLiteral("0001-a_b_c_______d.pdf");
    QTest::newRow("blank name") << QStringList{} << QStringLiteral("  ") << QStringLiteral("0001-print.pdf");
}

void PagePdfTest::fileNames()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, jobName);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Empty files are enough, since only their names matter to nextFileName.
    for (const QString &name : existing) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(PdfPage::nextFileName(dir.path(), jobName), expected);
}

void PagePdfTest::jobsWriteFilesInOrder()
{
    if (!havePoppler())
        QSKIP("poppler-utils (pdftotext, pdfinfo) not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder does not exist yet; the first job must create it.
    const QString target = dir.filePath(QStringLiteral("out")); // made by the first job
    EnvGuard env("TOLLVANE_PRINT_TO", target);
    QCOMPARE(pdfPrintFolder(), target);

    {
        auto page = openPrintJob(QStringLiteral("受理登记表"));
        page->setFont(QStringLiteral("宋体"), 18, true);
        page->printText(3000, 1500, QStringLiteral("受理交通事故案件登记表"));
        page->setFont(QStringLiteral("Arial"), 10, false);
        page->printText(3000, 3000, QStringLiteral("No.2024-0017"));
        page->drawLine(1000, 2500, 10000, 2500);
        page->endDoc();
    }
    {
        auto page = openPrintJob(QStringLiteral("report"));
        page->setFont(QStringLiteral("楷体_GB2312"), 12, false);
        page->printText(1000, 1000, QStringLiteral("第一页"));
        page->newPage();
        page->printText(1000, 1000, QStringLiteral("第二页"));
        page->newPage();
        // The trailing newPage before endDoc must not add a blank third page; the file is expected
        // to hold exactly two.
        page->endDoc();
    }
    {
        // A job that ends with nothing printed leaves no file and takes no number, so only two
        // files appear.
        auto page = openPrintJob(QStringLiteral("empty"));
        page->endDoc();
    }

    QCOMPARE(pdfFiles(target), (QStringList{QStringLiteral("0001-受理登记表.pdf"), QStringLiteral("0002-report.pdf")}));
    const QString first = QDir(target).filePath(QStringLiteral("0001-受理登记表.pdf"));
    const QString second = QDir(target).filePath(QStringLiteral("0002-report.pdf"));
    QCOMPARE(pdfPages(first), 1);
    QCOMPARE(pdfPages(second), 2);
    const QString text1 = pdfText(first);
    QVERIFY2(text1.contains(QStringLiteral("受理交通事故案件登记表")), qPrintable(text1));
    QVERIFY2(text1.contains(QStringLiteral("No.2024-0017")), qPrintable(text1));
    const QString text2 = pdfText(second);
    // The first page's text must come before the second's in the extracted text, showing the pages
    // are in order.
    QVERIFY2(text2.indexOf(QStringLiteral("第一页")) >= 0
                 && text2.indexOf(QStringLiteral("第一页")) < text2.indexOf(QStringLiteral("第二页")),
             qPrintable(text2));
}

void PagePdfTest::textLandsWhereMeasured_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("x");
    QTest::addColumn<qreal>("y");

    // Positions are in twentieths of a point: 2940, 1200 is 147 pt from the left and 60 pt from
    // the top.
    QTest::newRow("song title") << QStringLiteral("宋体") << 18.0 << true << QStringLiteral("交通事故认定书") << 2940.0 << 1200.0;
    QTest::newRow("fangsong value") << QStringLiteral("仿宋_GB2312") << 10.5 << false << QStringLiteral("张三2024年5月") << 1800.0 << 4000.0;
    QTest::newRow("kai value") << QStringLiteral("楷体_GB2312") << 12.0 << false << QStringLiteral("赔偿金额：3000元") << 6000.0 << 8000.0;
    QTest::newRow("hei label") << QStringLiteral("黑体") << 14.0 << true << QStringLiteral("当事人（甲）") << 700.0 << 12000.0;
    QTest::newRow("arial page number") << QStringLiteral("Arial") << 10.0 << true << QStringLiteral("P.12") << 9000.0 << 1200.0;
    // Glyphs wider than their cell are squeezed into it.
    QTest::newRow("euro sign in a half cell") << QStringLiteral("宋体") << 12.0 << false << QStringLiteral("€300元") << 2000.0 << 5000.0;
    QTest::newRow("caption 9.4") << QStringLiteral("宋体") << 9.4 << false << QStringLiteral("事故编号") << 1550.0 << 2200.0;
}

// What the page measures is what the paper shows: the text starts at x and
// ends at x plus its measured width.
void PagePdfTest::textLandsWhereMeasured()
{
    QFETCH(QString, family);
    QFETCH(qreal, points);
    QFETCH(bool, bold);
    QFETCH(QString, text);
    QFETCH(qreal, x);
    QFETCH(qreal, y);

    if (!havePoppler())
        QSKIP("poppler-utils (pdftotext, pdfinfo) not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    qreal width = 0;
    QString file;
    {
        // A PdfPage made directly writes into the folder it is given, without TOLLVANE_PRINT_TO.
        PdfPage page(dir.path(), QStringLiteral("place"));
        page.setFont(family, points, bold);
        // The width is measured with the same font before printing, so the checks compare the
        // metric rule with where the PDF puts the glyphs.
        width = page.textWidth(text);
        page.printText(x, y, text);
        page.endDoc();
        file = page.filePath();
    }
    const QList<Word> words = pdfWords(file);
    // The text has no spaces, so pdftotext must report it as a single word; a split would mean the
    // glyphs were placed apart.
    QCOMPARE(words.size(), 1);
    QCOMPARE(words[0].text, text);
    const QRectF box = words[0].box;
    const qreal em = points; // in points
    // Each edge may differ by under 0.75 point: the left from x/20 and the right from (x +
    // width)/20, for the title 147 pt and 147 plus the measured width over 20.
    QVERIFY2(qAbs(box.left() - x / 20) < 0.75, qPrintable(QStringLiteral("left %1").arg(box.left())));
    QVERIFY2(qAbs(box.right() - (x + width) / 20) < 0.75, qPrintable(QStringLiteral("right %1").arg(box.right())));
    // y is the top of the text: the box top must lie within 0.3 em of y/20, and its bottom no
    // lower than 1.4 em below it.
    QVERIFY2(box.top() > y / 20 - 0.3 * em && box.top() < y / 20 + 0.3 * em,
             qPrintable(QStringLiteral("top %1").arg(box.top())));
    QVERIFY2(box.bottom() < y / 20 + 1.4 * em, qPrintable(QStringLiteral("bottom %1").arg(box.bottom())));
}

void PagePdfTest::paperAndOrientation_data()
{
    QTest::addColumn<qreal>("paperWidth");
    QTest::addColumn<qreal>("paperHeight");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSizeF>("points");

    // A paper size of 0 skips setPaperSize and leaves the A4 default, 595.3 × 841.9 points.
    QTest::newRow("a4 default") << 0.0 << 0.0 << 1 << QSizeF(595.3, 841.9);
    // Paper sizes are in twentieths of a point: 11904 × 15842 is 595.2 × 792.1 points, and
    // orientation 2 swaps the two.
    QTest::newRow("narrow upright") << 11904.0 << 15842.0 << 1 << QSizeF(595.2, 792.1);
    QTest::newRow("narrow turned") << 11904.0 << 15842.0 << 2 << QSizeF(792.1, 595.2);
    QTest::newRow("wide upright") << 21698.0 << 15842.0 << 1 << QSizeF(1084.9, 792.1);
}

void PagePdfTest::paperAndOrientation()
{
    QFETCH(qreal, paperWidth);
    QFETCH(qreal, paperHeight);
    QFETCH(int, orientation);
    QFETCH(QSizeF, points);

    if (!havePoppler())
        QSKIP("poppler-utils (pdftotext, pdfinfo) not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString file;
    {
        PdfPage page(dir.path(), QStringLiteral("paper"));
        if (paperWidth > 0)
            page.setPaperSize(paperWidth, paperHeight);
        page.setOrientation(static_cast<PageOrientation>(orientation));
        // The line stops 500 short of pageWidth, read after the orientation is set.
        page.drawLine(500, 500, page.pageWidth() - 500, 500);
        page.printText(500, 600, QStringLiteral("P.1"));
        page.endDoc();
        file = page.filePath();
    }
    const QSizeF size = pdfPageSize(file);
    // A tolerance of one point on each side absorbs the rounding in pdfinfo's figures.
    QVERIFY2(qAbs(size.width() - points.width()) < 1.0 && qAbs(size.height() - points.height()) < 1.0,
             qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
}

void PagePdfTest::abortedJobLeavesNoFile_data()
{
    QTest::addColumn<QString>("how");
    // kill prints then calls killDoc; kill2 also opens a second page first; drop destroys the page
    // without endDoc; none calls endDoc with nothing printed.
    QTest::newRow("killDoc after output") << QStringLiteral("kill");
    QTest::newRow("killDoc on a second page") << QStringLiteral("kill2");
    QTest::newRow("page dropped while open") << QStringLiteral("drop");
    QTest::newRow("nothing printed") << QStringLiteral("none");
}

void PagePdfTest::abortedJobLeavesNoFile()
{
    QFETCH(QString, how);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    EnvGuard env("TOLLVANE_PRINT_TO", dir.path());
    {
        auto page = openPrintJob(QStringLiteral("aborted"));
        if (how != u"none")
            page->printText(1000, 1000, QStringLiteral("作废"));
        if (how == u"kill2") {
            page->newPage();
            page->drawLine(0, 0, 1000, 1000);
        }
        if (how.startsWith(u"kill")) {
            // After killDoc, further output and endDoc must still produce no file.
            page->killDoc();
            page->printText(1000, 2000, QStringLiteral("after"));
            page->endDoc();
        } else if (how == u"none") {
            page->endDoc();
        }
    }
    // In every case the folder must stay empty.
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    // The next job takes the first number: the aborted one used none.
    auto page = openPrintJob(QStringLiteral("next"));
    page->printText(1000, 1000, QStringLiteral("ok"));
    page->endDoc();
    QCOMPARE(pdfFiles(dir.path()), QStringList{QStringLiteral("0001-next.pdf")});
}

void PagePdfTest::noPrinterFallsBackBesideDatabase()
{
    // The folder beside the database is used only when no printer is found, so the test is skipped
    // otherwise.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        QSKIP("this machine has a printer; the fallback does not apply");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A null value unsets the variable so the fallback decides the folder.
    EnvGuard env("TOLLVANE_PRINT_TO", QString());
    setPrintDatabaseFolder(dir.path());
    QStringList notices;
    // The callback records each folder announced to the user.
    setPrintFolderNotice([&notices](const QString &folder) { notices << folder; });
    const QString printFolder = QDir(dir.path()).filePath(QStringLiteral("Print"));
    QCOMPARE(pdfPrintFolder(), printFolder);

    for (const QString &name : {QStringLiteral("one"), QStringLiteral("two")}) {
        auto page = openPrintJob(name);
        page->printText(1000, 1000, name);
        page->endDoc();
    }
    // The hooks are reset so later tests see no database folder and collect no notices.
    setPrintFolderNotice({});
    setPrintDatabaseFolder(QString());

    QCOMPARE(pdfFiles(printFolder), (QStringList{QStringLiteral("0001-one.pdf"), QStringLiteral("0002-two.pdf")}));
    // The notice carries the Print folder's absolute path, not the path as joined here.
    QCOMPARE(notices, QStringList{QFileInfo(printFolder).absoluteFilePath()}); // once per run
}

namespace {
// The permission bits with the set-user-id, set-group-id and sticky bits.
mode_t modeOf(const QString &path)
{
    struct stat st;
    // A failed stat yields 0, which no expected mode equals.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

struct UmaskGuard {
    // The umask is swapped in for the job and the previous one restored when the guard leaves
    // scope.
    explicit UmaskGuard(mode_t mask) : old(::umask(mask)) {}
    ~UmaskGuard() { ::umask(old); }
    mode_t old;
};
} // namespace

void PagePdfTest::papersAreNoMorePublicThanTheDatabase_data()
{
    QTest::addColumn<QString>("target");   // print: "Print" beside the database; new/own: TOLLVANE_PRINT_TO
    QTest::addColumn<int>("umask");
    QTest::addColumn<int>("database");     // 0: no database file given
    QTest::addColumn<int>("file");
    QTest::addColumn<int>("folder");       // of each folder made for the paper
    QTest::addColumn<int>("dataFolder");   // the database's folder; 0: as made
    // Each row expects the database's bits minus any for others, with execute added to folders
    // wherever read is given: 0644 yields 0640 and 0750, and 0600 yields 0600 and 0700 whatever
    // the umask.
    QTest::newRow("Print folder, owner's database") << "print" << 022 << 0600 << 0600 << 0700 << 0;
    QTest::newRow("Print folder, owner's database, open umask") << "print" << 002 << 0600 << 0600 << 0700 << 0;
    QTest::newRow("Print folder, database shared with the group") << "print" << 022 << 0660 << 0660 << 0770 << 0;
    QTest::newRow("Print folder, group may read the database") << "print" << 002 << 0640 << 0640 << 0750 << 0;
    QTest::newRow("Print folder, database readable by all") << "print" << 022 << 0644 << 0640 << 0750 << 0;
    // The database folder carries set-group-id, so the Print folder made in it is expected at
    // 02770, keeping that bit, while 0664 is cut to 0660.
    QTest::newRow("Print folder in a set-group-id folder, database made under umask 002")
        << "print" << 002 << 0664 << 0660 << 02770 << 02775;
    QTest::newRow("new folders in a set-group-id folder") << "new" << 022 << 0660 << 0660 << 02770 << 02770;
    QTest::newRow("new folder named by TOLLVANE_PRINT_TO") << "new" << 002 << 0600 << 0600 << 0700 << 0;
    // With no database given, the paper and folders are kept to the owner alone.
    QTest::newRow("new folder, no database given") << "new" << 022 << 0 << 0600 << 0700 << 0;
    QTest::newRow("the officer's own folder keeps its bits") << "own" << 022 << 0600 << 0600 << 0755 << 0;
}

// Every legal paper of a case is readable by whom the database is, not by
// every user of the machine, whatever the umask. A folder the program makes
// for the papers is made so too, keeping the set-group-id bit it takes from
// a shared folder above; a folder the officer made stays as it is.
void PagePdfTest::papersAreNoMorePublicThanTheDatabase()
{
    QFETCH(QString, target);
    QFETCH(int, umask);
    QFETCH(int, database);
    QFETCH(int, file);
    QFETCH(int, folder);
    QFETCH(int, dataFolder);
    if (target == u"print" && !QPrinterInfo::availablePrinters().isEmpty())
        QSKIP("this machine has a printer; the fallback does not apply");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // chmod runs outside the umask guard, and explicit modes set by chmod are not reduced by the
    // umask.
    if (dataFolder)
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), mode_t(dataFolder)), 0);
    const QString databaseFile = dir.filePath(QStringLiteral("woktsg.mdb"));
    if (database) {
        QFile db(databaseFile);
        QVERIFY(db.open(QIODevice::WriteOnly));
        db.close();
        QCOMPARE(::chmod(QFile::encodeName(databaseFile).constData(), mode_t(database)), 0);
        // setPrintReadersLike names the file whose readers the papers must match; with no database
        // it is not called.
        setPrintReadersLike(databaseFile);
    }
    QStringList made;   // the folders the job is to make
    QString printFolder;
    if (target == u"print") {
        printFolder = dir.filePath(QStringLiteral("Print"));
        made << printFolder;
    } else if (target == u"new") {
        // Two nested folders are to be made so that both levels can be checked.
        made << dir.filePath(QStringLiteral("打印")) << dir.filePath(QStringLiteral("打印/文书"));
        printFolder = made.last();
    } else {
        printFolder = dir.filePath(QStringLiteral("mine"));
        QVERIFY(QDir().mkpath(printFolder));
        // The officer's own folder exists beforehand at 0755 and must keep that mode.
        QCOMPARE(::chmod(QFile::encodeName(printFolder).constData(), mode_t(0755)), 0);
    }
    EnvGuard env("TOLLVANE_PRINT_TO", target == u"print" ? QString() : printFolder);
    setPrintDatabaseFolder(dir.path());
    setPrintFolderNotice([](const QString &) {});
    {
        // The umask is in force only while the job runs, when the program creates its files and
        // folders.
        const UmaskGuard mask{mode_t(umask)};
        auto page = openPrintJob(QStringLiteral("决定书"));
        page->printText(1000, 1000, QStringLiteral("处罚决定书"));
        page->endDoc();
    }
    // The hooks are reset so the next row or test starts with no database, no notice and no reader
    // file.
    setPrintFolderNotice({});
    setPrintDatabaseFolder(QString());
    setPrintReadersLike(QString());

    QCOMPARE(pdfFiles(printFolder), QStringList{QStringLiteral("0001-决定书.pdf")});
    QCOMPARE(modeOf(QDir(printFolder).filePath(QStringLiteral("0001-决定书.pdf"))), mode_t(file));
    // When the job makes no folder, the officer's folder itself is checked for unchanged bits.
    if (made.isEmpty())
        QCOMPARE(modeOf(printFolder), mode_t(folder));
    for (const QString &level : made)
        QCOMPARE(modeOf(level), mode_t(folder));
}

TV_REGISTER_TEST(PagePdfTest)
#include "tst_pagepdf.moc"
