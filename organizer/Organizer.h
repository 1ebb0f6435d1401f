#pragma once

#include <QString>

#include <functional>

class OrganizerGrid;
struct FileDialogOptions;
struct Platform;

// The organizer page's buttons: resizing the table, and saving it to and loading it from
// ".grd" files. Failures of the disk and of a file's content are raised as Failure and end
// the command with the table as it was.
class Organizer {
public:
    static const QString FileFilter;         // "Grid Save Files|*.grd"
    static const QString SaveDirectory;      // "C:\"
    static const QString FileMissingMessage; // "Grid file doesn't exists"
    static const QString UnstorableMessage;  // %1 column, %2 row

    Organizer(OrganizerGrid& grid, Platform& platform);

    void addRow();
    // Only while more than the header row and one data row remain.
    void removeLastRow();
    void addColumn();
    // Only while more than the five first columns remain.
    void removeLastColumn();
    // Back to the header row and one data row, and five columns.
    void shrink();

    // Asks for a name and writes the table to it with ".grd" appended.
    void save();
    // Asks for a file and applies its texts to the table.
    void load();

    void saveTo(const QString& pathText);
    void loadFrom(const QString& pathText);

    // Told each time the table was written to a file or read from one.
    void setStoredHandler(std::function<void()> stored) { m_stored = std::move(stored); }

private:
    OrganizerGrid& m_grid;
    Platform& m_platform;
    std::function<void()> m_stored;
};
