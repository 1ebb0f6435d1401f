#pragma once

#include <QByteArray>

class QIODevice;
class SourceEditor;

// The two ways a source file comes into the editor, side by side so that their differences
// stay plain. Both split lines at LF, CR and CR LF and take a line end at the very end as
// the end of the last line.
namespace SourceLoaders {

// Open, Load Module and the file named at start-up: the file is read a chunk at a time and
// appended to the editor's lines; a byte 26 (Ctrl+Z) ends the file; an empty file gives one
// empty line; the save line end stays as it was. Stops early when the editor could not hold
// the text (SourceEditor::allocationFailed()). False when the file could not be read.
bool readInChunks(SourceEditor& editor, QIODevice& file);

// Load Selected File: the whole file replaces the editor's text at once; a byte 26 is text like
// any other; an empty file leaves no line. Save then writes CR LF when the file held any CR LF,
// and LF otherwise.
void loadWhole(SourceEditor& editor, const QByteArray& bytes);

} // namespace SourceLoaders
