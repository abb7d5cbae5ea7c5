#include "platform/commandbutton.h"

#include <QPushButton>

namespace tv {

QPushButton *commandButton(const QString &caption, const QString &objectName, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace tv
