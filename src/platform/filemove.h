#pragma once
// Giving a finished file its final name without ever replacing a file that
// already has that name: two programs racing to put a file in place never
// destroy each other's work, the loser simply finds the winner's file.
#include <QString>

namespace tv {

enum class MoveResult {
    Moved,          // from now has the name to
    TargetExists,   // to exists; from is untouched
    Failed,         // anything else; from is untouched
};

// Renames from to to in one step, refusing when to exists (renameat2 with
// RENAME_NOREPLACE). Where the file system lacks that, falls back to
// linkWithoutReplacing. *why gets the system's description of a failure.
MoveResult moveWithoutReplacing(const QString &from, const QString &to, QString *why = nullptr);

// The same by a hard link to the new name and the removal of the old one;
// link() never replaces either. Where the file system has no hard links the
// target is checked and the file renamed: the one form that is not atomic,
// used only where neither of the others exists.
MoveResult linkWithoutReplacing(const QString &from, const QString &to, QString *why = nullptr);

} // namespace tv
