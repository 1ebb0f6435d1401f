#include "support/FailOnWarnings.h"
#include "workspace/Journal.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

// Whatever ends the program, the next start offers the unsaved text back: the real program
// (as main() builds it, driven from its standard input) is killed, ended by a signal or
// closed, and started again.

namespace {

const QString Driven = QStringLiteral(TESVIO_DRIVEN);

// A user's account of their own: home, data and state folders.
struct Account {
    QTemporaryDir home;
    QString state() const { return home.path() + QStringLiteral("/state"); }
    QString recovery() const { return state() + QStringLiteral("/tesvio/recovery"); }
    QString file(const QString& name) const { return home.path() + u'/' + name; }

    // The journals, not the files being written (their names begin with ".").
    QStringList journals() const
    {
        return QDir(recovery()).entryList(QDir::Files | QDir::System, QDir::Name);
    }
    QStringList discarded() const
    {
        return QDir(recovery() + QStringLiteral("/discarded")).entryList(QDir::Files, QDir::Name);
    }
    QByteArray journalText(const QString& name) const
    {
        QFile file(recovery() + u'/' + name);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        Journal::Problem problem{};
        const auto journal = Journal::parse(file.readAll(), &problem);
        return journal ? journal->body : QByteArray("(no journal)");
    }
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile out(file(name));
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(name));
    }
    QByteArray read(const QString& name) const
    {
        QFile in(file(name));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
};

// One run of the program; killed at the end whatever the test's outcome.
class Run {
public:
    Run(const Account& account, const QStringList& arguments = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), account.home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), account.home.path() + "/data");
        environment.insert(QStringLiteral("XDG_STATE_HOME"), account.state());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(Driven, arguments);
        m_ready = m_process.waitForStarted() && waitFor("ready");
    }
    ~Run()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    bool ready() const { return m_ready; }

    // Sends a command and waits for its "ok".
    bool send(const QString& command)
    {
        m_process.write(command.toUtf8() + '\n');
        return waitFor("ok");
    }
    void signal(int number) { ::kill(pid_t(m_process.processId()), number); }
    bool ended(int timeout = 10000) { return m_process.waitForFinished(timeout); }
    QProcess::ExitStatus exitStatus() const { return m_process.exitStatus(); }
    // Everything the program printed besides "ok" and "ready".
    QStringList said()
    {
        readAll();
        return m_said;
    }

private:
    void readAll()
    {
        while (m_process.canReadLine()) {
            const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
            if (line == u"ok" || line == u"ready")
                ++m_acks;
            else
                m_said.append(line);
        }
    }
    bool waitFor(const char*)
    {
        const int wanted = m_expected++;
        QDeadlineTimer deadline(20000);
        while (true) {
            readAll();
            if (m_acks > wanted)
                return true;
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
                return false;
            m_process.waitForReadyRead(100);
        }
    }

    QProcess m_process;
    QStringList m_said;
    int m_acks = 0;
    int m_expected = 0;
    bool m_ready = false;
};

bool waitForJournal(const Account& account, const QByteArray& text)
{
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        for (const QString& name : account.journals())
            if (account.journalText(name) == text)
                return true;
        QTest::qWait(50);
    }
    return false;
}

// A run that types into a new text and is ended by SIGTERM within the second: the name of the
// journal it leaves.
QString leaveUnsaved(const Account& account, const QString& text)
{
    Run run(account);
    if (!run.ready() || !run.send(QStringLiteral("new")) ||
        !run.send(QStringLiteral("type ") + text))
        return {};
    run.signal(SIGTERM);
    run.ended();
    const QStringList left = account.journals();
    return left.size() == 1 ? left.first() : QString();
}

} // namespace

class TestRecoveryEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnWarnings(); }

    void killedTextComesBackAndSavesTheSameBytes_data();
    void killedTextComesBackAndSavesTheSameBytes();
    void signalWithinTheSecondKeepsTheLastKey_data();
    void signalWithinTheSecondKeepsTheLastKey();
    void cleanSaveLeavesNoJournal();
    void closedWindowKeepsItsJournal();
    void noMovesTheJournalAside();
    void twoWindowsNeverOfferEachOthersJournal();
    void badJournalIsSetAsideAndTheStartGoesOn();
};

void TestRecoveryEndToEnd::killedTextComesBackAndSavesTheSameBytes_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("lineEnd");
    QTest::newRow("LF") << QByteArray("def f():\n    return 1\n") << QStringLiteral("lf");
    QTest::newRow("CR LF") << QByteArray("def f():\r\n    return 1\r\n") << QStringLiteral("crlf");
}

void TestRecoveryEndToEnd::killedTextComesBackAndSavesTheSameBytes()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, lineEnd);
    Account account;
    account.write(QStringLiteral("m.py"), file);
    {
        Run run(account);
        QVERIFY(run.ready());
        QVERIFY(run.send(QStringLiteral("open ") + account.file(QStringLiteral("m.py"))));
        QVERIFY(run.send(QStringLiteral("lineend ") + lineEnd));
        QVERIFY(run.send(QStringLiteral("type # cafe\\n")));
        QVERIFY(run.send(QStringLiteral("expect ") + account.file(QStringLiteral("expected"))));
        QVERIFY(waitForJournal(account, account.read(QStringLiteral("expected"))));
        run.signal(SIGKILL);
        QVERIFY(run.ended());
    }
    const QByteArray expected = account.read(QStringLiteral("expected"));
    QVERIFY(expected.startsWith("# cafe"));
    QCOMPARE(account.read(QStringLiteral("m.py")), file); // nothing was saved

    Run again(account, {QStringLiteral("--answer=yes")});
    QVERIFY(again.ready());
    QVERIFY(again.send(QStringLiteral("save")));
    const QStringList said = again.said();
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.first().startsWith(QStringLiteral("question: Tesvio found text that was not "
                                                    "saved when it last closed: ") +
                                     account.file(QStringLiteral("m.py"))),
             qPrintable(said.first()));
    QVERIFY(said.first().endsWith(QStringLiteral(", 3 lines.  Restore it?")));
    QCOMPARE(account.read(QStringLiteral("m.py")), expected);
    QVERIFY(again.send(QStringLiteral("close")));
    QVERIFY(again.ended());
    QVERIFY(account.journals().isEmpty());
}

void TestRecoveryEndToEnd::signalWithinTheSecondKeepsTheLastKey_data()
{
    QTest::addColumn<int>("number");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void TestRecoveryEndToEnd::signalWithinTheSecondKeepsTheLastKey()
{
    QFETCH(int, number);
    Account account;
    Run run(account);
    QVERIFY(run.ready());
    QVERIFY(run.send(QStringLiteral("new")));
    QVERIFY(run.send(QStringLiteral("type abc")));
    run.signal(number);
    QVERIFY(run.ended());
    // Ended by the signal, as without the journal.
    QCOMPARE(run.exitStatus(), QProcess::CrashExit);
    QCOMPARE(account.journals().size(), 1);
    QCOMPARE(account.journalText(account.journals().first()), QByteArray("abc\n"));
}

void TestRecoveryEndToEnd::cleanSaveLeavesNoJournal()
{
    Account account;
    account.write(QStringLiteral("m.py"), "x = 1\n");
    Run run(account);
    QVERIFY(run.ready());
    QVERIFY(run.send(QStringLiteral("open ") + account.file(QStringLiteral("m.py"))));
    QVERIFY(run.send(QStringLiteral("type y")));
    QVERIFY(waitForJournal(account, "yx = 1\n"));
    QVERIFY(run.send(QStringLiteral("save")));
    run.signal(SIGKILL);
    QVERIFY(run.ended());
    QVERIFY(account.journals().isEmpty());
    QCOMPARE(account.read(QStringLiteral("m.py")), QByteArray("yx = 1\n"));
}

void TestRecoveryEndToEnd::closedWindowKeepsItsJournal()
{
    Account account;
    Run run(account);
    QVERIFY(run.ready());
    QVERIFY(run.send(QStringLiteral("new")));
    QVERIFY(run.send(QStringLiteral("type unsaved")));
    QVERIFY(run.send(QStringLiteral("close")));
    QVERIFY(run.ended());
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(account.journals().size(), 1);
    QCOMPARE(account.journalText(account.journals().first()), QByteArray("unsaved\n"));
}

void TestRecoveryEndToEnd::noMovesTheJournalAside()
{
    Account account;
    const QString left = leaveUnsaved(account, QStringLiteral("gone"));
    QVERIFY(!left.isEmpty());
    Run again(account, {QStringLiteral("--answer=no")});
    QVERIFY(again.ready());
    QVERIFY(again.send(QStringLiteral("expect ") + account.file(QStringLiteral("now"))));
    QCOMPARE(again.said().size(), 1);
    // The editor keeps what a start puts in it.
    QCOMPARE(account.read(QStringLiteral("now")), QByteArray("# -*- coding: utf8 -*-\n"));
    QVERIFY(account.journals().isEmpty());
    QCOMPARE(account.discarded(), QStringList{left});
}

void TestRecoveryEndToEnd::twoWindowsNeverOfferEachOthersJournal()
{
    Account account;
    Run first(account);
    QVERIFY(first.ready());
    QVERIFY(first.send(QStringLiteral("new")));
    QVERIFY(first.send(QStringLiteral("type first")));
    QVERIFY(waitForJournal(account, "first\n"));

    // A second window at the same time: the first one's journal is not offered.
    Run second(account);
    QVERIFY(second.ready());
    QVERIFY(second.send(QStringLiteral("new")));
    QVERIFY(second.send(QStringLiteral("type second")));
    QVERIFY(waitForJournal(account, "second\n"));
    QVERIFY(second.said().isEmpty());
    QCOMPARE(account.journals().size(), 2);

    // Once the first has died, a third start offers its journal, and only that one.
    first.signal(SIGKILL);
    QVERIFY(first.ended());
    Run third(account, {QStringLiteral("--answer=yes")});
    QVERIFY(third.ready());
    QVERIFY(third.send(QStringLiteral("expect ") + account.file(QStringLiteral("third"))));
    QCOMPARE(third.said().size(), 1);
    QCOMPARE(account.read(QStringLiteral("third")), QByteArray("first\n"));
    QVERIFY(second.send(QStringLiteral("expect ") + account.file(QStringLiteral("second"))));
    QCOMPARE(account.read(QStringLiteral("second")), QByteArray("second\n"));
}

void TestRecoveryEndToEnd::badJournalIsSetAsideAndTheStartGoesOn()
{
    Account account;
    const QString name = leaveUnsaved(account, QStringLiteral("cut"));
    QVERIFY(!name.isEmpty());
    QFile journal(account.recovery() + u'/' + name);
    QVERIFY(journal.resize(journal.size() - 2));

    Run again(account, {QStringLiteral("--answer=yes")});
    QVERIFY(again.ready());
    QVERIFY(again.send(QStringLiteral("type still works")));
    const QStringList said = again.said();
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.first().startsWith(QStringLiteral("message: The recovery journal \"") + name +
                                     QStringLiteral("\" cannot be used: it is cut short.")),
             qPrintable(said.first()));
    QCOMPARE(account.discarded(), QStringList{name});
}

QTEST_MAIN(TestRecoveryEndToEnd)
#include "tst_recovery_e2e.moc"
