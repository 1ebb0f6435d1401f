#include "app/TForm1.h"
#include "editing/SourceEditor.h"
#include "support/FailOnWarnings.h"
#include "support/ImmutableFlag.h"
#include "support/Sanitizers.h"
#include "support/TestDrive.h"
#include "support/WindowSession.h"
#include "workspace/SettingsPaths.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>
#include <QPlainTextEdit>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// What the world outside the program does to it: folders that vanish or refuse writes, disks
// that fill up, files that are not files, bytes that are not text, names too long for the
// disk, files too big for memory. Each time the program says so and keeps what it had.

namespace {

bool runningAsRoot()
{
    return ::geteuid() == 0;
}

// Makes a file or folder refuse writes while it lives. Root writes through permissions, so for
// root the entry is made immutable as well, which holds for root too.
class WriteLock {
public:
    explicit WriteLock(QString native) : m_native(std::move(native))
    {
        const QFileInfo info(m_native);
        m_mode = info.isDir() ? 0555 : 0444;
        ::chmod(QFile::encodeName(m_native).constData(), m_mode);
        m_locked = !runningAsRoot() || setImmutable(m_native, true);
    }
    ~WriteLock()
    {
        if (runningAsRoot())
            setImmutable(m_native, false);
        ::chmod(QFile::encodeName(m_native).constData(), m_mode | 0200);
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;
    bool locked() const { return m_locked; }

private:
    QString m_native;
    mode_t m_mode = 0;
    bool m_locked = false;
};

// A disk that is full once a file reaches `bytes`: writes beyond it fail with EFBIG, and the
// signal that would end the process is ignored.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = m_saved;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
};

// Lets the process take only so many bytes more address space while it lives.
class MemoryLimit {
public:
    explicit MemoryLimit(rlim_t more)
    {
        getrlimit(RLIMIT_AS, &m_saved);
        long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        rlimit tight = m_saved;
        tight.rlim_cur = rlim_t(pages) * ::sysconf(_SC_PAGESIZE) + more;
        m_set = pages > 0 && setrlimit(RLIMIT_AS, &tight) == 0;
    }
    ~MemoryLimit() { setrlimit(RLIMIT_AS, &m_saved); }
    MemoryLimit(const MemoryLimit&) = delete;
    MemoryLimit& operator=(const MemoryLimit&) = delete;
    bool set() const { return m_set; }

private:
    rlimit m_saved{};
    bool m_set = false;
};

using Session = WindowSession;

QByteArray numberedLines(qsizetype totalBytes)
{
    const QByteArray line = QByteArray(60, 'x') + '\n';
    return line.repeated(totalBytes / line.size());
}

} // namespace

class FaultsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnWarnings(); }
    // --- the settings folder taken away while the program runs

    void settingsFolderDeleted_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("error");
        QTest::newRow("Apply of the interpreter path")
            << "interpreter" << cannotCreate(SettingsPaths::InterpreterPathFile);
        QTest::newRow("Apply of the projects path")
            << "projects" << cannotCreate(SettingsPaths::ProjectsPathFile);
        QTest::newRow("Execute") << "execute" << cannotCreate("C:\\Varnok_sys\\file.py");
        QTest::newRow("Debugg") << "debug" << cannotCreate("C:\\Varnok_sys\\file2.py");
    }
    void settingsFolderDeleted()
    {
        QFETCH(QString, command);
        QFETCH(QString, error);
        Session s;
        s.editor().setWholeText("print(1)");
        QVERIFY(QDir(s.native(SettingsPaths::SettingsDir)).removeRecursively());

        if (command == "interpreter")
            s.form->BitBtn15Click();
        else if (command == "projects")
            s.form->BitBtn16Click();
        else if (command == "execute")
            s.form->BitBtn2Click();
        else
            s.form->BitBtn3Click();

        QCOMPARE(s.errors(), QStringList{error});
        QCOMPARE(s.drive.kills, 0);
        QVERIFY(s.drive.recorder.starts.isEmpty()); // nothing runs a file that is not there
        // The window goes on: the text is still there and takes more typing.
        s.type(QStringLiteral("#"));
        QCOMPARE(s.editor().lines(), QList<QByteArray>{"#print(1)"});
    }

    // Only the Python path's Apply makes the settings folder again when it is gone.
    void applyOfThePythonPathMakesTheFolderAgain()
    {
        Session s;
        QVERIFY(QDir(s.native(SettingsPaths::SettingsDir)).removeRecursively());
        s.ui->DirectoryEdit1->setText(QStringLiteral("C:\\Python"));
        s.form->BitBtn14Click();
        QCOMPARE(s.errors(), QStringList{});
        QCOMPARE(s.drive.read(SettingsPaths::PythonPathFile), "C:\\Python\\python.exe");
    }

    // --- a full disk or a folder that refuses writes

    void fullDiskKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Save") << "save";
        QTest::newRow("Save As") << "save as";
        QTest::newRow("organizer save") << "grid";
    }
    void fullDiskKeepsTheOldFile()
    {
        QFETCH(QString, command);
        Session s;
        const QString target = command == "save as" ? QStringLiteral("C:\\src\\kept.py")
                               : command == "grid"  ? QStringLiteral("C:\\src\\kept.grd")
                                                    : QStringLiteral("C:\\src\\kept.py");
        const QByteArray old = "old text\n";
        s.drive.write(target, old);
        const QString path = s.native(target);
        if (command == "save")
            s.open(path);
        s.editor().setWholeText(numberedLines(64 * 1024));
        for (int row = 0; row < 2; ++row)
            s.ui->StringGrid1Model->setText(1, row, QString(40 * 1024, u'g'));

        {
            const FullDisk full(4096);
            if (command == "save")
                s.save();
            else if (command == "save as")
                s.saveAs(path.chopped(3));
            else
                s.saveGrid(path.chopped(4));
        }

        QCOMPARE(s.errors(), QStringList{cannotCreate(path)});
        QCOMPARE(s.drive.read(target), old);
        QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QFileInfo(path).fileName()}); // no half-written file left beside it
        QCOMPARE(s.drive.kills, 0);
    }

    void fullDiskWhileCreatingAProject()
    {
        Session s;
        s.drive.makeDirectory(QStringLiteral("C:\\Projects"));
        {
            const FullDisk full(4096);
            s.createProject(QStringLiteral("C:\\Projects"), QStringLiteral("big"),
                            QString(64 * 1024, u'a'));
        }
        QCOMPARE(s.errors(), QStringList{cannotCreate("C:\\Projects\\big\\Author.txt")});
        QCOMPARE(s.drive.read(QStringLiteral("C:\\Projects\\big\\Author.txt")), "<missing>");
        QCOMPARE(s.drive.kills, 0);
    }

    void readOnlyFolder_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("fileLocked");
        // A writable file in a locked folder is overwritten in place: that save goes through.
        QTest::newRow("Save of a locked file") << "save" << true;
        QTest::newRow("Save As of a new file") << "save as" << false;
        QTest::newRow("organizer save of a new file") << "grid" << false;
        QTest::newRow("organizer save of a locked file") << "grid" << true;
    }
    void readOnlyFolder()
    {
        QFETCH(QString, command);
        QFETCH(bool, fileLocked);
        Session s;
        const QString folder = QStringLiteral("C:\\locked");
        const QString target = folder + (command == "grid" ? "\\t.grd" : "\\t.py");
        const QString path = s.native(target);
        const QByteArray old = "old text\n";
        if (fileLocked)
            s.drive.write(target, old);
        else
            s.drive.makeDirectory(folder);
        if (command == "save")
            s.open(path);
        s.editor().setWholeText("new text");
        s.ui->StringGrid1Model->setText(1, 1, QStringLiteral("new"));

        {
            std::unique_ptr<WriteLock> fileLock;
            if (fileLocked)
                fileLock = std::make_unique<WriteLock>(path);
            const WriteLock folderLock(s.native(folder));
            if (!folderLock.locked() || (fileLock && !fileLock->locked()))
                QSKIP("this file system cannot lock a folder against root");
            if (command == "save")
                s.save();
            else if (command == "save as")
                s.saveAs(path.chopped(3));
            else
                s.saveGrid(path.chopped(4));
        }

        QCOMPARE(s.errors(), QStringList{cannotCreate(path)});
        QCOMPARE(s.drive.read(target), fileLocked ? old : QByteArray("<missing>"));
        QCOMPARE(QDir(s.native(folder)).entryList(QDir::Files | QDir::Hidden).size(),
                 fileLocked ? 1 : 0);
        QCOMPARE(s.editor().lines(), QList<QByteArray>{"new text"});
        QCOMPARE(s.drive.kills, 0);
    }

    void projectInALockedRoot()
    {
        Session s;
        s.drive.makeDirectory(QStringLiteral("C:\\Projects"));
        {
            const WriteLock lock(s.native(QStringLiteral("C:\\Projects")));
            if (!lock.locked())
                QSKIP("this file system cannot lock a folder against root");
            s.createProject(QStringLiteral("C:\\Projects"), QStringLiteral("p"),
                            QStringLiteral("a"));
        }
        // A folder that cannot be made is a checked failure with its own box.
        QCOMPARE(s.drive.dialogs.texts(QStringLiteral("message")),
                 QStringList{"Unable to create Project/Directory, please review project`s name."});
        QCOMPARE(s.errors(), QStringList{});
        QVERIFY(!s.drive.exists(QStringLiteral("C:\\Projects\\p")));
    }

    // --- files that are not regular files, or that cannot be read

    void sourceThatIsNotARegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a folder") << "folder";
        QTest::newRow("a FIFO nobody writes to") << "fifo";
        QTest::newRow("a device without end") << "device";
        QTest::newRow("a symbolic link to a FIFO") << "link";
        QTest::newRow("a file without read permission") << "unreadable";
    }
    void sourceThatIsNotARegularFile()
    {
        QFETCH(QString, kind);
        Session s;
        QString path = s.native(QStringLiteral("C:\\odd"));
        QString expected = notRegular(path);
        if (kind == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == "device") {
            path = QStringLiteral("/dev/zero");
            expected = notRegular(path);
        } else if (kind == "link") {
            const QString fifo = s.native(QStringLiteral("C:\\fifo"));
            QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
            QVERIFY(QFile::link(fifo, path));
        } else {
            if (runningAsRoot())
                QSKIP("root reads a file without read permission");
            s.drive.write(QStringLiteral("C:\\odd"), "secret\n");
            QFile::setPermissions(path, QFileDevice::WriteOwner);
            expected = cannotOpen(path);
        }
        s.editor().setWholeText("kept");
        s.ui->StringGrid1Model->setText(1, 1, QStringLiteral("kept"));

        s.open(path);
        QCOMPARE(s.errors(), QStringList{expected});
        QCOMPARE(s.editor().lines(), QList<QByteArray>{"kept"});

        // The organizer reads its files through the same door.
        s.drive.dialogs.clear();
        s.drive.dialogs.answerOpen(path);
        s.form->BitBtn22Click();
        // A folder is no grid file at all, for the organizer's own check.
        QCOMPARE(s.errors(), QStringList{kind == "folder"
                                             ? errorText(QStringLiteral("Grid file doesn't exists"))
                                             : expected});
        QCOMPARE(s.ui->StringGrid1Model->text(1, 1), "kept");
        QCOMPARE(s.drive.kills, 0);
    }

    // Given on the command line, a FIFO used to hold the program before its window showed.
    void fifoOnTheCommandLine()
    {
        TestDrive drive;
        drive.writeSettings("py", "vi", "pr");
        const QString fifo = drive.native(QStringLiteral("C:\\pipe"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

        drive.startForm({fifo});

        QCOMPARE(drive.dialogs.texts(QStringLiteral("error")), QStringList{notRegular(fifo)});
        QCOMPARE(drive.kills, 0);
    }

    // 200 MB is loaded as any other file: the editor holds it in one buffer, reserved at once,
    // and refusing it would turn away files the machine can well hold.
    void hugeSourceLoads()
    {
        Session s;
        const qsizetype size = 200 * 1024 * 1024;
        const QByteArray lines = numberedLines(size - 64) + "last line\n";
        s.drive.write(QStringLiteral("C:\\huge.py"), lines);
        const int expectedLines = int(lines.count('\n'));

        s.open(s.native(QStringLiteral("C:\\huge.py")));

        QCOMPARE(s.errors(), QStringList{});
        QCOMPARE(s.editor().lineCount(), expectedLines);
        QCOMPARE(s.editor().line(expectedLines - 1), "last line");
    }

    // --- bytes that are not text

    void bytesSurviveOpenEditSave_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("NUL bytes") << QByteArray("a\0b\0\0c\nd\0\n", 10);
        QTest::newRow("a stray continuation byte") << QByteArray("x = '\x80'\n");
        QTest::newRow("a cut sequence") << QByteArray("s = '\xc3'\nt = '\xe2\x82'\n");
        QTest::newRow("an overlong slash") << QByteArray("p = '\xc0\xaf'\n");
        QTest::newRow("an encoded surrogate") << QByteArray("u = '\xed\xa0\x80'\n");
        QTest::newRow("bytes FE and FF") << QByteArray("\xfe\xff\n\xff\xfe\n");
        QTest::newRow("Latin-1 text") << QByteArray("# caf\xe9 \xe0 la cr\xe8me\n");
        QTest::newRow("all bytes but line ends and 26") << [] {
            QByteArray all;
            for (int byte = 0; byte < 256; ++byte)
                if (byte != '\n' && byte != '\r' && byte != 26)
                    all.append(char(byte));
            return all + '\n';
        }();
    }
    void bytesSurviveOpenEditSave()
    {
        QFETCH(QByteArray, content);
        Session s;
        s.drive.write(QStringLiteral("C:\\bytes.py"), content);
        s.open(s.native(QStringLiteral("C:\\bytes.py")));

        s.editor().setFocus();
        QTest::keyClick(&s.editor(), Qt::Key_Home, Qt::ControlModifier);
        s.type(QStringLiteral("#"));
        s.save();

        QCOMPARE(s.errors(), QStringList{});
        QCOMPARE(s.drive.read(QStringLiteral("C:\\bytes.py")), "#" + content);
    }

    // --- names and paths longer than the disk takes

    void longNames_data()
    {
        QTest::addColumn<QString>("folders");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fits");
        QTest::newRow("name of 255 characters") << QString() << QString(252, u'n') + ".py" << true;
        QTest::newRow("name of 256 characters") << QString() << QString(253, u'n') + ".py" << false;
        QTest::newRow("300 characters through many folders")
            << QString("\\abcdefghijklmnopqrstuvwxyz").repeated(11) << "m.py" << true;
        QTest::newRow("path beyond what the system takes")
            << QString("\\" + QString(200, u'd')).repeated(21) << "m.py" << false;
    }
    void longNames()
    {
        QFETCH(QString, folders);
        QFETCH(QString, name);
        QFETCH(bool, fits);
        Session s;
        const QString folder = s.native(QStringLiteral("C:") + folders);
        const QString path = folder + u'/' + name;
        if (fits)
            QVERIFY(QDir().mkpath(folder));
        s.editor().setWholeText("text");
        s.type(QStringLiteral("#"));

        s.saveAs(path.chopped(3));

        if (fits) {
            QCOMPARE(s.errors(), QStringList{});
            s.type(QStringLiteral("!"));
            s.open(path);
            QCOMPARE(s.errors(), QStringList{});
            QCOMPARE(s.editor().lines(), QList<QByteArray>{"#text"});
            return;
        }
        QCOMPARE(s.errors(), QStringList{cannotCreate(path)});
        QCOMPARE(s.document().CurrentFile, QString());
        s.drive.dialogs.clear();
        s.open(path);
        QCOMPARE(s.errors(), QStringList{cannotOpen(path)});
        QCOMPARE(s.editor().lines(), QList<QByteArray>{"#text"});
        QVERIFY(s.editor().modifiedFlag());
        QCOMPARE(s.drive.kills, 0);
    }

    // --- memory running out

    void outOfMemoryIsReported()
    {
        if (AddressSanitized)
            QSKIP("the address sanitizer reserves more address space than any limit leaves");
        Session s;
        const qsizetype size = 256 * 1024 * 1024;
        s.drive.write(QStringLiteral("C:\\huge.py"), numberedLines(size));
        const QString path = s.native(QStringLiteral("C:\\huge.py"));
        s.type(QStringLiteral("before"));

        {
            const MemoryLimit limit(96 * 1024 * 1024);
            QVERIFY(limit.set());
            s.drive.dialogs.answerOpen(path);
            s.form->MenuItem3Click();
        }

        QCOMPARE(s.errors(),
                 QStringList{
                     errorText(QStringLiteral("Not enough memory to open file \"%1\"").arg(path))});
        QCOMPARE(s.drive.kills, 0);
        // The editor does not hold the file, so Save asks for a name instead of cutting it.
        QCOMPARE(s.document().SaveTarget, QString());
        const qint64 before = QFileInfo(path).size();
        s.save();
        QCOMPARE(s.drive.dialogs.texts(QStringLiteral("save")).size(), 1);
        QCOMPARE(QFileInfo(path).size(), before);
        // The program goes on, and takes the next file.
        s.drive.write(QStringLiteral("C:\\small.py"), "small\n");
        s.open(s.native(QStringLiteral("C:\\small.py")));
        QCOMPARE(s.editor().lines(), QList<QByteArray>{"small"});
    }

    // Load Selected File reads the whole file first, then hands it to the editor: when only the
    // editor runs out, what it holds is part of the new file, so Save must not write it over
    // the file that was open before.
    void loadSelectedFileOutOfMemoryLeavesNoSaveTarget()
    {
        if (AddressSanitized)
            QSKIP("the address sanitizer reserves more address space than any limit leaves");
        Session s;
        s.drive.write(QStringLiteral("C:\\before.py"), "before = 1\n");
        s.open(QStringLiteral("C:\\before.py"));
        QCOMPARE(s.document().SaveTarget, QStringLiteral("C:\\before.py"));
        s.drive.makeDirectory(QStringLiteral("C:\\P"));
        s.drive.makeDirectory(QStringLiteral("C:\\P\\one"));
        s.drive.write(QStringLiteral("C:\\P\\one\\project.pjct"), "one");
        const qsizetype size = 64 * 1024 * 1024;
        s.drive.write(QStringLiteral("C:\\P\\one\\big.py"), numberedLines(size));
        s.settings().ProjectsPath = QStringLiteral("C:\\P");
        s.form->Load_ProjectShow();
        s.ui->ListBox1->setCurrentIndex(s.ui->ListBox1Model->index(0));
        s.form->BitBtn12Click();
        s.ui->ListBox2->setCurrentIndex(s.ui->ListBox2Model->index(0));
        const QString big = s.ui->ListBox2Model->index(0).data(Qt::EditRole).toString();
        s.drive.dialogs.answerConfirm(true);
        {
            // Room for the file's bytes, not for the editor's copy of them besides.
            const MemoryLimit limit(size + 40 * 1024 * 1024);
            QVERIFY(limit.set());
            s.form->BitBtn13Click();
        }
        QCOMPARE(s.errors(),
                 QStringList{
                     errorText(QStringLiteral("Not enough memory to open file \"%1\"").arg(big))});
        QCOMPARE(s.document().SaveTarget, QString());
        s.save();
        QCOMPARE(s.drive.dialogs.texts(QStringLiteral("save")).size(), 1);
        QCOMPARE(s.drive.read(QStringLiteral("C:\\before.py")), QByteArray("before = 1\n"));
    }

    // Replace copies the whole text and builds another: with no memory for that, the command
    // stops before the text is touched, and the program goes on.
    void replaceOutOfMemoryIsReported()
    {
        if (AddressSanitized)
            QSKIP("the address sanitizer reserves more address space than any limit leaves");
        Session s;
        s.editor().setWholeText(numberedLines(128 * 1024 * 1024));
        const int lines = s.editor().lineCount();
        s.ui->search->setText(QStringLiteral("x"));
        s.ui->replace->setText(QStringLiteral("yy"));
        {
            const MemoryLimit limit(32 * 1024 * 1024);
            QVERIFY(limit.set());
            s.form->BitBtn23Click();
        }
        QCOMPARE(s.errors(),
                 QStringList{errorText(QStringLiteral("Not enough memory to finish the command"))});
        QCOMPARE(s.editor().lineCount(), lines);
        QCOMPARE(s.editor().line(0), numberedLines(61).chopped(1));
        QCOMPARE(s.drive.kills, 0);
    }
};

QTEST_MAIN(FaultsTest)
#include "tst_faults.moc"
