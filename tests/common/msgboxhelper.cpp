/*
 * Three helpers poll every kPollMs for the application's active modal widget while the code under
 * test sits in a nested exec() loop. MessageBoxAnswerer records each visible QMessageBox as a
 * SeenMessageBox and clicks the oldest queued button; a box with nothing queued gets a grace
 * period, then is rejected and logged as a problem. CutAgreement, through the file-level
 * liveAgreement pointer, claims the boxes whose text ends in the print-cut question and presses
 * Yes; MessageBoxAnswerer skips those boxes. ModalWidgetHandler runs its action on modal widgets
 * until the action returns true, and waitAnswered and wait spin events through processUntil.
 */
#include "msgboxhelper.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QPushButton>
#include <QWidget>

namespace tvtest {

namespace {
// Interval of all three timers, and the longest slice processUntil gives processEvents per turn.
constexpr int kPollMs = 10;

QString buttonName(QMessageBox::StandardButton b)
{
    switch (b) {
    case QMessageBox::Ok: return QStringLiteral("Ok");
    case QMessageBox::Cancel: return QStringLiteral("Cancel");
    case QMessageBox::Yes: return QStringLiteral("Yes");
    case QMessageBox::No: return QStringLiteral("No");
    case QMessageBox::Abort: return QStringLiteral("Abort");
    case QMessageBox::Retry: return QStringLiteral("Retry");
    case QMessageBox::Ignore: return QStringLiteral("Ignore");
    case QMessageBox::Close: return QStringLiteral("Close");
    // Any other button is named by its hex value, so failure() can still say which answer went
    // unused.
    default: return QStringLiteral("button 0x%1").arg(uint(b), 0, 16);
    }
}

// Milliseconds since the first call: the static clock starts lazily, so the first call returns
// about 0.
qint64 nowMs()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

// done is tested before the deadline, so a condition that already holds returns true even with a
// timeout of 0.
bool processUntil(const std::function<bool()> &done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, kPollMs);
        QApplication::sendPostedEvents();
    }
    return true;
}
} // namespace

MessageBoxAnswerer::MessageBoxAnswerer(int unexpectedTimeoutMs, QObject *parent)
    : QObject(parent), m_unexpectedTimeoutMs(unexpectedTimeoutMs)
{
    m_timer.setInterval(kPollMs);
    connect(&m_timer, &QTimer::timeout, this, &MessageBoxAnswerer::poll);
    m_timer.start();
}

MessageBoxAnswerer::~MessageBoxAnswerer() = default;

void MessageBoxAnswerer::answer(QMessageBox::StandardButton button)
{
    m_queue.append(button);
}

QStringList MessageBoxAnswerer::texts() const
{
    QStringList t;
    for (const SeenMessageBox &s : m_seen)
        t.append(s.text);
    return t;
}

void MessageBoxAnswerer::poll()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    // Anything but a visible box this class should answer resets the tracked box, so a later box
    // starts its own grace period.
    if (!box || !box->isVisible() || CutAgreement::answers(box)) {
        m_unexpected = nullptr;
        return;
    }

    // With nothing queued, the first poll that sees a box only notes the time. Later polls close
    // it once the timeout has passed: with 3000 ms and a first sighting at 100 ms, it goes at the
    // first poll at or after 3100.
    if (m_queue.isEmpty()) {
        // Give code that queues its answer late a moment, then close the box
        // so the test does not hang, and say so.
        if (m_unexpected != box) {
            m_unexpected = box;
            m_unexpectedSince = nowMs();
            return;
        }
        if (nowMs() - m_unexpectedSince < m_unexpectedTimeoutMs)
            return;
    }

    // The box is read before it is answered, because clicking or rejecting closes it.
    SeenMessageBox seen;
    seen.text = box->text();
    seen.caption = box->windowTitle();
    seen.icon = box->icon();
    seen.buttons = box->standardButtons();
    if (QPushButton *def = box->defaultButton())
        seen.defaultButton = box->standardButton(def);
    for (QAbstractButton *b : box->buttons())
        seen.buttonTexts.insert(box->standardButton(b), b->text());

    if (m_queue.isEmpty()) {
        seen.expected = false;
        m_problems.append(QStringLiteral("unexpected message box \"%1\"").arg(seen.text));
        m_seen.append(seen);
        m_unexpected = nullptr;
        box->reject();
        return;
    }

    // Answers are used oldest first. An answer naming a button the box lacks is still used up, and
    // that box is rejected and reported.
    const QMessageBox::StandardButton wanted = m_queue.takeFirst();
    seen.pressed = wanted;
    m_seen.append(seen);
    m_unexpected = nullptr;
    if (QAbstractButton *b = box->button(wanted)) {
        b->click();
    } else {
        m_problems.append(QStringLiteral("message box \"%1\" has no button %2")
                              .arg(seen.text, buttonName(wanted)));
        box->reject();
    }
}

namespace {
// Each new CutAgreement takes over this pointer. A destructor clears it only while it still points
// to that object, so destroying an older agreement leaves a newer one live.
CutAgreement *liveAgreement = nullptr;
}

CutAgreement::CutAgreement()
{
    liveAgreement = this;
    m_timer.setInterval(kPollMs);
    connect(&m_timer, &QTimer::timeout, this, &CutAgreement::poll);
    m_timer.start();
}

CutAgreement::~CutAgreement()
{
    if (liveAgreement == this)
        liveAgreement = nullptr;
}

bool CutAgreement::answers(const QMessageBox *box)
{
    // Without a live agreement no box is claimed, so MessageBoxAnswerer handles cut questions like
    // any other box.
    return liveAgreement && box->text().endsWith(QStringLiteral("太长，超出部分将不能打印，继续打印吗？"));
}

void CutAgreement::poll()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || !answers(box))
        return;
    m_texts.append(box->text());
    // A cut question without a Yes button is rejected, as with Esc, rather than left open.
    if (QAbstractButton *b = box->button(QMessageBox::Yes))
        b->click();
    else
        box->reject();
}

bool MessageBoxAnswerer::waitAnswered(int timeoutMs)
{
    return processUntil([this] { return m_queue.isEmpty(); }, timeoutMs);
}

bool MessageBoxAnswerer::allAnswered() const
{
    return m_queue.isEmpty() && m_problems.isEmpty();
}

QString MessageBoxAnswerer::failure() const
{
    // Problems come first, then one line for each queued answer that no box used.
    QStringList all = m_problems;
    for (const auto b : m_queue)
        all.append(QStringLiteral("expected a message box to answer %1; none came")
                       .arg(buttonName(b)));
    return all.join(QStringLiteral("; "));
}

ModalWidgetHandler::ModalWidgetHandler(Action action, QObject *parent)
    : QObject(parent), m_action(std::move(action))
{
    m_timer.setInterval(kPollMs);
    connect(&m_timer, &QTimer::timeout, this, &ModalWidgetHandler::poll);
    m_timer.start();
}

void ModalWidgetHandler::poll()
{
    // m_running stops a re-entrant run: the action may spin a nested loop in which this timer
    // fires again. An action that returns false leaves polling on for the next modal widget.
    if (m_done || m_running)
        return;
    QWidget *w = QApplication::activeModalWidget();
    if (!w || !w->isVisible())
        return;
    // The action may open its own loops (a nested box); it runs once.
    m_running = true;
    if (m_action(w)) {
        m_done = true;
        m_timer.stop();
    }
    m_running = false;
}

bool ModalWidgetHandler::wait(int timeoutMs)
{
    return processUntil([this] { return m_done; }, timeoutMs);
}

} // namespace tvtest
