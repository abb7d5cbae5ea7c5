/*
 * Reads and writes the grid-layout file jdcDwor.ini. layoutEntries turns a column list into six
 * lists, each item followed by a comma, plus ListEscape=1. SaveGridLayout adds each column's field
 * type from the recordset and writes the entries. LoadGridLayout reads a section back through
 * applyLayoutEntries, which decodes items only when the section is escaped and copies them onto
 * the columns by position. readReportSettings reads the summary keys from the list's own section,
 * and the paper, margin and font keys from the shared section Printer.
 */
#include "grid/gridlayout.h"

#include "platform/basic.h"
#include "platform/profile.h"
#include "shell/appstate.h"

#include <QDir>
#include <QFileInfo>

namespace tv {

namespace {

const QString kEscapeKey = QStringLiteral("ListEscape");

// '%' is replaced before ',' so the "%2C" made from a comma is not escaped again. Example:
// "#,##0.00" becomes "#%2C##0.00".
QString encodeItem(QString item)
{
    item.replace(u'%', QStringLiteral("%25"));
    item.replace(u',', QStringLiteral("%2C"));
    return item;
}

// "%2C" is decoded before "%25" so an escaped percent is not read as a comma. Example: the text
// "%2C" is stored as "%252C", holds no "%2C", and the second step turns it back into "%2C".
QString decodeItem(QString item)
{
    item.replace(QStringLiteral("%2C"), QStringLiteral(","), Qt::CaseInsensitive);
    item.replace(QStringLiteral("%25"), QStringLiteral("%"));
    return item;
}

// The first ListEscape entry decides; a section without one reads plain.
bool sectionEscaped(const QStringList &entries)
{
    for (const QString &e : entries)
        if (e.section(u'=', 0, 0) == kEscapeKey)
            return val(e.section(u'=', 1)) != 0;
    return false;
}

QString boolText(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

} // namespace

QString gridLayoutFile()
{
    return QDir(programFolder()).filePath(QStringLiteral("jdcDwor.ini"));
}

QStringList splitLayoutList(const QString &value, bool escaped)
{
    // Example: "a,b," splits into "a", "b" and "", and the last is dropped. An empty value gives
    // no items.
    QStringList items = value.split(u',');
    // Every item is followed by ",": the text after the last one is no item.
    if (!items.isEmpty())
        items.removeLast();
    if (escaped)
        for (QString &item : items)
            item = decodeItem(item);
    return items;
}

QString joinLayoutList(const QStringList &items)
{
    QString value;
    // Each item is followed by a comma, so no items give "" and one item "x" gives "x,".
    for (const QString &item : items)
        value += encodeItem(item) + u',';
    return value;
}

QList<QPair<QString, QString>> layoutEntries(const QList<DataGridColumn> &columns,
                                             const QList<int> &types)
{
    QStringList caption, width, visible, numberFormat, alignment, type;
    for (int i = 0; i < columns.size(); ++i) {
        const DataGridColumn &c = columns.at(i);
        caption << c.Caption;
        width << numberToText(c.Width);
        visible << boolText(c.Visible);
        numberFormat << c.NumberFormat;
        alignment << QString::number(c.Alignment);
        // A column past the end of types stores type 0.
        type << QString::number(i < types.size() ? types.at(i) : 0);
    }
    return {{QStringLiteral("Caption"), joinLayoutList(caption)},
            {QStringLiteral("Width"), joinLayoutList(width)},
            {QStringLiteral("Visible"), joinLayoutList(visible)},
            {QStringLiteral("NumberFormat"), joinLayoutList(numberFormat)},
            {QStringLiteral("Alignment"), joinLayoutList(alignment)},
            {QStringLiteral("Type"), joinLayoutList(type)},
            {kEscapeKey, QStringLiteral("1")}};
}

void SaveGridLayout(const DataGrid &grid, const QString &section, const Recordset &rs)
{
    SaveGridLayout(grid.columns(), section, rs);
}

void SaveGridLayout(const QList<DataGridColumn> &columns, const QString &section,
                    const Recordset &rs)
{
    QList<int> types;
    for (const DataGridColumn &c : columns) {
        // A closed recordset or a data field it lacks gives type 0.
        const int field = rs.isOpen() ? rs.fieldIndex(c.DataField) : -1;
        types << (field >= 0 ? rs.fieldType(field) : 0);
    }
    writeProfileStrings(gridLayoutFile(), section, layoutEntries(columns, types));
}

bool applyLayoutEntries(QList<DataGridColumn> &columns, const QStringList &sectionEntries)
{
    // Escaping is decided for the whole section before any list is read, because ListEscape may
    // come after the lists.
    const bool escaped = sectionEscaped(sectionEntries);
    int counted = 0;
    for (const QString &entry : sectionEntries) {
        ++counted;
        const qsizetype eq = entry.indexOf(u'=');
        const QString key = eq < 0 ? entry : entry.left(eq);
        const QString value = eq < 0 ? QString() : entry.mid(eq + 1);
        // A Caption list that is empty or begins below 0x80 stops the whole load at once, and
        // later keys are not read.
        if (key == QStringLiteral("Caption")
            && (value.isEmpty() || value.at(0).unicode() < 0x80))
            return false;
        const QStringList items = splitLayoutList(value, escaped);
        // Extra items are ignored, and columns beyond the list keep their values. Type, ListEscape
        // and unknown keys are split but change nothing.
        const int n = int(std::min<qsizetype>(items.size(), columns.size()));
        for (int i = 0; i < n; ++i) {
            DataGridColumn &c = columns[i];
            const QString &item = items.at(i);
            if (key == QStringLiteral("Caption")) {
                c.Caption = item;
            } else if (key == QStringLiteral("Width")) {
                // A negative width leaves the column's width as it was.
                const double w = val(item);
                if (w >= 0)
                    c.Width = w;
            } else if (key == QStringLiteral("Visible")) {
                // Any item other than exactly "True" hides the column.
                c.Visible = item == QStringLiteral("True");
            } else if (key == QStringLiteral("NumberFormat")) {
                c.NumberFormat = item;
            } else if (key == QStringLiteral("Alignment")) {
                const qint64 a = roundToWhole(val(item));
                if (a >= dbgLeft && a <= dbgGeneral)   // the grid refuses other codes
                    c.Alignment = int(a);
            }
        }
    }
    // true whenever the section held any entry and no Caption list was rejected.
    return counted > 0;
}

bool LoadGridLayout(DataGrid &grid, const QString &section)
{
    const QString file = gridLayoutFile();
    // A missing file leaves the grid untouched.
    if (!QFileInfo::exists(file))
        return false;
    QList<DataGridColumn> columns = grid.columns();
    const bool applied = applyLayoutEntries(columns, getProfileSection(file, section));
    // Entries before a rejected Caption list stay applied.
    for (int i = 0; i < columns.size(); ++i)
        grid.setColumn(i, columns.at(i));
    return applied;
}

QStringList readLayoutList(const QString &file, const QString &section, const QString &key)
{
    const bool escaped = getProfileInt(file, section, kEscapeKey, 0) != 0;
    const QString value = getProfileString(file, section, key, QString(), 32767);
    return splitLayoutList(value, escaped);
}

ReportSettings readReportSettings(const QString &file, const QString &section)
{
    ReportSettings s;
    const QString printer = QStringLiteral("Printer");
    s.label1 = getProfileString(file, section, QStringLiteral("Label1"), s.label1);
    // These three keys and Label1 come from the list's own section; the page keys below come from
    // Printer, which every report shares.
    s.sumName = getProfileInt(file, section, QStringLiteral("SumName"), s.sumName);
    s.sumValue = getProfileInt(file, section, QStringLiteral("SumValue"), s.sumValue);
    s.sumEnd = getProfileInt(file, section, QStringLiteral("SumEnd"), s.sumEnd);
    s.odx = getProfileInt(file, printer, QStringLiteral("Odx"), s.odx);
    // Example: a stored top of 8000 reads as 5000, and -20 reads as 0.
    s.top = qBound(0, getProfileInt(file, printer, QStringLiteral("Top"), s.top), kLargestReportMargin);
    s.left = qBound(0, getProfileInt(file, printer, QStringLiteral("Left"), s.left), kLargestReportMargin);
    s.fontName0 = getProfileString(file, printer, QStringLiteral("FontName0"), s.fontName0);
    s.fontName1 = getProfileString(file, printer, QStringLiteral("FontName1"), s.fontName1);
    s.fontName2 = getProfileString(file, printer, QStringLiteral("FontName2"), s.fontName2);
    s.fontName3 = getProfileString(file, printer, QStringLiteral("FontName3"), s.fontName3);
    return s;
}

} // namespace tv
