#pragma once
// The backup settings file "dwor.ini" in folder BackUp of the data folder:
// section DateBaseBackup (BackupCount, BackupKey, BackupIndex) and one
// section "DateBase<n>" per backup slot. Read and written only through the
// profile functions; values are read with a 1024-byte buffer.
#include <QList>
#include <QString>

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
    bool exists() const;

    // Creates the folder and, when the file is missing, the file with
    // BackupCount "0". Throws DbError when they cannot be made.
    void create() const;
    // Only the folder. Throws DbError when it cannot be made.
    void createFolder() const;

    int backupCount() const;
    int backupKey() const;
    int backupIndex() const;
    void setBackupCount(int count) const;
    void setBackupKey(int key) const;
    void setBackupIndex(int slot) const;

    static QString sectionName(int slot);   // "DateBase" & n
    BackupSlot slot(int number) const;

    // What 执行 records for a target: Path, Name, Odx, no Source, Title and Index.
    void writeTarget(int number, const QString &path, const QString &name, const QString &odx,
                     const QString &title, int index) const;
    void writeDate(int number, const QString &date) const;
    void deleteSlot(int number) const;

    // Slots 1 to BackupCount that have a Name, in slot order; for the
    // restore list also without those of Index 1.
    QList<BackupSlot> listedSlots(bool forRestore) const;

private:
    void write(const QString &section, const QString &key, const QString &value) const;
    QString read(const QString &section, const QString &key) const;
    int readInt(const QString &section, const QString &key) const;

    QString m_dataFolder;
};

} // namespace tv
