#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

// Names on a Linux disk are bytes, the program's texts are UTF-16, and not every name is UTF-8.
// These functions are the one way between the two: every native name, path, argument and
// environment value passes through them, so that a name that is not UTF-8 stays the same name.
//
// Bytes become text as UTF-8 where they are valid UTF-8 (whatever the locale); every byte that
// is not part of a valid sequence, 0x80 to 0xFF, becomes the lone low surrogate U+DC80 to
// U+DCFF, and turns back into that byte on the way out. Qt draws a lone surrogate as its
// replacement glyph, so on screen each such byte is one U+FFFD, as in Qt's own file dialog.
//
// Going back, a text names a file only when it is exactly what some name reads as. A text that
// no name decodes to names nothing: one with a lone high surrogate, a lone low one below
// U+DC80, escapes that together spell a valid UTF-8 character, or a NUL. So no text, however
// it was made, can reach a file other than the one whose name reads as that text.
namespace NativeName {

QString decode(QByteArrayView bytes);

// The name a text stands for; nothing when no name reads as the text.
std::optional<QByteArray> encode(QStringView text);

// The bytes of a text that is not a name (a file's content, a child's argument): as encode(),
// but a lone surrogate that no name decodes to is written as U+FFFD, and a NUL as it is.
QByteArray encodeText(QStringView text);

// The program's own arguments, after the toolkit has taken out its options (argv[0] left out).
QStringList arguments(int argc, const char* const* argv);

// The text as Qt draws it, every escaped byte as U+FFFD: for what is shown outside the
// program's own widgets (a window title, a screen reader's name), where it would become "?".
QString shown(QStringView text);

// An environment variable's value; empty when it is unset.
QString environment(const char* name);

// The current directory, as an absolute path; empty when it cannot be told.
QString currentDirectory();

} // namespace NativeName
