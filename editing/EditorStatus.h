#pragma once

#include <QString>
#include <functional>

class SourceEditor;

// The two status-bar panels that follow an editor: the caret position ("line: column", both
// counted from 1, the column in screen cells) and the length of the editor text in bytes.
// refresh() is meant for the editor's status notifications only: a change of the text alone
// leaves the panels as they are.
class EditorStatus {
public:
    using Show = std::function<void(const QString&)>;

    EditorStatus(const SourceEditor& editor, Show showCaret, Show showLength);

    void refresh() const;

    static QString caretText(const SourceEditor& editor);
    static QString lengthText(const SourceEditor& editor);

private:
    const SourceEditor& m_editor;
    Show m_showCaret;
    Show m_showLength;
};
