#pragma once

#include <QList>
#include <QString>

// The texts of the organizer table, fixed row and column included, addressed as (column, row)
// from 0. A plain value: copying it is how a load works on a scratch table.
class GridCells {
public:
    static constexpr int StartColumns = 5;
    static constexpr int StartRows = 20;

    GridCells() = default;
    GridCells(int columns, int rows);

    // The table as the window starts with it: 5 columns, 20 rows and the four headings.
    static GridCells fresh();

    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    bool contains(int column, int row) const
    {
        return column >= 0 && column < m_columns && row >= 0 && row < m_rows;
    }

    const QString& text(int column, int row) const { return m_texts[at(column, row)]; }
    void setText(int column, int row, const QString& text) { m_texts[at(column, row)] = text; }

    // Growing adds empty cells at the end; shrinking drops the last rows or columns with
    // their texts. The cells that remain keep their texts.
    void resize(int columns, int rows);

    // Takes a whole column or row out and puts it back before the one that was at `to`
    // (counted before the move), as a dragged header does.
    void moveColumn(int from, int to);
    void moveRow(int from, int to);

    friend bool operator==(const GridCells&, const GridCells&) = default;

private:
    qsizetype at(int column, int row) const { return qsizetype(row) * m_columns + column; }

    int m_columns = 0;
    int m_rows = 0;
    QList<QString> m_texts; // row by row
};
