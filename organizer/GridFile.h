#pragma once

#include "organizer/GridCells.h"

#include <QString>

#include <optional>
#include <utility>

class QIODevice;

// The organizer's ".grd" document: CONFIG > grid (version) > saveoptions (create, position,
// content) and content > cells (cellcount) > cell1, cell2 ... (column, row, text). Only the
// texts are stored; the table's size, widths and settings are not.
class GridFile {
public:
    static const QString NotValidMessage; // "Not a valid grid file"
    static constexpr int Version = 3;
    // A grid file of the largest tables anyone keeps is a few megabytes; a bigger one is
    // refused before it is read, so that no file can take the memory of the machine.
    static constexpr qint64 MaxBytes = 64 * 1024 * 1024;

    // The first cell, as (column, row), whose text holds a character that XML 1.0 cannot carry
    // (control characters, unpaired surrogates, U+FFFE and U+FFFF): no escape exists for them,
    // so a document with them could not be read back. None when every text can be stored.
    static std::optional<std::pair<int, int>> firstUnstorableCell(const GridCells& cells);

    // Writes the document of the table: the non-empty cells column by column, each column
    // row by row, the fixed row and column included. Answers whether every byte was written.
    static bool write(const GridCells& cells, QIODevice& out);

    // The table `into` with the texts of the document applied, or a Failure when the document
    // cannot be read, is not well-formed, or is no grid file. `into` itself is never touched,
    // so a failed read leaves nothing half applied. The size stays that of `into`: cells of
    // the document outside it are skipped, and cells the document does not name keep their
    // texts.
    static GridCells read(QIODevice& in, const GridCells& into);
};
