#include "organizer/OrganizerGrid.h"

#include "workspace/ShownText.h"

OrganizerGrid::OrganizerGrid(QObject* parent) : QAbstractTableModel(parent) {}

int OrganizerGrid::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_cells.rows();
}

int OrganizerGrid::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_cells.columns();
}

QVariant OrganizerGrid::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const QString& text = m_cells.text(index.column(), index.row());
    return role == Qt::DisplayRole ? ShownText::shortened(text) : text;
}

void OrganizerGrid::setText(int column, int row, const QString& text)
{
    if (m_cells.text(column, row) == text)
        return;
    m_cells.setText(column, row, text);
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
    if (row == 0)
        emit headerDataChanged(Qt::Horizontal, column, column);
}

bool OrganizerGrid::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    setText(index.column(), index.row(), value.toString());
    return true;
}

Qt::ItemFlags OrganizerGrid::flags(const QModelIndex& index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return Qt::NoItemFlags;
    if (index.row() == 0 || index.column() == 0)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant OrganizerGrid::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_cells.columns()
                   ? ShownText::shortened(m_cells.text(section, 0))
                   : QString();
    // The numbered column counts the data rows from 1; the numbers are drawn, not stored.
    return section > 0 ? QString::number(section) : QString();
}

void OrganizerGrid::setSize(int columns, int rows)
{
    const int oldColumns = m_cells.columns();
    const int oldRows = m_cells.rows();
    if (rows < oldRows) {
        beginRemoveRows({}, rows, oldRows - 1);
        m_cells.resize(oldColumns, rows);
        endRemoveRows();
    } else if (rows > oldRows) {
        beginInsertRows({}, oldRows, rows - 1);
        m_cells.resize(oldColumns, rows);
        endInsertRows();
    }
    if (columns < oldColumns) {
        beginRemoveColumns({}, columns, oldColumns - 1);
        m_cells.resize(columns, rows);
        endRemoveColumns();
    } else if (columns > oldColumns) {
        beginInsertColumns({}, oldColumns, columns - 1);
        m_cells.resize(columns, rows);
        endInsertColumns();
    }
}

void OrganizerGrid::replaceCells(const GridCells& cells)
{
    setSize(cells.columns(), cells.rows());
    m_cells = cells;
    if (m_cells.rows() == 0 || m_cells.columns() == 0)
        return;
    emit dataChanged(index(0, 0), index(m_cells.rows() - 1, m_cells.columns() - 1),
                     {Qt::DisplayRole, Qt::EditRole});
    emit headerDataChanged(Qt::Horizontal, 0, m_cells.columns() - 1);
}

namespace {
// Where a single data row or column may go: not onto the fixed one, not onto itself.
bool movable(int from, int to, int size)
{
    return from > 0 && from < size && to > 0 && to <= size && to != from && to != from + 1;
}
} // namespace

bool OrganizerGrid::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                             const QModelIndex& destinationParent, int destinationChild)
{
    if (sourceParent.isValid() || destinationParent.isValid() || count != 1 ||
        !movable(sourceRow, destinationChild, m_cells.rows()))
        return false;
    if (!beginMoveRows({}, sourceRow, sourceRow, {}, destinationChild))
        return false;
    m_cells.moveRow(sourceRow, destinationChild);
    endMoveRows();
    return true;
}

bool OrganizerGrid::moveColumns(const QModelIndex& sourceParent, int sourceColumn, int count,
                                const QModelIndex& destinationParent, int destinationChild)
{
    if (sourceParent.isValid() || destinationParent.isValid() || count != 1 ||
        !movable(sourceColumn, destinationChild, m_cells.columns()))
        return false;
    if (!beginMoveColumns({}, sourceColumn, sourceColumn, {}, destinationChild))
        return false;
    m_cells.moveColumn(sourceColumn, destinationChild);
    endMoveColumns();
    emit headerDataChanged(Qt::Horizontal, 0, m_cells.columns() - 1);
    return true;
}
