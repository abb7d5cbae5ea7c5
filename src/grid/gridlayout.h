#pragma once
// The grid-layout file "jdcDwor.ini" in the program folder: one section per
// grid window holding its column lists (Caption, Width, Visible,
// NumberFormat, Alignment, Type) and its report keys, and section Printer
// with the report page settings.
//
// Column lists hold one item per column, each followed by ",". A number
// format such as "#,##0.00" holds commas itself, so a section written here
// carries ListEscape=1 and its items store "%" as "%25" and "," as "%2C";
// items without either character read exactly as the plain form, and
// sections without the key (files of earlier versions) are read plain.
#include "platform/datagrid.h"
#include "platform/recordset.h"

#include <QString>
#include <QStringList>

namespace tv {

// The file's path: "jdcDwor.ini" in programFolder() (shell/appstate.h).
QString gridLayoutFile();

// Writes the six column lists of grid into section. DbError from the
// recordset reaches the caller. A column whose data field is not a field of
// rs stores the type 0.
void SaveGridLayout(const DataGrid &grid, const QString &section, const Recordset &rs);
// The same for columns not yet shown in a grid (a result stored before it
// is shown).
void SaveGridLayout(const QList<DataGridColumn> &columns, const QString &section,
                    const Recordset &rs);
// Applies the stored lists to grid; false when the file or section is
// missing or the Caption list is empty or begins with a single-byte character.
bool LoadGridLayout(DataGrid &grid, const QString &section);

// Widget-free forms of the two, on a column list (tests, reports).
QList<QPair<QString, QString>> layoutEntries(const QList<DataGridColumn> &columns,
                                             const QList<int> &types);
bool applyLayoutEntries(QList<DataGridColumn> &columns, const QStringList &sectionEntries);

// One list key of section as items (decoded as the section was written);
// empty when missing.
QStringList readLayoutList(const QString &file, const QString &section, const QString &key);

// Splits and decodes a stored list; escaped says the section has ListEscape=1.
QStringList splitLayoutList(const QString &value, bool escaped);
QString joinLayoutList(const QStringList &items);

// The report margins (twips) lie between 0 and this; a stored margin beyond
// it (typed before the print setup checked it) is read as its nearest end.
constexpr int kLargestReportMargin = 5000;

// The default top and left margins of the report, twips.
constexpr int kDefaultReportMargin = 500;

// The report keys, with their defaults for a missing file, section or key.
struct ReportSettings {
    QString label1;
    int sumName = 0;
    int sumValue = 0;
    int sumEnd = 1;
    int odx = 1;
    int top = kDefaultReportMargin;
    int left = kDefaultReportMargin;
    QString fontName0 = QStringLiteral("华康简魏碑");
    QString fontName1 = QStringLiteral("华康简魏碑");
    QString fontName2 = QStringLiteral("Arial");
    QString fontName3 = QStringLiteral("宋体");
};
ReportSettings readReportSettings(const QString &file, const QString &section);

enum PaperKind : int {
    pkWideContinuous = 0,
    pkNarrowContinuous = 1,
    pkCustom = 2,
};

} // namespace tv
