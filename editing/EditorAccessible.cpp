#include "editing/EditorAccessible.h"

#include "editing/EditorComponent.h"
#include "editing/SourceEditor.h"
#include "editing/TextPieces.h"

#include <QRect>

#include <algorithm>

namespace {

const char* g_className = nullptr;
EditorAccessible::Listener g_listener = nullptr;

QAccessibleInterface* createEditorAccessible(const QString& className, QObject* object)
{
    if (!g_className || className != QLatin1String(g_className) || !object->isWidgetType())
        return nullptr;
    auto* component = qobject_cast<EditorComponent*>(object);
    return component ? new EditorAccessible(component) : nullptr;
}

} // namespace

EditorAccessible::EditorAccessible(EditorComponent* component)
    : QAccessibleWidget(component, QAccessible::EditableText)
{
}

void EditorAccessible::install(const char* className)
{
    if (g_className)
        return;
    g_className = className;
    QAccessible::installFactory(createEditorAccessible);
}

void EditorAccessible::setListener(Listener listener)
{
    g_listener = listener;
}

bool EditorAccessible::toolListens()
{
    return g_listener || QAccessible::isActive();
}

void EditorAccessible::notify(QAccessibleEvent& event)
{
    if (g_listener)
        g_listener(&event);
    else
        QAccessible::updateAccessibility(&event);
}

EditorComponent* EditorAccessible::component() const
{
    return static_cast<EditorComponent*>(widget());
}

SourceEditor& EditorAccessible::editor() const
{
    return component()->owner();
}

void* EditorAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State EditorAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.multiLine = true;
    state.selectableText = true;
    state.readOnly = editor().isReadOnly();
    state.editable = !state.readOnly;
    return state;
}

QString EditorAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Value)
        return text(0, characterCount());
    // The editor is named and described by its wrapper, which the window names.
    if (kind == QAccessible::Name || kind == QAccessible::Description) {
        if (QAccessibleInterface* wrapper = QAccessible::queryAccessibleInterface(&editor()))
            return wrapper->text(kind);
    }
    return QAccessibleWidget::text(kind);
}

void EditorAccessible::setText(QAccessible::Text kind, const QString& text)
{
    if (kind == QAccessible::Value)
        editor().replaceCharacters(0, -1, text);
    else
        QAccessibleWidget::setText(kind, text);
}

void EditorAccessible::deleteText(int startOffset, int endOffset)
{
    editor().replaceCharacters(startOffset, endOffset, {});
}

void EditorAccessible::insertText(int offset, const QString& text)
{
    editor().replaceCharacters(offset, offset, text);
}

void EditorAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    editor().replaceCharacters(startOffset, endOffset, text);
}

void EditorAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    const std::optional<SelectedRange> range = editor().selectedRange();
    if (selectionIndex != 0 || !range)
        return;
    *startOffset = editor().characterOffset(range->start());
    *endOffset = editor().characterOffset(range->end());
}

int EditorAccessible::selectionCount() const
{
    return editor().selectedRange() ? 1 : 0;
}

void EditorAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void EditorAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex != 0)
        return;
    const long caret = editor().caretPosition();
    editor().selectPositions(caret, caret);
}

void EditorAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    editor().selectPositions(editor().positionOfCharacter(startOffset),
                             editor().positionOfCharacter(endOffset));
}

int EditorAccessible::cursorPosition() const
{
    return editor().characterOffset(editor().caretPosition());
}

void EditorAccessible::setCursorPosition(int position)
{
    const long caret = editor().positionOfCharacter(position);
    editor().selectPositions(caret, caret);
}

QString EditorAccessible::text(int startOffset, int endOffset) const
{
    const long start = editor().positionOfCharacter(std::max(startOffset, 0));
    const long end = editor().positionOfCharacter(std::max(endOffset, startOffset));
    return QString::fromUtf8(editor().rangeBytes(start, end - start));
}

QString EditorAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int* startOffset, int* endOffset) const
{
    return textAround(TextPieces::Side::Before, offset, boundaryType, startOffset, endOffset);
}

QString EditorAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const
{
    return textAround(TextPieces::Side::After, offset, boundaryType, startOffset, endOffset);
}

QString EditorAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                       int* startOffset, int* endOffset) const
{
    return textAround(TextPieces::Side::At, offset, boundaryType, startOffset, endOffset);
}

// The pieces of the line before the offset's, its own and the one after are those of the whole
// text (see TextPieces); only the whole text is all of it.
QString EditorAccessible::textAround(TextPieces::Side side, int offset,
                                     QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                     int* endOffset) const
{
    const int count = characterCount();
    if (offset == -1)
        offset = count;
    if (boundaryType == QAccessible::NoBoundary || offset < 0 || offset > count)
        return TextPieces::find(boundaryType == QAccessible::NoBoundary ? text(0, count)
                                                                        : QString(),
                                offset, side, boundaryType, startOffset, endOffset);
    SourceEditor& source = editor();
    // At the end of the text the pieces are those that end there.
    const int line =
        source.lineOf(source.positionOfCharacter(offset == count ? offset - 1 : offset));
    const long from = source.lineStart(std::max(line - 1, 0));
    const long to = line + 2 < source.lineCount() ? source.lineStart(line + 2) : source.length();
    const int first = source.characterOffset(from);
    const QString found =
        TextPieces::find(QString::fromUtf8(source.rangeBytes(from, to - from)), offset - first,
                         side, boundaryType, startOffset, endOffset);
    if (*startOffset >= 0) {
        *startOffset += first;
        *endOffset += first;
    }
    return found;
}

int EditorAccessible::characterCount() const
{
    return editor().characterOffset(editor().length());
}

QRect EditorAccessible::characterRect(int /*offset*/) const
{
    return {};
}

int EditorAccessible::offsetAtPoint(const QPoint& /*point*/) const
{
    return -1;
}

void EditorAccessible::scrollToSubstring(int startIndex, int /*endIndex*/)
{
    setCursorPosition(startIndex);
    editor().scrollToCaret();
}

QString EditorAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = offset;
    return {};
}
