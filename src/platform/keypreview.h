#pragma once
// The maintenance windows handle Esc (and F12) whatever control has the
// focus: the window sees a key press before the control it is meant for.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace tv {

class KeyPreview : public QObject {
    Q_OBJECT
public:
    // handler gets each key pressed inside window; true consumes the key.
    // Owned by window; watches through the application's event filter.
    KeyPreview(QWidget *window, std::function<bool(int key)> handler);
    ~KeyPreview() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_window;
    std::function<bool(int)> m_handler;
};

} // namespace tv
