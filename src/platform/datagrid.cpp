#include "platform/datagrid.h"

#include "platform/asciidigits.h"
#include "platform/basicformat.h"
#include "platform/datamessages.h"
#include "platform/dateformats.h"
#include "platform/twips.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <algorithm>

namespace tv {

namespace {

bool isNumericType(int type) { return fieldClassOf(type) == FieldClass::Numeric; }

// The text a cell shows: numbers and dates through the column's format,
// truth values as the words the old grid showed.
QString cellTextOf(const QVariant &v, int type, const QString &numberFormat)
{
    if (v.isNull() || !v.isValid())
        return {};
    switch (fieldClassOf(type)) {
    case FieldClass::Numeric:
    case FieldClass::Date:
        return format(v, numberFormat);
    case FieldClass::Boolean:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

} // namespace

// ---------------------------------------------------------------- model

namespace {
// An idle turn of a recordset read in steps reads slices of rows for about
// this long: the window stays responsive, and the grid takes (and paints)
// the new rows a few times rather than after every small slice.
constexpr int kMsPerTurn = 25;
constexpr int kRowsPerSlice = 500;
// Taking new rows lays out and repaints the grid, which cost as much as
// reading them: the grid takes them about this often, and at the end.
constexpr int kMsBetweenTakes = 250;
} // namespace

DataGridModel::DataGridModel(DataGrid *grid) : QAbstractTableModel(grid), m_grid(grid)
{
    m_readTimer.setInterval(0);
    connect(&m_readTimer, &QTimer::timeout, this, &DataGridModel::readOn);
}

void DataGridModel::readOn()
{
    if (!m_reader || m_reader->fetchComplete()) {
        m_readTimer.stop();
        takeNewRows();
        return;
    }
    try {
        QElapsedTimer turn;
        turn.start();
        while (m_reader->fetchMore(kRowsPerSlice) == kRowsPerSlice && turn.elapsed() < kMsPerTurn) {
        }
    } catch (const DbError &) {
        // The rows read so far stay shown; the failure surfaces to whatever
        // next needs every row.
        m_readTimer.stop();
    }
    if (m_reader->fetchComplete() || !m_readTimer.isActive() || !m_sinceTaken.isValid()
        || m_sinceTaken.elapsed() >= kMsBetweenTakes) {
        takeNewRows();
        m_sinceTaken.start();
    }
}

void DataGridModel::takeNewRows()
{
    if (!m_reader)
        return;
    const int available = m_reader->rowsAvailable();
    if (available <= m_rows)
        return;
    beginInsertRows({}, m_rows, available - 1);
    m_rows = available;
    endInsertRows();
}

int DataGridModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_rows + (m_grid->isEditable() && m_grid->m_allowAddNew ? 1 : 0);
}

int DataGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_grid->m_columns.size());
}

bool DataGridModel::seek(int row) const
{
    if (!m_reader || row < 0 || row >= m_rows)
        return false;
    try {
        if (m_reader->absolutePosition() != row + 1)
            m_reader->setAbsolutePosition(row + 1);
        return true;
    } catch (const DbError &) {
        return false;
    }
}

bool DataGridModel::isSecretColumn(int column) const
{
    const QString &secret = m_grid->m_secret.field;
    return !secret.isEmpty() && column >= 0 && column < m_grid->m_columns.size()
           && m_grid->m_columns.at(column).DataField.compare(secret, Qt::CaseInsensitive) == 0;
}

QVariant DataGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= m_fieldIndex.size())
        return {};
    // The value itself is never read for a secret column.
    if (isSecretColumn(index.column())
        && (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::AccessibleTextRole))
        return index.row() < m_rows ? m_grid->m_secret.mask : QString();
    const DataGridColumn &col = m_grid->m_columns.at(index.column());
    const int field = m_fieldIndex.at(index.column());
    const int type = field >= 0 && m_reader ? m_reader->fieldType(field) : adEmpty;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        if (field < 0 || !seek(index.row()))
            return {};
        const QVariant v = m_reader->value(field);
        if (role == Qt::EditRole && fieldClassOf(type) != FieldClass::Boolean)
            return v.isNull() ? QString() : v.toString();
        return cellTextOf(v, type, col.NumberFormat);
    }
    case Qt::TextAlignmentRole: {
        int align = col.Alignment;
        if (align == dbgGeneral)
            align = isNumericType(type) ? dbgRight : dbgLeft;
        const Qt::Alignment h = align == dbgRight    ? Qt::AlignRight
                                : align == dbgCenter ? Qt::AlignHCenter
                                                     : Qt::AlignLeft;
        return int(h | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section < m_grid->m_columns.size() ? m_grid->m_columns.at(section).Caption
                                                  : QString();
    return section >= m_rows ? QStringLiteral("*") : QVariant();
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && m_grid->isEditable() && index.column() < m_fieldIndex.size()
        && m_fieldIndex.at(index.column()) >= 0
        && !m_grid->m_readOnlyFields.contains(m_grid->m_columns.at(index.column()).DataField,
                                              Qt::CaseInsensitive))
        f |= Qt::ItemIsEditable;
    return f;
}

bool DataGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    if (!isSecretColumn(index.column()))
        return m_grid->writeCell(index.row(), index.column(), value);
    const QString text = value.toString();
    if (text.isEmpty() || !m_grid->m_secret.encode)
        return false;
    QVariant stored;
    try {
        stored = m_grid->m_secret.encode(text);
    } catch (const std::exception &e) {
        m_grid->refuseCell(QString::fromUtf8(e.what()));
        return false;
    }
    return m_grid->writeCell(index.row(), index.column(), stored);
}

void DataGridModel::reload()
{
    m_grid->holdFocus();
    beginResetModel();
    m_readTimer.stop();
    m_sinceTaken.invalidate();
    m_reader.reset();
    m_rows = 0;
    m_fieldIndex.clear();
    Recordset *rs = m_grid->m_rs;
    if (rs && rs->isOpen()) {
        m_reader.emplace(rs->cloneInOrder());
        m_rows = m_reader->rowsAvailable();
        if (!m_reader->fetchComplete())
            m_readTimer.start();
    }
    for (const DataGridColumn &c : m_grid->m_columns)
        m_fieldIndex.append(m_reader && !c.DataField.isEmpty() ? m_reader->fieldIndex(c.DataField)
                                                               : -1);
    endResetModel();
}

void DataGridModel::columnsChanged()
{
    m_grid->holdFocus();
    beginResetModel();
    m_fieldIndex.clear();
    for (const DataGridColumn &c : m_grid->m_columns)
        m_fieldIndex.append(m_reader && !c.DataField.isEmpty() ? m_reader->fieldIndex(c.DataField)
                                                               : -1);
    endResetModel();
}

namespace {
// The keys that move the current cell to another row.
bool isRowMoveKey(const QKeyEvent *event)
{
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}
} // namespace

// ---------------------------------------------------------------- grid

DataGrid::DataGrid(QWidget *parent) : QTableView(parent), m_model(new DataGridModel(this))
{
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setWordWrap(false);
    setSortingEnabled(false);
    // Fixed row heights: the view never measures rows it does not show.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DataGrid::headClick);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int index, int, int newSize) {
                if (m_settingWidths || index >= m_columns.size() || isColumnHidden(index))
                    return;
                m_columns[index].Width = pixelsToTwips(newSize);
            });
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
}

DataGrid::~DataGrid() = default;

void DataGrid::setDesignedColumns(const QList<DataGridColumn> &columns)
{
    m_designed = columns;
}

void DataGrid::setDataSource(Recordset *rs)
{
    // A cell being typed belongs to the rows shown until now.
    commitEdit();
    m_rs = rs;
    m_columns = m_designed;
    if (m_columns.isEmpty() && m_rs && m_rs->isOpen()) {
        for (int i = 0; i < m_rs->fieldCount(); ++i) {
            DataGridColumn c;
            c.Caption = c.DataField = m_rs->fieldName(i);
            m_columns.append(c);
        }
    }
    setEditTriggers(isEditable() ? QAbstractItemView::DoubleClicked
                                       | QAbstractItemView::EditKeyPressed
                                       | QAbstractItemView::AnyKeyPressed
                                 : QAbstractItemView::NoEditTriggers);
    m_model->reload();
    applyColumnGeometry();
}

void DataGrid::rebind() { setDataSource(m_rs); }

void DataGrid::refresh()
{
    commitEdit();
    m_model->reload();
    applyColumnGeometry();
    followRecordset();
}

void DataGrid::setColumn(int index, const DataGridColumn &column)
{
    if (index < 0 || index >= m_columns.size())
        return;
    m_columns[index] = column;
    m_model->columnsChanged();
    applyColumnGeometry();
}

void DataGrid::setColumnCaption(int index, const QString &caption)
{
    if (index < 0 || index >= m_columns.size())
        return;
    m_columns[index].Caption = caption;
    emit m_model->headerDataChanged(Qt::Horizontal, index, index);
}

void DataGrid::setColumnDataField(int index, const QString &field)
{
    if (index < 0 || index >= m_columns.size())
        return;
    m_columns[index].DataField = field;
    m_model->columnsChanged();
    applyColumnGeometry();
}

void DataGrid::setColumnNumberFormat(int index, const QString &format)
{
    if (index < 0 || index >= m_columns.size())
        return;
    m_columns[index].NumberFormat = format;
    viewport()->update();
}

void DataGrid::setColumnVisible(int index, bool visible)
{
    if (index < 0 || index >= m_columns.size())
        return;
    m_columns[index].Visible = visible;
    applyColumnGeometry(index);
}

void DataGrid::setColumnWidthTwips(int index, double twips)
{
    if (index < 0 || index >= m_columns.size())
        return;
    m_columns[index].Width = twips;
    applyColumnGeometry(index);
}

void DataGrid::setColumnAlignment(int index, int alignment)
{
    if (index < 0 || index >= m_columns.size())
        return;
    m_columns[index].Alignment = alignment;
    viewport()->update();
}

int DataGrid::rowCount() const { return m_model->m_rows; }

int DataGrid::pixelsToShowWhole(const QString &text) const
{
    // Measured as the item delegate sizes a cell: the style's own item size
    // rounds the text's width up and adds its margins, so a cell of that
    // width draws the text without eliding it.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.text = text;
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.features &= ~QStyleOptionViewItem::WrapText;
    const QSize item = style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this);
    return item.width() + (showGrid() ? 1 : 0);
}

QString DataGrid::cellText(int row, int column) const
{
    return m_model->data(m_model->index(row, column), Qt::DisplayRole).toString();
}

QList<int> DataGrid::selectedRows() const
{
    QList<int> rows;
    if (!selectionModel())
        return rows;
    for (const QModelIndex &i : selectionModel()->selectedRows())
        if (i.row() < m_model->m_rows)
            rows.append(i.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

QList<Bookmark> DataGrid::selectedBookmarks() const
{
    QList<Bookmark> marks;
    for (int row : selectedRows())
        if (m_model->seek(row))
            marks.append(m_model->m_reader->bookmark());
    return marks;
}

void DataGrid::followRecordset()
{
    if (!m_rs || !m_rs->isOpen() || !m_model->m_reader || m_rs->bof() || m_rs->eof())
        return;
    try {
        m_model->m_reader->setBookmark(m_rs->bookmark());
        const int row = m_model->m_reader->absolutePosition() - 1;
        if (row < 0)
            return;
        // The recordset may have read further than the grid has shown yet.
        m_model->takeNewRows();
        int col = currentIndex().isValid() ? currentIndex().column() : 0;
        while (col < m_columns.size() - 1 && isColumnHidden(col))
            ++col;
        const QModelIndex target = m_model->index(row, col);
        m_following = true;
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect
                                                      | QItemSelectionModel::Rows);
        m_following = false;
        scrollTo(target);
    } catch (const DbError &) {
        // The row is not among the rows the grid shows: nothing to follow.
    }
}

void DataGrid::setSecretField(const SecretField &secret)
{
    m_secret = secret;
    m_model->columnsChanged();
}

void DataGrid::setAllowAddNew(bool allow)
{
    if (allow == m_allowAddNew)
        return;
    m_allowAddNew = allow;
    m_model->reload();
    applyColumnGeometry();
}

bool DataGrid::isEditable() const
{
    return m_rs && m_rs->isOpen() && m_rs->lockType() == LockType::BatchOptimistic;
}

void DataGrid::keyPressEvent(QKeyEvent *event)
{
    bool swallow = false;
    emit keyDown(event->key(), event->modifiers(), &swallow);
    if (swallow) {
        event->accept();
        return;
    }
    // Enter writes the cell (typed or not) and moves on, from the editor
    // too: the editor leaves the key to the grid.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && isEditable()) {
        event->accept();
        moveToNextCell();
        return;
    }
    const QModelIndex before = currentIndex();
    QTableView::keyPressEvent(event);
    // An arrow that finds no row further on (the one row of a list, Up on
    // the first row) still chooses the row it stands on, as a move to it
    // would: the row the grid gets the focus on is current but not chosen,
    // and a keyboard officer must be able to choose it.
    if (isRowMoveKey(event) && before.isValid() && currentIndex() == before
        && state() != QAbstractItemView::EditingState && selectionModel()
        && !selectionModel()->isRowSelected(before.row(), QModelIndex())) {
        selectionModel()->select(before, QItemSelectionModel::ClearAndSelect
                                             | QItemSelectionModel::Rows);
    }
}

void DataGrid::inputMethodEvent(QInputMethodEvent *event)
{
    // Text an input method sends to a cell not yet being typed (Chinese,
    // full-width digits) opens the cell's editor and goes into it, as a
    // typed key does; the view alone would open the editor empty.
    const bool text = !event->commitString().isEmpty() || !event->preeditString().isEmpty();
    if (text && state() != EditingState && currentIndex().isValid()
        && edit(currentIndex(), AnyKeyPressed, nullptr)) {
        if (QWidget *editor = indexWidget(currentIndex())) {
            QCoreApplication::sendEvent(editor->focusProxy() ? editor->focusProxy() : editor, event);
            event->accept();
            return;
        }
    }
    QTableView::inputMethodEvent(event);
}

bool DataGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    const bool editing = QTableView::edit(index, trigger, event);
    if (editing && indexWidget(index) && indexWidget(index) != m_editor) {
        m_editor = indexWidget(index);
        m_editor->installEventFilter(this);
    }
    return editing;
}

namespace {

// A key that runs a command of the window rather than editing the cell:
// an access key (Alt+letter) or a function key. Esc is the cell's own (it
// drops the typing) or the window's through its key preview; Ctrl keys are
// the editor's (copy, paste, undo).
bool isWindowCommandKey(const QKeyEvent *key)
{
    if (key->key() == Qt::Key_Alt || key->key() == Qt::Key_Meta)
        return false;
    return (key->modifiers() & (Qt::AltModifier | Qt::MetaModifier))
           || (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35);
}

} // namespace

bool DataGrid::eventFilter(QObject *watched, QEvent *event)
{
    // Every shortcut key is offered to the focused editor before the window
    // acts on it; that is the moment to take in the cell.
    if (event->type() == QEvent::ShortcutOverride && watched == m_editor
        && isWindowCommandKey(static_cast<QKeyEvent *>(event)) && !commitEdit()) {
        // Refused: the command does not run on the value the cell kept.
        event->accept();
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

void DataGrid::commitData(QWidget *editor)
{
    // An editor already let go of (taken in by Enter, or closed when its
    // write re-read the rows) comes back from its own key handling; and a
    // write that re-reads the rows must not have the reload write the same
    // editor again.
    if (!editor || editor != m_editor)
        return;
    const bool outer = !m_committing;
    m_committing = true;
    QTableView::commitData(editor);
    if (outer)
        m_committing = false;
}

void DataGrid::reset()
{
    // The view lets go of every editor here.
    m_editor = nullptr;
    QTableView::reset();
}

void DataGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // An editor sends Tab and Shift+Tab as "edit the next (previous) cell"
    // once it has committed its text; the grid leaves for the next control
    // instead, as Tab does when no cell is being edited.
    const bool tabbed = hint == QAbstractItemDelegate::EditNextItem
                        || hint == QAbstractItemDelegate::EditPreviousItem;
    // An editor the grid closed already (its write re-read the rows, or
    // Enter took it in) comes back from its own key handling: nothing left.
    if (editor && editor == m_editor) {
        m_editor = nullptr;
        QTableView::closeEditor(editor, tabbed ? QAbstractItemDelegate::NoHint : hint);
    }
    if (tabbed && (hasFocus() || isAncestorOf(QApplication::focusWidget())))
        focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
}

void DataGrid::holdFocus()
{
    QWidget *focus = window()->focusWidget();
    if (focus && focus != this && isAncestorOf(focus))
        setFocus(Qt::OtherFocusReason);
}

bool DataGrid::commitEdit()
{
    if (m_committing || !m_editor)
        return true;
    QPointer<QWidget> editor = m_editor;
    m_refused = false;
    commitData(editor);
    if (editor && editor == m_editor)
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    return !m_refused;
}

bool DataGrid::commitEditsWithin(const QWidget *root)
{
    bool taken = true;
    for (DataGrid *grid : root->findChildren<DataGrid *>())
        taken = grid->commitEdit() && taken;
    return taken;
}

void DataGrid::moveToNextCell()
{
    const QModelIndex from = currentIndex();
    commitEdit();
    if (!from.isValid())
        return;
    // The row the write left current: a row added by the write, or read
    // again, is where the officer was typing.
    int row = currentIndex().isValid() ? currentIndex().row() : from.row();
    int column = from.column();
    const int rows = m_model->rowCount();
    const int columns = m_model->columnCount();
    if (rows == 0 || columns == 0)
        return;
    row = std::min(row, rows - 1);
    // The next cell the officer can type into; a shown cell no one types
    // (a name the grid keeps) is passed over like a hidden one, unless the
    // grid has no other.
    QModelIndex shown;
    for (int step = 0; step < columns * rows; ++step) {
        if (++column >= columns) {
            column = 0;
            row = row + 1 < rows ? row + 1 : 0;
        }
        if (isColumnHidden(column))
            continue;
        const QModelIndex cell = m_model->index(row, column);
        if (!shown.isValid())
            shown = cell;
        if (m_model->flags(cell) & Qt::ItemIsEditable) {
            shown = cell;
            break;
        }
    }
    if (shown.isValid())
        setCurrentIndex(shown);
}

void DataGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (!current.isValid() || current.row() == previous.row() || !m_rs || !m_rs->isOpen())
        return;
    if (!m_model->seek(current.row()))
        return;
    try {
        const Bookmark mark = m_model->m_reader->bookmark();
        if (m_rs->bof() || m_rs->eof() || m_rs->bookmark() != mark)
            m_rs->setBookmark(mark);
    } catch (const DbError &) {
        // The grid shows a row the recordset's own view hides; keep its row.
        return;
    }
    if (!m_following)
        emit rowChanged(previous.isValid() ? previous.row() : -1);
}

void DataGrid::applyColumnGeometry()
{
    for (int i = 0; i < m_columns.size(); ++i)
        applyColumnGeometry(i);
}

void DataGrid::applyColumnGeometry(int index)
{
    m_settingWidths = true;
    const DataGridColumn &c = m_columns.at(index);
    setColumnHidden(index, !c.Visible);
    if (c.Visible)
        setColumnWidth(index, twipsToPixels(c.Width));
    m_settingWidths = false;
}

void DataGrid::setReadOnlyFields(const QStringList &fields)
{
    m_readOnlyFields = fields;
}

void DataGrid::setFieldLimits(const QList<NumberLimit> &limits)
{
    m_limits = limits;
}

bool DataGrid::writeCell(int row, int column, const QVariant &value)
{
    if (!isEditable() || column < 0 || column >= m_columns.size())
        return false;
    const QString field = m_columns.at(column).DataField;
    const int fieldIndex = m_rs->fieldIndex(field);
    if (fieldIndex < 0)
        return false;
    if (m_readOnlyFields.contains(field, Qt::CaseInsensitive))
        return false;
    const FieldClass cls = fieldClassOf(m_rs->fieldType(fieldIndex));
    QVariant v = value;
    const NumberLimit *limit = findNumberLimit(m_limits, field);
    // A number or date typed with full-width digits (an input method in
    // full-width mode) is stored as the digits it shows, as every number box
    // reads them.
    if ((limit || cls != FieldClass::Text) && v.typeId() == QMetaType::QString)
        v = asciiDigits(trimWhiteSpace(v.toString()));
    // A date is read as the date boxes read it (「/」「.」, 年月日, the
    // full-width marks, a time after it); any other text goes to the field,
    // which refuses it.
    if (cls == FieldClass::Date && v.typeId() == QMetaType::QString) {
        const QString typed = v.toString();
        if (const QDateTime dt = parseTypedDateTime(typed); dt.isValid())
            v = typed.contains(u':') || dt.time() != QTime(0, 0) ? QVariant(dt) : QVariant(dt.date());
    }
    if (limit) {
        // A limited cell holds a number and nothing else; a text column
        // holds its digits alone (a code is looked up as it is stored).
        const QString text = v.toString().trimmed();
        bool isNumber = text.isEmpty();
        double d = 0;
        if (!isNumber && cls == FieldClass::Text) {
            isNumber = isAsciiDigits(text);
            d = isNumber ? text.toDouble() : 0;
        } else if (!isNumber) {
            d = text.toDouble(&isNumber);
        }
        auto refusal = isNumber ? numberRefusal(*limit, text.isEmpty() ? text : QString::number(d, 'f', 6))
                                : std::optional<QString>(numberRangeMessage(*limit));
        if (refusal) {
            refuseCell(*refusal);
            return false;
        }
        v = text;
    }
    if (cls != FieldClass::Text && v.typeId() == QMetaType::QString) {
        const QString text = v.toString().trimmed();
        if (text.isEmpty()) {
            v = QVariant();
        } else if (cls == FieldClass::Numeric) {
            bool ok = false;
            const double d = text.toDouble(&ok);
            if (ok)
                v = d;
        }
    }
    // The field refuses a value it cannot hold in words that name it as
    // stored (「rq」); the officer is told the column as the grid heads it.
    const auto setCellValue = [&] {
        try {
            m_rs->setValue(fieldIndex, v);
        } catch (const DbError &e) {
            if (e.number() != dbeInvalidArgument)
                throw;
            throw DbError(valueDoesNotSuitText(v.toString(), m_columns.at(column).Caption), e.number());
        }
    };
    try {
        if (row >= m_model->m_rows) {
            emit onAddNew();
            m_rs->addNew();
            setCellValue();
            m_rs->update();
            m_model->reload();
            applyColumnGeometry();
            followRecordset();
        } else {
            if (!m_model->seek(row))
                return false;
            m_rs->setBookmark(m_model->m_reader->bookmark());
            setCellValue();
            m_rs->update();
            const QModelIndex changed = m_model->index(row, column);
            emit m_model->dataChanged(changed, changed);
        }
    } catch (const DbError &e) {
        if (m_rs->editMode() != EditMode::None)
            m_rs->cancelUpdate();
        refuseCell(e.description());
        return false;
    }
    emit afterColEdit(column);
    return true;
}

void DataGrid::refuseCell(const QString &message)
{
    m_refused = true;
    // Told once the editor has closed. A message box opened while the
    // editor commits runs an event loop of its own, in which the editor
    // would commit the same text again, or be closed and destroyed under
    // the commit still using it.
    if (m_refusalPending)
        return;
    m_refusalPending = true;
    QTimer::singleShot(0, this, [this, message] {
        m_refusalPending = false;
        emit editFailed(message);
    });
}

} // namespace tv
