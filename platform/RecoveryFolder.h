#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// The folder where unsaved work is kept while the program runs, so that the next start can
// offer it back: $XDG_STATE_HOME/tesvio/recovery (~/.local/state/tesvio/recovery by default),
// mode 0700, each file in it 0600, and a "discarded" folder inside for what the user set aside.
//
// Every name given to it is a plain file name of its own choosing: a name with a "/", or one
// that is "." or "..", is refused, so nothing can make it write outside the folder. Entries
// are never followed through a symbolic link. Safe to use from one thread per file name.
class RecoveryFolder {
public:
    static constexpr int DiscardedDays = 7;

    explicit RecoveryFolder(QByteArray nativePath);
    // The folder the environment names; nothing when it cannot be told (no HOME).
    static std::optional<QByteArray> fromEnvironment();

    const QByteArray& path() const { return m_path; }
    QByteArray discardedPath() const { return m_path + "/discarded"; }
    // Shown in messages.
    QString shownPath() const;

    // Makes the folder and its "discarded" folder (0700) where they are missing.
    bool prepare() const;
    // Replaces a file at once: the bytes go to a new file beside it, reach the disk and are
    // renamed over it, so that the file is always whole, the old or the new one.
    // The file's content is the pieces one after the other.
    bool write(QByteArrayView name, const QList<QByteArray>& pieces) const;
    bool remove(QByteArrayView name) const;
    // Moves a file into "discarded", under its name (or the one given) when that is not taken
    // there yet, else with a number added; answers the name it got.
    std::optional<QByteArray> discard(QByteArrayView name, QByteArrayView asName = {}) const;
    // Renames a file within the folder only if the new name is free; false when the file is
    // gone (another process took it) or the name is taken.
    bool claim(QByteArrayView name, QByteArrayView newName) const;

    struct Entry {
        QByteArray name;
        bool regularFile = false; // not a link, a folder, a FIFO, a socket or a device
        qint64 size = 0;
        qint64 modifiedSeconds = 0;
    };
    // The entries of the folder itself ("discarded" left out).
    QList<Entry> entries() const;

    enum class ReadError { None, NotRegularFile, TooLarge, Unreadable };
    // A regular file's whole content, refused without reading past `largest` bytes.
    QByteArray read(QByteArrayView name, qint64 largest, ReadError* error) const;

    // Removes what was set aside more than DiscardedDays ago.
    void purgeDiscarded(qint64 nowSeconds) const;

private:
    static bool plainName(QByteArrayView name);
    QByteArray pathOf(QByteArrayView name) const;

    QByteArray m_path;
};
