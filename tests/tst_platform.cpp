#include "app/FailureReporter.h"
#include "platform/DriveMap.h"
#include "platform/Failure.h"
#include "platform/FileSystem.h"
#include "platform/NativeName.h"
#include "platform/ToolkitNames.h"
#include "support/ByteNames.h"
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

// A text of UTF-16 units, so that a row can spell lone surrogates.
QString units(std::initializer_list<char16_t> list)
{
    QString text;
    for (const char16_t unit : list)
        text.append(QChar(unit));
    return text;
}

// The native folder of C:\names on a test drive, spelled out byte by byte rather than mapped.
QByteArray namesFolder(const TestDrive& drive)
{
    return drive.home.path().toUtf8() + "/tesvio/drive_c/names";
}
const QString NamesFolder = QStringLiteral("C:\\names\\");

QString failureOf(const std::function<void()>& command)
{
    try {
        command();
    } catch (const Failure& failure) {
        return failure.message();
    }
    return QStringLiteral("<no failure>");
}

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

    // --- names that are not UTF-8

    void namesRoundTripByteForByte_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("valid UTF-8 reads as it is")
            << QByteArray("caf\xc3\xa9.py") << QStringView(u"caf\u00e9.py").toString();
        QTest::newRow("a character beyond the 16-bit range")
            << QByteArray("\xf0\x9f\x90\x8d.py") << QStringView(u"\U0001F40D.py").toString();
        QTest::newRow("Latin-1 e acute")
            << QByteArray("caf\xe9.py") << units({'c', 'a', 'f', 0xDCE9, '.', 'p', 'y'});
        QTest::newRow("a lone 0xFF") << QByteArray("\xff") << units({0xDCFF});
        QTest::newRow("valid and invalid mixed") << QByteArray("\xc3\xa9\xe9-\xe2\x82\xac\x80")
                                                 << units({0x00E9, 0xDCE9, '-', 0x20AC, 0xDC80});
        QTest::newRow("an overlong slash is no separator") << QByteArray("a\xc0\xaf"
                                                                         "b")
                                                           << units({'a', 0xDCC0, 0xDCAF, 'b'});
        QTest::newRow("an encoded surrogate is no character")
            << QByteArray("\xed\xa0\x80") << units({0xDCED, 0xDCA0, 0xDC80});
        QTest::newRow("a sequence cut short")
            << QByteArray("x\xe2\x82") << units({'x', 0xDCE2, 0xDC82});
        QTest::newRow("a code point past U+10FFFF")
            << QByteArray("\xf4\x90\x80\x80") << units({0xDCF4, 0xDC90, 0xDC80, 0xDC80});
    }
    void namesRoundTripByteForByte()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, text);
        QCOMPARE(NativeName::decode(name), text);
        QCOMPARE(NativeName::encode(text).value_or("<no name>"), name);
        // On screen as in Qt's own file dialog: valid UTF-8 as it is, U+FFFD for a stray byte.
        QCOMPARE(NativeName::shown(text), QFile::decodeName(name));

        // Through the disk: the file of that name is listed as the text, and the text reads and
        // writes exactly that file.
        TestDrive drive;
        const QByteArray folder = namesFolder(drive);
        QVERIFY(ByteNames::write(folder + '/' + name, "old"));
        const QString pathText = NamesFolder + text;
        const auto listed = drive.files.listDirectory(NamesFolder);
        QCOMPARE(listed.size(), 2);
        QCOMPARE(listed.back().name, text);
        QVERIFY(drive.files.fileExists(pathText));
        QCOMPARE(drive.files.readFile(pathText), QByteArray("old"));
        QCOMPARE(drive.files.canonicalPath(pathText), NativeName::decode(folder + '/' + name));

        drive.files.writeFile(pathText, QByteArrayView("new"));
        QCOMPARE(ByteNames::read(folder + '/' + name), QByteArray("new"));
        QCOMPARE(ByteNames::entries(folder), QList<QByteArray>{name});
    }

    // Only what a name reads as names a file: any other text reaches none, not even the file a
    // looser mapping would make of it, and a write through it leaves the disk as it was.
    void textsNoNameReadsAsNameNoFile_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("nearby"); // the name a looser mapping would reach
        QTest::newRow("escaped bytes that spell a valid character")
            << units({'c', 0xDCC3, 0xDCA9}) << QByteArray("c\xc3\xa9");
        QTest::newRow("an escape of an ASCII byte") << units({'c', 0xDC65}) << QByteArray("ce");
        QTest::newRow("a lone high surrogate")
            << units({'c', 0xD800}) << QByteArray("c\xef\xbf\xbd");
        QTest::newRow("a NUL character") << units({'c', 0, 'x'}) << QByteArray("c");
    }
    void textsNoNameReadsAsNameNoFile()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, nearby);
        QVERIFY(!NativeName::encode(text));

        TestDrive drive;
        const QByteArray folder = namesFolder(drive);
        QVERIFY(ByteNames::write(folder + '/' + nearby, "keep"));
        const QString pathText = NamesFolder + text;
        QVERIFY(!drive.files.fileExists(pathText));
        QVERIFY(!drive.files.directoryExists(pathText));
        QVERIFY(!drive.files.stamp(pathText));
        QCOMPARE(drive.files.canonicalPath(pathText), QString());
        QCOMPARE(failureOf([&] { drive.files.readFile(pathText); }),
                 "Unable to open file \"" + pathText + '"');
        QCOMPARE(failureOf([&] { drive.files.openForReading(pathText); }), "File not found");
        QCOMPARE(failureOf([&] { drive.files.writeFile(pathText, QByteArrayView("new")); }),
                 "Unable to create file \"" + pathText + '"');
        QCOMPARE(failureOf([&] { drive.files.createNewFile(pathText); }),
                 "Unable to create file \"" + pathText + '"');
        QVERIFY(!drive.files.createDirectory(pathText));

        QCOMPARE(ByteNames::entries(folder), QList<QByteArray>{nearby});
        QCOMPARE(ByteNames::read(folder + '/' + nearby), QByteArray("keep"));
    }

    // Saving replaces the file through a temporary one beside it, or overwrites it in place:
    // either way by its own bytes, and through a link to the link's target.
    void savesFilesOfAnyName_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("link"); // a name linked to `name` and written; or none
        QTest::addColumn<bool>("hardLink");
        QTest::newRow("replaced through a file beside it")
            << QByteArray("caf\xe9.py") << QByteArray() << false;
        QTest::newRow("a name at the length limit, cut for the temporary file")
            << QByteArray(250, '\xe9') + ".py" << QByteArray() << false;
        QTest::newRow("through a link to a target, both named in bytes")
            << QByteArray("t\xe9.py") << QByteArray("l\xff.py") << false;
        QTest::newRow("a hard-linked file, overwritten in place")
            << QByteArray("h\xe9.py") << QByteArray("h\xff.py") << true;
    }
    void savesFilesOfAnyName()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, link);
        QFETCH(bool, hardLink);
        TestDrive drive;
        const QByteArray folder = namesFolder(drive);
        QVERIFY(ByteNames::write(folder + '/' + name, "old text\n"));
        if (hardLink)
            QCOMPARE(::link((folder + '/' + name).constData(), (folder + '/' + link).constData()),
                     0);
        else if (!link.isEmpty())
            QCOMPARE(::symlink(name.constData(), (folder + '/' + link).constData()), 0);
        const QList<QByteArray> before = ByteNames::entries(folder);

        const QByteArray written = link.isEmpty() ? name : link;
        drive.files.writeFile(NamesFolder + NativeName::decode(written), QByteArrayView("new\n"));

        QCOMPARE(ByteNames::read(folder + '/' + name), QByteArray("new\n"));
        QCOMPARE(ByteNames::entries(folder), before);
        struct stat status {};
        if (!link.isEmpty()) {
            QCOMPARE(::lstat((folder + '/' + link).constData(), &status), 0);
            QCOMPARE(S_ISLNK(status.st_mode), !hardLink);
        }
    }

    void dataHomeOfAnyName()
    {
        const ByteNames::TemporaryFolder base;
        const QByteArray home = base.bytes() + "/d\xe9";
        const QByteArray saved = qgetenv("XDG_DATA_HOME");
        const auto restore = qScopeGuard([&] { qputenv("XDG_DATA_HOME", saved); });
        qputenv("XDG_DATA_HOME", home);
        const FileSystem files(DriveMap::fromEnvironment());
        files.writeFile(QStringLiteral("C:\\a.txt"), QByteArrayView("x"));
        QCOMPARE(ByteNames::read(home + "/tesvio/drive_c/a.txt"), QByteArray("x"));
        QCOMPARE(ByteNames::entries(base.bytes()), QList<QByteArray>{"d\xe9"});
    }

    // Qt's file dialog shows a name that is not UTF-8 with U+FFFD for each stray byte, and hands
    // the path over so: it is taken back to the file that was picked.
    void toolkitPathsLeadToThePickedFile_data()
    {
        QTest::addColumn<QList<QByteArray>>("present"); // files in the folder
        QTest::addColumn<QByteArray>("picked");         // as the dialog shows it
        QTest::addColumn<QByteArray>("exact");          // the file reached; empty: none
        QTest::newRow("a name that is not UTF-8")
            << QList<QByteArray>{"caf\xe9.py", "cafe.py"} << QByteArray("caf\xe9.py")
            << QByteArray("caf\xe9.py");
        QTest::newRow("a folder on the way that is not UTF-8")
            << QList<QByteArray>{"d\xff/x\xe9.py"} << QByteArray("d\xff/x\xe9.py")
            << QByteArray("d\xff/x\xe9.py");
        QTest::newRow("a name typed for a new file is kept")
            << QList<QByteArray>{} << QByteArray("caf\xef\xbf\xbd.py")
            << QByteArray("caf\xef\xbf\xbd.py");
        QTest::newRow("valid UTF-8 passes unchanged")
            << QList<QByteArray>{"caf\xc3\xa9.py"} << QByteArray("caf\xc3\xa9.py")
            << QByteArray("caf\xc3\xa9.py");
        QTest::newRow("two names shown alike cannot be told apart")
            << QList<QByteArray>{"caf\xe9.py", "caf\xff.py"} << QByteArray("caf\xe9.py")
            << QByteArray();
        QTest::newRow("a name holding U+FFFD itself and one shown alike")
            << QList<QByteArray>{"caf\xef\xbf\xbd.py", "caf\xe9.py"}
            << QByteArray("caf\xef\xbf\xbd.py") << QByteArray();
    }
    void toolkitPathsLeadToThePickedFile()
    {
        QFETCH(QList<QByteArray>, present);
        QFETCH(QByteArray, picked);
        QFETCH(QByteArray, exact);
        const ByteNames::TemporaryFolder folder;
        const QByteArray root = folder.bytes();
        for (const QByteArray& name : present)
            QVERIFY(ByteNames::write(root + '/' + name, ""));
        // What Qt's dialog model shows for a name: the toolkit's own decoding.
        const QString shown = folder.path() + u'/' + QFile::decodeName(picked);

        const auto found = ToolkitNames::exactPath(shown);
        if (exact.isEmpty()) {
            QVERIFY(!found);
            return;
        }
        QVERIFY(found);
        QCOMPARE(NativeName::encode(*found).value_or("<no name>"), root + '/' + exact);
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
