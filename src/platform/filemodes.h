#pragma once
// Who may read the database's files. A file any user of the machine may read
// (left so by an earlier version under an open umask) becomes its owner's
// only; a file shared with its group alone stays as the office set it up.
#include <QString>
#include <sys/types.h>

namespace tv {

// The permission bits a copy of a file of mode `mode` gets.
mode_t privateFileMode(mode_t mode);

// Applies privateFileMode to the file where it changes anything; a missing
// file, or one whose file system or owner refuses, stays as it is.
void withdrawWorldAccess(const QString &path);

} // namespace tv
