#include "support/HeldTerminal.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

HeldTerminal::HeldTerminal(Opening opening) : m_savedPath(qgetenv("PATH"))
{
    const QByteArray folder = QFile::encodeName(dir.path());
    const QByteArray keyboard = folder + "/keyboard";
    if (::mkfifo(keyboard.constData(), 0600) != 0)
        qFatal("held terminal: cannot make its keyboard");
    // Read and write, so that opening it does not wait for a reader.
    m_keyboard = ::open(keyboard.constData(), O_RDWR | O_CLOEXEC);
    QFile terminal(dir.path() + QStringLiteral("/x-terminal-emulator"));
    if (!terminal.open(QIODevice::WriteOnly))
        qFatal("held terminal: cannot write its program");
    // A late window gives up once the test's folder has gone, or after some ten minutes, so
    // that no test leaves one behind.
    QByteArray waitForGo = "n=0\n"
                           "while [ ! -e '@folder@/go' ]; do\n"
                           "  [ -d '@folder@' ] && [ $((n += 1)) -lt 30000 ] || exit 1\n"
                           "  sleep 0.02\n"
                           "done\n";
    waitForGo.replace("@folder@", folder);
    terminal.write("#!/bin/sh\n"
                   "[ \"$1\" = -e ] && shift\n"
                   "echo $$ >>'" +
                   folder + "/windows'\n" +
                   (opening == Opening::AtOnce ? QByteArray() : waitForGo) +
                   (opening == Opening::LateAndFails ? QByteArray("exit 1\n") : QByteArray()) +
                   "exec \"$@\" <'" + keyboard + "' >>'" + folder + "/console.txt' 2>&1\n");
    terminal.close();
    terminal.setPermissions(terminal.permissions() | QFile::ExeOwner);
    qputenv("PATH", folder + ':' + m_savedPath);
}

HeldTerminal::~HeldTerminal()
{
    release();
    qputenv("PATH", m_savedPath);
}

QByteArray HeldTerminal::shown() const
{
    QFile console(dir.path() + QStringLiteral("/console.txt"));
    return console.open(QIODevice::ReadOnly) ? console.readAll() : QByteArray();
}

QList<qint64> HeldTerminal::windows() const
{
    QFile list(dir.path() + QStringLiteral("/windows"));
    QList<qint64> pids;
    if (list.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : list.readAll().split('\n')) {
            if (!line.isEmpty())
                pids.append(line.toLongLong());
        }
    }
    return pids;
}

bool HeldTerminal::isOpen(qint64 window)
{
    // A window that has closed may linger as a zombie until the launcher reaps it.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(window));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray fields = stat.readAll();
    const qsizetype afterName = fields.lastIndexOf(')');
    return afterName >= 0 && fields.mid(afterName + 2, 1) != "Z";
}

void HeldTerminal::letGo() const
{
    QFile go(dir.path() + QStringLiteral("/go"));
    if (!go.open(QIODevice::WriteOnly))
        qFatal("held terminal: cannot let its windows go");
}

void HeldTerminal::release()
{
    if (m_keyboard >= 0)
        ::close(m_keyboard);
    m_keyboard = -1;
}
