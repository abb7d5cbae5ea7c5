/*
 * Runs work in a forked child and hands its text back through pipes. The child first leaves its
 * inherited copy of the parent's connection, then runs become and, if that succeeds, work. Each
 * pause writes a byte on paused and blocks on resumed. Meanwhile the parent runs meanwhile and
 * answers it, until the child exits and closes paused. The parent then reads the result pipe to
 * its end and reaps the child.
 */
#include "common/otherprogram.h"

#include "shell/appstate.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tvtest {

namespace {
QString runChild(const std::function<bool()> &become, const OtherProgramWork &work,
                 const std::function<void()> &meanwhile)
{
    // Checked before fork so that no child ever starts with an open copy of the program's
    // connection.
    if (tv::DbConnection().isOpen())
        return QStringLiteral("the test's program connection is open");
    int result[2], paused[2], resumed[2];
    if (::pipe(result) != 0 || ::pipe(paused) != 0 || ::pipe(resumed) != 0)
        return QStringLiteral("no pipe");
    const pid_t child = ::fork();
    if (child < 0)
        return QStringLiteral("no child");
    char signal = 0;
    if (child == 0) {
        ::close(result[0]);
        ::close(paused[0]);
        ::close(resumed[1]);
        const auto pause = [&] {
            (void)!::write(paused[1], "p", 1);
            (void)!::read(resumed[0], &signal, 1);
        };
        // The copy of the test's use lock is the test's: only closed here.
        tv::DbConnection().leave();
        // Any failure in become reports this text instead of running work.
        QByteArray said = "setuid failed";
        if (become())
            said = work(pause).toUtf8();
        (void)!::write(result[1], said.constData(), size_t(said.size()));
        ::_exit(0);
    }
    ::close(result[1]);
    ::close(paused[1]);
    ::close(resumed[0]);
    // Until the other program ends, which closes its end of the pipe.
    while (::read(paused[0], &signal, 1) == 1) {
        if (meanwhile)
            meanwhile();
        (void)!::write(resumed[1], "g", 1);
    }
    QByteArray said;
    char buffer[4096];
    for (ssize_t n; (n = ::read(result[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, n);
    for (int fd : {result[0], paused[0], resumed[1]})
        ::close(fd);
    int status = 0;
    ::waitpid(child, &status, 0);
    return QString::fromUtf8(said);
}
} // namespace

QString inAnotherProgram(const OtherProgramWork &work, const std::function<void()> &meanwhile)
{
    return runChild([] { return true; }, work, meanwhile);
}

const group *colleagueGroup(QString *missing)
{
    // Changing to another user needs an effective user id of 0; the reason goes to *missing.
    if (geteuid() != 0) {
        *missing = QStringLiteral("starting the colleague as another user needs the superuser");
        return nullptr;
    }
    const group *office = ::getgrnam("nogroup");
    if (!office || !::getpwnam("nobody")) {
        *missing = QStringLiteral("no user nobody and group nogroup here");
        return nullptr;
    }
    return office;
}

QString asColleague(gid_t office, const OtherProgramWork &work, const std::function<void()> &meanwhile)
{
    return runChild(
        [office] {
            ::umask(002);
            // The supplementary groups and the gid are changed before setuid, since the process
            // may no longer change them once it has given up the superuser.
            return ::setgroups(0, nullptr) == 0 && ::setgid(office) == 0 && ::setuid(65534) == 0;
        },
        work, meanwhile);
}

} // namespace tvtest
