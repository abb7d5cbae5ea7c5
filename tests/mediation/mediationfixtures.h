#pragma once
// Packed compensation texts for the mediation tests.
#include "casefile/compensationitems.h"

#include "common/msgboxhelper.h"

#include <QDir>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <functional>

namespace tvtest {

// Sixteen fields, the given ones filled: {{0, "100"}, {15, "名"}}.
inline QString packedItems(const QMap<int, QString> &fields)
{
    QStringList boxes(tv::kCompensationFields);
    for (auto it = fields.begin(); it != fields.end(); ++it)
        boxes[it.key()] = it.value();
    return tv::writeCompensationItems(boxes).tjnr;
}

// Runs print (answering its printer question with Yes) with the jobs going
// to PDF files in folder, and returns the texts pdftotext reads from the one
// file it made, without white space; "<no pdf>" when there is not exactly one.
inline QString printedPdfText(const QString &folder, const std::function<void()> &print)
{
    const QByteArray old = qgetenv("TOLLVANE_PRINT_TO");
    const bool had = qEnvironmentVariableIsSet("TOLLVANE_PRINT_TO");
    qputenv("TOLLVANE_PRINT_TO", folder.toUtf8());
    {
        MessageBoxAnswerer answerer;
        answerer.answer(QMessageBox::Yes);
        print();
    }
    if (had)
        qputenv("TOLLVANE_PRINT_TO", old);
    else
        qunsetenv("TOLLVANE_PRINT_TO");
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    if (files.size() != 1)
        return QStringLiteral("<no pdf>");
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QDir(folder).filePath(files.first()),
                QStringLiteral("-")});
    tool.waitForFinished(30000);
    QString text = QString::fromUtf8(tool.readAllStandardOutput());
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

inline bool hasPdfTool()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

} // namespace tvtest
