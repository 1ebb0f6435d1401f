#pragma once

#include "platform/ProcessIdentity.h"
#include "platform/RecoveryWriter.h"

#include <QObject>
#include <QTimer>

#include <functional>

class DocumentWindow;
class Dialogs;
class OrganizerGrid;
class RecoveryFolder;
class SourceEditor;
struct Document;
struct Journal;

// Keeps what the user has not saved, so that whatever ends the program the next start can
// offer it back: the main editor's text and the organizer's table, each in a journal of its
// own in the recovery folder, named after this process.
//
// A journal is written a moment after the first change not kept yet (so at most about that
// old when the program dies), on the writer's thread; it goes once its text is saved, or the
// user let the text go. At start-up, the journals of programs that no longer run are offered
// back, newest first.
// The editor and the table whose unsaved work is kept.
struct RecoveryTargets {
    SourceEditor& editor;
    OrganizerGrid& grid;
};

class Recovery : public QObject {
    Q_OBJECT
public:
    static const QString TextOffer;     // %1 file or "a new text", %2 when, %3 lines
    static const QString GridOffer;     // %1 when, %2 columns, %3 rows
    static const QString BadJournal;    // %1 the journal, %2 why, %3 where it went
    static const QString CannotRestore; // %1 the journal, %2 where it went
    static constexpr int DelayMilliseconds = 1000;

    // `targets` makes the editor and the table the first time it is called: a start with
    // nothing to offer back never needs them.
    Recovery(RecoveryFolder& folder, std::function<RecoveryTargets()> targets, Document& document,
             Dialogs& dialogs, DocumentWindow& window);
    // Writes what is still waiting, and waits for the disk.
    ~Recovery() override;

    // The editor's text and the document.
    void textChanged();
    void textRewritten();
    void replacingText(bool agreed);
    void textReplaced();
    void textSaved();
    // The organizer table.
    void gridChanged();
    void gridStored();

    // Writes every change not kept yet at once, and waits until it is on the disk: before the
    // program ends.
    void writePendingNow();

    // The start-up offer.
    void offer();

    // This process's journals.
    QByteArray textJournalName() const;
    QByteArray gridJournalName() const;
    RecoveryWriter& writer() { return m_writer; }

private:
    struct Found;
    void writeText();
    void writeGrid();
    Journal journalHeader(int kind) const;
    QList<Found> collect();
    void setAside(const QByteArray& name, const QString& why);
    bool restore(const Found& found, const QByteArray& claimed);
    void reclaimAbandoned();
    SourceEditor& editor() { return m_targets().editor; }
    OrganizerGrid& grid() { return m_targets().grid; }

    RecoveryFolder& m_folder;
    std::function<RecoveryTargets()> m_targets;
    Document& m_document;
    Dialogs& m_dialogs;
    DocumentWindow& m_window;
    ProcessIdentity m_self;
    RecoveryWriter m_writer;

    QTimer m_textTimer;
    // The last copy of the text handed to the writer: the next copy goes into it once the
    // writer has let it go. Kept while the text has changes not saved.
    QByteArray m_textCopy;
    bool m_textDirty = false;     // changed since the last load or save
    bool m_textRewritten = false; // replaced whole since then: no undo brings it back
    bool m_textJournal = false;   // a journal of the text is on the disk, or on its way
    bool m_replacing = false;

    QTimer m_gridTimer;
    bool m_gridDirty = false;
    bool m_gridJournal = false;
};
