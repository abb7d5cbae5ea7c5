#pragma once
// The data grid of the list, statistics and editor windows: a table view over
// a tv::Recordset's rows in the recordset's current filter and sort order.
// Columns carry Caption, DataField, NumberFormat, Visible, Width (twips) and
// Alignment. The grid reads its rows lazily through a clone of the bound
// recordset (its own position, the same filter and sort), so showing 100,000
// rows costs no more than showing the first screen. A recordset read in steps
// shows its first rows at once; the grid reads the rest a slice at a time
// while the event loop is idle, adding the rows as they come. The grid's
// current row and the bound recordset's current row follow each other.
//
// A batch-optimistic recordset makes the grid editable: an edit goes into the
// recordset (pending until its updateBatch), and with allowAddNew the grid
// shows an empty last row whose first edit adds a row.
//
// Tab and Shift+Tab leave the grid for the next and previous control, as
// from any other box, so a keyboard user reaches the buttons beside it; an
// open cell editor is committed first. The arrow keys move between cells;
// Enter in an editable grid writes the cell and moves on to the next one.
// Whatever a cell's write does to the rows (a row added, the rows read
// again), the focus stays in the grid. A key or an input method's text
// typed on a cell opens its editor with that text.
#include "platform/numberlimits.h"
#include "platform/recordset.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <optional>

namespace tv {

enum ColumnAlignment : int {
    dbgLeft = 0,
    dbgRight = 1,
    dbgCenter = 2,
    dbgGeneral = 3,   // numbers right, everything else left
};

struct DataGridColumn {
    QString Caption;
    QString DataField;
    QString NumberFormat;
    bool Visible = true;
    double Width = 1215;   // twips
    int Alignment = dbgGeneral;
};

class DataGrid;

// The model behind DataGrid; exposed for tests.
class DataGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataGridModel(DataGrid *grid);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // Whether the column shows the grid's secret field.
    bool isSecretColumn(int column) const;

    // Re-reads the bound recordset's filter and sort; rows and columns anew.
    void reload();
    // Only the column set changed (captions, formats, alignment).
    void columnsChanged();
    // Positions row (0-based) in the reading clone; false when out of range.
    bool seek(int row) const;
    Recordset *reader() const { return m_reader ? &*m_reader : nullptr; }
    // Adds the rows the recordset has read since the grid last looked.
    void takeNewRows();

private:
    friend class DataGrid;
    void readOn();

    DataGrid *m_grid;
    mutable std::optional<Recordset> m_reader;
    int m_rows = 0;
    QTimer m_readTimer;
    QElapsedTimer m_sinceTaken;   // since the grid last took the rows read
    QList<int> m_fieldIndex;   // per grid column, -1 when the field is unknown
};

class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget *parent = nullptr);
    ~DataGrid() override;

    // Columns the window designed; binding shows these (or, when there are
    // none, one column per field, captioned by the field name).
    void setDesignedColumns(const QList<DataGridColumn> &columns);
    QList<DataGridColumn> designedColumns() const { return m_designed; }

    // Binds the grid to rs (nullptr unbinds): the columns return to the
    // designed ones and the rows are read anew. The recordset must outlive
    // the binding.
    void setDataSource(Recordset *rs);
    Recordset *dataSource() const { return m_rs; }
    // Binds again to the same recordset (columns back to the designed set).
    void rebind();
    // Shows the recordset's rows again in its present filter and sort,
    // keeping the columns.
    void refresh();

    // Columns, by index.
    int columnCount() const { return int(m_columns.size()); }
    const QList<DataGridColumn> &columns() const { return m_columns; }
    const DataGridColumn &column(int index) const { return m_columns.at(index); }
    void setColumn(int index, const DataGridColumn &column);
    void setColumnCaption(int index, const QString &caption);
    void setColumnDataField(int index, const QString &field);
    void setColumnNumberFormat(int index, const QString &format);
    void setColumnVisible(int index, bool visible);
    void setColumnWidthTwips(int index, double twips);
    void setColumnAlignment(int index, int alignment);

    // The column width (pixels) at which the grid shows text whole in a
    // cell: the text at the grid's font within the style's text margins,
    // and the grid line the cell gives up on its right.
    int pixelsToShowWhole(const QString &text) const;

    // Rows as the grid shows them: count, the text of one cell.
    int rowCount() const;
    QString cellText(int row, int column) const;

    // Selected rows (0-based, ascending) and their bookmarks.
    QList<int> selectedRows() const;
    QList<Bookmark> selectedBookmarks() const;
    // The grid's current row follows the recordset's current row.
    void followRecordset();

    // A field whose value never leaves the recordset through the grid (a
    // password hash): every column showing it gives `mask` for each stored
    // row and nothing for the empty last row, in every role the model serves
    // (display, edit, copy, type-ahead find, accessibility). A text written to
    // such a cell is stored as encode(text); an empty text stores nothing.
    struct SecretField {
        QString field;
        QString mask;
        std::function<QVariant(const QString &)> encode;   // may throw
    };
    void setSecretField(const SecretField &secret);

    // Cells of these fields are shown but cannot be edited.
    void setReadOnlyFields(const QStringList &fields);
    // Ranges of number fields (NumberLimit::box names the field): a cell
    // edit outside its range is not written, the cell keeps its value and
    // editFailed (sent from the event loop, once the editor has closed)
    // carries the message naming the column.
    void setFieldLimits(const QList<NumberLimit> &limits);

    void setAllowAddNew(bool allow);
    bool allowAddNew() const { return m_allowAddNew; }
    bool isEditable() const;

    DataGridModel *gridModel() const { return m_model; }

    // On to the next cell along the row, then the next row's first, from
    // the last cell back to the first (Enter in the editable grids), passing
    // over the cells no one can type into. A cell being typed is written
    // first; the move starts from the row the write leaves current, so a
    // row the write added or read again is followed.
    void moveToNextCell();
    // Opens a cell's editor, as the view does (the grid keeps track of it).
    using QTableView::edit;

    // Takes in the cell being typed: the text of an open cell editor goes
    // into the recordset as Enter would write it, and the editor closes.
    // False when the cell refused the text (editFailed says why, as for any
    // refused cell); true when it was written or no editor was open. The
    // grid's own reloads do this first; a command that reads, sends or
    // drops the rows calls it (or settles through a caller that does).
    bool commitEdit();
    // commitEdit for every grid inside root; false when one refused.
    static bool commitEditsWithin(const QWidget *root);

signals:
    void headClick(int colIndex);
    // A key pressed in the grid; setting *swallow keeps it from the grid.
    void keyDown(int key, Qt::KeyboardModifiers modifiers, bool *swallow);
    void afterColEdit(int colIndex);
    // The first edit of the empty last row is about to add a row.
    void onAddNew();
    // An edit the cell refused (its range, the field, the recordset); the
    // description of the failure. Sent from the event loop once the cell's
    // editor has closed, so a message box shown for it runs over no editor.
    void editFailed(const QString &description);
    // The officer moved the current row (mouse, keys, a program selecting a
    // row), the recordset with it; previousRow is -1 when none was current.
    // Not sent when the grid follows its recordset.
    void rowChanged(int previousRow);

public slots:
    void reset() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void commitData(QWidget *editor) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    friend class DataGridModel;
    void applyColumnGeometry();
    void applyColumnGeometry(int index);
    bool writeCell(int row, int column, const QVariant &value);
    // The cell keeps its value; editFailed carries message from the event
    // loop (once per refusal, however often the editor commits it).
    void refuseCell(const QString &message);
    // A reset of the rows closes an open editor: the focus it held stays
    // with the grid instead of passing to the next control.
    void holdFocus();

    Recordset *m_rs = nullptr;
    DataGridModel *m_model;
    QList<DataGridColumn> m_designed;
    QList<DataGridColumn> m_columns;
    QStringList m_readOnlyFields;
    QList<NumberLimit> m_limits;
    bool m_refusalPending = false;
    bool m_refused = false;      // the last cell write was refused
    bool m_committing = false;   // an editor's text is being written
    QPointer<QWidget> m_editor;  // the open cell editor
    bool m_following = false;
    bool m_allowAddNew = false;
    bool m_settingWidths = false;
    SecretField m_secret;
};

} // namespace tv
