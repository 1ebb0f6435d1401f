#include "editing/TextPieces.h"

#include <QTextBoundaryFinder>

#include <optional>

namespace TextPieces {

namespace {

struct Piece {
    int start = 0;
    int end = 0;
};

class Pieces {
public:
    Pieces(const QString& text, QAccessible::TextBoundaryType boundary)
        : m_text(text), m_boundary(boundary), m_size(int(text.size()))
    {
        if (boundary != QAccessible::LineBoundary && boundary != QAccessible::ParagraphBoundary)
            m_finder.emplace(finderType(boundary), text);
    }

    // The piece that holds the character at the offset (0 <= offset < size).
    Piece containing(int offset)
    {
        if (!m_finder) {
            const int start = offset > 0 ? int(m_text.lastIndexOf(u'\n', offset - 1)) + 1 : 0;
            const int lineEnd = int(m_text.indexOf(u'\n', offset));
            return {start, lineEnd < 0 ? m_size : lineEnd + 1};
        }
        m_finder->setPosition(offset);
        const int start = m_finder->isAtBoundary() ? offset : int(m_finder->toPreviousBoundary());
        m_finder->setPosition(start);
        const int end = int(m_finder->toNextBoundary());
        return {start, end < 0 ? m_size : end};
    }

    std::optional<Piece> at(int offset)
    {
        if (offset < m_size)
            return containing(offset);
        // At the very end: the last line, empty after a final LF; the last word or sentence.
        if (!m_finder)
            return m_text.endsWith(u'\n') ? Piece{m_size, m_size} : containing(m_size - 1);
        if (m_boundary == QAccessible::CharBoundary)
            return std::nullopt;
        return containing(m_size - 1);
    }

private:
    static QTextBoundaryFinder::BoundaryType finderType(QAccessible::TextBoundaryType boundary)
    {
        switch (boundary) {
        case QAccessible::WordBoundary:
            return QTextBoundaryFinder::Word;
        case QAccessible::SentenceBoundary:
            return QTextBoundaryFinder::Sentence;
        default:
            return QTextBoundaryFinder::Grapheme;
        }
    }

    const QString& m_text;
    QAccessible::TextBoundaryType m_boundary;
    int m_size;
    std::optional<QTextBoundaryFinder> m_finder;
};

} // namespace

QString find(const QString& text, int offset, Side side, QAccessible::TextBoundaryType boundary,
             int* startOffset, int* endOffset)
{
    *startOffset = *endOffset = -1;
    const int size = int(text.size());
    if (offset == -1)
        offset = size;
    if (size == 0 || offset < 0 || offset > size)
        return {};
    if (boundary == QAccessible::NoBoundary) {
        if (side != Side::At)
            return {};
        *startOffset = 0;
        *endOffset = size;
        return text;
    }
    Pieces pieces(text, boundary);
    std::optional<Piece> piece = pieces.at(offset);
    // Around the end of the text, where no character is, the one before it comes before.
    const Piece here = piece ? *piece : Piece{size, size};
    if (side == Side::Before)
        piece = here.start > 0 ? std::optional(pieces.containing(here.start - 1)) : std::nullopt;
    else if (side == Side::After)
        piece =
            piece && here.end < size ? std::optional(pieces.containing(here.end)) : std::nullopt;
    if (!piece)
        return {};
    *startOffset = piece->start;
    *endOffset = piece->end;
    return text.mid(piece->start, piece->end - piece->start);
}

} // namespace TextPieces
