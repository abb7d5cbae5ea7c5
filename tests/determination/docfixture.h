#pragma once
// What the determination document tests share: a case database with the
// margins loaded, parties stored in sgdsrb, the boxes of a full case, and a
// document printed onto the recording page.
#include "casefile/casefixture.h"
#include "determination/determinationdocs.h"
#include "docprint/docprinter.h"
#include "platform/recordingpage.h"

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

} // namespace tvtest
