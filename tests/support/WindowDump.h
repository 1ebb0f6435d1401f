#pragma once

#include <QStringList>

class QWidget;

// Every control under a window as text, one control a line, indented as they nest: name,
// class, caption or text, the name a screen reader speaks, and the rules that place it (size
// policy, explicit minimum, maximum and fixed sizes, the layout cell, stretch and alignment it was
// given), then menus with their items and shortcuts. Only what the code states is written: no
// pointers, no sizes that the machine's fonts decide, no positions the window manager chooses.
// Heights fixed for text fields are given in text lines, which hold whatever the font.
QStringList dumpWindow(const QWidget* window);

// Compares a dump with the golden file `path`, one line at a time. With TESVIO_UPDATE_GOLDEN=1
// in the environment it writes the dump to the file instead. Returns an empty string when they
// match, or what differs.
QString compareWithGolden(const QStringList& dump, const QString& path);
