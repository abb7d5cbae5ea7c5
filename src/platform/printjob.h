#pragma once
// Where print jobs go. openPrintJob picks the back end for each job:
//  1. a PrintRecorder, while a test has one installed;
//  2. PDF files in the folder named by TOLLVANE_PRINT_TO, when it is set;
//  3. the system printer, when the machine has one;
//  4. else PDF files in the folder "Print" beside the database; the first
//     such job of a run tells the user where the files go.
#include "platform/printpage.h"
#include <QString>
#include <functional>
#include <memory>

namespace tv {

std::unique_ptr<PrintPage> openPrintJob(const QString &jobName);

// The database folder, for the "Print" folder (default: the current folder).
void setPrintDatabaseFolder(const QString &folder);
QString printDatabaseFolder();

// databaseFolder/Print, where PDF jobs go without a printer.
QString printFolderIn(const QString &databaseFolder);

// The file whose readers may read the PDF files (the database; see
// pdfpage.h). Empty (the default): their owner only.
void setPrintReadersLike(const QString &file);

// The folder PDF jobs go to now, or an empty text when jobs go to the
// system printer (or to a recorder).
QString pdfPrintFolder();

// Replaces the one-time notice about the "Print" folder (an information
// box by default); tests set it to observe the notice. An empty function
// restores the box. Resetting also lets the notice show again.
void setPrintFolderNotice(std::function<void(const QString &folder)> notice);

} // namespace tv
