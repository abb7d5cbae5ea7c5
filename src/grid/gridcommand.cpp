/*
 * Runs the command that the grid menu left in GridCommandCode on one column of a list. GridCommand
 * records ReportSection and disables 查找下一个 when the list title changes. It then stops on a closed
 * or empty recordset or a column out of range, and otherwise hands the column to runCommand's
 * switch. Filter and find share askCondition and conditionFor; find keeps its condition in
 * FindCriteria, which search reuses with a skip of 1 for 查找下一个. Every exception is caught in
 * GridCommand, which restores the pointer, clears the find state, shows a message and redraws the
 * grid.
 */
#include "grid/gridcommand.h"

#include "grid/columnstatistic.h"
#include "grid/frmfinter.h"
#include "grid/frmgridvis.h"
#include "grid/frmprint.h"
#include "grid/gridcmd.h"
#include "grid/gridconditions.h"
#include "grid/gridlayout.h"
#include "grid/gridmenus.h"
#include "grid/gridreport.h"
#include "platform/longwork.h"
#include "platform/msgbox.h"
#include "shell/appstate.h"
#include "shell/errorhelpers.h"

#include <optional>

namespace tv {

namespace {

const QString kNoFilterMatch = QStringLiteral("查无此筛选条件的数据,请另换一个试一试！");
const QString kBadDate = QStringLiteral("日期格式输入错误！");
const QString kNotFound = QStringLiteral("未能查找到此条件的记录！");
const QString kBadArgument = QStringLiteral("使用的参数不正确或数据类型不匹配！");

// LoadGridLayout runs after rebind, so the stored captions, widths and visibility land on the
// rebound columns before the redraw.
void rebindWithLayout(Recordset &rs, DataGrid &grid, const QString &formName)
{
    rs.setFilter(QString());
    rs.setSort(QString());
    grid.rebind();
    LoadGridLayout(grid, formName);
    grid.refresh();
}

// Asks FrmFinter; false when the command has nothing to do.
bool askCondition(DataGrid &grid, const QString &caption, bool find)
{
    FrmFinter dialog(&grid);
    if (find)
        dialog.setWindowTitle(QStringLiteral("查找"));
    dialog.setColumnCaption(caption);
    dialog.exec();
    // FrmFinter leaves both globals empty when cancelled, and an empty value typed with an
    // operator also ends the command here.
    return !FilterValue.isEmpty() && !FilterOperator.isEmpty();
}

// The condition for a find or filter; nullopt when the command ends here
// (a message, if any, has been shown).
std::optional<QString> conditionFor(Recordset &rs, DataGrid &grid, const QString &field)
{
    const int type = rs.fieldType(field);
    // A date that does not parse gets a message. NoCondition (包含 on a number or date, or a field
    // of no class) ends silently.
    const Condition c = buildCondition(field, FilterOperator, FilterValue, conditionClass(type));
    if (c.kind == Condition::BadDate) {
        setNormalPointer();
        warn(&grid, kBadDate);
        return std::nullopt;
    }
    if (c.kind != Condition::Built)
        return std::nullopt;
    return c.text;
}

// Searches from the current row (skip rows first); found: the grid follows
// and 查找下一个 is enabled; not found: the row remembered stays current.
void search(Recordset &rs, DataGrid &grid, int skip, bool fromFirst)
{
    std::optional<Bookmark> remembered;
    // A bookmark is taken only when a row is current; at BOF or EOF there is no row to return to.
    if (!rs.bof() && !rs.eof())
        remembered = rs.bookmark();
    if (fromFirst)
        rs.moveFirst();
    // A new find passes skip 0 from the first row, so that row itself can match. 查找下一个 passes 1
    // from the current match so it is not found again.
    const bool found = !rs.eof() && rs.find(FindCriteria, skip);
    if (found) {
        grid.followRecordset();
        setFindNextEnabled(true);
        return;
    }
    // A failed search drops the condition, and 查找下一个 is disabled below, so nothing repeats it.
    FindCriteria.clear();
    setNormalPointer();
    warn(&grid, kNotFound);
    if (remembered)
        rs.setBookmark(*remembered);
    grid.followRecordset();
    setFindNextEnabled(false);
}

void sortColumn(Recordset &rs, DataGrid &grid, const QString &field, bool descending)
{
    setHourglassPointer();
    // Example: with sort "A ASC ,B DESC", an ascending sort on B gives "A ASC ,B ASC ". The key
    // flips in place, and A stays the first key.
    rs.setSort(sortAfter(rs.sort(), field, descending));
    grid.refresh();
}

void filterColumn(Recordset &rs, DataGrid &grid, int columnIndex, const QString &field,
                  const QString &formName)
{
    if (!askCondition(grid, grid.column(columnIndex).Caption, false))
        return;
    setHourglassPointer();
    // A filter of at most one character counts as none, the same rule joinFilter applies.
    const QString previous = rs.filter().size() > 1 ? rs.filter() : QString();
    const std::optional<QString> c = conditionFor(rs, grid, field);
    if (!c)
        return;
    rs.setFilter(joinFilter(previous, *c));
    grid.refresh();
    // BOF and EOF together mean no row matched. rebindWithLayout then drops the whole filter and
    // sort, not just this condition.
    if (rs.bof() && rs.eof()) {
        setNormalPointer();
        warn(&grid, kNoFilterMatch);
        rebindWithLayout(rs, grid, formName);
    }
}

void findColumn(Recordset &rs, DataGrid &grid, int columnIndex, const QString &field)
{
    if (!askCondition(grid, grid.column(columnIndex).Caption, true))
        return;
    setHourglassPointer();
    const std::optional<QString> c = conditionFor(rs, grid, field);
    if (!c)
        return;
    FindCriteria = *c;
    search(rs, grid, 0, true);
}

void chooseColumns(DataGrid &grid)
{
    FrmGridVis dialog(&grid);
    // listed maps each dialog row to its column index, because columns with an empty caption get
    // no row. Example: with column 0 uncaptioned and column 1 captioned, row 0 is column 1.
    QList<int> listed;
    for (int i = 0; i < grid.columnCount(); ++i) {
        const DataGridColumn &c = grid.column(i);
        if (c.Caption.isEmpty())
            continue;
        dialog.addColumnRow(c.Caption, c.Visible);
        listed.append(i);
    }
    dialog.exec();
    if (!dialog.GOk)
        return;
    for (int row = 0; row < listed.size(); ++row)
        grid.setColumnVisible(listed.at(row), dialog.isRowChecked(row));
}

void runCommand(Recordset &rs, DataGrid &grid, int columnIndex, const QString &listTitle,
                const QString &formName)
{
    const QString field = grid.column(columnIndex).DataField;
    switch (GridCommandCode) {
    case gcSortDesc:
    case gcSortAsc:
        sortColumn(rs, grid, field, GridCommandCode == gcSortDesc);
        break;
    case gcFilter:
        filterColumn(rs, grid, columnIndex, field, formName);
        break;
    case gcCancel:
        // The layout is saved first so that rebindWithLayout, which reloads the same section,
        // restores the widths and visibility as the user left them.
        SaveGridLayout(grid, formName, rs);
        rebindWithLayout(rs, grid, formName);
        break;
    case gcFind:
        findColumn(rs, grid, columnIndex, field);
        break;
    case gcFindNext:
        setHourglassPointer();
        search(rs, grid, 1, false);
        break;
    case gcColumns:
        chooseColumns(grid);
        break;
    case gcStatistics:
        runColumnStatistic(rs, grid, columnIndex, field);
        break;
    case gcPrintSetup: {
        Frmprint dialog(&grid);
        dialog.setListTitle(listTitle);
        dialog.exec();
        break;
    }
    case gcPrint:
        if (rs.recordCount() > 0)
            printGridReportChecked(rs, grid, listTitle, formName);
        break;
    default:
        break;
    }
}

} // namespace

void GridCommand(Recordset &rs, DataGrid &grid, int columnIndex, const QString &listTitle,
                 const QString &formName)
{
    // Set before any early return, so the print setup and report always read the section of the
    // list that issued the command.
    ReportSection = formName;
    if (GridCommandCode == gcNone)
        return;
    // Find-next state belongs to one list, so switching lists disables 查找下一个.
    if (listTitle != FindListTitle) {
        FindListTitle = listTitle;
        setFindNextEnabled(false);
    }
    if (!rs.isOpen() || (rs.bof() && rs.eof()))
        return;
    if (columnIndex < 0 || columnIndex >= grid.columnCount())
        return;
    try {
        runCommand(rs, grid, columnIndex, listTitle, formName);
        setNormalPointer();
    } catch (const WorkCancelled &) {
        // Stopped while the list's rows were still being read or sorted:
        // nothing was changed, and nothing is said.
        setNormalPointer();
    } catch (const std::exception &e) {
        setNormalPointer();
        // Clearing the title makes the next command on any list pass through the title check above
        // again.
        FindListTitle.clear();
        setFindNextEnabled(false);
        const auto *db = dynamic_cast<const DbError *>(&e);
        // Only a database error numbered dbeInvalidArgument gets the short message; every other
        // exception goes to ShowError.
        if (db && db->number() == dbeInvalidArgument)
            warn(&grid, kBadArgument);
        else
            ShowError(e);
        // The grid shows whatever filter or sort stayed set.
        try {
            // If the redraw fails too, rebinding is the fallback.
            grid.refresh();
        } catch (const std::exception &) {
            grid.rebind();
        }
    }
}

void runGridMenuOnColumn(Recordset &rs, DataGrid &grid, int columnIndex,
                         const QString &listTitle, const QString &formName)
{
    // popUpGridMenu returns less than 1 when the menu was dismissed without a choice.
    if (popUpGridMenu(&grid) >= 1)
        GridCommand(rs, grid, columnIndex, listTitle, formName);
}

} // namespace tv
