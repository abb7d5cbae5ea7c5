#pragma once
// Print jobs as PDF files: one file per job, "0001-<job name>.pdf", numbered
// on after the files already in the folder. An aborted job leaves no file.
#include "platform/painterpage.h"
#include <QString>
#include <memory>

class QPdfWriter;

namespace tv {

class PdfPage : public PainterPage {
public:
    PdfPage(const QString &folder, const QString &jobName);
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
    QString m_folder;
    QString m_filePath;
    std::unique_ptr<QPdfWriter> m_writer;
};

} // namespace tv
