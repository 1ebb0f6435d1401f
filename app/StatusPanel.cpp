#include "app/StatusPanel.h"

#include <algorithm>

namespace {
constexpr int LeastWidth = 50;
} // namespace

StatusPanel::StatusPanel(const QString& purpose, QWidget* parent) : QLabel(parent)
{
    setAccessibleDescription(purpose);
    setAccessibleName(purpose);
    // Drawn on its own background, so that a new text repaints the panel and nothing under it.
    setAutoFillBackground(true);
}

void StatusPanel::setText(const QString& text)
{
    if (text == QLabel::text())
        return;
    QLabel::setText(text);
    setAccessibleName(text.isEmpty() ? accessibleDescription() : text);
    // From its first text on, a panel has a fixed size, set again only when a text needs
    // another width: a new text of the same width then costs a repaint of the panel alone, not
    // a new layout and a repaint of the whole status bar, which typing would otherwise cost at
    // every key (the caret's panel changes with each one).
    // Measured here: a label's own size hint never drops below its fixed size.
    const QMargins around = contentsMargins();
    const QSize wanted(std::max(LeastWidth, fontMetrics().horizontalAdvance(text) + around.left() +
                                                around.right() + 2 * margin()),
                       fontMetrics().height() + around.top() + around.bottom() + 2 * margin());
    if (minimumSize() != wanted || maximumSize() != wanted)
        setFixedSize(wanted);
}
