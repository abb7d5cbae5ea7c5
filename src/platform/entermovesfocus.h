#pragma once
// Enter moves the focus to the next field as Tab does, almost everywhere in
// the system. A multi-line text box keeps Enter as a new line unless told
// otherwise.
#include <QObject>

class QEvent;
class QWidget;

namespace tv {

enum class MultiLineEnter { NewLine, MovesFocus };

// A key press of Return or Enter without Ctrl or Alt: the key that moves on
// or confirms.
bool isEnterKey(const QEvent *event);

// Moves the focus from `from` to the next widget of its window's tab chain
// that takes Tab focus and is enabled and visible. False when there is none.
bool focusNext(QWidget *from);

// Event filter: Return or Enter (without Ctrl/Alt) on a watched widget moves
// the focus on and is consumed.
class EnterMovesFocus : public QObject {
    Q_OBJECT
public:
    explicit EnterMovesFocus(MultiLineEnter multiLine = MultiLineEnter::NewLine,
                             QObject *parent = nullptr);
    // Watches w itself.
    void watch(QWidget *w);
    // Watches every widget inside root (root included) that takes focus;
    // call it again for widgets added later (watching twice is harmless).
    void watchAll(QWidget *root);
    // A box that handles Enter itself (and then calls focusNext) is left out.
    void unwatch(QWidget *w);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MultiLineEnter m_multiLine;
};

// Installs one filter, owned by root, on every focusable widget inside root.
EnterMovesFocus *installEnterMovesFocus(QWidget *root,
                                        MultiLineEnter multiLine = MultiLineEnter::NewLine);

} // namespace tv
