#include "platform/Terminal.h"

#include "platform/NativeDirectory.h"

#include <QFileInfo>

namespace {

struct KnownTerminal {
    const char* name;
    Terminal::Kind kind;
};

// In the order they are tried when x-terminal-emulator is missing.
constexpr KnownTerminal knownTerminals[] = {
    {"gnome-terminal", Terminal::Kind::GnomeTerminal},
    {"konsole", Terminal::Kind::Konsole},
    {"xfce4-terminal", Terminal::Kind::Xfce4Terminal},
    {"mate-terminal", Terminal::Kind::MateTerminal},
    {"lxterminal", Terminal::Kind::LxTerminal},
    {"terminator", Terminal::Kind::Terminator},
    {"tilix", Terminal::Kind::Tilix},
    {"kitty", Terminal::Kind::Kitty},
    {"alacritty", Terminal::Kind::Alacritty},
    {"urxvt", Terminal::Kind::Urxvt},
    {"xterm", Terminal::Kind::Xterm},
};

// Other names the x-terminal-emulator link may lead to: the same programs, or scripts that
// hand every option to them.
constexpr KnownTerminal otherNames[] = {
    {"rxvt-unicode", Terminal::Kind::Urxvt},
    {"uxterm", Terminal::Kind::Xterm},
    {"lxterm", Terminal::Kind::Xterm},
    {"koi8rxterm", Terminal::Kind::Xterm},
};

std::optional<Terminal::Kind> kindNamed(const QString& name)
{
    for (const KnownTerminal& known : knownTerminals) {
        if (name == QLatin1String(known.name))
            return known.kind;
    }
    for (const KnownTerminal& known : otherNames) {
        if (name == QLatin1String(known.name))
            return known.kind;
    }
    return std::nullopt;
}

// Which known terminal the x-terminal-emulator link leads to. Debian links some of them to a
// "<name>.wrapper" script that only speaks the generic interface; the terminal itself lies
// beside it.
std::optional<Terminal> recognise(const QString& target)
{
    const QFileInfo info(target);
    QString name = info.fileName();
    const bool wrapper = name.endsWith(QLatin1String(".wrapper"));
    if (wrapper)
        name.chop(int(qstrlen(".wrapper")));
    const auto kind = kindNamed(name);
    if (!kind)
        return std::nullopt;
    if (!wrapper)
        return Terminal(*kind, target);
    const QString real = info.absolutePath() + u'/' + name;
    if (!isExecutableFile(real))
        return std::nullopt;
    return Terminal(*kind, real);
}

// One string for the terminals that take the command as a single text and split it the way
// a shell does: every word in single quotes.
QString shellQuoted(const QStringList& words)
{
    QStringList quoted;
    for (QString word : words)
        quoted.append(u'\'' + word.replace(u'\'', QLatin1String("'\\''")) + u'\'');
    return quoted.join(u' ');
}

} // namespace

Terminal::Terminal(Kind kind, QString program) : m_kind(kind), m_program(std::move(program)) {}

std::optional<Terminal> Terminal::find(const QString& searchPath)
{
    if (const auto chosen = findInSearchPath(QStringLiteral("x-terminal-emulator"), searchPath)) {
        const QString target = canonicalNativePath(*chosen);
        if (auto known = recognise(target))
            return known;
        return Terminal(Kind::Generic, *chosen);
    }
    for (const KnownTerminal& known : knownTerminals) {
        if (const auto program = findInSearchPath(QLatin1String(known.name), searchPath))
            return Terminal(known.kind, *program);
    }
    return std::nullopt;
}

ResolvedCommand Terminal::command(const ResolvedCommand& inner) const
{
    const QStringList words = QStringList{inner.program} + inner.arguments;
    const QString title = windowTitle();
    QStringList arguments;
    // Each terminal is asked to stay in the foreground until its program ends: several hand
    // the window to a running server and return at once unless told otherwise.
    switch (m_kind) {
    case Kind::Generic:
        arguments << QStringLiteral("-e") << words;
        break;
    case Kind::GnomeTerminal:
        arguments << QStringLiteral("--wait") << QStringLiteral("-t") << title
                  << QStringLiteral("--") << words;
        break;
    case Kind::Konsole:
        arguments << QStringLiteral("--nofork") << QStringLiteral("-e") << words;
        break;
    case Kind::Xfce4Terminal:
        arguments << QStringLiteral("--disable-server") << QStringLiteral("-T") << title
                  << QStringLiteral("-x") << words;
        break;
    case Kind::MateTerminal:
        arguments << QStringLiteral("--disable-factory") << QStringLiteral("-t") << title
                  << QStringLiteral("-x") << words;
        break;
    case Kind::LxTerminal:
        arguments << QStringLiteral("--no-remote") << QStringLiteral("-t") << title
                  << QStringLiteral("-e") << shellQuoted(words);
        break;
    case Kind::Terminator:
        arguments << QStringLiteral("-u") << QStringLiteral("-T") << title << QStringLiteral("-x")
                  << words;
        break;
    case Kind::Tilix:
        arguments << QStringLiteral("--new-process") << QStringLiteral("-t") << title
                  << QStringLiteral("-e") << shellQuoted(words);
        break;
    case Kind::Kitty:
        arguments << QStringLiteral("-T") << title << words;
        break;
    case Kind::Alacritty:
        arguments << QStringLiteral("--title") << title << QStringLiteral("-e") << words;
        break;
    case Kind::Urxvt:
        arguments << QStringLiteral("-title") << title << QStringLiteral("-e") << words;
        break;
    case Kind::Xterm:
        arguments << QStringLiteral("-T") << title << QStringLiteral("-e") << words;
        break;
    }
    return ResolvedCommand{m_program, arguments};
}
