#pragma once

#include <QString>

// Texts far longer than anyone reads in a table cell or a list entry are drawn shortened:
// laying out millions of characters takes seconds at every paint, and nobody sees past the
// first screenful. Only the drawing is shortened; the text itself stays whole wherever it is
// kept, used or saved.
namespace ShownText {

// Enough for any name, path or note; a few milliseconds to lay out.
constexpr qsizetype Characters = 1000;
inline constexpr char16_t ShortenedMark = u'\u2026'; // …

inline bool isShortened(const QString& text, qsizetype limit = Characters)
{
    return text.size() > limit;
}

// The text as it is drawn: its first `limit` characters, never half of a pair that makes one
// character, followed by "…" when anything was left out.
inline QString shortened(const QString& text, qsizetype limit = Characters)
{
    if (!isShortened(text, limit))
        return text;
    qsizetype cut = limit;
    if (cut > 0 && QChar::isHighSurrogate(text.at(cut - 1).unicode()))
        --cut;
    return text.first(cut) + QChar(ShortenedMark);
}

} // namespace ShownText
