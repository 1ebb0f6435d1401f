#include "organizer/GridCells.h"

#include <algorithm>

GridCells::GridCells(int columns, int rows)
    : m_columns(columns), m_rows(rows), m_texts(qsizetype(columns) * rows)
{
}

GridCells GridCells::fresh()
{
    GridCells cells(StartColumns, StartRows);
    cells.setText(1, 0, QStringLiteral("Var"));
    cells.setText(2, 0, QStringLiteral("Type"));
    cells.setText(3, 0, QStringLiteral("Default Val"));
    cells.setText(4, 0, QStringLiteral("Comments"));
    return cells;
}

void GridCells::resize(int columns, int rows)
{
    if (columns == m_columns) {
        m_texts.resize(qsizetype(columns) * rows);
        m_rows = rows;
        return;
    }
    GridCells resized(columns, rows);
    const int keptColumns = std::min(columns, m_columns);
    const int keptRows = std::min(rows, m_rows);
    for (int row = 0; row < keptRows; ++row)
        for (int column = 0; column < keptColumns; ++column)
            resized.m_texts[resized.at(column, row)] = std::move(m_texts[at(column, row)]);
    *this = std::move(resized);
}

void GridCells::moveColumn(int from, int to)
{
    const int target = to > from ? to - 1 : to;
    for (int row = 0; row < m_rows; ++row) {
        const auto begin = m_texts.begin() + at(0, row);
        if (target > from)
            std::rotate(begin + from, begin + from + 1, begin + target + 1);
        else
            std::rotate(begin + target, begin + from, begin + from + 1);
    }
}

void GridCells::moveRow(int from, int to)
{
    const int target = to > from ? to - 1 : to;
    const auto rowStart = [this](int row) { return m_texts.begin() + at(0, row); };
    if (target > from)
        std::rotate(rowStart(from), rowStart(from + 1), rowStart(target + 1));
    else
        std::rotate(rowStart(target), rowStart(from), rowStart(from + 1));
}
