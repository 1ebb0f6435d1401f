#pragma once

#include <QAccessible>
#include <QString>

// The pieces of a text that assistive tools read by: characters (as the user sees them),
// words and what lies between them, sentences, lines. Offsets count UTF-16 code units.
//
// Every piece ends at a line end at the latest (a line end ends each character, word and
// sentence), so the pieces of a few lines are those of the whole text: the editor looks only
// at the lines around an offset.
namespace TextPieces {

enum class Side { Before, At, After };

// The piece at the offset (-1: the end of the text), or the one before or after that piece, and
// where it lies; an empty text and -1 for both ends when there is none. The piece at the end of the
// text is the last one, but for characters, of which there is none there. Lines end after their LF,
// so a text that ends with one has an empty last line. NoBoundary: the whole text is the one piece.
QString find(const QString& text, int offset, Side side, QAccessible::TextBoundaryType boundary,
             int* startOffset, int* endOffset);

} // namespace TextPieces
