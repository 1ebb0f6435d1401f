#pragma once

#include "organizer/GridCells.h"

#include <QAbstractTableModel>

// The organizer table as the view sees it, and the one place its texts live. Model row 0 and
// column 0 are the fixed header row and numbered column: a view shows them as its headers
// (headerData) and keeps them out of its body; the user edits only the cells below and to the
// right of them.
class OrganizerGrid : public QAbstractTableModel {
    Q_OBJECT
public:
    // The buttons never take the table below these.
    static constexpr int MinColumns = 5;
    static constexpr int MinRows = 2;

    explicit OrganizerGrid(QObject* parent = nullptr);

    const GridCells& cells() const { return m_cells; }
    QString text(int column, int row) const { return m_cells.text(column, row); }
    void setText(int column, int row, const QString& text);

    void setSize(int columns, int rows);
    // Replaces every text at once, the size included; one change for the whole table.
    void replaceCells(const GridCells& cells);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // One data row or column at a time; the fixed row and column stay first.
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                  const QModelIndex& destinationParent, int destinationChild) override;
    bool moveColumns(const QModelIndex& sourceParent, int sourceColumn, int count,
                     const QModelIndex& destinationParent, int destinationChild) override;

private:
    GridCells m_cells = GridCells::fresh();
};
