#include "support/ScriptedDialogs.h"

QStringList ScriptedDialogs::texts(const QString& kind) const
{
    QStringList result;
    for (const Shown& box : shown)
        if (box.kind == kind)
            result.append(box.text);
    return result;
}

void ScriptedDialogs::message(const QString& text)
{
    shown.append({QStringLiteral("message"), {}, text});
}

bool ScriptedDialogs::confirm(const QString& text)
{
    shown.append({QStringLiteral("confirm"), {}, text});
    return next(m_confirms, false);
}

bool ScriptedDialogs::askYesNo(const QString& text)
{
    shown.append({QStringLiteral("question"), {}, text});
    return next(m_yesNos, false);
}

bool ScriptedDialogs::generalError(const QString& title, const QString& text)
{
    shown.append({QStringLiteral("error"), title, text});
    return next(m_errors, true);
}

std::optional<QString> ScriptedDialogs::openFile(const FileDialogOptions& options)
{
    shown.append({QStringLiteral("open"), {}, options.filter});
    return next(m_opens, std::optional<QString>());
}

std::optional<QString> ScriptedDialogs::saveFile(const FileDialogOptions& options)
{
    shown.append({QStringLiteral("save"), {}, options.filter});
    return next(m_saves, std::optional<QString>());
}

std::optional<QString> ScriptedDialogs::chooseDirectory(const QString& startDirectory)
{
    shown.append({QStringLiteral("directory"), {}, startDirectory});
    return next(m_directories, std::optional<QString>());
}

std::optional<QFont> ScriptedDialogs::chooseFont(const QFont&, const FontDialogOptions& options)
{
    shown.append({QStringLiteral("font"), options.title, {}});
    return next(m_fonts, std::optional<QFont>());
}
