// tollvane_movedata <build folder> <program folder>: moves the data an
// earlier `./dev run` kept in the build folder into the program folder, once.
// Exit status 1 when the move was refused (nothing moved), 2 on wrong use.
#include "maintenance/programfoldermove.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: tollvane_movedata <from folder> <program folder>\n");
        return 2;
    }
    const tv::ProgramDataMove move = tv::moveProgramData(args.at(1), args.at(2));
    const bool refused = move.outcome == tv::ProgramDataMove::Outcome::Refused;
    if (!move.message.isEmpty())
        std::fprintf(refused ? stderr : stdout, "%s\n", move.message.toLocal8Bit().constData());
    return refused ? 1 : 0;
}
