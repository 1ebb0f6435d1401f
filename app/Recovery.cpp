#include "app/Recovery.h"

#include "editing/FileCommands.h"
#include "editing/SourceEditor.h"
#include "organizer/GridJournal.h"
#include "organizer/OrganizerGrid.h"
#include "platform/Dialogs.h"
#include "platform/NativeName.h"
#include "platform/RecoveryFolder.h"
#include "workspace/Document.h"
#include "workspace/Journal.h"
#include "workspace/ShownText.h"

#include <QDateTime>

#include <algorithm>
#include <utility>

const QString Recovery::TextOffer =
    QStringLiteral("Tesvio found text that was not saved when it last closed: %1, %2, %3.  "
                   "Restore it?");
const QString Recovery::GridOffer =
    QStringLiteral("Tesvio found an organizer table that was not saved when it last closed: %1, "
                   "%2 columns and %3 rows.  Restore it?");
const QString Recovery::BadJournal =
    QStringLiteral("The recovery journal \"%1\" cannot be used: %2.  It was moved to \"%3\".");
const QString Recovery::CannotRestore = QStringLiteral(
    "The text of the recovery journal \"%1\" does not fit in memory.  It was moved to \"%2\".");

namespace {

const QByteArray TextPrefix = QByteArrayLiteral("text-");
const QByteArray GridPrefix = QByteArrayLiteral("grid-");
const QByteArray ClaimPrefix = QByteArrayLiteral(".claimed-");
const QByteArray WritingPrefix = QByteArrayLiteral(".writing-");

// The largest journal: the largest text the editor takes, and its header.
constexpr qint64 LargestJournal = FileCommands::LargestSourceFile + Journal::LargestHeader;

QByteArray identityPart(const ProcessIdentity& process)
{
    return QByteArray::number(process.pid) + '-' + QByteArray::number(process.startTicks);
}

QString when(const QDateTime& written)
{
    return written.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString why(RecoveryFolder::ReadError error)
{
    switch (error) {
    case RecoveryFolder::ReadError::NotRegularFile:
        return QStringLiteral("it is not a regular file");
    case RecoveryFolder::ReadError::TooLarge:
        return QStringLiteral("it is larger than the editor's limit of %1 MB")
            .arg(FileCommands::LargestSourceFileMB);
    case RecoveryFolder::ReadError::Unreadable:
    case RecoveryFolder::ReadError::None:
        break;
    }
    return QStringLiteral("it cannot be read");
}

QString why(Journal::Problem problem)
{
    switch (problem) {
    case Journal::Problem::Truncated:
        return QStringLiteral("it is cut short");
    case Journal::Problem::UnknownVersion:
        return QStringLiteral("it is of an unknown version");
    case Journal::Problem::Malformed:
    case Journal::Problem::None:
        break;
    }
    return QStringLiteral("it is not a recovery journal");
}

} // namespace

struct Recovery::Found {
    QByteArray name;
    Journal journal;
};

Recovery::Recovery(RecoveryFolder& folder, std::function<RecoveryTargets()> targets,
                   Document& document, Dialogs& dialogs, DocumentWindow& window)
    : m_folder(folder), m_targets(std::move(targets)), m_document(document), m_dialogs(dialogs),
      m_window(window), m_self(ProcessIdentity::own()), m_writer(folder)
{
    for (QTimer* timer : {&m_textTimer, &m_gridTimer}) {
        timer->setSingleShot(true);
        timer->setInterval(DelayMilliseconds);
    }
    connect(&m_textTimer, &QTimer::timeout, this, &Recovery::writeText);
    connect(&m_gridTimer, &QTimer::timeout, this, &Recovery::writeGrid);
}

Recovery::~Recovery()
{
    writePendingNow();
}

QByteArray Recovery::textJournalName() const
{
    return TextPrefix + identityPart(m_self);
}

QByteArray Recovery::gridJournalName() const
{
    return GridPrefix + identityPart(m_self);
}

// --- the text

void Recovery::textChanged()
{
    if (m_replacing)
        return;
    if (!editor().modifiedFlag() && !m_textRewritten) {
        // Undone back to the text as loaded: nothing to keep.
        m_textDirty = false;
        m_textTimer.stop();
        m_textCopy = QByteArray();
        if (std::exchange(m_textJournal, false))
            m_writer.remove(textJournalName());
        return;
    }
    m_textDirty = true;
    // Not restarted by each change: while the user types on, a copy is still made each second.
    if (!m_textTimer.isActive())
        m_textTimer.start();
}

// A Replace leaves the modified flag as it was, but the text differs from the file all the same.
void Recovery::textRewritten()
{
    if (m_replacing)
        return;
    m_textRewritten = true;
    m_textDirty = true;
    if (!m_textTimer.isActive())
        m_textTimer.start();
}

void Recovery::replacingText(bool agreed)
{
    m_replacing = true;
    if (m_textTimer.isActive()) {
        m_textTimer.stop();
        // The text goes without the user's word: its last state is set aside, not lost.
        if (!agreed && m_textDirty)
            writeText();
    }
    m_textDirty = false;
    m_textRewritten = false;
    m_textCopy = QByteArray();
    if (std::exchange(m_textJournal, false)) {
        if (agreed)
            m_writer.remove(textJournalName());
        else
            m_writer.discard(textJournalName());
        m_writer.flush();
    }
}

void Recovery::textReplaced()
{
    m_replacing = false;
}

void Recovery::textSaved()
{
    m_textDirty = false;
    m_textRewritten = false;
    m_textTimer.stop();
    m_textCopy = QByteArray();
    if (std::exchange(m_textJournal, false)) {
        m_writer.remove(textJournalName());
        // Gone by the time the command ends: a kill a moment later must not bring it back.
        m_writer.flush();
    }
}

Journal Recovery::journalHeader(int kind) const
{
    Journal journal;
    journal.kind = Journal::Kind(kind);
    journal.owner = m_self;
    journal.written = QDateTime::currentDateTimeUtc();
    return journal;
}

void Recovery::writeText()
{
    if (!m_textDirty)
        return;
    Journal journal = journalHeader(int(Journal::Kind::Text));
    journal.currentFile = m_document.CurrentFile;
    journal.saveTarget = m_document.SaveTarget;
    journal.lineEnd = editor().saveLineEnd();
    SourceEditor::Snapshot snapshot;
    try {
        snapshot = editor().snapshot(std::exchange(m_textCopy, {}));
    } catch (const std::bad_alloc&) {
        return; // the last journal written stays; the next change tries again
    }
    m_textCopy = snapshot.buffer;
    m_writer.write(textJournalName(), [journal, snapshot = std::move(snapshot)] {
        RecoveryWriter::Pieces pieces = SourceEditor::savedPieces(snapshot);
        qsizetype length = 0;
        for (const QByteArray& piece : pieces)
            length += piece.size();
        pieces.prepend(journal.header(length));
        return pieces;
    });
    m_textJournal = true;
}

// --- the organizer table

void Recovery::gridChanged()
{
    m_gridDirty = true;
    if (!m_gridTimer.isActive())
        m_gridTimer.start();
}

void Recovery::gridStored()
{
    m_gridDirty = false;
    m_gridTimer.stop();
    if (std::exchange(m_gridJournal, false)) {
        m_writer.remove(gridJournalName());
        m_writer.flush();
    }
}

void Recovery::writeGrid()
{
    if (!m_gridDirty)
        return;
    const Journal journal = journalHeader(int(Journal::Kind::Grid));
    // The texts are shared with the table, not copied, until the table changes again.
    m_writer.write(gridJournalName(), [journal, cells = grid().cells()] {
        const QByteArray body = GridJournal::encode(cells);
        return RecoveryWriter::Pieces{journal.header(body.size()), body};
    });
    m_gridJournal = true;
}

void Recovery::writePendingNow()
{
    if (m_textTimer.isActive()) {
        m_textTimer.stop();
        writeText();
    }
    if (m_gridTimer.isActive()) {
        m_gridTimer.stop();
        writeGrid();
    }
    m_writer.flush();
}

// --- the start-up offer

void Recovery::setAside(const QByteArray& name, const QString& reason)
{
    const auto moved = m_folder.discard(name);
    const QString where =
        moved ? m_folder.shownPath() + QStringLiteral("/discarded/") + NativeName::decode(*moved)
              : QStringLiteral("nowhere: it could not be moved");
    if (!moved)
        m_folder.remove(name);
    m_dialogs.message(BadJournal.arg(NativeName::decode(name), reason, where));
}

// A journal claimed by a start that ended before it answered goes back to be offered again.
void Recovery::reclaimAbandoned()
{
    for (const RecoveryFolder::Entry& entry : m_folder.entries()) {
        if (!entry.name.startsWith(ClaimPrefix))
            continue;
        const QList<QByteArray> parts = entry.name.sliced(ClaimPrefix.size()).split('-');
        if (parts.size() < 3)
            continue;
        const ProcessIdentity claimer{parts[0].toLongLong(), parts[1].toULongLong(), m_self.bootId};
        if (claimer.running())
            continue;
        const QByteArray original =
            entry.name.sliced(ClaimPrefix.size() + parts[0].size() + parts[1].size() + 2);
        m_folder.claim(entry.name, original);
    }
}

QList<Recovery::Found> Recovery::collect()
{
    QList<Found> found;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (const RecoveryFolder::Entry& entry : m_folder.entries()) {
        if (entry.name.startsWith('.')) {
            // A write cut off by the end of its program.
            if (entry.name.startsWith(WritingPrefix) && entry.modifiedSeconds < now - 24 * 3600)
                m_folder.remove(entry.name);
            continue;
        }
        if (!entry.regularFile) {
            setAside(entry.name, why(RecoveryFolder::ReadError::NotRegularFile));
            continue;
        }
        RecoveryFolder::ReadError error{};
        const QByteArray bytes = m_folder.read(entry.name, LargestJournal, &error);
        if (error != RecoveryFolder::ReadError::None) {
            setAside(entry.name, why(error));
            continue;
        }
        Journal::Problem problem{};
        auto journal = Journal::parse(bytes, &problem);
        if (!journal) {
            setAside(entry.name, why(problem));
            continue;
        }
        if (journal->kind == Journal::Kind::Text &&
            journal->body.size() > FileCommands::LargestSourceFile) {
            setAside(entry.name, why(RecoveryFolder::ReadError::TooLarge));
            continue;
        }
        // Another window's, still at work: not ours to offer.
        if (journal->owner == m_self || journal->owner.running())
            continue;
        found.append({entry.name, std::move(*journal)});
    }
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.journal.written > b.journal.written;
    });
    return found;
}

void Recovery::offer()
{
    if (!m_folder.prepare())
        return;
    m_folder.purgeDiscarded(QDateTime::currentSecsSinceEpoch());
    reclaimAbandoned();
    bool textRestored = false;
    bool gridRestored = false;
    for (const Found& found : collect()) {
        const Journal& journal = found.journal;
        const bool text = journal.kind == Journal::Kind::Text;
        // One of each goes into the window; the others wait for the next start.
        if (text ? textRestored : gridRestored)
            continue;
        std::optional<GridCells> cells;
        if (!text) {
            cells = GridJournal::decode(journal.body);
            if (!cells) {
                setAside(found.name, why(Journal::Problem::Malformed));
                continue;
            }
        }
        // Taken out of reach of any other start before the question, so only one asks.
        const QByteArray claimed = ClaimPrefix + identityPart(m_self) + '-' + found.name;
        if (!m_folder.claim(found.name, claimed))
            continue;
        QString question;
        if (text) {
            const QString& file =
                journal.currentFile.isEmpty() ? journal.saveTarget : journal.currentFile;
            const qsizetype lines = journal.lineCount();
            question = TextOffer.arg(
                file.isEmpty() ? QStringLiteral("a new text") : ShownText::shortened(file),
                when(journal.written),
                lines == 1 ? QStringLiteral("1 line") : QStringLiteral("%1 lines").arg(lines));
        } else {
            question =
                GridOffer.arg(when(journal.written)).arg(cells->columns()).arg(cells->rows());
        }
        if (!m_dialogs.askYesNo(question)) {
            m_folder.discard(claimed, found.name);
            continue;
        }
        if (text) {
            textRestored = restore(found, claimed);
        } else {
            grid().replaceCells(*cells);
            // Kept at once under this process's name, before the old journal goes.
            m_gridDirty = true;
            writeGrid();
            m_writer.remove(claimed);
            gridRestored = true;
        }
    }
}

bool Recovery::restore(const Found& found, const QByteArray& claimed)
{
    const Journal& journal = found.journal;
    editor().forgetAllocationFailure();
    bool held = true;
    try {
        editor().restoreSavedText(journal.body, journal.lineEnd);
    } catch (const std::bad_alloc&) {
        held = false;
    }
    if (!held || editor().allocationFailed()) {
        // No part of a text is left where a Save could write it.
        editor().clearLines();
        m_document.CurrentFile.clear();
        m_document.SaveTarget.clear();
        const auto moved = m_folder.discard(claimed, found.name);
        m_dialogs.message(CannotRestore.arg(NativeName::decode(found.name),
                                            m_folder.shownPath() + QStringLiteral("/discarded/") +
                                                NativeName::decode(moved.value_or(found.name))));
        return false;
    }
    m_document.CurrentFile = journal.currentFile;
    m_document.SaveTarget = journal.saveTarget;
    m_window.showCurrentFile(m_document.CurrentFile);
    if (!m_document.CurrentFile.isEmpty())
        m_window.showTitleTextOf(m_document.CurrentFile);
    m_window.scanOutline();
    m_window.showCodingPage();
    // Kept at once under this process's name, before the old journal goes.
    m_textDirty = true;
    writeText();
    m_writer.remove(claimed);
    return true;
}
