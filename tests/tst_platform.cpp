#include "app/FailureReporter.h"
#include "platform/DriveMap.h"
#include "platform/Failure.h"
#include "platform/FileSystem.h"
#include "support/FailOnWarnings.h"
#include "support/ImmutableFlag.h"
#include "support/TestDrive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

#include <csignal>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Writes 64 KiB under a file-size limit of 4 KiB, so that the write stops part-way as on a
// full disk. Answers the failure's message, or nothing when none was raised.
QString messageOfWriteCutShort(const FileSystem& files, const QString& pathText)
{
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    const QByteArray big(64 * 1024, 'x');
    QString message;
    try {
        files.writeFile(pathText, QByteArrayView(big));
    } catch (const Failure& failure) {
        message = failure.message();
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    return message;
}

// Takes the right to give files away out of this thread's effective capabilities, or puts it
// back: root without it is refused a change of owner as any other user is.
bool mayGiveFilesAway(bool may)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    const __u32 giveAway = 1u << CAP_CHOWN;
    data[0].effective = may ? data[0].effective | giveAway : data[0].effective & ~giveAway;
    return syscall(SYS_capset, &header, data) == 0;
}

struct stat statusOf(const TestDrive& drive, const QString& pathText)
{
    struct stat status {};
    stat(QFile::encodeName(drive.native(pathText)).constData(), &status);
    return status;
}

bool hardLink(const TestDrive& drive, const QString& pathText, const QString& otherPathText)
{
    return link(QFile::encodeName(drive.native(pathText)).constData(),
                QFile::encodeName(drive.native(otherPathText)).constData()) == 0;
}

// A name close to the file system's limit of 255 bytes: a temporary name beside it has to be
// shorter than the name with a dot and a suffix added.
const QString LongName = QString(250, u'n') + ".py";
const QString RefusingFolder = QStringLiteral("C:\\refusing");

// C:\refusing with the named file in it, holding `text` unless that is null, and for as long as
// this lives without write permission when `locked`; for root, immutable as well, where the
// file system allows it (`refuses` says whether the folder really refuses new files).
class RefusingFolderFixture {
public:
    RefusingFolderFixture(const TestDrive& drive, const QString& name, const QByteArray& text,
                          bool locked)
        : target(RefusingFolder + u'\\' + name), m_folder(drive.native(RefusingFolder))
    {
        drive.makeDirectory(RefusingFolder);
        if (!text.isNull())
            drive.write(target, text);
        if (locked) {
            QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner);
            refuses = geteuid() != 0 || (m_immutable = setImmutable(m_folder, true));
        }
    }
    ~RefusingFolderFixture()
    {
        if (m_immutable)
            setImmutable(m_folder, false);
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QStringList entries() const { return QDir(m_folder).entryList(QDir::Files | QDir::Hidden); }

    const QString target;
    bool refuses = true;

private:
    const QString m_folder;
    bool m_immutable = false;
};

} // namespace

#define SKIP_UNLESS_REFUSING(folder)                                                               \
    do {                                                                                           \
        if (!(folder).refuses)                                                                     \
            QSKIP("this file system cannot keep root from writing into a folder");                 \
    } while (false)

class PlatformTest : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnWarnings(); }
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
        QTest::newRow("parent of the drive root is the root") << "C:\\..\\..\\etc\\x"
                                                              << "~/tesvio/drive_c/etc/x";
        QTest::newRow("climbing back to the root stays on the drive") << "C:a\\..\\..\\b"
                                                                      << "~/tesvio/drive_c/a/../b";
        QTest::newRow("nothing left but the drive root") << "C:..\\.."
                                                         << "~/tesvio/drive_c/";
        QTest::newRow("parent inside the drive is kept") << "C:\\a\\b\\..\\c"
                                                         << "~/tesvio/drive_c/a/b/../c";
        QTest::newRow("dots in a name are no parent") << "C:\\..x\\...\\y.."
                                                      << "~/tesvio/drive_c/..x/.../y..";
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

        QCOMPARE(messageOfWriteCutShort(drive.files, target),
                 "Unable to create file \"C:\\keep.py\"");
        QCOMPARE(drive.read(target), QByteArray("old content\n"));
        QCOMPARE(QDir(drive.native("C:\\")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"keep.py"}); // no temporary file left behind
    }

    // Where no temporary file can be made beside it, a file that may be overwritten is.
    void savesWhereTheFolderRefusesNewFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QByteArray>("oldText");
        QTest::addColumn<QByteArray>("newText");
        QTest::newRow("folder without write permission")
            << "k.py" << true << QByteArray("old\n") << QByteArray("new text\n");
        QTest::newRow("name close to the length limit")
            << LongName << false << QByteArray("old\n") << QByteArray("new text\n");
        QTest::newRow("shorter text leaves no tail of the old one")
            << LongName << false << QByteArray("a longer old text\n") << QByteArray("new\n");
    }
    void savesWhereTheFolderRefusesNewFiles()
    {
        QFETCH(QString, name);
        QFETCH(bool, locked);
        QFETCH(QByteArray, oldText);
        QFETCH(QByteArray, newText);
        TestDrive drive;
        const RefusingFolderFixture folder(drive, name, oldText, locked);
        SKIP_UNLESS_REFUSING(folder);
        const auto mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        QFile::setPermissions(drive.native(folder.target), mode);

        QVERIFY_THROWS_NO_EXCEPTION(drive.files.writeFile(folder.target, QByteArrayView(newText)));

        QCOMPARE(drive.read(folder.target), newText);
        QCOMPARE(folder.entries(), QStringList{name});
        QCOMPARE(QFile::permissions(drive.native(folder.target)) &
                     ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 mode);
    }

    // Overwriting in place is as safe as replacing: a write that stops half-way puts the old
    // text back.
    void failedOverwriteKeepsTheOldText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("linked");
        QTest::newRow("folder without write permission") << "k.py" << true << false;
        QTest::newRow("name close to the length limit") << LongName << false << false;
        QTest::newRow("hard-linked file") << "k.py" << false << true;
    }
    void failedOverwriteKeepsTheOldText()
    {
        QFETCH(QString, name);
        QFETCH(bool, locked);
        QFETCH(bool, linked);
        TestDrive drive;
        const RefusingFolderFixture folder(drive, name, "old content\n", locked);
        SKIP_UNLESS_REFUSING(folder);
        const QString other = RefusingFolder + QStringLiteral("\\other.py");
        if (linked)
            QVERIFY(hardLink(drive, folder.target, other));
        const QStringList before = folder.entries();

        QCOMPARE(messageOfWriteCutShort(drive.files, folder.target),
                 "Unable to create file \"" + folder.target + u'"');

        QCOMPARE(drive.read(folder.target), QByteArray("old content\n"));
        if (linked)
            QCOMPARE(drive.read(other), QByteArray("old content\n"));
        QCOMPARE(folder.entries(), before);
    }

    // A writer that throws part-way leaves the file as a failed write does, and the caller
    // gets its failure.
    void throwingWriterKeepsTheOldText_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::newRow("file that is replaced") << false;
        QTest::newRow("hard-linked file, overwritten in place") << true;
    }
    void throwingWriterKeepsTheOldText()
    {
        QFETCH(bool, linked);
        TestDrive drive;
        const RefusingFolderFixture folder(drive, "k.py", "old content\n", false);
        const QString other = RefusingFolder + QStringLiteral("\\other.py");
        if (linked)
            QVERIFY(hardLink(drive, folder.target, other));
        const QStringList before = folder.entries();
        const auto writeThenThrow = [](QIODevice& out) -> bool {
            const QByteArray big(64 * 1024, 'x'); // more than is buffered: part reaches the disk
            out.write(big);
            throw Failure(QStringLiteral("writer stopped"));
        };

        try {
            drive.files.writeFile(folder.target, writeThenThrow);
            QFAIL("no failure raised");
        } catch (const Failure& failure) {
            QCOMPARE(failure.message(), "writer stopped");
        }

        QCOMPARE(drive.read(folder.target), QByteArray("old content\n"));
        if (linked)
            QCOMPARE(drive.read(other), QByteArray("old content\n"));
        QCOMPARE(folder.entries(), before);
    }

    void missingFileInARefusingFolderFails_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("locked");
        QTest::newRow("folder without write permission") << "k.py" << true;
    }
    void missingFileInARefusingFolderFails()
    {
        QFETCH(QString, name);
        QFETCH(bool, locked);
        TestDrive drive;
        const RefusingFolderFixture folder(drive, name, QByteArray(), locked);
        SKIP_UNLESS_REFUSING(folder);
        try {
            drive.files.writeFile(folder.target, QByteArrayView("new\n"));
            QFAIL("no failure raised");
        } catch (const Failure& failure) {
            QCOMPARE(failure.message(), "Unable to create file \"" + folder.target + u'"');
        }
        QCOMPARE(folder.entries(), QStringList());
    }

    // What may not be overwritten is not replaced either.
    void refusesWhatCannotBeOverwritten_data()
    {
        QTest::addColumn<bool>("directory");
        QTest::newRow("read-only file") << false;
        QTest::newRow("directory") << true;
    }
    void refusesWhatCannotBeOverwritten()
    {
        QFETCH(bool, directory);
        if (!directory && geteuid() == 0)
            QSKIP("root writes into a read-only file");
        TestDrive drive;
        const QString target = QStringLiteral("C:\\fixed.py");
        if (directory)
            drive.makeDirectory(target);
        else
            drive.write(target, "old\n");
        QFile::setPermissions(drive.native(target), QFile::ReadOwner | QFile::ExeOwner);
        const auto unlock = qScopeGuard([&] {
            QFile::setPermissions(drive.native(target),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });

        try {
            drive.files.writeFile(target, QByteArrayView("new\n"));
            QFAIL("no failure raised");
        } catch (const Failure& failure) {
            QCOMPARE(failure.message(), "Unable to create file \"C:\\fixed.py\"");
        }
        QCOMPARE(QFileInfo(drive.native(target)).isDir(), directory);
        if (!directory)
            QCOMPARE(drive.read(target), QByteArray("old\n"));
        QCOMPARE(QDir(drive.native("C:\\")).entryList(QDir::Files | QDir::Hidden),
                 directory ? QStringList() : QStringList{"fixed.py"});
    }

    void hardLinkedFileShowsTheNewTextUnderEveryName()
    {
        TestDrive drive;
        drive.write(QStringLiteral("C:\\a.py"), "old\n");
        QVERIFY(hardLink(drive, QStringLiteral("C:\\a.py"), QStringLiteral("C:\\b.py")));

        QVERIFY_THROWS_NO_EXCEPTION(
            drive.files.writeFile(QStringLiteral("C:\\a.py"), QByteArrayView("new\n")));

        QCOMPARE(drive.read(QStringLiteral("C:\\a.py")), QByteArray("new\n"));
        QCOMPARE(drive.read(QStringLiteral("C:\\b.py")), QByteArray("new\n"));
        QCOMPARE(QDir(drive.native("C:\\")).entryList(QDir::Files | QDir::Hidden),
                 QStringList({"a.py", "b.py"}));
    }

    // A file of another user stays theirs after root saves it: replaced by a file given to
    // them, or, where that is refused, overwritten in place.
    void keepsOwnerAndGroup_data()
    {
        QTest::addColumn<bool>("mayGiveAway");
        QTest::newRow("new file given to the owner") << true;
        QTest::newRow("giving refused: overwritten in place") << false;
    }
    void keepsOwnerAndGroup()
    {
        QFETCH(bool, mayGiveAway);
        if (geteuid() != 0)
            QSKIP("only root can give a file to another user");
        TestDrive drive;
        const QString target = QStringLiteral("C:\\theirs.py");
        drive.write(target, "old\n");
        QCOMPARE(chown(QFile::encodeName(drive.native(target)).constData(), 12345, 12345), 0);

        QVERIFY(mayGiveFilesAway(mayGiveAway));
        const auto giveBack = qScopeGuard([] { mayGiveFilesAway(true); });
        QVERIFY_THROWS_NO_EXCEPTION(drive.files.writeFile(target, QByteArrayView("new\n")));
        QVERIFY(mayGiveFilesAway(true));

        QCOMPARE(drive.read(target), QByteArray("new\n"));
        QCOMPARE(statusOf(drive, target).st_uid, uid_t(12345));
        QCOMPARE(statusOf(drive, target).st_gid, gid_t(12345));
        QCOMPARE(QDir(drive.native("C:\\")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"theirs.py"});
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
