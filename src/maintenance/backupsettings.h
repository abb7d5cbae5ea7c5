#pragma once
// The backup settings file "dwor.ini" in folder BackUp of the data folder:
// section DateBaseBackup (BackupCount, BackupKey, BackupIndex) and one
// section "DateBase<n>" per backup slot. Read and written only through the
// profile functions; values are read with a 1024-byte buffer.
//
// Several programs on a shared data folder may hold the backup window open
// at once. Each write rewrites the whole file, so every write, and every
// step that reads before it writes, holds the list's lock ("dwor.ini.lock"
// beside it): no other program or window changes the file in between.
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

namespace tv {

enum BackupKind : short { bkDatabase = 0, bkTable = 2 };
enum BackupSchedule : int { bsNone = 0, bsAtExit = 1, bsAtNextStart = 2 };

// One numbered backup target.
struct BackupSlot {
    int number = 0;
    QString name;     // Name: the file's name without folder and extension
    QString path;     // Path: the backup file
    QString odx;      // Odx: caption of the kind, "数据库"
    QString source;   // Source: the table of a one-table backup
    QString title;    // Title: caption of that table
    int index = 0;    // Index: the BackupKind
    QString date;     // Date: last successful run
};

class BackupSettings {
public:
    explicit BackupSettings(const QString &dataFolder);

    QString dataFolder() const { return m_dataFolder; }
    QString backupFolder() const;   // DataFolder/BackUp
    QString file() const;           // DataFolder/BackUp/dwor.ini
    QString lockFile() const;       // DataFolder/BackUp/dwor.ini.lock
    bool exists() const;

    // Creates the folder and, when the file is missing, the file with
    // BackupCount "0" (never over a file another program has just made).
    // Throws DbError when they cannot be made.
    void create() const;
    // Only the folder. Throws DbError when it cannot be made.
    void createFolder() const;

    int backupCount() const;
    int backupKey() const;
    int backupIndex() const;
    void setBackupKey(int key) const;
    void setBackupIndex(int slot) const;

    static QString sectionName(int slot);   // "DateBase" & n
    BackupSlot slot(int number) const;

    // Runs step while no other program or window may change the file: what
    // it reads is what the file holds, and what it writes goes in before
    // anyone else's next change. Steps nest. Waits a few seconds for
    // another holder, then throws DbError(meBusy); throws DbError when the
    // lock cannot be had here.
    void changeAtOnce(const std::function<void()> &step) const;

    // A new slot: BackupCount + 1 as the file holds it now, written back as
    // BackupCount in the same step, so two programs never take one slot and
    // BackupCount never goes down.
    int takeSlot() const;
    // Whether slot number still holds the target a window shows: that Name
    // and that Path.
    bool holdsTarget(int number, const QString &name, const QString &path) const;

    // What 执行 records for a target: Path, Name, Odx, no Source, Title and
    // Index; a new slot's section is written afresh.
    void writeTarget(int number, const QString &path, const QString &name, const QString &odx,
                     const QString &title, int index, bool newSlot = false) const;
    void writeDate(int number, const QString &date) const;
    // Points the slot at the place its backup file was moved to.
    void writePath(int number, const QString &path) const;
    // Deletes the slot's section when it is still listed with the backup
    // file path; false, and nothing written, when another program deleted
    // or changed it meanwhile.
    bool deleteSlotOf(int number, const QString &path) const;

    // Slots 1 to BackupCount that have a Name, in slot order; for the
    // restore list also without those of Index 1.
    QList<BackupSlot> listedSlots(bool forRestore) const;

private:
    void write(const QString &section, const QString &key, const QString &value) const;
    void write(const QString &section, const QList<QPair<QString, QString>> &entries) const;
    QString read(const QString &section, const QString &key) const;
    int readInt(const QString &section, const QString &key) const;

    QString m_dataFolder;
};

} // namespace tv
