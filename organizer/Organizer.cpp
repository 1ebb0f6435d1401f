#include "organizer/Organizer.h"

#include "organizer/GridFile.h"
#include "organizer/OrganizerGrid.h"
#include "platform/Failure.h"
#include "platform/Platform.h"

#include <QFile>

const QString Organizer::FileFilter = QStringLiteral("Grid Save Files|*.grd");
const QString Organizer::SaveDirectory = QStringLiteral("C:\\");
const QString Organizer::FileMissingMessage = QStringLiteral("Grid file doesn't exists");
const QString Organizer::UnstorableMessage =
    QStringLiteral("The text of cell %1, %2 holds a character that a grid file cannot store");

Organizer::Organizer(OrganizerGrid& grid, Platform& platform) : m_grid(grid), m_platform(platform)
{
}

void Organizer::addRow()
{
    m_grid.setSize(m_grid.columnCount(), m_grid.rowCount() + 1);
}

void Organizer::removeLastRow()
{
    if (m_grid.rowCount() > OrganizerGrid::MinRows)
        m_grid.setSize(m_grid.columnCount(), m_grid.rowCount() - 1);
}

void Organizer::addColumn()
{
    m_grid.setSize(m_grid.columnCount() + 1, m_grid.rowCount());
}

void Organizer::removeLastColumn()
{
    if (m_grid.columnCount() > OrganizerGrid::MinColumns)
        m_grid.setSize(m_grid.columnCount() - 1, m_grid.rowCount());
}

void Organizer::shrink()
{
    m_grid.setSize(m_grid.columnCount(), OrganizerGrid::MinRows);
    m_grid.setSize(OrganizerGrid::MinColumns, OrganizerGrid::MinRows);
}

void Organizer::save()
{
    const auto chosen = m_platform.dialogs.saveFile({FileFilter, SaveDirectory});
    if (chosen)
        saveTo(*chosen + QStringLiteral(".grd"));
}

void Organizer::load()
{
    const auto chosen = m_platform.dialogs.openFile({FileFilter, {}});
    if (chosen)
        loadFrom(*chosen);
}

void Organizer::saveTo(const QString& pathText)
{
    const GridCells& cells = m_grid.cells();
    // Refused before the file is touched, so the file of that name keeps what it held.
    if (const auto cell = GridFile::firstUnstorableCell(cells))
        throw Failure(UnstorableMessage.arg(cell->first).arg(cell->second));
    m_platform.files.writeFile(pathText,
                               [&cells](QIODevice& out) { return GridFile::write(cells, out); });
    if (m_stored)
        m_stored();
}

void Organizer::loadFrom(const QString& pathText)
{
    if (!m_platform.files.fileExists(pathText))
        throw Failure(FileMissingMessage);
    const auto file = m_platform.files.openForReading(pathText);
    const GridCells loaded = GridFile::read(*file, m_grid.cells());
    if (file->error() != QFileDevice::NoError)
        throw Failure::cannotOpen(pathText);
    m_grid.replaceCells(loaded);
    if (m_stored)
        m_stored();
}
