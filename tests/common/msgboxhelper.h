#pragma once
// Answers the message boxes and modal dialogs that the code under test opens
// with exec(): a timer polls for the active modal widget while the nested
// event loop runs, records what it finds and presses the queued button.
//
//     tvtest::MessageBoxAnswerer a;
//     a.answer(QMessageBox::Yes);
//     window.deleteCase();
//     QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
//     QCOMPARE(a.texts().first(), QStringLiteral("…"));
#include <QList>
#include <QMap>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class QWidget;

namespace tvtest {

// One box as it was shown.
struct SeenMessageBox {
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::StandardButton pressed = QMessageBox::NoButton;
    bool expected = true; // false: no answer was queued for it
    QMap<QMessageBox::StandardButton, QString> buttonTexts; // as the user reads them

    QString buttonText(QMessageBox::StandardButton b) const { return buttonTexts.value(b); }
};

class MessageBoxAnswerer : public QObject {
    Q_OBJECT
public:
    // A box that comes with no answer queued is closed (Esc) after
    // unexpectedTimeoutMs and recorded as unexpected.
    explicit MessageBoxAnswerer(int unexpectedTimeoutMs = 3000, QObject *parent = nullptr);
    ~MessageBoxAnswerer() override;

    // Queues the button to press on the next box.
    void answer(QMessageBox::StandardButton button);

    const QList<SeenMessageBox> &seen() const { return m_seen; }
    QStringList texts() const;
    SeenMessageBox last() const { return m_seen.isEmpty() ? SeenMessageBox{} : m_seen.last(); }
    int pendingAnswers() const { return int(m_queue.size()); }

    // Processes events until every queued answer was used, for code that
    // opens its box later; false when timeoutMs passed first.
    bool waitAnswered(int timeoutMs = 3000);
    // Every queued answer was used, no unexpected box came, and every pressed
    // button was one the box had.
    bool allAnswered() const;
    // What went wrong, for QVERIFY2; empty when nothing did.
    QString failure() const;

private:
    void poll();

    QList<QMessageBox::StandardButton> m_queue;
    QList<SeenMessageBox> m_seen;
    QStringList m_problems;
    QTimer m_timer;
    QPointer<QMessageBox> m_unexpected;
    qint64 m_unexpectedSince = 0;
    int m_unexpectedTimeoutMs;
};

// While it lives, answers Yes to every question that asks to print on
// without what does not fit a box ("《…》太长，超出部分将不能打印，继续打印
// 吗？"), and keeps their texts; a MessageBoxAnswerer leaves those to it.
class CutAgreement : public QObject {
    Q_OBJECT
public:
    CutAgreement();
    ~CutAgreement() override;
    CutAgreement(const CutAgreement &) = delete;
    CutAgreement &operator=(const CutAgreement &) = delete;

    const QStringList &texts() const { return m_texts; }
    // Whether the box is one that a live CutAgreement answers.
    static bool answers(const QMessageBox *box);

private:
    void poll();

    QTimer m_timer;
    QStringList m_texts;
};

// Runs an action on the next active modal widget that the action accepts
// (for example a dialog of one class): the action returns true when it took
// the widget.
class ModalWidgetHandler : public QObject {
    Q_OBJECT
public:
    using Action = std::function<bool(QWidget *)>;
    explicit ModalWidgetHandler(Action action, QObject *parent = nullptr);

    // The next modal widget of class T; fn gets it (and usually accepts or
    // rejects it).
    template <class T>
    static std::unique_ptr<ModalWidgetHandler> forClass(std::function<void(T *)> fn)
    {
        return std::make_unique<ModalWidgetHandler>([fn](QWidget *w) {
            T *t = qobject_cast<T *>(w);
            if (!t)
                return false;
            fn(t);
            return true;
        });
    }

    bool done() const { return m_done; }
    // Processes events until the action ran; false after timeoutMs.
    bool wait(int timeoutMs = 3000);

private:
    void poll();

    Action m_action;
    QTimer m_timer;
    bool m_done = false;
    bool m_running = false;
};

} // namespace tvtest
