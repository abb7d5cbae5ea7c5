#include "shell/application.h"

#include <QApplication>

namespace tv {
// Creates the Qt application object for the process and sets its application name.
int runApplication(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tollvane"));
    return 0;
}
}
