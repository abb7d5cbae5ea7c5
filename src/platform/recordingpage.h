#pragma once
// A print back end for tests: keeps every text, segment and page break of a
// job so a test can assert where a document put its items. While a
// PrintRecorder exists, every job tv::openPrintJob makes records into it.
#include "platform/printpage.h"
#include <QList>
#include <QString>
#include <memory>

namespace tv {

struct PrintedText {
    QString family;
    qreal size = 0;
    bool bold = false;
    qreal x = 0;
    qreal y = 0;
    QString text; // one line; a text with line breaks records one per line
};

struct PrintedSegment {
    qreal x1 = 0;
    qreal y1 = 0;
    qreal x2 = 0;
    qreal y2 = 0;
    int width = 1; // printer pixels
};

struct RecordedPage {
    qreal width = 0; // as oriented, twips
    qreal height = 0;
    PageOrientation orientation = PageOrientation::Portrait;
    QList<PrintedText> texts;
    QList<PrintedSegment> segments;
};

struct RecordedJob {
    QString name;
    QList<RecordedPage> pages; // pages sent; empty until the first output
    bool ended = false;        // endDoc
    bool killed = false;       // killDoc, or the page dropped while open
};

class RecordingPage : public PrintPage {
public:
    // Records into job, which the caller (or a PrintRecorder) keeps.
    RecordingPage(const QString &jobName, std::shared_ptr<RecordedJob> job);
    ~RecordingPage() override;

    std::shared_ptr<RecordedJob> job() const;

protected:
    void deviceBeginJob() override;
    void deviceNewPage() override;
    void deviceText(qreal x, qreal y, const QString &line) override;
    void deviceLine(qreal x1, qreal y1, qreal x2, qreal y2) override;
    void deviceEndJob() override;
    void deviceAbortJob() override;

private:
    void addPage();
    std::shared_ptr<RecordedJob> m_job;
};

// Sends every print job to a recording page while it lives (the last one
// made wins; nesting restores the one before). Jobs are kept in the order
// they started their output; a job that never printed anything is not kept.
class PrintRecorder {
public:
    PrintRecorder();
    ~PrintRecorder();
    PrintRecorder(const PrintRecorder &) = delete;
    PrintRecorder &operator=(const PrintRecorder &) = delete;

    QList<RecordedJob> jobs() const;
    void clear();

    // The installed recorder, or nullptr.
    static PrintRecorder *current();
    // Used by openPrintJob: a recording page whose job joins this recorder.
    std::unique_ptr<PrintPage> open(const QString &jobName);

private:
    QList<std::shared_ptr<RecordedJob>> m_jobs;
    PrintRecorder *m_previous = nullptr;
};

} // namespace tv
