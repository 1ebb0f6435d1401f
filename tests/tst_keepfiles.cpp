#include "app/TForm1.h"
#include "editing/FileCommands.h"
#include "editing/SourceEditor.h"
#include "organizer/OrganizerGrid.h"
#include "support/FailOnWarnings.h"
#include "support/WindowSession.h"
#include "workspace/SettingsPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>
#include <QTabWidget>
#include <QTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <unistd.h>

// No command leaves a file worse than it found it: a command that fails leaves Save pointed at
// nothing it would harm, Save replaces only regular files and keeps what they carry, and it
// asks before it overwrites what another program wrote.

using Lines = QList<QByteArray>;

namespace {

const QString Root = QStringLiteral("C:\\Projects");

QString tooLarge(const QString& path)
{
    return errorText(QStringLiteral("Unable to open file \"%1\": it is larger than %2 MB")
                         .arg(path)
                         .arg(FileCommands::LargestSourceFileMB));
}

// One byte more than the editor takes; sparse, so it takes no room on the disk.
bool makeTooLarge(const QString& native)
{
    QFile file(native);
    return file.open(QIODevice::WriteOnly) && file.resize(FileCommands::LargestSourceFile + 1);
}

QString notRegularTarget(const QString& path)
{
    return errorText(
        QStringLiteral("Unable to create file \"%1\", which is not a regular file").arg(path));
}

QString changedQuestion(const QString& path)
{
    return FileCommands::ChangedOnDiskQuestion.arg(path);
}

QByteArray encoded(const QString& native)
{
    return QFile::encodeName(native);
}

// The kind of what a path names, links not followed: 'f' file, 'p' FIFO, 's' socket,
// 'c' character device, 'l' link, 'd' folder, '-' nothing.
char kindAt(const QString& native)
{
    struct stat info {};
    if (::lstat(encoded(native).constData(), &info) != 0)
        return '-';
    switch (info.st_mode & S_IFMT) {
    case S_IFREG:
        return 'f';
    case S_IFIFO:
        return 'p';
    case S_IFSOCK:
        return 's';
    case S_IFCHR:
        return 'c';
    case S_IFLNK:
        return 'l';
    case S_IFDIR:
        return 'd';
    default:
        return '?';
    }
}

// A socket bound to a path for as long as it lives.
class BoundSocket {
public:
    explicit BoundSocket(const QString& native) : m_fd(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = encoded(native);
        if (m_fd < 0 || name.size() >= qsizetype(sizeof address.sun_path))
            return;
        std::copy(name.begin(), name.end(), address.sun_path);
        m_bound = ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~BoundSocket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;
    bool bound() const { return m_bound; }

private:
    int m_fd;
    bool m_bound = false;
};

// Makes something that is not a regular file at a native path: "fifo", "socket", "device",
// or "link" (a symbolic link to a FIFO beside it). Answers whether it could.
bool makeSpecial(const QString& kind, const QString& native, std::unique_ptr<BoundSocket>& socket)
{
    QFile::remove(native);
    const QByteArray name = encoded(native);
    if (kind == "fifo")
        return ::mkfifo(name.constData(), 0600) == 0;
    if (kind == "device") // the numbers of /dev/null, in a folder of the test's own
        return ::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    if (kind == "socket") {
        socket = std::make_unique<BoundSocket>(native);
        return socket->bound();
    }
    const QByteArray fifo = name + ".fifo";
    return ::mkfifo(fifo.constData(), 0600) == 0 &&
           ::symlink(fifo.constData(), name.constData()) == 0;
}

QByteArray attribute(const QString& native, const char* name)
{
    QByteArray value(4096, '\0');
    const ssize_t size = ::getxattr(encoded(native).constData(), name, value.data(), value.size());
    return size < 0 ? QByteArray("<none>") : value.left(size);
}

bool setAttribute(const QString& native, const char* name, const QByteArray& value)
{
    return ::setxattr(encoded(native).constData(), name, value.constData(), size_t(value.size()),
                      0) == 0;
}

// An access control list as the kernel stores it: owner rw, user 12345 rw, group r, mask rw,
// others r.
QByteArray accessList()
{
    QByteArray bytes;
    const auto put32 = [&](quint32 value) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.append(char((value >> shift) & 0xff));
    };
    const auto entry = [&](quint16 tag, quint16 permissions, quint32 id) {
        put32(quint32(tag) | quint32(permissions) << 16);
        put32(id);
    };
    constexpr quint32 NoId = 0xffffffff;
    put32(2); // version
    entry(0x01, 6, NoId);
    entry(0x02, 6, 12345);
    entry(0x04, 4, NoId);
    entry(0x10, 6, NoId);
    entry(0x20, 4, NoId);
    return bytes;
}

struct Session : WindowSession {
    using WindowSession::WindowSession;

    // A project "demo" below the root, its main file holding `source`, opened with Load
    // Selected File.
    void loadProjectFile(const QByteArray& source)
    {
        drive.makeDirectory(Root);
        createProject(Root, QStringLiteral("demo"), QStringLiteral("me"));
        drive.write(Root + "\\demo\\demo.py", source);
        loadFirstFileOfFirstProject();
    }
    // The Load Project page: the first project listed, its first file, Load Selected File.
    void loadFirstFileOfFirstProject()
    {
        form->BitBtn9Click();
        ui->ListBox1->selectionModel()->select(ui->ListBox1Model->index(0),
                                               QItemSelectionModel::ClearAndSelect);
        form->ListBox1DblClick();
        ui->ListBox2->selectionModel()->select(ui->ListBox2Model->index(0),
                                               QItemSelectionModel::ClearAndSelect);
        form->BitBtn13Click();
    }
    QWidget* page() const { return ui->PageControl1->currentWidget(); }
};

} // namespace

class KeepFilesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnWarnings(); }
    // --- a failed command, then Save

    void failedCreateFileThenSaveKeepsTheOpenFile()
    {
        Session s;
        const QByteArray source = "print('demo')\n";
        s.loadProjectFile(source);
        const QString demo = Root + "\\demo\\demo.py";
        QCOMPARE(s.document().SaveTarget, demo);
        QCOMPARE(s.editor().lines(), Lines{"print('demo')"});
        s.form->BitBtn9Click();
        s.ui->ListBox1->selectionModel()->select(s.ui->ListBox1Model->index(0),
                                                 QItemSelectionModel::ClearAndSelect);
        s.ui->Edit1->setText(QStringLiteral("missing\\new"));

        s.form->BitBtn18Click();

        QCOMPARE(s.errors(), QStringList{cannotCreate(Root + "\\demo\\missing\\new.py")});
        QCOMPARE(s.editor().lines(), Lines{"print('demo')"});
        QCOMPARE(s.document().CurrentFile, demo);
        QCOMPARE(s.document().SaveTarget, demo);
        QCOMPARE(s.page(), s.ui->Load_Project);

        s.save();
        QCOMPARE(s.drive.read(demo), source);
    }

    void failedOpenThenSaveHarmsNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a FIFO") << "fifo";
        QTest::newRow("a device node") << "device";
        QTest::newRow("a file larger than the editor takes") << "large";
        QTest::newRow("a file without read permission") << "unreadable";
    }
    void failedOpenThenSaveHarmsNothing()
    {
        QFETCH(QString, kind);
        Session s;
        s.drive.write(QStringLiteral("C:\\before.py"), "before\n");
        s.open(s.native(QStringLiteral("C:\\before.py")));
        const QString path = s.native(QStringLiteral("C:\\odd.py"));
        std::unique_ptr<BoundSocket> unused;
        QString expected = notRegular(path);
        if (kind == "large") {
            QVERIFY(makeTooLarge(path));
            expected = tooLarge(path);
        } else if (kind == "unreadable") {
            if (::geteuid() == 0)
                QSKIP("root reads a file without read permission");
            s.drive.write(QStringLiteral("C:\\odd.py"), "secret\n");
            QFile::setPermissions(path, QFileDevice::WriteOwner);
            expected = cannotOpen(path);
        } else if (!makeSpecial(kind, path, unused)) {
            QSKIP("cannot make that kind of file here");
        }
        const char kind0 = kindAt(path);
        const qint64 size0 = QFileInfo(path).size();

        s.open(path);

        QCOMPARE(s.errors(), QStringList{expected});
        QCOMPARE(s.document().CurrentFile, path);
        QCOMPARE(s.document().SaveTarget, QString());
        s.save(); // asks for a name, answered Cancel
        QCOMPARE(s.drive.dialogs.texts("save").size(), 1);
        QCOMPARE(kindAt(path), kind0);
        QCOMPARE(QFileInfo(path).size(), size0);
        QCOMPARE(s.drive.read(QStringLiteral("C:\\before.py")), "before\n");
        if (kind == "large") // refused before the editor was touched
            QCOMPARE(s.editor().lines(), Lines{"before"});
    }

    // --- the largest file the editor takes

    void largerFilesAreRefusedBeforeAnythingChanges_data()
    {
        QTest::addColumn<QString>("route");
        QTest::newRow("Open") << "open";
        QTest::newRow("Load Module") << "load module";
        QTest::newRow("the command line") << "command line";
        QTest::newRow("Load Selected File") << "load selected file";
    }
    void largerFilesAreRefusedBeforeAnythingChanges()
    {
        QFETCH(QString, route);
        const QString bigText = Root + "\\big\\big.py";
        const auto makeLarge = [&](const TestDrive& drive) {
            drive.write(bigText, "");
            return makeTooLarge(drive.native(bigText));
        };
        if (route == "command line") {
            TestDrive drive;
            QVERIFY(makeLarge(drive));
            drive.writeSettings("py", "vi", "pr");
            const QString big = drive.native(bigText);
            TForm1& form = drive.startForm({big});
            QCOMPARE(drive.dialogs.texts("error"), QStringList{tooLarge(big)});
            QCOMPARE(form.ui().SynEdit1->lines(), Lines{"# -*- coding: utf8 -*-"});
            QCOMPARE(drive.kills, 0);
            return;
        }
        Session s;
        QVERIFY(makeLarge(s.drive));
        s.drive.write(QStringLiteral("C:\\before.py"), "before\n");
        s.open(s.native(QStringLiteral("C:\\before.py")));
        const QString saveTarget = s.document().SaveTarget;
        const QString big = s.native(bigText);
        QString expected = tooLarge(big);
        if (route == "open") {
            s.open(big);
        } else if (route == "load module") {
            s.drive.dialogs.answerOpen(big);
            s.form->BitBtn5Click();
        } else {
            s.settings().ProjectsPath = Root;
            s.drive.write(Root + "\\big\\project.pjct", "big");
            s.drive.dialogs.answerConfirm(true); // the text loaded by Open counts as unsaved
            s.loadFirstFileOfFirstProject();
            expected = tooLarge(bigText);
            QCOMPARE(s.document().SaveTarget, saveTarget);
        }
        QCOMPARE(s.errors(), QStringList{expected});
        QCOMPARE(s.editor().lines(), Lines{"before"});
        QCOMPARE(s.drive.kills, 0);
    }

    // --- what Save may replace

    void writersRefuseWhatIsNotARegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("writer");
        const QStringList kinds{"fifo", "socket", "device", "link"};
        const QStringList writers{"Save", "Save As", "organizer Save", "Apply of the Python path",
                                  "Execute"};
        for (const QString& kind : kinds)
            for (const QString& writer : writers)
                QTest::addRow("%s by %s", qPrintable(kind), qPrintable(writer)) << kind << writer;
    }
    void writersRefuseWhatIsNotARegularFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, writer);
        Session s;
        s.editor().setWholeText("print(1)");
        s.ui->StringGrid1Model->setText(1, 1, QStringLiteral("cell"));
        QString pathText = s.native(QStringLiteral("C:\\s\\x.py"));
        if (writer == "organizer Save")
            pathText = s.native(QStringLiteral("C:\\s\\x.grd"));
        else if (writer == "Apply of the Python path")
            pathText = SettingsPaths::PythonPathFile;
        else if (writer == "Execute")
            pathText = QStringLiteral("C:\\Varnok_sys\\file.py");
        const QString native = s.native(pathText);
        QVERIFY(QDir().mkpath(QFileInfo(native).path()));
        std::unique_ptr<BoundSocket> socket;
        if (!makeSpecial(kind, native, socket))
            QSKIP("cannot make that kind of file here");
        const QStringList folder = QDir(QFileInfo(native).path())
                                       .entryList(QDir::System | QDir::AllEntries | QDir::Hidden);
        const char kind0 = kindAt(native);

        if (writer == "Save") {
            s.drive.dialogs.answerSave(native);
            s.save();
        } else if (writer == "Save As") {
            s.saveAs(native.chopped(3));
        } else if (writer == "organizer Save") {
            s.saveGrid(native.chopped(4));
        } else if (writer == "Apply of the Python path") {
            s.ui->DirectoryEdit1->setText(QStringLiteral("C:\\Python"));
            s.form->BitBtn14Click();
        } else {
            s.form->BitBtn2Click();
        }

        QCOMPARE(s.errors(), QStringList{notRegularTarget(pathText)});
        QCOMPARE(kindAt(native), kind0);
        if (kind == "link")
            QCOMPARE(kindAt(native + ".fifo"), 'p');
        QCOMPARE(QDir(QFileInfo(native).path())
                     .entryList(QDir::System | QDir::AllEntries | QDir::Hidden),
                 folder);
        QVERIFY(s.drive.recorder.starts.isEmpty());
        QCOMPARE(s.drive.kills, 0);
    }

    // --- what a saved file keeps

    void saveKeepsExtendedAttributes_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::newRow("a user attribute") << "user";
        QTest::newRow("an access control list") << "acl";
        QTest::newRow("a folder's default list is not given to a file without one") << "default";
    }
    void saveKeepsExtendedAttributes()
    {
        QFETCH(QString, situation);
        Session s;
        s.drive.write(QStringLiteral("C:\\a\\f.py"), "old\n");
        const QString native = s.native(QStringLiteral("C:\\a\\f.py"));
        bool set = false;
        if (situation == "user")
            set = setAttribute(native, "user.origin", "downloaded");
        else if (situation == "acl")
            set = setAttribute(native, "system.posix_acl_access", accessList());
        else
            set = setAttribute(QFileInfo(native).path(), "system.posix_acl_default", accessList());
        if (!set)
            QSKIP("this file system takes no such attribute");
        const QByteArray user = attribute(native, "user.origin");
        const QByteArray acl = attribute(native, "system.posix_acl_access");
        const QFile::Permissions permissions = QFileInfo(native).permissions();

        s.open(native);
        s.type(QStringLiteral("#"));
        s.save();

        QCOMPARE(s.errors(), QStringList{});
        QCOMPARE(s.drive.read(QStringLiteral("C:\\a\\f.py")), "#old\n");
        QCOMPARE(attribute(native, "user.origin"), user);
        QCOMPARE(attribute(native, "system.posix_acl_access"), acl);
        QCOMPARE(QFileInfo(native).permissions(), permissions);
        QCOMPARE(QDir(QFileInfo(native).path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"f.py"});
    }

    // --- another program at work on the same file

    void changedByAnotherProgram_data()
    {
        QTest::addColumn<QString>("route");   // how the file came into the editor
        QTest::addColumn<QString>("change");  // what happened to it on disk meanwhile
        QTest::addColumn<QString>("command"); // how it is saved
        QTest::addColumn<int>("answer");      // -1 no question expected, 0 Cancel, 1 OK
        QTest::addColumn<QByteArray>("kept");

        const QByteArray mine = "#one\n";
        QTest::newRow("unchanged: no question") << "open"
                                                << "none"
                                                << "save" << -1 << mine;
        QTest::newRow("appended, overwritten on OK") << "open"
                                                     << "append"
                                                     << "save" << 1 << mine;
        QTest::newRow("appended, kept on Cancel") << "open"
                                                  << "append"
                                                  << "save" << 0 << QByteArray("one\ntwo\n");
        QTest::newRow("replaced by a file of the same size, kept on Cancel")
            << "open"
            << "replace"
            << "save" << 0 << QByteArray("ONE\n");
        QTest::newRow("Save As onto the changed file asks too")
            << "open"
            << "append"
            << "save as" << 0 << QByteArray("one\ntwo\n");
        QTest::newRow("saved by this window, then saved again: no question")
            << "open"
            << "save"
            << "save" << -1 << QByteArray("#!one\n");
        QTest::newRow("changed after this window saved it")
            << "open"
            << "save, then append"
            << "save" << 0 << QByteArray("#one\ntwo\n");
        QTest::newRow("a file this window never read: no question")
            << "none"
            << "none"
            << "save as" << -1 << QByteArray("#one\n");
        QTest::newRow("opened with Load Selected File, appended")
            << "load selected file"
            << "append"
            << "save" << 0 << QByteArray("one\ntwo\n");
    }
    void changedByAnotherProgram()
    {
        QFETCH(QString, route);
        QFETCH(QString, change);
        QFETCH(QString, command);
        QFETCH(int, answer);
        QFETCH(QByteArray, kept);
        Session s;
        QString pathText = QStringLiteral("C:\\src\\f.py");
        if (route == "load selected file") {
            s.loadProjectFile("one\n");
            pathText = Root + "\\demo\\demo.py";
        } else {
            s.drive.write(pathText, "one\n");
        }
        const QString native = s.native(pathText);
        if (route == "open") {
            s.open(native);
        } else if (route == "none") {
            s.editor().setWholeText("one");
            s.document().SaveTarget = native; // Save would ask for a name otherwise
        }
        s.editor().setFocus();
        QTest::keyClick(&s.editor(), Qt::Key_Home, Qt::ControlModifier);
        s.type(QStringLiteral("#"));

        const auto append = [&] {
            QFile file(native);
            QVERIFY(file.open(QIODevice::Append));
            file.write("two\n");
        };
        if (change == "append") {
            append();
        } else if (change == "replace") {
            s.drive.write(pathText + ".new", "ONE\n");
            QVERIFY(::rename(encoded(native + ".new").constData(), encoded(native).constData()) ==
                    0);
        } else if (change == "save") {
            s.save();
            s.type(QStringLiteral("!"));
        } else if (change == "save, then append") {
            s.save();
            append();
        }
        const QString saveTarget = s.document().SaveTarget;
        if (answer >= 0)
            s.drive.dialogs.answerConfirm(answer == 1);

        if (command == "save")
            s.save();
        else
            s.saveAs(native.chopped(3));

        const QString target = command == "save" ? saveTarget : native;
        QCOMPARE(s.drive.dialogs.texts("confirm"),
                 answer >= 0 ? QStringList{changedQuestion(target)} : QStringList{});
        QCOMPARE(s.errors(), QStringList{});
        QCOMPARE(s.drive.read(pathText), kept);
        // Cancel writes nothing and leaves the window as it was.
        if (answer == 0)
            QCOMPARE(s.document().SaveTarget, saveTarget);
    }
};

QTEST_MAIN(KeepFilesTest)
#include "tst_keepfiles.moc"
