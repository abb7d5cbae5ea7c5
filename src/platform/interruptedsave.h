#pragma once
// A program that dies in the middle of a save in rollback-journal mode (the
// mode of a database on a network share) leaves its journal beside the file,
// "hot": the file may hold half of that save, and only a connection that may
// write the file can play the journal back. Until one does, every read-only
// connection is refused as if the file were read-only.
#include <QString>

namespace tv {

// Lets the engine roll back a save left half done beside the database at
// path, the way its own first reader that may write does: everything saved
// before stays, the half-done save goes. Where this user may not write the
// file (or the engine must wait too long) nothing happens, and the read-only
// look that follows reports why. Never creates the file, nor anything beside
// it when no journal is there.
void rollBackInterruptedSave(const QString &databasePath);

} // namespace tv
