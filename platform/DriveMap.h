#pragma once

#include <QString>

// Turns the program's path texts ("C:\Varnok_sys\pypath.txt") into native paths.
// Drive X: is the folder tesvio/drive_x under the data home; a text that starts with "/" is
// already native; anything else is relative to the current directory. "\" and "/" both
// separate components.
class DriveMap {
public:
    explicit DriveMap(QString dataHome);

    // $XDG_DATA_HOME, or ~/.local/share when it is unset or empty.
    static DriveMap fromEnvironment();

    // The native path of a path text. A drive's root folder is created the first time a
    // path on that drive is mapped; nothing below it is created.
    QString nativePath(const QString& pathText) const;

    QString driveRoot(QChar letter) const;

    const QString& dataHome() const { return m_dataHome; }

    // Whether a path text names a folder with no parent to show: a drive's root ("C:\", "c:/",
    // "C:", with any number of separators after it), its native folder, or the native root "/".
    bool isDriveRoot(const QString& pathText) const;

private:
    bool isNativeDriveFolder(const QString& cleanPath) const;

    QString m_dataHome;
};
