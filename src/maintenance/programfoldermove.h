#pragma once
// The one-time move of the program's data from the folder an earlier
// `./dev run` kept it in (the build folder) to the program folder, where no
// rebuild reaches it. What moves: the database (with what its -wal or a
// save cut off still held, folded in by the engine), its folders BackUp and
// Print, and the settings files QRNJDC.ini and jdcDwor.ini, these also when
// the database lies elsewhere (QmbPath). Nothing in the program folder is
// ever replaced. A link among them (BackUp a link to another disk) moves as
// the link it is, and what it leads to stays. The backup list is rewritten
// as the program writes it, so every backup it listed is found where it now
// lies: a Path under a name that moves follows that name, as it is spelled
// and whatever a link in it leads to. A `..` in a Path is taken as the
// system takes it: after a link it climbs out of where the link leads.
#include <QString>

namespace tv {

struct ProgramDataMove {
    enum class Outcome {
        Moved,
        NothingToMove,   // none of the data there, or the program folder holds its own already
        Refused,         // a program still uses the data, or a step failed: nothing moved
    };
    Outcome outcome = Outcome::NothingToMove;
    // What was moved, kept or refused, and why, for the person who started
    // the move; empty when there was nothing at all.
    QString message;
};

// Moves the data of fromFolder into toFolder (made when missing), on one
// file system by renames, across file systems by checked copies whose
// sources go only after everything is in place. While any program has the
// database open, or compacts or restores it, nothing moves. A failure puts
// back whatever had moved. Never throws.
ProgramDataMove moveProgramData(const QString &fromFolder, const QString &toFolder);

} // namespace tv
