#pragma once

#include "platform/CommandLine.h"

#include <QString>
#include <QStringList>
#include <optional>

// A console program gets no window of its own here, so the launcher starts it inside a
// terminal emulator: the window runs the console host, which runs the program and keeps the
// window open afterwards. Each terminal is asked to keep its own process for as long as its
// window is open.
class Terminal {
public:
    enum class Kind {
        Generic, // only the x-terminal-emulator interface: -e program arguments...
        GnomeTerminal,
        Konsole,
        Xfce4Terminal,
        MateTerminal,
        LxTerminal,
        Terminator,
        Tilix,
        Kitty,
        Alacritty,
        Urxvt,
        Xterm,
    };

    Terminal(Kind kind, QString program);

    // Debian's x-terminal-emulator first (the user's choice; its link is followed to learn
    // which terminal it is), then the common terminals that are installed. nullopt when the
    // search path holds none.
    static std::optional<Terminal> find(const QString& searchPath);

    Kind kind() const { return m_kind; }
    const QString& program() const { return m_program; }

    // The command that runs the program with its arguments in a window of this terminal. The
    // program and each argument stay words of their own: no shell splits or expands them.
    ResolvedCommand command(const ResolvedCommand& inner) const;

    static QString windowTitle() { return QStringLiteral("Tesvio console"); }

private:
    Kind m_kind;
    QString m_program;
};
