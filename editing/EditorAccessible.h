#pragma once

#include "editing/TextPieces.h"

#include <QAccessibleWidget>

class EditorComponent;
class SourceEditor;

// What assistive tools see of a source editor: a multi-line editable text with its caret and
// selection, which a tool can edit as the user does by typing.
//
// The component comes with an accessible of its own, which turns the caret position into a
// character count from the start of the text on every caret move and every change, whether
// or not a tool listens; at the end of a large file that costs more than anything else a
// keystroke does. This one counts only when a tool asks, and then along one line: nothing a
// tool asks about a place in the text costs more than the lines around it.
class EditorAccessible : public QAccessibleWidget,
                         public QAccessibleTextInterface,
                         public QAccessibleEditableTextInterface {
public:
    explicit EditorAccessible(EditorComponent* component);

    // Makes editors of the given class use this accessible. Factories installed later are
    // asked first, so this is called once the component has installed its own.
    static void install(const char* className);

    // Where the editors send their notices of changes and caret moves: to Qt's accessibility
    // bridge while an assistive tool listens to the program, or else to the listener set here,
    // which hears them in the bridge's place. The offscreen platform of the tests and
    // benchmarks has no bridge (Qt drops every notice there), so they play a tool this way.
    using Listener = void (*)(QAccessibleEvent* event);
    static void setListener(Listener listener);
    static bool toolListens();
    static void notify(QAccessibleEvent& event);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;
    // The value is the whole text; setting it is one recorded edit.
    void setText(QAccessible::Text kind, const QString& text) override;

    // Edits go the way of the user's edits: each one is a recorded edit and one undo step, and
    // a read-only editor refuses them. Inserted line ends become LF, as pasted ones do.
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

    // Offsets count the characters of the text as a QString does (UTF-16 code units), the
    // same count as the editor's notices of changes.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    // Characters, words, sentences and lines (see TextPieces), read from the lines around the
    // offset only.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    QString textAround(TextPieces::Side side, int offset,
                       QAccessible::TextBoundaryType boundaryType, int* startOffset,
                       int* endOffset) const;
    EditorComponent* component() const;
    SourceEditor& editor() const;
};
