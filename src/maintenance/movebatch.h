#pragma once
// Files and folders put into another folder as one change: every step is
// remembered, so a failure part way puts back what had moved. On one file
// system each is renamed; across file systems each is copied (forced to
// disk) and the sources go only once every copy stands. A symbolic link is
// moved as the link it is, never followed: what it leads to stays where it
// lies (on another disk too), and the moved link still leads there.
#include <QList>
#include <QString>
#include <QStringList>

namespace tv {

class SqliteFile;

class MoveBatch {
public:
    // sameFileSystem: whether a rename can carry a file from the sources'
    // folder to the targets'.
    explicit MoveBatch(bool sameFileSystem) : m_rename(sameFileSystem) {}

    // Puts the file or folder from at to, which must not exist; the folders
    // it goes into are made. A link from becomes a new link at to that
    // leads where from led (a relative target is written out in full, as
    // from's folder read it); from goes with the sources. Throws DbError;
    // what had been made of to is then gone again.
    void place(const QString &from, const QString &to);
    // The same for the database the engine holds open in db: across file
    // systems the copy is the engine's, so what its -wal or a save cut off
    // held is in it, and it is checked before it takes its name (a database
    // that is a link is copied so too: its data comes over whole).
    void placeDatabase(SqliteFile &db, const QString &to);

    // Puts everything back as it was before the first step. Never throws.
    void undo() noexcept;
    // Removes the sources of the copies (and of the links made anew). The
    // paths of those that could not be removed go to notRemoved.
    void removeSources(QStringList *notRemoved);

private:
    void makeFolderFor(const QString &path);

    enum class How { MadeFolder, Renamed, Copied };
    struct Placed {
        QString from;   // empty for a folder made for what went into it
        QString to;
        How how;
    };
    bool m_rename;
    QList<Placed> m_placed;
};

// Whether both paths (which must exist) lie on one file system.
bool onSameFileSystem(const QString &a, const QString &b);

} // namespace tv
