/*
 * Writes a print job into a new numbered PDF file, using a QPdfWriter at 600 dpi on a QFile it
 * owns. deviceBeginJob makes the missing folders, takes a fresh name by exclusive creation, and
 * then starts the painter. deviceEndJob finishes the painter, drops the writer before the file and
 * checks that bytes were written. deviceAbortJob tears both down and removes the file while
 * m_filePath is set. File and folder modes come from readersLike when it is given.
 */
#include "platform/pdfpage.h"

#include "platform/filemodes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QRegularExpression>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tv {

namespace {

// Resolution of the PDF device: a printer pixel of the pen width is one dot.
constexpr int kPdfDpi = 600;

QString safeJobName(const QString &jobName)
{
    QString name;
    for (QChar c : jobName.trimmed())
        name += (c.unicode() < 0x20 || QStringLiteral("\\/:*?\"<>|").contains(c)) ? u'_' : c;
    return name.isEmpty() ? QStringLiteral("print") : name;
}

} // namespace

PdfPage::PdfPage(const QString &folder, const QString &jobName, const QString &readersLike)
    : PainterPage(jobName), m_folder(folder), m_readersLike(readersLike)
{
}

PdfPage::~PdfPage()
{
    abandonOpenJob();
}

QString PdfPage::filePath() const
{
    return m_filePath;
}

QString PdfPage::nextFileName(const QString &folder, const QString &jobName)
{
    // Only names starting with four or more digits and a dash count. With 0007-a.pdf and
    // 0012-b.pdf in the folder, the next name is 0013-<job>.pdf; past 9999 the number grows to
    // five digits.
    static const QRegularExpression numbered(QStringLiteral("^(\\d{4,})-"));
    int highest = 0;
    const QStringList names = QDir(folder).entryList(QDir::Files);
    for (const QString &name : names) {
        const QRegularExpressionMatch m = numbered.match(name);
        if (m.hasMatch())
            highest = qMax(highest, m.captured(1).toInt());
    }
    return QStringLiteral("%1-%2.pdf").arg(highest + 1, 4, 10, QChar(u'0')).arg(safeJobName(jobName));
}

QPagedPaintDevice *PdfPage::device()
{
    return m_writer.get();
}

int PdfPage::deviceResolution() const
{
    return kPdfDpi;
}

void PdfPage::makeFolder(mode_t folderMode) const
{
    const QString folder = QDir::cleanPath(QFileInfo(m_folder).absoluteFilePath());
    QStringList missing;
    // Climbs from the folder to its first existing ancestor, collecting the missing levels
    // outermost first. A level that exists but is not a folder is refused, and so is reaching the
    // root without finding a folder.
    for (QString level = folder; !QFileInfo(level).isDir(); level = QFileInfo(level).absolutePath()) {
        if (QFileInfo(level).exists() || level == QFileInfo(level).absolutePath())
            throw PrintError(QStringLiteral("无法建立打印文件夹“%1”。").arg(QDir::toNativeSeparators(m_folder)));
        missing.prepend(level);
    }
    for (const QString &level : missing) {
        const QByteArray name = QFile::encodeName(level);
        // Each level is made owner-only first, then given the wanted bits.
        if (::mkdir(name.constData(), S_IRWXU) != 0) {
            if (errno == EEXIST && QFileInfo(level).isDir())
                continue;   // made meanwhile by another program: its bits stay
            throw PrintError(QStringLiteral("无法建立打印文件夹“%1”。").arg(QDir::toNativeSeparators(m_folder)));
        }
        // Set after the creation: the umask may not take bits away. A
        // set-group-id bit inherited from the folder above stays with it.
        setFolderPermissions(level, folderMode);
    }
}

void PdfPage::createFile(mode_t fileMode)
{
    // The name is taken by an exclusive creation, so two programs printing
    // into one folder never write the same file.
    for (int round = 0; round < 20; ++round) {
        m_filePath = QDir(m_folder).filePath(nextFileName(m_folder, jobName()));
        // The file is created owner read/write only, then fchmod sets the wanted mode.
        const int fd = ::open(QFile::encodeName(m_filePath).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              S_IRUSR | S_IWUSR);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            break;
        (void)::fchmod(fd, fileMode);
        m_file = std::make_unique<QFile>();
        // AutoCloseHandle hands the descriptor to QFile; only when the open fails is it closed
        // here.
        if (m_file->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
            return;
        ::close(fd);
        break;
    }
    m_file.reset();
    // Not ours: an abort must not remove it.
    const QString name = std::exchange(m_filePath, QString());
    throw PrintError(QStringLiteral("无法写入打印文件“%1”。").arg(QDir::toNativeSeparators(name)));
}

void PdfPage::deviceBeginJob()
{
    // With no readersLike, the file is owner read/write only. The folder mode is derived from the
    // file mode.
    const mode_t fileMode = m_readersLike.isEmpty() ? mode_t(S_IRUSR | S_IWUSR) : privateModeLike(m_readersLike);
    makeFolder(folderModeFor(fileMode));
    createFile(fileMode);
    // The writer draws into the already open QFile and must exist before the painter begins on it.
    m_writer = std::make_unique<QPdfWriter>(m_file.get());
    m_writer->setResolution(kPdfDpi);
    m_writer->setCreator(QStringLiteral("Tollvane"));
    m_writer->setTitle(jobName());
    PainterPage::deviceBeginJob();
}

void PdfPage::deviceEndJob()
{
    PainterPage::deviceEndJob();
    // The writer is dropped before the file is checked and released, matching the member order.
    m_writer.reset();
    // Counts as written only when the file flushed without error and is not empty. On failure
    // m_filePath stays set, so the abort that follows removes the file.
    const bool written = m_file && m_file->flush() && m_file->error() == QFileDevice::NoError && m_file->size() > 0;
    m_file.reset();
    if (!written)   // the abort that follows removes it
        throw PrintError(QStringLiteral("无法写入打印文件“%1”。").arg(QDir::toNativeSeparators(m_filePath)));
}

void PdfPage::deviceAbortJob()
{
    endPainter();
    m_writer.reset();
    m_file.reset();
    // An empty path means this job holds no file to remove.
    if (!m_filePath.isEmpty())
        QFile::remove(m_filePath);
}

} // namespace tv
