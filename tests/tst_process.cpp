#include "support/ByteNames.h"
#include "support/FailOnWarnings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

// The program as it runs: started for real, it restarts itself once with huge pages where the
// kernel gives them on request, and must still be "tesvio" wherever processes are listed.
namespace {

const QString Program = QStringLiteral(TESVIO_PROGRAM);

QByteArray procFile(qint64 pid, const char* name)
{
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<QByteArray> nulSeparated(const QByteArray& bytes)
{
    QList<QByteArray> parts = bytes.split('\0');
    if (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    return parts;
}

// Whether the kernel gives huge pages only to the memory that asks for them, the one case in
// which the program restarts to ask.
bool hugePagesOnRequest()
{
    QFile mode(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    return mode.open(QIODevice::ReadOnly) && mode.readAll().contains("[madvise]");
}

// The environment a process image started with: after the restart, the one it was given.
bool restarted(qint64 pid)
{
    for (const QByteArray& entry : nulSeparated(procFile(pid, "environ")))
        if (entry.startsWith("TESVIO_SAVED_GLIBC_TUNABLES="))
            return true;
    return false;
}

// A started program that is stopped whatever the test's outcome.
struct Running {
    QProcess process;
    ~Running()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
};

} // namespace

class ProcessTest : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnWarnings(); }
    void restartKeepsTheProgramsName_data()
    {
        QTest::addColumn<QByteArray>("ownTunables"); // empty: none
        QTest::addColumn<QStringList>("arguments");

        QTest::newRow("no tunables, no file") << QByteArray() << QStringList();
        QTest::newRow("own tunables, a file to open")
            << QByteArray("glibc.malloc.perturb=0") << QStringList{"C:\\missing.py"};
        QTest::newRow("arguments with spaces and a non-ASCII letter")
            << QByteArray() << QStringList{"C:\\my files\\caf\u00e9.py", "--two"};
    }
    void restartKeepsTheProgramsName()
    {
        QFETCH(QByteArray, ownTunables);
        QFETCH(QStringList, arguments);
        QTemporaryDir home;
        QTemporaryDir data;
        QVERIFY(home.isValid() && data.isValid());

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
        environment.remove(QStringLiteral("TESVIO_SAVED_GLIBC_TUNABLES"));
        if (ownTunables.isEmpty())
            environment.remove(QStringLiteral("GLIBC_TUNABLES"));
        else
            environment.insert(QStringLiteral("GLIBC_TUNABLES"), QString::fromLatin1(ownTunables));

        Running tesvio;
        tesvio.process.setProcessEnvironment(environment);
        tesvio.process.setProgram(Program);
        tesvio.process.setArguments(arguments);
        tesvio.process.start();
        QVERIFY2(tesvio.process.waitForStarted(), qPrintable(tesvio.process.errorString()));
        const qint64 pid = tesvio.process.processId();
        if (!hugePagesOnRequest()) {
            // Nothing to gain: the program goes on as it was started. Once it has loaded its
            // module, it is past the point where it would have restarted.
            QTRY_VERIFY_WITH_TIMEOUT(procFile(pid, "maps").contains("/libtesvio_program.so"),
                                     60000);
            QVERIFY(!restarted(pid));
            QCOMPARE(procFile(pid, "comm"), QByteArray("tesvio\n"));
            QCOMPARE(tesvio.process.state(), QProcess::Running);
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(restarted(pid), 60000);

        QCOMPARE(procFile(pid, "comm"), QByteArray("tesvio\n"));
        QList<QByteArray> expected{Program.toLocal8Bit()};
        for (const QString& argument : arguments)
            expected.append(argument.toLocal8Bit());
        QCOMPARE(nulSeparated(procFile(pid, "cmdline")), expected);
        // The C library rewrites GLIBC_TUNABLES where it lies, so only the saved value tells
        // what the program was started with.
        const QByteArray saved = ownTunables.isEmpty() ? QByteArray("-") : ownTunables;
        QVERIFY(nulSeparated(procFile(pid, "environ"))
                    .contains("TESVIO_SAVED_GLIBC_TUNABLES=" + saved));
        QCOMPARE(tesvio.process.state(), QProcess::Running);
    }

    // The shell hands the program a file name in bytes that are not UTF-8. The program opens
    // that file, and only then, on this first run, makes its settings folder: a file it could
    // not open would have stopped start-up at its error box.
    void opensTheFileNamedOnItsCommandLine()
    {
        QTemporaryDir home;
        QTemporaryDir data;
        ByteNames::TemporaryFolder work;
        QVERIFY(home.isValid() && data.isValid() && work.isValid());
        const QByteArray file = work.bytes() + "/caf\xe9.py";
        QVERIFY(ByteNames::write(file, "print(1)\n"));

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
        environment.remove(QStringLiteral("TESVIO_SAVED_GLIBC_TUNABLES"));
        Running tesvio;
        tesvio.process.setProcessEnvironment(environment);
        // QProcess cannot hand over a byte that is not UTF-8: the shell makes it.
        tesvio.process.setProgram(QStringLiteral("/bin/sh"));
        tesvio.process.setArguments({QStringLiteral("-c"),
                                     QStringLiteral("exec \"$0\" \"$1$(printf '\\351').py\""),
                                     Program, work.path() + QStringLiteral("/caf")});
        tesvio.process.start();
        QVERIFY2(tesvio.process.waitForStarted(), qPrintable(tesvio.process.errorString()));
        const qint64 pid = tesvio.process.processId();

        const QByteArray settings = data.path().toUtf8() + "/tesvio/drive_c/Varnok_sys";
        QTRY_VERIFY_WITH_TIMEOUT(ByteNames::exists(settings), 60000);
        QCOMPARE(nulSeparated(procFile(pid, "cmdline")).value(1), file);
        QCOMPARE(tesvio.process.state(), QProcess::Running);
    }

    // Timed from outside (bench/bench_startup.cpp), the program writes each step of its start to
    // the descriptor it was given, once its window is drawn and nothing is left to do, and ends.
    void reportsItsStartOnceIdle()
    {
        QTemporaryDir home;
        QTemporaryDir data;
        QTemporaryDir state;
        QVERIFY(home.isValid() && data.isValid() && state.isValid());
        // The settings in place, so that start-up asks nothing.
        const QString settings = data.path() + QStringLiteral("/tesvio/drive_c/Varnok_sys");
        QVERIFY(QDir().mkpath(settings));
        for (const char* name : {"pypath.txt", "filee.txt", "project.txt"}) {
            QFile file(settings + u'/' + QLatin1String(name));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("/usr/bin") == 8);
        }
        const QString report = home.path() + QStringLiteral("/report");

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
        environment.insert(QStringLiteral("XDG_STATE_HOME"), state.path());
        // Started at time 0 of the clock: only the order of the steps can be checked here.
        environment.insert(QStringLiteral("TESVIO_STARTUP_CLOCK"), QStringLiteral("0 9"));
        Running tesvio;
        tesvio.process.setProcessEnvironment(environment);
        tesvio.process.setProgram(QStringLiteral("/bin/sh"));
        tesvio.process.setArguments(
            {QStringLiteral("-c"), QStringLiteral("exec \"$0\" 9>\"$1\""), Program, report});
        tesvio.process.start();
        QVERIFY2(tesvio.process.waitForFinished(60000), "the program did not end by itself");
        QCOMPARE(tesvio.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tesvio.process.exitCode(), 0);

        QFile written(report);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QStringList steps;
        qint64 last = 0;
        QSize window;
        for (const QByteArray& line : written.readAll().split('\n')) {
            if (line.isEmpty())
                continue;
            const QList<QByteArray> fields = line.split(' ');
            QCOMPARE(fields.size(), 2);
            bool number = false;
            const qint64 at = fields[1].toLongLong(&number);
            QVERIFY2(number, line.constData());
            // The size the window was drawn at follows the steps.
            if (fields[0] == "width" || fields[0] == "height") {
                (fields[0] == "width" ? window.rwidth() : window.rheight()) = int(at);
                continue;
            }
            QVERIFY2(window.isEmpty(), "a step after the window's size");
            steps << QString::fromLatin1(fields[0]);
            if (fields[0] != "cpu") {
                QVERIFY2(at >= last, line.constData());
                last = at;
            }
        }
        // Maximised on the offscreen platform's screen.
        QVERIFY2(window.width() > 200 && window.height() > 200,
                 qPrintable(QStringLiteral("%1x%2").arg(window.width()).arg(window.height())));
        // The processor time comes last; it is not a time since the start.
        QCOMPARE(steps.value(steps.size() - 1), QStringLiteral("cpu"));
        steps.removeLast();
        QCOMPARE(steps.value(0), QStringLiteral("main"));
        QCOMPARE(steps.value(steps.size() - 1), QStringLiteral("idle"));
        for (const char* step : {"application", "window", "shown", "painted"})
            QVERIFY2(steps.count(QLatin1String(step)) == 1, step);
        QCOMPARE(steps.size(), 6);
    }
};

QTEST_MAIN(ProcessTest)
#include "tst_process.moc"
