#pragma once
// Long work on the window's thread (a list report, a backup, a restore,
// compaction, a statistics run): a progress dialog with the application
// title, the step being done and, where stopping is safe, a 取消 button.
// The work reports as it goes; the window's events are processed at most
// every kPumpIntervalMs, so the program repaints and the button is heard
// while nothing else reaches the windows behind the modal dialog. The dialog
// appears only once the work has lasted kShowAfterMs.
//
// Widget-free code reports through the free functions below, which act on
// the LongWork of the current work and do nothing when there is none (tests
// that call the work directly, scheduled runs before the main window).
#include <QElapsedTimer>
#include <QString>
#include <exception>
#include <functional>
#include <memory>

class QWidget;
struct sqlite3;

namespace tv {

// The user stopped the work. It is thrown from the reporting calls, so the
// work's own clean-up runs as for any failure; nothing is reported to the
// user for it.
class WorkCancelled : public std::exception {
public:
    const char *what() const noexcept override;
};

class ProgressDialog;

class LongWork {
public:
    static constexpr int kPumpIntervalMs = 50;
    static constexpr int kShowAfterMs = 400;

    // heading: what the work is, shown above its step; cancellable: whether
    // 取消 is offered now.
    LongWork(QWidget *parent, const QString &heading, bool cancellable);
    ~LongWork();
    LongWork(const LongWork &) = delete;
    LongWork &operator=(const LongWork &) = delete;

    // The current work (the innermost one still running), or null.
    static LongWork *current();

    // A new step: its label; it is shown at the next turn of the events.
    void step(const QString &label);
    // Where the step stands: done of total (total 0: unknown). Cheap enough
    // for every row. Throws WorkCancelled once the user has cancelled while
    // stopping is allowed.
    void progress(qint64 done, qint64 total);
    // Past the point where stopping is safe: off hides 取消 and a cancel
    // asked for before is checked first (throws WorkCancelled).
    void setCancellable(bool cancellable);
    bool cancellable() const { return m_cancellable; }
    // Throws WorkCancelled when the user has cancelled and may.
    void checkCancelled();
    // What 取消 does; ignored while stopping is not allowed.
    void cancel();
    bool cancelRequested() const { return m_cancelRequested; }

    // Turns the events now if the last turn is kPumpIntervalMs old; true
    // when the user has cancelled and may. For callers that cannot throw.
    bool turn();

    QString heading() const { return m_heading; }
    QString label() const { return m_label; }
    qint64 done() const { return m_done; }
    qint64 total() const { return m_total; }
    bool dialogShown() const;

    // Tests: called at every step, progress report and turn of a long
    // statement (counted, never timed), so a test can press 取消 at a chosen
    // point. An empty hook removes it.
    using Hook = std::function<void(LongWork &work)>;
    static void setTestHook(Hook hook);

private:
    void pump();

    LongWork *m_outer;
    std::unique_ptr<ProgressDialog> m_dialog;
    QElapsedTimer m_clock;
    qint64 m_lastTurn = 0;
    QString m_heading;
    QString m_label;
    qint64 m_done = 0;
    qint64 m_total = 0;
    bool m_cancellable;
    bool m_cancelRequested = false;
    bool m_shownLabelStale = true;
};

// The same on the current work; nothing without one.
void workStep(const QString &label);
void workProgress(qint64 done, qint64 total);
void workCancellable(bool cancellable);
void checkWorkCancelled();

// While it lives, one long statement on db (VACUUM INTO, an integrity
// check, a statistics query) lets the events turn and stops when the user
// cancels: the statement then fails with SQLITE_INTERRUPT, which
// cancelledStatement() recognises.
class StatementProgress {
public:
    explicit StatementProgress(sqlite3 *db);
    ~StatementProgress();
    StatementProgress(const StatementProgress &) = delete;
    StatementProgress &operator=(const StatementProgress &) = delete;

private:
    sqlite3 *m_db;
};

// Whether a statement's failure is the user's cancel of the current work;
// callers then throw WorkCancelled in place of the engine's error.
bool cancelledStatement(int sqliteResultCode);

} // namespace tv
