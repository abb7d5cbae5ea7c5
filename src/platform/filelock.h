#pragma once
// A lock on a whole lock file, which the system drops when its holder ends,
// however it ends, and which another workstation sees when the folder is on
// a share that passes locks on. Held by the open file where the system can
// (not by the process), so two holders in one program exclude each other as
// two programs do.
#include <QString>
#include <sys/types.h>

namespace tv {

class FileLock {
public:
    enum class Kind {
        Exclusive,   // held alone
        Shared,      // shared with other shared holders
    };
    enum class State {
        Held,
        Busy,          // another holder excludes this one
        Unavailable,   // no lock file (none is made unless asked), or no locks here
    };

    // Opens the lock file at path, making it with the permission bits mode
    // when createFile is true and it is missing (never through a link, nor
    // an existing one that is a link), and tries the lock; a
    // holder met is waited for up to waitMs milliseconds (0: tried once).
    // The file is opened for writing where this user may, so the lock can
    // later be made exclusive; a shared lock makes do with reading.
    FileLock(const QString &path, Kind kind, bool createFile, mode_t mode, int waitMs = 0);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    State state() const { return m_state; }
    bool held() const { return m_state == State::Held; }
    Kind kind() const { return m_kind; }
    // Why an Unavailable lock could not be had, for the officer, and the
    // system's error number for it (ELOOP: the lock file is a link, which
    // is never opened; EACCES: this user may not open it).
    QString reason() const { return m_reason; }
    int error() const { return m_error; }
    void release();

    // Turns a held lock into one of the other kind without letting go of it
    // in between: Held when it now is of that kind; otherwise it stays held
    // as it was, and the answer says why (Busy: another holder; Unavailable:
    // the file may not be written or the system refused, see reason()).
    // Making it shared again always succeeds.
    State change(Kind kind, int waitMs = 0);

private:
    bool reopenForWriting();

    QString m_path;
    int m_fd = -1;
    bool m_writable = false;
    Kind m_kind = Kind::Shared;
    State m_state = State::Unavailable;
    QString m_reason;
    int m_error = 0;
};

} // namespace tv
