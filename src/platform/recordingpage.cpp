/*
 * Records print jobs in memory instead of sending them to a device. RecordingPage adds a
 * RecordedPage at the job's start and at each break, then stores each text with its font and each
 * segment with its pen width on the latest page. PrintRecorder objects stack through g_recorder
 * and m_previous, so the newest live one receives the jobs openPrintJob opens. Jobs are held by
 * shared pointers, so a page can outlive its recorder.
 */
#include "platform/recordingpage.h"

namespace tv {

namespace {
PrintRecorder *g_recorder = nullptr;
} // namespace

RecordingPage::RecordingPage(const QString &jobName, std::shared_ptr<RecordedJob> job)
    : PrintPage(jobName), m_job(std::move(job))
{
    m_job->name = jobName;
}

RecordingPage::~RecordingPage()
{
    abandonOpenJob();
}

std::shared_ptr<RecordedJob> RecordingPage::job() const
{
    return m_job;
}

void RecordingPage::addPage()
{
    RecordedPage page;
    // Read when the page begins, so paper or orientation set after newPage but before the next
    // output applies to that page.
    page.width = pageWidth();
    page.height = pageHeight();
    page.orientation = orientation();
    m_job->pages << page;
}

void RecordingPage::deviceBeginJob()
{
    addPage();
}

void RecordingPage::deviceNewPage()
{
    addPage();
}

void RecordingPage::deviceText(qreal x, qreal y, const QString &line)
{
    // pages.last() exists because the base class always calls deviceBeginJob before any text or
    // line.
    m_job->pages.last().texts << PrintedText{fontName(), fontSize(), fontBold(), x, y, line};
}

void RecordingPage::deviceLine(qreal x1, qreal y1, qreal x2, qreal y2)
{
    m_job->pages.last().segments << PrintedSegment{x1, y1, x2, y2, drawWidth()};
}

void RecordingPage::deviceEndJob()
{
    m_job->ended = true;
}

void RecordingPage::deviceAbortJob()
{
    m_job->killed = true;
}

// A recorder's page that enters its job in the recorder at the first output,
// so jobs that print nothing are not kept.
namespace {
class RecorderPage : public RecordingPage {
public:
    RecorderPage(const QString &jobName, PrintRecorder *recorder,
                 QList<std::shared_ptr<RecordedJob>> *jobs)
        : RecordingPage(jobName, std::make_shared<RecordedJob>()), m_recorder(recorder), m_jobs(jobs)
    {
    }
    ~RecorderPage() override { abandonOpenJob(); }

protected:
    void deviceBeginJob() override
    {
        // The recorder may be gone by now; then the job is only kept here.
        if (PrintRecorder::current() == m_recorder)
            m_jobs->append(job());
        RecordingPage::deviceBeginJob();
    }

private:
    PrintRecorder *m_recorder;
    QList<std::shared_ptr<RecordedJob>> *m_jobs;
};
} // namespace

PrintRecorder::PrintRecorder() : m_previous(g_recorder)
{
    g_recorder = this;
}

PrintRecorder::~PrintRecorder()
{
    // Restores the outer recorder, which holds only if recorders are destroyed in reverse order of
    // creation.
    g_recorder = m_previous;
}

QList<RecordedJob> PrintRecorder::jobs() const
{
    QList<RecordedJob> copies;
    // Returns copies, so later output by still-open pages does not change the caller's list.
    for (const auto &job : m_jobs)
        copies << *job;
    return copies;
}

void PrintRecorder::clear()
{
    m_jobs.clear();
}

PrintRecorder *PrintRecorder::current()
{
    return g_recorder;
}

std::unique_ptr<PrintPage> PrintRecorder::open(const QString &jobName)
{
    return std::make_unique<RecorderPage>(jobName, this, &m_jobs);
}

} // namespace tv
