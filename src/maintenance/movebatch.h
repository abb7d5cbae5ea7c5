#pragma once
// Files and folders put into another folder as one change: every step is
// remembered, so a failure part way puts back what had moved. On one file
// system each is renamed; across file systems each is copied (forced to
// disk) and the sources go only once every copy stands.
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
    // it goes into are made. Throws DbError; what had been made of to is
    // then gone again.
    void place(const QString &from, const QString &to);
    // The same for the database the engine holds open in db: across file
    // systems the copy is the engine's, so what its -wal or a save cut off
    // held is in it, and it is checked before it takes its name.
    void placeDatabase(SqliteFile &db, const QString &to);

    // Puts everything back as it was before the first step. Never throws.
    void undo() noexcept;
    // Across file systems: removes the sources of the copies. The paths of
    // those that could not be removed go to notRemoved.
    void removeSources(QStringList *notRemoved);

private:
    void makeFolderFor(const QString &path);

    struct Placed {
        QString from;   // empty: to is a folder made for what went into it
        QString to;
    };
    bool m_rename;
    QList<Placed> m_placed;
};

// Whether both paths (which must exist) lie on one file system.
bool onSameFileSystem(const QString &a, const QString &b);

} // namespace tv
