/*
 * Picks the back end for each print job and keeps the process-wide settings it reads: the database
 * folder, the readers-like file and the one-time folder notice. openPrintJob and pdfPrintFolder
 * test the same conditions in the same order, so pdfPrintFolder names the folder a job opened now
 * would write to. The notice flag covers every fallback job of the run and is cleared only by
 * setPrintFolderNotice.
 */
#include "platform/printjob.h"
#include "platform/pdfpage.h"
#include "platform/printerpage.h"
#include "platform/recordingpage.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrinterInfo>

namespace tv {

namespace {

QString g_databaseFolder;
QString g_readersLike;
std::function<void(const QString &)> g_notice;
// Set by the first fallback job that ends, so later fallback jobs of the run stay silent.
bool g_noticeShown = false;

void showFolderNotice(const QString &folder)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Tollvane"),
                    QStringLiteral("本机没有安装打印机，打印的文件保存在文件夹：\n%1")
                        .arg(QDir::toNativeSeparators(folder)),
                    QMessageBox::Ok);
    box.exec();
}

// A PDF job of the no-printer fallback: tells the user where the files go
// the first time one of them is actually written.
class FallbackPdfPage : public PdfPage {
public:
    using PdfPage::PdfPage;
    // Called here because virtual calls made from a base destructor do not reach this class's
    // overrides.
    ~FallbackPdfPage() override { abandonOpenJob(); }

protected:
    void deviceEndJob() override
    {
        // The file is written first; if that throws, the flag stays unset and the next fallback
        // job can still show the notice.
        PdfPage::deviceEndJob();
        if (g_noticeShown)
            return;
        g_noticeShown = true;
        const QString folder = QFileInfo(filePath()).absolutePath();
        if (g_notice)
            g_notice(folder);
        else
            showFolderNotice(folder);
    }
};

QString envPrintFolder()
{
    return qEnvironmentVariable("TOLLVANE_PRINT_TO");
}

QString fallbackFolder()
{
    return printFolderIn(printDatabaseFolder());
}

} // namespace

std::unique_ptr<PrintPage> openPrintJob(const QString &jobName)
{
    if (PrintRecorder *recorder = PrintRecorder::current())
        return recorder->open(jobName);
    const QString env = envPrintFolder();
    if (!env.isEmpty())
        return std::make_unique<PdfPage>(env, jobName, g_readersLike);
    if (!QPrinterInfo::availablePrinters().isEmpty())
        return std::make_unique<PrinterPage>(jobName);
    return std::make_unique<FallbackPdfPage>(fallbackFolder(), jobName, g_readersLike);
}

void setPrintDatabaseFolder(const QString &folder)
{
    g_databaseFolder = folder;
}

QString printFolderIn(const QString &databaseFolder)
{
    return QDir(databaseFolder).absoluteFilePath(QStringLiteral("Print"));
}

void setPrintReadersLike(const QString &file)
{
    g_readersLike = file;
}

QString printDatabaseFolder()
{
    // An unset folder means the working directory at the time of each call.
    return g_databaseFolder.isEmpty() ? QDir::currentPath() : g_databaseFolder;
}

QString pdfPrintFolder()
{
    if (PrintRecorder::current())
        return {};
    const QString env = envPrintFolder();
    if (!env.isEmpty())
        return env;
    if (!QPrinterInfo::availablePrinters().isEmpty())
        return {};
    return fallbackFolder();
}

void setPrintFolderNotice(std::function<void(const QString &folder)> notice)
{
    g_notice = std::move(notice);
    g_noticeShown = false;
}

} // namespace tv
