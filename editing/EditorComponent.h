#pragma once

#include <Qsci/qsciscintilla.h>

class SourceEditor;

// The editor component inside its wrapper. Only the editor's own files see it: everything else
// goes through SourceEditor. It hands its input to the wrapper, which decides what each event
// does and calls back into the component's own handling.
class EditorComponent : public QsciScintilla {
    Q_OBJECT
public:
    explicit EditorComponent(SourceEditor& owner);
    SourceEditor& owner() const { return m_owner; }

    // The component's own handling of an event, for the wrapper.
    bool componentEvent(QEvent* event) { return QsciScintilla::event(event); }
    bool componentViewportEvent(QEvent* event) { return QsciScintilla::viewportEvent(event); }
    void componentKeyPress(QKeyEvent* event) { QsciScintilla::keyPressEvent(event); }
    void componentMousePress(QMouseEvent* event) { QsciScintilla::mousePressEvent(event); }
    void componentMouseRelease(QMouseEvent* event) { QsciScintilla::mouseReleaseEvent(event); }

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    SourceEditor& m_owner;
};
