#pragma once
// Print jobs as PDF files: one file per job, "0001-<job name>.pdf", numbered
// on after the files already in the folder. An aborted job leaves no file.
// A printed paper of a case is readable by whom the database is (its file,
// `readersLike`, when given; else its owner only), whatever the umask: the
// file is made with those bits, and so is each folder made for it. A folder
// that is there already keeps its bits.
#include "platform/painterpage.h"
#include <QString>
#include <memory>

class QFile;
class QPdfWriter;

namespace tv {

class PdfPage : public PainterPage {
public:
    PdfPage(const QString &folder, const QString &jobName, const QString &readersLike = QString());
    ~PdfPage() override;

    // The file of this job; chosen when the job starts its output.
    QString filePath() const;

    // The next file name in folder for a job name: the number after the
    // highest "NNNN-" prefix there, and the job name with characters that
    // cannot be in a file name replaced by '_'.
    static QString nextFileName(const QString &folder, const QString &jobName);

protected:
    QPagedPaintDevice *device() override;
    int deviceResolution() const override;
    void deviceBeginJob() override;
    void deviceEndJob() override;
    void deviceAbortJob() override;

private:
    void makeFolder(mode_t folderMode) const;
    void createFile(mode_t fileMode);

    QString m_folder;
    QString m_readersLike;
    QString m_filePath;
    // The writer goes before its file.
    std::unique_ptr<QFile> m_file;
    std::unique_ptr<QPdfWriter> m_writer;
};

} // namespace tv
