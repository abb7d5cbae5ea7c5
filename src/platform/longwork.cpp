/*
 * Each LongWork makes itself the current work and its destructor restores the work it found, so
 * works nest. step(), progress() and turn() record where the work stands, call the test hook, and
 * turn the events once the last turn is kPumpIntervalMs old; step() and progress() then throw
 * WorkCancelled for a cancel allowed at that moment. The dialog exists only under a QApplication
 * and sends its 取消 button, Esc and close box to cancel(). StatementProgress has SQLite call turn()
 * during a statement, so a cancel interrupts the statement.
 */
#include "platform/longwork.h"

#include "platform/apptitle.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QProgressDialog>
#include <algorithm>
#include <sqlite3.h>

namespace tv {

namespace {
// Innermost running work; the chain stays right only when works end in reverse order of their
// start, since each destructor puts back m_outer.
LongWork *g_current = nullptr;

// Function-local static, so the hook exists before any LongWork is constructed.
LongWork::Hook &testHook()
{
    static LongWork::Hook hook;
    return hook;
}

// The bar runs 0..kBarSteps whatever the step's total, so totals beyond int still fit the dialog's
// int range.
constexpr int kBarSteps = 1000;
// Virtual machine steps of SQLite between two looks at the clock.
constexpr int kStatementSteps = 1000;
} // namespace

const char *WorkCancelled::what() const noexcept
{
    return "cancelled";
}

// 取消, Esc and the close box stop the work only while stopping is safe.
class ProgressDialog : public QProgressDialog {
public:
    ProgressDialog(QWidget *parent, LongWork &work) : QProgressDialog(parent), m_work(work)
    {
        setObjectName(QStringLiteral("LongWorkProgress"));
        setWindowTitle(appTitle());
        setWindowModality(Qt::ApplicationModal);
        setAutoClose(false);
        setAutoReset(false);
        setMinimumDuration(LongWork::kShowAfterMs);
        setMinimumWidth(360);
        setCancelButtonText(QStringLiteral("取消"));
        // The work sets the button by what it allows; cancel() of the base
        // would reset and hide the dialog while the work ends its step.
        disconnect(this, &QProgressDialog::canceled, this, &QProgressDialog::cancel);
        connect(this, &QProgressDialog::canceled, this, [this] { m_work.cancel(); });
    }

    void showCancelButton(bool on)
    {
        if (on)
            setCancelButtonText(QStringLiteral("取消"));
        else
            setCancelButton(nullptr);
    }

protected:
    void reject() override
    {
        if (m_work.cancellable())
            m_work.cancel();
    }
    void closeEvent(QCloseEvent *event) override
    {
        event->ignore();
        if (m_work.cancellable())
            m_work.cancel();
    }

private:
    LongWork &m_work;
};

LongWork::LongWork(QWidget *parent, const QString &heading, bool cancellable)
    : m_outer(g_current), m_heading(heading), m_cancellable(cancellable)
{
    m_clock.start();
    g_current = this;
    // Without a QApplication there is no dialog; pump() and dialogShown() check m_dialog before
    // using it.
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        m_dialog = std::make_unique<ProgressDialog>(parent, *this);
        m_dialog->showCancelButton(cancellable);
        m_dialog->setLabelText(heading);
    }
    // The hook also sees the work at its start, before any step.
    if (testHook())
        testHook()(*this);
}

LongWork::~LongWork()
{
    g_current = m_outer;
    if (m_dialog)
        m_dialog->hide();
}

LongWork *LongWork::current()
{
    return g_current;
}

void LongWork::setTestHook(Hook hook)
{
    testHook() = std::move(hook);
}

void LongWork::step(const QString &label)
{
    m_label = label;
    m_done = 0;
    m_total = 0;
    // The dialog text is rewritten at the next pump, not here, so a burst of steps sets the label
    // at most once per pump.
    m_shownLabelStale = true;
    if (testHook())
        testHook()(*this);
    if (m_clock.elapsed() - m_lastTurn >= kPumpIntervalMs)
        pump();
    checkCancelled();
}

void LongWork::progress(qint64 done, qint64 total)
{
    m_done = done;
    m_total = total;
    if (testHook())
        testHook()(*this);
    if (m_clock.elapsed() - m_lastTurn >= kPumpIntervalMs)
        pump();
    checkCancelled();
}

void LongWork::setCancellable(bool cancellable)
{
    // Checked before clearing the flag, because once m_cancellable is false checkCancelled() no
    // longer throws for the pending request.
    if (!cancellable)
        checkCancelled();
    m_cancellable = cancellable;
    if (m_dialog)
        m_dialog->showCancelButton(cancellable);
}

void LongWork::checkCancelled()
{
    if (m_cancelRequested && m_cancellable)
        throw WorkCancelled();
}

void LongWork::cancel()
{
    // A cancel while stopping is not allowed is dropped, not kept for later.
    if (m_cancellable)
        m_cancelRequested = true;
}

bool LongWork::turn()
{
    if (testHook())
        testHook()(*this);
    if (m_clock.elapsed() - m_lastTurn >= kPumpIntervalMs)
        pump();
    // Reports rather than throws, for callers such as the SQLite progress handler.
    return m_cancelRequested && m_cancellable;
}

bool LongWork::dialogShown() const
{
    return m_dialog && m_dialog->isVisible();
}

void LongWork::pump()
{
    const qint64 now = m_clock.elapsed();
    m_lastTurn = now;
    if (m_dialog) {
        if (m_shownLabelStale) {
            m_dialog->setLabelText(m_label.isEmpty() ? m_heading
                                                     : m_heading + QLatin1Char('\n') + m_label);
            m_shownLabelStale = false;
        }
        if (m_total > 0) {
            m_dialog->setRange(0, kBarSteps);
            // done 3 of total 7 gives 3000 / 7 = 428; the clamp keeps a done beyond total, or a
            // negative one, inside 0..1000.
            m_dialog->setValue(int(std::clamp<qint64>(m_done * kBarSteps / m_total, 0, kBarSteps)));
        } else {
            // An empty range makes QProgressDialog show a busy bar for an unknown total.
            m_dialog->setRange(0, 0);
        }
        // now counts from construction, so the dialog appears at the first pump at or after
        // kShowAfterMs.
        if (!m_dialog->isVisible() && now >= kShowAfterMs)
            m_dialog->show();
    }
    // Until the modal dialog shows, the user's clicks and keys wait: they
    // must not start other work on what this work is changing.
    const bool modal = m_dialog && m_dialog->isVisible();
    QCoreApplication::processEvents(modal ? QEventLoop::AllEvents
                                          : QEventLoop::ExcludeUserInputEvents);
    // The events may have taken time of their own.
    m_lastTurn = m_clock.elapsed();
}

void workStep(const QString &label)
{
    if (LongWork *w = LongWork::current())
        w->step(label);
}

void workProgress(qint64 done, qint64 total)
{
    if (LongWork *w = LongWork::current())
        w->progress(done, total);
}

void workCancellable(bool cancellable)
{
    if (LongWork *w = LongWork::current())
        w->setCancellable(cancellable);
}

void checkWorkCancelled()
{
    if (LongWork *w = LongWork::current())
        w->checkCancelled();
}

namespace {
int statementTurn(void *)
{
    LongWork *w = LongWork::current();
    // A nonzero return makes SQLite stop the running statement with SQLITE_INTERRUPT.
    return w && w->turn() ? 1 : 0;
}
} // namespace

// With no current work no handler is installed, and the null m_db also skips its removal later.
StatementProgress::StatementProgress(sqlite3 *db) : m_db(LongWork::current() ? db : nullptr)
{
    if (m_db)
        sqlite3_progress_handler(m_db, kStatementSteps, statementTurn, nullptr);
}

StatementProgress::~StatementProgress()
{
    if (m_db)
        sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
}

bool cancelledStatement(int sqliteResultCode)
{
    const LongWork *w = LongWork::current();
    // The mask reduces an extended result code to its primary code; an interrupt the user did not
    // ask for stays an ordinary failure.
    return (sqliteResultCode & 0xff) == SQLITE_INTERRUPT && w && w->cancelRequested();
}

} // namespace tv
