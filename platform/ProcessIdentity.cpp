#include "platform/ProcessIdentity.h"

#include <QFile>

#include <cerrno>
#include <optional>
#include <signal.h>
#include <unistd.h>

namespace {

QByteArray readProcFile(const QByteArray& path)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(4096);
}

// Field 22 of /proc/PID/stat. The second field, the command name, is in parentheses and may
// hold spaces and parentheses itself: the fields after it are counted from its last ")". A
// process that has ended but whose parent has not yet collected it (a zombie) has none.
std::optional<quint64> startTicksOf(qint64 pid)
{
    const QByteArray stat = readProcFile("/proc/" + QByteArray::number(pid) + "/stat");
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    // After the name come state (3), ppid (4), ... starttime (22): index 22 - 3.
    if (fields.size() <= 19 || fields[0] == "Z" || fields[0] == "X")
        return std::nullopt;
    bool ok = false;
    const quint64 ticks = fields[19].toULongLong(&ok);
    return ok ? std::optional(ticks) : std::nullopt;
}

QByteArray currentBootId()
{
    return readProcFile("/proc/sys/kernel/random/boot_id").trimmed();
}

} // namespace

ProcessIdentity ProcessIdentity::own()
{
    return of(::getpid()).value_or(ProcessIdentity{::getpid(), 0, currentBootId()});
}

std::optional<ProcessIdentity> ProcessIdentity::of(qint64 pid)
{
    const auto ticks = startTicksOf(pid);
    if (!ticks)
        return std::nullopt;
    return ProcessIdentity{pid, *ticks, currentBootId()};
}

bool ProcessIdentity::running() const
{
    if (pid <= 0)
        return false;
    if (bootId != currentBootId())
        return false;
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return false;
    const auto ticks = startTicksOf(pid);
    // Gone between the two looks, or a new process under the old id.
    return ticks && *ticks == startTicks;
}
