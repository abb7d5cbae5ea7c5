#pragma once
// Another program on the same data, run in a child process of the test: a
// program of this workstation or another, or a colleague's. It starts with
// no place of its own on any database (what the test's program holds stays
// the test's) and ends when its work returns.
#include <QString>
#include <functional>
#include <grp.h>
#include <sys/types.h>

namespace tvtest {

// work returns what the other program saw; each time it calls pause,
// meanwhile runs in the test's program before work goes on.
using OtherProgramWork = std::function<QString(const std::function<void()> &pause)>;

// Runs work as another program of the test's user. The test's program
// connection (tv::DbConnection) must not be open: a child may not close
// the engine's files of its parent.
QString inAnotherProgram(const OtherProgramWork &work, const std::function<void()> &meanwhile = {});

// The office's group of the colleague asColleague starts; null, with the
// reason in *missing, where this test cannot start him (it runs as another
// user than the superuser, or there is no user nobody and group nogroup).
const group *colleagueGroup(QString *missing);

// The same as the user nobody of group office with umask 002 (the
// superuser's tests stand in for a colleague of the office's group);
// "setuid failed" when it could not become that user.
QString asColleague(gid_t office, const OtherProgramWork &work, const std::function<void()> &meanwhile = {});

} // namespace tvtest
