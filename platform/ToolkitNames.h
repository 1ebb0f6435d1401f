#pragma once

#include <QString>
#include <optional>

// Qt's own classes, its file dialog above all, read a name as UTF-8 with one U+FFFD for each
// byte that is not: the path they hand over names no file when a name on it is not UTF-8. This
// finds the file that was picked.
namespace ToolkitNames {

// The native path, in the program's mapping (see NativeName), of a path that Qt handed over.
// Each name on it that holds U+FFFD is looked up in its folder among the entries Qt shows by
// that name; a name that no entry shows is kept as it is (a new file's name). Nothing when
// several entries of one folder show as that name: which one was picked cannot be told.
std::optional<QString> exactPath(const QString& toolkitPath);

} // namespace ToolkitNames
