#include "app/FailureReporter.h"
#include "platform/DriveMap.h"
#include "platform/Failure.h"
#include "platform/FileSystem.h"
#include "support/TestDrive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

class PlatformTest : public QObject {
    Q_OBJECT
private slots:
    void mapsPathTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("native"); // "~" stands for the data home
        QTest::newRow("drive C settings file") << "C:\\Varnok_sys\\pypath.txt"
                                               << "~/tesvio/drive_c/Varnok_sys/pypath.txt";
        QTest::newRow("lower-case drive letter") << "c:\\varnok_sys"
                                                 << "~/tesvio/drive_c/varnok_sys";
        QTest::newRow("another drive") << "D:\\x\\y.py"
                                       << "~/tesvio/drive_d/x/y.py";
        QTest::newRow("drive root keeps its separator") << "C:\\"
                                                        << "~/tesvio/drive_c/";
        QTest::newRow("trailing separator is kept") << "C:\\Varnok_sys\\"
                                                    << "~/tesvio/drive_c/Varnok_sys/";
        QTest::newRow("slashes also separate") << "C:/a/b"
                                               << "~/tesvio/drive_c/a/b";
        QTest::newRow("drive without separator") << "C:a.py"
                                                 << "~/tesvio/drive_c/a.py";
        QTest::newRow("native absolute path used as it is") << "/tmp/x/demo.py"
                                                            << "/tmp/x/demo.py";
        QTest::newRow("backslashes of a native path become slashes") << "/tmp/x\\demo.py"
                                                                     << "/tmp/x/demo.py";
        QTest::newRow("relative path stays relative") << "sub\\demo.py"
                                                      << "sub/demo.py";
        QTest::newRow("a colon later is no drive") << "ab:\\x"
                                                   << "ab:/x";
    }
    void mapsPathTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, native);
        QTemporaryDir home;
        const DriveMap drives(home.path());
        QCOMPARE(drives.nativePath(text), native.replace(u'~', home.path()));
    }

    void createsOnlyTheDriveRoot()
    {
        QTemporaryDir home;
        const DriveMap drives(home.path());
        drives.nativePath(QStringLiteral("C:\\Varnok_sys\\pypath.txt"));
        QVERIFY(QFileInfo(home.path() + "/tesvio/drive_c").isDir());
        QVERIFY(!QFileInfo::exists(home.path() + "/tesvio/drive_c/Varnok_sys"));
    }

    void dataHomeComesFromTheEnvironment()
    {
        const QByteArray saved = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", "/srv/data");
        QCOMPARE(DriveMap::fromEnvironment().dataHome(), QStringLiteral("/srv/data"));
        qputenv("XDG_DATA_HOME", "");
        QCOMPARE(DriveMap::fromEnvironment().dataHome(), QDir::homePath() + "/.local/share");
        qputenv("XDG_DATA_HOME", saved);
    }

    void reportsFailuresWithThePathText()
    {
        TestDrive drive;
        const QString missing = QStringLiteral("C:\\Varnok_sys\\filee.txt");
        try {
            drive.files.readFile(missing);
            QFAIL("no failure raised");
        } catch (const Failure& failure) {
            QCOMPARE(failure.message(), "Unable to open file \"C:\\Varnok_sys\\filee.txt\"");
        }
        try {
            drive.files.openForReading(QStringLiteral("C:\\nothing.py"));
            QFAIL("no failure raised");
        } catch (const Failure& failure) {
            QCOMPARE(failure.message(), "File not found");
        }
        try {
            drive.files.writeFile(QStringLiteral("C:\\no\\such\\dir.txt"), QByteArrayView("x"));
            QFAIL("no failure raised");
        } catch (const Failure& failure) {
            QCOMPARE(failure.message(), "Unable to create file \"C:\\no\\such\\dir.txt\"");
        }
        drive.makeDirectory(QStringLiteral("C:\\folder"));
        QVERIFY_THROWS_EXCEPTION(Failure, drive.files.openForReading(QStringLiteral("C:\\folder")));
    }

    void testsAndCreatesDirectories()
    {
        TestDrive drive;
        QVERIFY(!drive.files.directoryExists(QStringLiteral("C:\\Varnok_sys\\")));
        QVERIFY(!drive.files.createDirectory(QStringLiteral("C:\\a\\b"))); // one level only
        QVERIFY(drive.files.createDirectory(QStringLiteral("C:\\a")));
        QVERIFY(drive.files.directoryExists(QStringLiteral("C:\\a\\")));
        QVERIFY(!drive.files.fileExists(QStringLiteral("C:\\a")));
        drive.write(QStringLiteral("C:\\a\\f.txt"), "x");
        QVERIFY(drive.files.fileExists(QStringLiteral("C:\\a\\f.txt")));
        QVERIFY(!drive.files.fileExists(QString()));
    }

    // A write that stops half-way (here: the file-size limit, as on a full disk) leaves the
    // file that was there untouched and reports the failure.
    void failedWriteKeepsTheOldFile()
    {
        TestDrive drive;
        const QString target = QStringLiteral("C:\\keep.py");
        drive.write(target, "old content\n");

        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &small);
        const QByteArray big(64 * 1024, 'x');
        bool failed = false;
        try {
            drive.files.writeFile(target, QByteArrayView(big));
        } catch (const Failure& failure) {
            failed = failure.message() == "Unable to create file \"C:\\keep.py\"";
        }
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY(failed);
        QCOMPARE(drive.read(target), QByteArray("old content\n"));
        QCOMPARE(QDir(drive.native("C:\\")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"keep.py"}); // no temporary file left behind
    }

    // The folder refuses the temporary file: for a user by its permissions; as root (who
    // ignores them) because the name beside the target is too long for the file system.
    void refusedFolderKeepsTheOldFile()
    {
        TestDrive drive;
        const QString name = geteuid() == 0 ? QString(250, u'n') + ".py" : QStringLiteral("k.py");
        const QString target = "C:\\locked\\" + name;
        drive.makeDirectory(QStringLiteral("C:\\locked"));
        drive.write(target, "old\n");
        QFile::setPermissions(drive.native("C:\\locked"), QFile::ReadOwner | QFile::ExeOwner);
        QVERIFY_THROWS_EXCEPTION(Failure, drive.files.writeFile(target, QByteArrayView("new\n")));
        QFile::setPermissions(drive.native("C:\\locked"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(drive.read(target), QByteArray("old\n"));
    }

    void writeKeepsPermissionsAndLinks()
    {
        TestDrive drive;
        drive.write(QStringLiteral("C:\\real.py"), "old\n");
        const QString real = drive.native("C:\\real.py");
        const auto mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup;
        QFile::setPermissions(real, mode);
        QVERIFY(QFile::link(real, drive.native("C:\\link.py")));

        drive.files.writeFile(QStringLiteral("C:\\link.py"), QByteArrayView("new\n"));

        QVERIFY(QFileInfo(drive.native("C:\\link.py")).isSymLink());
        QCOMPARE(drive.read(QStringLiteral("C:\\real.py")), QByteArray("new\n"));
        QCOMPARE(QFile::permissions(real) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 mode);
    }

    void generalErrorText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        const QString tail = QStringLiteral("\n\nPress OK to ignore and risk data corruption.\n"
                                            "Press Cancel to kill the program.");
        QTest::newRow("full stop added") << "File not found"
                                         << "File not found." + tail;
        QTest::newRow("full stop not doubled") << "Disk full."
                                               << "Disk full." + tail;
    }
    void generalErrorText()
    {
        QFETCH(QString, message);
        QFETCH(QString, text);
        QCOMPARE(FailureReporter::dialogText(message), text);
    }

    void generalErrorCancelKillsTheProgram()
    {
        TestDrive drive;
        FailureReporter reporter(drive.platform, [] { return QStringLiteral("demo.py ~ Tesvio"); });
        drive.dialogs.answerError(true);
        drive.dialogs.answerError(false);
        reporter.guarded([] { throw Failure::fileNotFound(); });
        QCOMPARE(drive.kills, 0);
        bool after = false;
        reporter.guarded([&] {
            throw Failure::fileNotFound();
            after = true;
        });
        QVERIFY(!after);
        QCOMPARE(drive.kills, 1);
        QCOMPARE(drive.dialogs.shown.size(), 2);
        QCOMPARE(drive.dialogs.shown[0].title, "demo.py ~ Tesvio");
    }
};

QTEST_GUILESS_MAIN(PlatformTest)
#include "tst_platform.moc"
