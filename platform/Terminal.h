#pragma once

#include "platform/CommandLine.h"

#include <QString>
#include <QStringList>
#include <optional>

// A console program gets no window of its own here, so the launcher starts it inside a
// terminal emulator. The window stays open when the program ends, showing its exit code until
// Enter is pressed, and the terminal process lasts as long as its window: whoever started it
// can tell when the program is over.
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

    // The command that shows the program with its arguments in a window of this terminal.
    ResolvedCommand command(const ResolvedCommand& inner) const;

    // "/bin/sh -c <script> tesvio <program> <arguments>...": runs the program, then shows its
    // exit code and waits for Enter (or the end of the input). The program and its arguments
    // are separate words after the script, never part of it, so no argument can change what
    // the shell does.
    static QStringList holdingShell(const ResolvedCommand& inner);

    static QString windowTitle() { return QStringLiteral("Tesvio console"); }

private:
    Kind m_kind;
    QString m_program;
};

// The command to start: inside the terminal the search path offers, or as it is without one.
ResolvedCommand inTerminal(const ResolvedCommand& command, const QString& searchPath);
