#pragma once

#include "platform/Dialogs.h"

#include <QList>
#include <QQueue>
#include <QString>

// Answers every box from a script, in order, and records what was shown. A box with no
// scripted answer is counted in `unanswered` and answered with Cancel (OK for the general
// error dialog, so that a test goes on; No for a question).
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        QString
            kind; // "message", "confirm", "question", "error", "open", "save", "directory", "font"
        QString title;
        QString text;
    };

    void answerConfirm(bool ok) { m_confirms.enqueue(ok); }
    void answerYesNo(bool yes) { m_yesNos.enqueue(yes); }
    void answerError(bool ok) { m_errors.enqueue(ok); }
    void answerOpen(std::optional<QString> path) { m_opens.enqueue(std::move(path)); }
    void answerSave(std::optional<QString> path) { m_saves.enqueue(std::move(path)); }
    void answerDirectory(std::optional<QString> path) { m_directories.enqueue(std::move(path)); }
    void answerFont(std::optional<QFont> font) { m_fonts.enqueue(std::move(font)); }

    QList<Shown> shown;
    int unanswered = 0;

    QStringList texts(const QString& kind) const;
    void clear() { shown.clear(); }

    void message(const QString& text) override;
    bool confirm(const QString& text) override;
    bool askYesNo(const QString& text) override;
    bool generalError(const QString& title, const QString& text) override;
    std::optional<QString> openFile(const FileDialogOptions& options) override;
    std::optional<QString> saveFile(const FileDialogOptions& options) override;
    std::optional<QString> chooseDirectory(const QString& startDirectory) override;
    std::optional<QFont> chooseFont(const QFont& initial,
                                    const FontDialogOptions& options) override;

private:
    template <typename T> T next(QQueue<T>& queue, T fallback)
    {
        if (queue.isEmpty()) {
            ++unanswered;
            return fallback;
        }
        return queue.dequeue();
    }

    QQueue<bool> m_confirms;
    QQueue<bool> m_yesNos;
    QQueue<bool> m_errors;
    QQueue<std::optional<QString>> m_opens;
    QQueue<std::optional<QString>> m_saves;
    QQueue<std::optional<QString>> m_directories;
    QQueue<std::optional<QFont>> m_fonts;
};
