#pragma once
// One document of the system printed onto the recording page with the texts
// officers really type, for the checks every document must pass.
#include "casefile/casefixture.h"
#include "common/msgboxhelper.h"
#include "docprint/docprinter.h"
#include "platform/recordingpage.h"

#include <QStringList>
#include <functional>
#include <optional>

namespace tvtest {

// What a multi-line box holds when an officer types it: numbered findings
// on lines of their own, one longer than any row, an empty line between
// paragraphs, and a surname of Extension B.
inline QString typedText()
{
    return QStringLiteral("1、甲车沿东风路由东向西行驶。\r\n"
                          "2、乙车沿人民路由南向北行驶，两车在城关镇东风路与人民路交叉口以北五十米处相撞，造成两车损坏。\r\n"
                          "\r\n"
                          "3、当事人\U0002000B某某在现场。");
}

// An interview as typed: questions and answers, an empty line between them.
inline QString typedInterview()
{
    return QStringLiteral("问：你叫什么名字？\r\n"
                          "答：我叫\U0002000B某某。\r\n"
                          "\r\n"
                          "问：事故是怎么发生的？\r\n"
                          "答：我驾车沿东风路由东向西行驶，到城关镇东风路与人民路交叉口以北五十米处，与沿人民路由南向北行驶的乙车相撞，两车损坏。\r\n"
                          "问：以上所说是否属实？\r\n"
                          "答：属实。");
}

// While set, every document printed by recorded() fits its values through
// this probe (DocPrinter::setValueProbe).
inline tv::ValueProbe &valueProbe()
{
    static tv::ValueProbe probe;
    return probe;
}

// What a run printed: its jobs, the stored texts that must be on them, and
// the messages it showed.
struct DocumentPrint {
    QList<tv::RecordedJob> jobs;
    QStringList stored;
    QStringList messages;
};

// Prints one document in a fresh case database; every question the print
// asks is answered Yes.
using DocumentRun = std::function<DocumentPrint(CaseDatabase &data, const QString &text)>;

// While set, documents print to PDF files in this folder, not onto the
// recording page.
inline QString &pdfFolder()
{
    static QString folder;
    return folder;
}

inline DocumentPrint recorded(const std::function<void(tv::DocPrinter &)> &print, const QStringList &stored)
{
    std::optional<tv::PrintRecorder> recorder;
    if (pdfFolder().isEmpty())
        recorder.emplace();
    DocumentPrint out;
    {
        tv::DocPrinter printer;
        printer.setValueProbe(valueProbe());
        MessageBoxAnswerer answerer(500);
        for (int i = 0; i < 120; ++i)
            answerer.answer(QMessageBox::Yes);
        print(printer);
        out.messages = answerer.texts();
    }
    if (recorder)
        out.jobs = recorder->jobs();
    out.stored = stored;
    return out;
}

// Every page of the jobs as one job, in order.
inline tv::RecordedJob allPages(const QList<tv::RecordedJob> &jobs)
{
    tv::RecordedJob all;
    for (const tv::RecordedJob &job : jobs)
        all.pages += job.pages;
    return all;
}

} // namespace tvtest
