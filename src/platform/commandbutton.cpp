#include "platform/commandbutton.h"

#include "platform/entermovesfocus.h"

#include <QKeyEvent>
#include <QPushButton>

namespace tv {

namespace {

// Not being a default button, a push button lets Enter pass to its window,
// which presses nothing; this one takes Enter as Space.
class CommandButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (isEnterKey(event)) {
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

} // namespace

QPushButton *commandButton(const QString &caption, const QString &objectName, QWidget *parent)
{
    auto *button = new CommandButton(caption, parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace tv
