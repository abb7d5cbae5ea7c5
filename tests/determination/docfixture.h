#pragma once
// What the determination document tests share: a case database with the
// margins loaded, parties stored in sgdsrb, the boxes of a full case, and a
// document printed onto the recording page.
#include "casefile/casefixture.h"
#include "determination/determinationdocs.h"
#include "docprint/docprinter.h"
#include "platform/recordingpage.h"

#include <QDir>
#include <QPoint>
#include <QProcess>
#include <QRegularExpression>
#include <functional>

namespace tvtest {

inline const QString kDocCase = QStringLiteral("200500012");

// The first n of four parties (甲 乙 丙 丁) of the case, stored with a few
// particulars each, so that each party's paragraph fits one line.
inline void storeParties(tv::Connection &db, int n)
{
    static const char *const names[] = {"甲", "乙", "丙", "丁"};
    for (int i = 0; i < n; ++i)
        db.execute(QStringLiteral("INSERT INTO sgdsrb (sgbh, xm, xb, wh, mz, dwdz, lxdh, cphm, bxzh,"
                                  " zr1, jtfs) VALUES (?,?,?,?,?,?,?,?,?,?,11)"),
                   {kDocCase, QString::fromUtf8(names[i]), i % 2 == 0 ? 1 : 0,
                    QStringLiteral("初中"), QStringLiteral("汉"),
                    QStringLiteral("城关镇%1号").arg(i + 1), QStringLiteral("1380000000%1").arg(i),
                    QStringLiteral("苏A1234%1").arg(i), QStringLiteral("BX%1").arg(i), i + 1});
}

inline QList<tv::DocumentParty> readParties(tv::Connection &db)
{
    tv::Recordset work;
    return tv::readDocumentParties(db, kDocCase, work);
}

inline tv::DeterminationBoxes fullDeterminationBoxes()
{
    tv::DeterminationBoxes b;
    b.number = QStringLiteral("12");
    b.accidentTime = QDateTime(QDate(2005, 3, 7), QTime(9, 5));
    b.weather = QStringLiteral("晴");
    b.place = QStringLiteral("城关镇东街路口");
    b.officer = QStringLiteral("李承办");
    b.officer2 = QStringLiteral("王协办");
    b.conferenceDate = QDate(2005, 4, 1);
    b.facts = QStringLiteral("甲驾车与乙相撞");
    b.determination = QStringLiteral("甲负全部责任");
    return b;
}

// The one page a document printed, or an empty page when it printed none.
inline tv::RecordedPage printedPage(const std::function<bool(tv::DocPrinter &)> &print, bool *sent = nullptr)
{
    tv::PrintRecorder recorder;
    tv::DocPrinter printer;
    const bool ok = print(printer);
    if (sent)
        *sent = ok;
    const QList<tv::RecordedJob> jobs = recorder.jobs();
    if (jobs.size() != 1 || jobs[0].pages.size() != 1 || !jobs[0].ended)
        return {};
    return jobs[0].pages[0];
}

// The printed texts that contain part, described.
inline QStringList textsWith(const tv::RecordedPage &page, const QString &part)
{
    QStringList out;
    for (const tv::PrintedText &t : page.texts)
        if (t.text.contains(part))
            out << describe(t);
    return out;
}

// The x at which a text is centred on c in a font.
inline qreal centredOn(qreal c, const char *family, qreal size, bool bold, const QString &text)
{
    tv::DocPrinter printer;
    printer.setFont(QString::fromUtf8(family), size, bold);
    return printer.CenterX(text, tv::CenterMode::Origin, 0) + c;
}

// Rows of the party-count tables: one and two parties print at 13 points,
// pitch 350; four at 11 points, pitch 300.
inline void partyCountRows()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("pitch");
    QTest::newRow("one") << 1 << 13 << 350;
    QTest::newRow("two") << 2 << 13 << 350;
    QTest::newRow("four") << 4 << 11 << 300;
}

// Gives the document's margin row offsets of 10 and 20 (100 and 200
// twips) or removes it; returns the origin the document then prints from.
inline QPoint marginOrigin(CaseDatabase &data, const QString &code, bool margin, QPoint base)
{
    if (!margin) {
        data.dropMargin(code);
        return base;
    }
    data.setMargin(code, 10, 20);
    return base + QPoint(100, 200);
}

inline void marginRows()
{
    QTest::addColumn<bool>("margin");
    QTest::newRow("no margin row") << false;
    QTest::newRow("margin row") << true;
}

// The texts of every PDF in folder, without white space.
inline QString pdfTexts(const QString &folder)
{
    QString all;
    for (const QString &file : QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name)) {
        QProcess tool;
        tool.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QDir(folder).filePath(file), QStringLiteral("-")});
        tool.waitForFinished(30000);
        all += QString::fromUtf8(tool.readAllStandardOutput());
    }
    return all.remove(QRegularExpression(QStringLiteral("\\s")));
}

// Runs print with every job going to PDF files in a folder of data and
// returns their texts (pdfTexts).
inline QString printedToPdf(CaseDatabase &data, const std::function<void(tv::DocPrinter &)> &print,
                            int *files = nullptr)
{
    const QString folder = QDir(data.folder()).filePath(QStringLiteral("pdf"));
    qputenv("TOLLVANE_PRINT_TO", folder.toUtf8());
    {
        tv::DocPrinter printer;
        print(printer);
    }
    qunsetenv("TOLLVANE_PRINT_TO");
    if (files)
        *files = int(QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files).size());
    return pdfTexts(folder);
}

} // namespace tvtest
