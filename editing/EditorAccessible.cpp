#include "editing/EditorAccessible.h"

#include <QRect>
#include <Qsci/qsciscintilla.h>

#include <algorithm>

namespace {

const char* g_className = nullptr;

QAccessibleInterface* createEditorAccessible(const QString& className, QObject* object)
{
    if (!g_className || className != QLatin1String(g_className) || !object->isWidgetType())
        return nullptr;
    auto* editor = qobject_cast<QsciScintilla*>(object);
    return editor ? new EditorAccessible(editor) : nullptr;
}

} // namespace

EditorAccessible::EditorAccessible(QsciScintilla* editor)
    : QAccessibleWidget(editor, QAccessible::EditableText)
{
}

void EditorAccessible::install(const char* className)
{
    if (g_className)
        return;
    g_className = className;
    QAccessible::installFactory(createEditorAccessible);
}

QsciScintilla* EditorAccessible::editor() const
{
    return static_cast<QsciScintilla*>(widget());
}

void* EditorAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString EditorAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Value)
        return editor()->text();
    return QAccessibleWidget::text(kind);
}

int EditorAccessible::offsetOf(const QsciScintilla& editor, long position)
{
    return int(QString::fromUtf8(editor.text().toUtf8().left(position)).size());
}

long EditorAccessible::positionOf(int offset) const
{
    return long(editor()->text().left(std::max(offset, 0)).toUtf8().size());
}

void EditorAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !editor()->hasSelectedText())
        return;
    int lineFrom = 0, indexFrom = 0, lineTo = 0, indexTo = 0;
    editor()->getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
    *startOffset = offsetOf(*editor(), editor()->positionFromLineIndex(lineFrom, indexFrom));
    *endOffset = offsetOf(*editor(), editor()->positionFromLineIndex(lineTo, indexTo));
}

int EditorAccessible::selectionCount() const
{
    return editor()->hasSelectedText() ? 1 : 0;
}

void EditorAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void EditorAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        editor()->selectAll(false);
}

void EditorAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    int lineFrom = 0, indexFrom = 0, lineTo = 0, indexTo = 0;
    editor()->lineIndexFromPosition(int(positionOf(startOffset)), &lineFrom, &indexFrom);
    editor()->lineIndexFromPosition(int(positionOf(endOffset)), &lineTo, &indexTo);
    editor()->setSelection(lineFrom, indexFrom, lineTo, indexTo);
}

int EditorAccessible::cursorPosition() const
{
    int line = 0, index = 0;
    editor()->getCursorPosition(&line, &index);
    return offsetOf(*editor(), editor()->positionFromLineIndex(line, index));
}

void EditorAccessible::setCursorPosition(int position)
{
    int line = 0, index = 0;
    editor()->lineIndexFromPosition(int(positionOf(position)), &line, &index);
    editor()->setCursorPosition(line, index);
}

QString EditorAccessible::text(int startOffset, int endOffset) const
{
    return editor()->text().mid(startOffset, std::max(endOffset - startOffset, 0));
}

int EditorAccessible::characterCount() const
{
    return int(editor()->text().size());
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
    editor()->ensureCursorVisible();
}

QString EditorAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = offset;
    return {};
}
