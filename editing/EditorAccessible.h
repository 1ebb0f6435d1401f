#pragma once

#include <QAccessibleWidget>

class EditorComponent;
class SourceEditor;

// What assistive tools see of a source editor: an editable text with its caret and selection.
//
// The component comes with an accessible of its own, which turns the caret position into a
// character count from the start of the text on every caret move and every change, whether
// or not a tool listens; at the end of a large file that costs more than anything else a
// keystroke does. This one counts only when a tool asks.
class EditorAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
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
    QString text(QAccessible::Text kind) const override;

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
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    EditorComponent* component() const;
    SourceEditor& editor() const;
};
