#include "platform/pdfpage.h"

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QRegularExpression>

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

PdfPage::PdfPage(const QString &folder, const QString &jobName)
    : PainterPage(jobName), m_folder(folder)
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

void PdfPage::deviceBeginJob()
{
    if (!QDir().mkpath(m_folder))
        throw PrintError(QStringLiteral("无法建立打印文件夹“%1”。").arg(QDir::toNativeSeparators(m_folder)));
    m_filePath = QDir(m_folder).filePath(nextFileName(m_folder, jobName()));
    m_writer = std::make_unique<QPdfWriter>(m_filePath);
    m_writer->setResolution(kPdfDpi);
    m_writer->setCreator(QStringLiteral("Tollvane"));
    m_writer->setTitle(jobName());
    PainterPage::deviceBeginJob();
}

void PdfPage::deviceEndJob()
{
    PainterPage::deviceEndJob();
    m_writer.reset();
    if (!QFile::exists(m_filePath))
        throw PrintError(QStringLiteral("无法写入打印文件“%1”。").arg(QDir::toNativeSeparators(m_filePath)));
}

void PdfPage::deviceAbortJob()
{
    endPainter();
    m_writer.reset();
    if (!m_filePath.isEmpty())
        QFile::remove(m_filePath);
}

} // namespace tv
