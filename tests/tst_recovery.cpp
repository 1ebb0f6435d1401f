#include "app/Form1Layout.h"
#include "app/Recovery.h"
#include "app/TForm1.h"
#include "editing/FileCommands.h"
#include "editing/SourceEditor.h"
#include "organizer/GridJournal.h"
#include "organizer/OrganizerGrid.h"
#include "platform/ProcessIdentity.h"
#include "platform/RecoveryFolder.h"
#include "support/FailOnWarnings.h"
#include "support/WindowSession.h"
#include "workspace/Document.h"
#include "workspace/Journal.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QStringListModel>
#include <QAction>
#include <QTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

// Unsaved text and tables are kept in journals while the program runs, go when the user saves
// or lets them go, and come back at the next start; a journal that cannot be trusted is set
// aside, never loaded in part.

namespace {

using Pieces = QList<QByteArray>;

QByteArray joined(const Pieces& pieces)
{
    QByteArray all;
    for (const QByteArray& piece : pieces)
        all += piece;
    return all;
}

QByteArray written(const SourceEditor& editor)
{
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    if (!editor.writeLines(out))
        qFatal("writeLines failed");
    return bytes;
}

// A journal as a program that has ended left it.
Journal endedJournal(Journal::Kind kind, const QByteArray& body, qint64 secondsAgo = 60)
{
    Journal journal;
    journal.kind = kind;
    journal.owner = ProcessIdentity::own();
    journal.owner.startTicks += 1; // this id, but a process started at another moment
    journal.written = QDateTime::currentDateTimeUtc().addSecs(-secondsAgo);
    journal.body = body;
    return journal;
}

QByteArray bytesOf(const Journal& journal)
{
    return journal.header(journal.body.size()) + journal.body;
}

// A window over a test drive whose unsaved work is kept in the drive's own state folder.
struct KeptWindow {
    TestDrive drive;
    RecoveryFolder folder{(drive.home.path() + QStringLiteral("/state/tesvio/recovery")).toUtf8()};
    TForm1* form = nullptr;

    KeptWindow()
    {
        drive.writeSettings("py", "vi", "pr");
        drive.platform.recovery = &folder;
    }
    // The window goes before the folder it keeps its work in.
    ~KeptWindow() { drive.closeForm(); }
    // Starts the window and lets it make its offer.
    void start(const QStringList& arguments = {})
    {
        form = &drive.startForm(arguments);
        QCoreApplication::processEvents();
    }
    // Starts the window, and New leaves the editor empty (it holds a first line at start).
    void startEmpty()
    {
        start();
        form->MenuItem2Click();
    }
    SourceEditor& editor() { return *form->ui().SynEdit1; }
    Document& document() { return form->document(); }
    Recovery& recovery() { return *form->recovery(); }
    // Plain ASCII; a line end is Return.
    void type(const QString& text)
    {
        for (const QChar c : text) {
            if (c == u'\n')
                QTest::keyClick(&editor(), Qt::Key_Return);
            else
                QTest::keyClicks(&editor(), QString(c));
        }
        // The change notices reach the window, as between a user's keys.
        QCoreApplication::processEvents();
    }
    // What the timer does a second after a change, without the wait.
    void keep() { recovery().writePendingNow(); }

    QString path(const QByteArray& name) const
    {
        return QString::fromUtf8(folder.path() + '/' + name);
    }
    QByteArray read(const QByteArray& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool has(const QByteArray& name) const { return QFileInfo::exists(path(name)); }
    QByteArray textJournal() { return read(recovery().textJournalName()); }
    std::optional<Journal> parsedTextJournal()
    {
        Journal::Problem problem{};
        return Journal::parse(textJournal(), &problem);
    }
    QStringList entries() const
    {
        return QDir(path({})).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    }
    QStringList discarded() const
    {
        return QDir(QString::fromUtf8(folder.discardedPath()))
            .entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    }
    void put(const QByteArray& name, const QByteArray& bytes)
    {
        QVERIFY(folder.prepare());
        QVERIFY(folder.write(name, {bytes}));
    }
    QStringList questions() const { return drive.dialogs.texts(QStringLiteral("question")); }
    QStringList messages() const { return drive.dialogs.texts(QStringLiteral("message")); }
};

} // namespace

class TestRecovery : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnWarnings(); }

    // --- the journal file
    void journalKeepsEveryField();
    void journalProblems_data();
    void journalProblems();
    void gridJournalKeepsEveryText();
    void gridJournalRefusesWhatIsNotOneTable_data();
    void gridJournalRefusesWhatIsNotOneTable();

    // --- the text as a Save writes it
    void savedPiecesAreWhatSaveWrites_data();
    void savedPiecesAreWhatSaveWrites();

    // --- the folder
    void folderKeepsFilesToTheUser();
    void folderRefusesNamesOutsideIt();
    void folderReadsOnlyRegularFiles();
    void discardedJournalsGoAfterAWeek();
    void processIdentityTellsARunningProcess();

    // --- while the window runs
    void snapshotFillsABufferNoOneElseHolds();
    void unsavedTextIsKeptAsSaveWouldWriteIt();
    void journalFollowsTheTextAsItGrowsAndShrinks();
    void journalFollowsTheTimerNotEveryKey();
    void saveRemovesTheJournal();
    void failedSaveKeepsTheJournal();
    void agreedReplacementRemovesTheJournal_data();
    void agreedReplacementRemovesTheJournal();
    void openSetsTheTextAsideWithItsLastKey();
    void failedOpenKeepsTextAndJournal();
    void undoToTheLoadedTextRemovesTheJournal();
    void replaceIsKeptThoughTheFlagStaysClear();
    void closingKeepsTheJournal();
    void confirmedExitRemovesTheJournal();
    void organizerTableIsKept();

    // --- the next start
    void yesRestoresTheTextAndSaveWritesTheSameBytes_data();
    void yesRestoresTheTextAndSaveWritesTheSameBytes();
    void noSetsTheJournalAside();
    void offerComesAfterTheCommandLineFile();
    void offerBuildsThePagesItRestoresInto();
    void workIsKeptOnceThePagesAreBuiltLater();
    void newestIsOfferedFirstAndOneTextIsRestored();
    void runningWindowsJournalIsNotOffered();
    void badJournalsAreSetAsideWithOneMessage_data();
    void badJournalsAreSetAsideWithOneMessage();
    void organizerTableIsOfferedBack();
    void nothingIsKeptWithoutAFolder();
};

// --- the journal file

void TestRecovery::journalKeepsEveryField()
{
    Journal journal = endedJournal(Journal::Kind::Text, QByteArray("a\r\nb\0c\r\n", 8));
    // A "%", a line end, a name that is not UTF-8 (an escaped byte) and a character beyond
    // the first plane all come back.
    journal.currentFile =
        QStringLiteral("C:\\w 100%\n/caf") + QChar(0xDCE9) + QStringLiteral("\U0001F600.py");
    journal.saveTarget = QStringLiteral("D:\\work\\x.py");
    journal.lineEnd = "\r\n";
    Journal::Problem problem{};
    const auto back = Journal::parse(bytesOf(journal), &problem);
    QVERIFY(back);
    QCOMPARE(problem, Journal::Problem::None);
    QCOMPARE(back->kind, Journal::Kind::Text);
    QCOMPARE(back->owner, journal.owner);
    QCOMPARE(back->written, journal.written);
    QCOMPARE(back->currentFile, journal.currentFile);
    QCOMPARE(back->saveTarget, journal.saveTarget);
    QCOMPARE(back->lineEnd, QByteArray("\r\n"));
    QCOMPARE(back->body, journal.body);
    QCOMPARE(back->lineCount(), 2);
}

void TestRecovery::journalProblems_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Journal::Problem>("problem");
    const QByteArray whole = bytesOf(endedJournal(Journal::Kind::Text, "x = 1\n"));
    const qsizetype headerEnd = whole.indexOf("\n\n");
    QTest::newRow("empty") << QByteArray() << Journal::Problem::Truncated;
    QTest::newRow("cut in the first line") << whole.first(10) << Journal::Problem::Truncated;
    QTest::newRow("cut in the header") << whole.first(headerEnd) << Journal::Problem::Truncated;
    QTest::newRow("cut in the text") << whole.chopped(1) << Journal::Problem::Truncated;
    QTest::newRow("text longer than said") << whole + 'x' << Journal::Problem::Malformed;
    QTest::newRow("another version") << QByteArray(whole).replace("journal 1\n", "journal 2\n")
                                     << Journal::Problem::UnknownVersion;
    QTest::newRow("not a journal") << QByteArray("print('hello')\n") << Journal::Problem::Malformed;
    QTest::newRow("field missing")
        << QByteArray(whole).replace(QByteArray("line-end: LF\n"), QByteArray())
        << Journal::Problem::Malformed;
    QTest::newRow("field twice") << QByteArray(whole).replace("kind: text\n",
                                                              "kind: text\nkind: text\n")
                                 << Journal::Problem::Malformed;
    QTest::newRow("unknown field")
        << QByteArray(whole).replace("kind: text\n", "kind: text\ncolour: red\n")
        << Journal::Problem::Malformed;
    QTest::newRow("negative length")
        << QByteArray(whole).replace("length: 6", "length: -6") << Journal::Problem::Malformed;
    QTest::newRow("unknown line end") << QByteArray(whole).replace("line-end: LF", "line-end: NEL")
                                      << Journal::Problem::Malformed;
    QTest::newRow("raw control character in a path")
        << QByteArray(whole).replace("current-file: ", "current-file: \t")
        << Journal::Problem::Malformed;
    QTest::newRow("cut escape") << QByteArray(whole).replace("current-file: ", "current-file: %00")
                                << Journal::Problem::Malformed;
}

void TestRecovery::journalProblems()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Journal::Problem, problem);
    Journal::Problem found{};
    QVERIFY(!Journal::parse(bytes, &found));
    QCOMPARE(found, problem);
}

void TestRecovery::gridJournalKeepsEveryText()
{
    GridCells cells(7, 3);
    cells.setText(0, 0, QStringLiteral("Date"));
    // What a grid file cannot store is kept all the same.
    cells.setText(6, 2, QString(QChar(0xDCE9)) + QChar(u'\0') + QStringLiteral("\x01 end"));
    QCOMPARE(GridJournal::decode(GridJournal::encode(cells)), cells);
}

void TestRecovery::gridJournalRefusesWhatIsNotOneTable_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = GridJournal::encode(GridCells(2, 2));
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("no rows") << GridJournal::encode(GridCells(2, 0));
    QTest::newRow("cut") << good.chopped(1);
    QTest::newRow("left over") << good + '\0';
    // A count far beyond the bytes is refused before anything is made for it.
    QTest::newRow("huge count") << QByteArray("\xff\xff\xff\x7f\xff\xff\xff\x7f", 8) + good;
    QTest::newRow("huge text") << QByteArray(good).replace(8, 4, QByteArray("\xff\xff\xff\xff", 4));
}

void TestRecovery::gridJournalRefusesWhatIsNotOneTable()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!GridJournal::decode(bytes));
}

// --- the text as a Save writes it

void TestRecovery::savedPiecesAreWhatSaveWrites_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::newRow("LF") << QByteArray("def f():\n    return 1\n") << QByteArray("\n");
    QTest::newRow("LF saved as CR LF") << QByteArray("a\nb") << QByteArray("\r\n");
    QTest::newRow("CR LF kept in the buffer") << QByteArray("a\r\nb\r\n") << QByteArray("\n");
    QTest::newRow("lone CR, CR LF and LF") << QByteArray("a\rb\r\nc\nd\r") << QByteArray("\r\n");
    QTest::newRow("one empty line") << QByteArray() << QByteArray("\n");
    QTest::newRow("empty lines") << QByteArray("\n\n\n") << QByteArray("\r\n");
    QTest::newRow("NUL and Latin-1") << QByteArray("x\0\xe9\n", 4) << QByteArray("\n");
    QTest::newRow("CR saved as CR") << QByteArray("a\nb\n") << QByteArray("\r");
}

void TestRecovery::savedPiecesAreWhatSaveWrites()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, lineEnd);
    SourceEditor editor;
    // Typed, so that the buffer holds the line ends as given (a load would make them LF).
    editor.setWholeText("");
    editor.selectAllText();
    QApplication::clipboard()->setText(QString::fromLatin1(text));
    editor.pasteAtCaret();
    editor.setSaveLineEnd(lineEnd);
    const QByteArray saved = written(editor);
    QCOMPARE(joined(SourceEditor::savedPieces(editor.snapshot())), saved);

    // Put back, the text writes the same bytes again, and shows as modified.
    SourceEditor restored;
    restored.restoreSavedText(saved, lineEnd);
    QCOMPARE(written(restored), saved);
    QVERIFY(restored.modifiedFlag());
    QVERIFY(!restored.canUndo());
}

// --- the folder

void TestRecovery::folderKeepsFilesToTheUser()
{
    QTemporaryDir home;
    RecoveryFolder folder((home.path() + QStringLiteral("/a/b/recovery")).toUtf8());
    QVERIFY(folder.prepare());
    QVERIFY(folder.write("text-1-2", {"head\n", "body"}));
    struct stat info {};
    QCOMPARE(::stat(folder.path().constData(), &info), 0);
    QCOMPARE(info.st_mode & 07777, 0700u);
    QCOMPARE(::stat((folder.path() + "/text-1-2").constData(), &info), 0);
    QCOMPARE(info.st_mode & 07777, 0600u);
    QCOMPARE(::stat(folder.discardedPath().constData(), &info), 0);
    QCOMPARE(info.st_mode & 07777, 0700u);
    // No temporary file is left beside it.
    QCOMPARE(QDir(QString::fromUtf8(folder.path())).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("text-1-2")});

    // Replaced whole; set aside under a free name.
    QVERIFY(folder.write("text-1-2", {"new"}));
    RecoveryFolder::ReadError error{};
    QCOMPARE(folder.read("text-1-2", 100, &error), QByteArray("new"));
    QCOMPARE(folder.discard("text-1-2"), std::optional<QByteArray>("text-1-2"));
    QVERIFY(folder.write("text-1-2", {"again"}));
    QCOMPARE(folder.discard("text-1-2"), std::optional<QByteArray>("text-1-2.2"));
}

void TestRecovery::folderRefusesNamesOutsideIt()
{
    QTemporaryDir home;
    RecoveryFolder folder((home.path() + QStringLiteral("/recovery")).toUtf8());
    QVERIFY(folder.prepare());
    for (const QByteArray& name : {QByteArray("../escape"), QByteArray(".."), QByteArray("."),
                                   QByteArray("a/b"), QByteArray()}) {
        QVERIFY(!folder.write(name, {"x"}));
        QVERIFY(!folder.discard(name));
        QVERIFY(!folder.claim(name, "x"));
    }
    QVERIFY(!folder.discard("missing", "../escape"));
    QVERIFY(!QFileInfo::exists(home.path() + QStringLiteral("/escape")));
}

void TestRecovery::folderReadsOnlyRegularFiles()
{
    QTemporaryDir home;
    RecoveryFolder folder((home.path() + QStringLiteral("/recovery")).toUtf8());
    QVERIFY(folder.prepare());
    const QByteArray base = folder.path() + '/';
    QVERIFY(::mkfifo(base + "fifo", 0600) == 0);
    QVERIFY(::symlink("/etc/passwd", base + "link") == 0);
    QVERIFY(::mkdir(base + "folder", 0700) == 0);
    QVERIFY(folder.write("big", {QByteArray(101, 'x')}));
    RecoveryFolder::ReadError error{};
    for (const char* name : {"fifo", "link", "folder"}) {
        QVERIFY(folder.read(name, 1000, &error).isEmpty());
        QCOMPARE(error, RecoveryFolder::ReadError::NotRegularFile);
    }
    QVERIFY(folder.read("big", 100, &error).isEmpty());
    QCOMPARE(error, RecoveryFolder::ReadError::TooLarge);
    folder.read("gone", 100, &error);
    QCOMPARE(error, RecoveryFolder::ReadError::Unreadable);
    // The link is set aside, not followed.
    QVERIFY(folder.discard("link"));
    QVERIFY(QFileInfo(QString::fromUtf8(folder.discardedPath() + "/link")).isSymLink());
}

void TestRecovery::discardedJournalsGoAfterAWeek()
{
    QTemporaryDir home;
    RecoveryFolder folder((home.path() + QStringLiteral("/recovery")).toUtf8());
    QVERIFY(folder.prepare());
    QVERIFY(folder.write("old", {"x"}));
    QVERIFY(folder.write("recent", {"y"}));
    QVERIFY(folder.discard("old"));
    QVERIFY(folder.discard("recent"));
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const struct timeval eightDaysAgo[2] = {{time_t(now - 8 * 86400), 0},
                                            {time_t(now - 8 * 86400), 0}};
    QCOMPARE(::utimes(folder.discardedPath() + "/old", eightDaysAgo), 0);
    folder.purgeDiscarded(now);
    QCOMPARE(QDir(QString::fromUtf8(folder.discardedPath())).entryList(QDir::Files),
             QStringList{QStringLiteral("recent")});
}

void TestRecovery::processIdentityTellsARunningProcess()
{
    const ProcessIdentity self = ProcessIdentity::own();
    QVERIFY(self.running());
    QVERIFY(self.startTicks > 0);
    ProcessIdentity reused = self;
    reused.startTicks += 1;
    QVERIFY(!reused.running());
    ProcessIdentity otherBoot = self;
    otherBoot.bootId = "00000000-0000-0000-0000-000000000000";
    QVERIFY(!otherBoot.running());

    QProcess child;
    child.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    QVERIFY(child.waitForStarted());
    const auto identity = ProcessIdentity::of(child.processId());
    QVERIFY(identity && identity->running());
    child.kill();
    child.waitForFinished();
    QVERIFY(!identity->running());

    // Ended, but not yet collected by its parent: a zombie runs no more.
    int gate[2];
    QCOMPARE(::pipe(gate), 0);
    const pid_t zombie = ::fork();
    if (zombie == 0) {
        char byte;
        ::close(gate[1]);
        [[maybe_unused]] const ssize_t got = ::read(gate[0], &byte, 1);
        ::_exit(0);
    }
    ::close(gate[0]);
    const auto before = ProcessIdentity::of(zombie);
    QVERIFY(before && before->running());
    ::close(gate[1]);
    QTRY_VERIFY(!before->running());
    QVERIFY(!ProcessIdentity::of(zombie));
    ::waitpid(zombie, nullptr, 0);
}

// A buffer handed back is filled in place only when nothing else holds it and it has the
// room; what another holder sees never changes.
void TestRecovery::snapshotFillsABufferNoOneElseHolds()
{
    SourceEditor editor;
    editor.setWholeText("first = 1\nsecond = 2\n");
    const SourceEditor::Snapshot fresh = editor.snapshot();
    QCOMPARE(fresh.buffer, QByteArray("first = 1\nsecond = 2\n"));

    QByteArray spare(64, 'z');
    const char* room = spare.constData();
    editor.setWholeText("x = 3\n");
    SourceEditor::Snapshot reused = editor.snapshot(std::move(spare));
    QCOMPARE(reused.buffer, QByteArray("x = 3\n"));
    QCOMPARE(reused.buffer.constData(), room);

    // Held by another (the writer still writing it): left as it was.
    const QByteArray held = reused.buffer;
    editor.setWholeText("y = 4\n");
    const SourceEditor::Snapshot besideHeld = editor.snapshot(reused.buffer);
    QCOMPARE(besideHeld.buffer, QByteArray("y = 4\n"));
    QCOMPARE(held, QByteArray("x = 3\n"));
    QVERIFY(besideHeld.buffer.constData() != held.constData());

    // A fresh copy leaves room for the text to grow: the copy after a few more keys fits.
    SourceEditor::Snapshot first = editor.snapshot();
    const char* grownInto = first.buffer.constData();
    editor.setWholeText("y = 45\n");
    const SourceEditor::Snapshot after = editor.snapshot(std::move(first.buffer));
    QCOMPARE(after.buffer, QByteArray("y = 45\n"));
    QCOMPARE(after.buffer.constData(), grownInto);

    // Too small: a buffer of the right size, the text whole.
    editor.setWholeText(QByteArray(200, 'w') + "\n");
    const SourceEditor::Snapshot grown = editor.snapshot(QByteArray(8, 'z'));
    QCOMPARE(grown.buffer, QByteArray(200, 'w') + '\n');
    QCOMPARE(joined(SourceEditor::savedPieces(grown)), written(editor));
}

// --- while the window runs

void TestRecovery::unsavedTextIsKeptAsSaveWouldWriteIt()
{
    KeptWindow w;
    w.drive.write(QStringLiteral("C:\\a.py"), "x = 1\r\ny = 2\r\n");
    w.start();
    w.drive.dialogs.answerOpen(QStringLiteral("C:\\a.py"));
    w.form->MenuItem3Click();
    w.editor().setSaveLineEnd("\r\n");
    w.type(QStringLiteral("# e\n"));
    QVERIFY(w.textJournal().isEmpty()); // not at each key
    // The timer writes it, a second after the first change.
    QTRY_VERIFY_WITH_TIMEOUT(!w.textJournal().isEmpty(), 5000);
    w.recovery().writer().flush();
    const auto journal = w.parsedTextJournal();
    QVERIFY(journal);
    QCOMPARE(journal->body, written(w.editor()));
    QCOMPARE(journal->currentFile, QStringLiteral("C:\\a.py"));
    QCOMPARE(journal->saveTarget, QStringLiteral("C:\\a.py"));
    QCOMPARE(journal->lineEnd, QByteArray("\r\n"));
    QCOMPARE(journal->owner, ProcessIdentity::own());
}

// Each journal is the text of its moment, whether the copy before it was longer or shorter.
void TestRecovery::journalFollowsTheTextAsItGrowsAndShrinks()
{
    KeptWindow w;
    w.startEmpty();
    w.editor().setSaveLineEnd("\r\n");
    const auto kept = [&w] {
        w.keep();
        const std::optional<Journal> journal = w.parsedTextJournal();
        return journal ? journal->body : QByteArray("(none)");
    };
    w.type(QStringLiteral("def long_function_name(argument):\n    return argument\n"));
    QCOMPARE(kept(), written(w.editor()));
    w.editor().selectAllText();
    w.form->MenuItem25Click(); // Cut: much shorter
    w.type(QStringLiteral("x"));
    QCOMPARE(kept(), written(w.editor()));
    QCOMPARE(kept(), QByteArray("x\r\n"));
    w.type(QStringLiteral("\nclass Grown:\n    pass\n") + QString(300, u'#'));
    QCOMPARE(kept(), written(w.editor()));
}

void TestRecovery::journalFollowsTheTimerNotEveryKey()
{
    KeptWindow w;
    w.startEmpty();
    w.type(QStringLiteral("a"));
    w.keep();
    const QByteArray first = w.textJournal();
    QVERIFY(!first.isEmpty());
    // Typing on writes again at the next tick; nothing is written in between.
    w.type(QStringLiteral("b"));
    QCOMPARE(w.textJournal(), first);
    w.keep();
    QVERIFY(w.parsedTextJournal()->body == "ab\n");
}

void TestRecovery::saveRemovesTheJournal()
{
    KeptWindow w;
    w.startEmpty();
    w.type(QStringLiteral("print(1)"));
    w.keep();
    QVERIFY(!w.textJournal().isEmpty());
    w.drive.dialogs.answerSave(QStringLiteral("C:\\b"));
    w.form->MenuItem8Click();
    w.recovery().writer().flush();
    QVERIFY(w.entries().isEmpty());
    QCOMPARE(w.drive.read(QStringLiteral("C:\\b.py")), QByteArray("print(1)\n"));
    // A change after the save is kept again.
    w.type(QStringLiteral("x"));
    w.keep();
    QCOMPARE(w.parsedTextJournal()->body, QByteArray("print(1)x\n"));
}

void TestRecovery::failedSaveKeepsTheJournal()
{
    KeptWindow w;
    w.startEmpty();
    w.type(QStringLiteral("kept"));
    w.keep();
    // A folder that does not exist: the save fails, the text stays kept.
    w.drive.dialogs.answerSave(QStringLiteral("C:\\missing\\b"));
    w.form->MenuItem8Click();
    w.recovery().writer().flush();
    QCOMPARE(w.drive.dialogs.texts(QStringLiteral("error")).size(), 1);
    QCOMPARE(w.parsedTextJournal()->body, QByteArray("kept\n"));
}

void TestRecovery::agreedReplacementRemovesTheJournal_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("New") << QStringLiteral("new");
    QTest::newRow("Load Selected File") << QStringLiteral("load selected");
    QTest::newRow("Create File") << QStringLiteral("create");
}

void TestRecovery::agreedReplacementRemovesTheJournal()
{
    QFETCH(QString, command);
    KeptWindow w;
    w.drive.makeDirectory(QStringLiteral("C:\\P"));
    w.drive.makeDirectory(QStringLiteral("C:\\P\\one"));
    w.drive.write(QStringLiteral("C:\\P\\one\\project.pjct"), "one");
    w.drive.write(QStringLiteral("C:\\P\\one\\m.py"), "m = 1\n");
    w.start();
    w.form->settings().ProjectsPath = QStringLiteral("C:\\P");
    w.type(QStringLiteral("unsaved"));
    w.keep();
    QVERIFY(!w.textJournal().isEmpty());
    Form1Layout& ui = w.form->ui();
    w.drive.dialogs.answerConfirm(true);
    if (command == u"new") {
        w.form->MenuItem2Click();
    } else {
        w.form->Load_ProjectShow();
        ui.ListBox1->setCurrentIndex(ui.ListBox1Model->index(0));
        w.form->BitBtn12Click();
        if (command == u"create") {
            ui.Edit1->setText(QStringLiteral("fresh"));
            w.form->BitBtn18Click();
        } else {
            ui.ListBox2->setCurrentIndex(ui.ListBox2Model->index(0));
            w.form->BitBtn13Click();
        }
    }
    w.recovery().writer().flush();
    QCOMPARE(w.drive.dialogs.texts(QStringLiteral("confirm")).size(), 1);
    QVERIFY(w.drive.dialogs.texts(QStringLiteral("error")).isEmpty());
    QVERIFY(w.entries().isEmpty());
    QVERIFY(w.discarded().isEmpty());
    // The replacement itself is no change to keep.
    w.keep();
    QVERIFY(w.entries().isEmpty());
}

void TestRecovery::openSetsTheTextAsideWithItsLastKey()
{
    KeptWindow w;
    w.drive.write(QStringLiteral("C:\\a.py"), "a = 1\n");
    w.startEmpty();
    w.type(QStringLiteral("first"));
    w.keep();
    w.type(QStringLiteral("+last")); // within the second: not written yet
    // Open asks nothing, so the text goes aside rather than away.
    w.drive.dialogs.answerOpen(QStringLiteral("C:\\a.py"));
    w.form->MenuItem3Click();
    w.recovery().writer().flush();
    QVERIFY(w.entries().isEmpty());
    const QStringList aside = w.discarded();
    QCOMPARE(aside.size(), 1);
    QFile file(QString::fromUtf8(w.folder.discardedPath()) + u'/' + aside.first());
    QVERIFY(file.open(QIODevice::ReadOnly));
    Journal::Problem problem{};
    QCOMPARE(Journal::parse(file.readAll(), &problem)->body, QByteArray("first+last\n"));
    QCOMPARE(w.editor().lines(), QList<QByteArray>{"a = 1"});
}

void TestRecovery::failedOpenKeepsTextAndJournal()
{
    KeptWindow w;
    w.startEmpty();
    w.type(QStringLiteral("mine"));
    w.keep();
    w.drive.dialogs.answerOpen(QStringLiteral("C:\\missing.py"));
    w.form->MenuItem3Click();
    w.recovery().writer().flush();
    QCOMPARE(w.editor().lines(), QList<QByteArray>{"mine"});
    QCOMPARE(w.parsedTextJournal()->body, QByteArray("mine\n"));
    QVERIFY(w.discarded().isEmpty());
}

void TestRecovery::undoToTheLoadedTextRemovesTheJournal()
{
    KeptWindow w;
    w.startEmpty();
    w.type(QStringLiteral("ab"));
    w.keep();
    QVERIFY(!w.textJournal().isEmpty());
    w.form->MenuItem24Click(); // Undo
    QVERIFY(!w.editor().modifiedFlag());
    w.recovery().writer().flush();
    QVERIFY(w.entries().isEmpty());
}

// Replace changes the text without a recorded edit: the modified flag stays as it was, but
// the text must be kept all the same, and an undo after it must not drop the journal.
void TestRecovery::replaceIsKeptThoughTheFlagStaysClear()
{
    KeptWindow w;
    w.drive.write(QStringLiteral("C:\\a.py"), "a = 1\n");
    w.start();
    w.drive.dialogs.answerOpen(QStringLiteral("C:\\a.py"));
    w.form->MenuItem3Click();
    w.editor().clearModifiedFlag();
    Form1Layout& ui = w.form->ui();
    ui.search->setText(QStringLiteral("a"));
    ui.replace->setText(QStringLiteral("b"));
    w.form->BitBtn23Click();
    QVERIFY(!w.editor().modifiedFlag());
    w.keep();
    QCOMPARE(w.parsedTextJournal()->body, QByteArray("b = 1\n"));
    w.type(QStringLiteral("x"));
    w.form->MenuItem24Click(); // Undo the x: the flag clears, the Replace stands
    w.keep();
    QCOMPARE(w.parsedTextJournal()->body, QByteArray("b = 1\n"));
}

void TestRecovery::closingKeepsTheJournal()
{
    KeptWindow w;
    w.startEmpty();
    const QByteArray name = w.recovery().textJournalName();
    w.type(QStringLiteral("closing"));
    // Closed within the second: the last key is written as the window goes.
    w.drive.closeForm();
    QCOMPARE(w.entries(), QStringList{QString::fromLatin1(name)});
    Journal::Problem problem{};
    QCOMPARE(Journal::parse(w.read(name), &problem)->body, QByteArray("closing\n"));
}

void TestRecovery::confirmedExitRemovesTheJournal()
{
    KeptWindow w;
    w.startEmpty();
    w.type(QStringLiteral("leaving"));
    w.keep();
    w.drive.dialogs.answerConfirm(false);
    w.form->MenuItem5Click();
    w.recovery().writer().flush();
    QCOMPARE(w.entries().size(), 1);
    w.drive.dialogs.answerConfirm(true);
    w.form->MenuItem5Click();
    w.drive.closeForm();
    QVERIFY(w.entries().isEmpty());
}

void TestRecovery::organizerTableIsKept()
{
    KeptWindow w;
    w.start();
    OrganizerGrid& grid = *w.form->ui().StringGrid1Model;
    grid.setData(grid.index(3, 2), QStringLiteral("call Ann"));
    w.form->Arrow2Click(); // one more row
    w.keep();
    const QByteArray name = w.recovery().gridJournalName();
    Journal::Problem problem{};
    const auto journal = Journal::parse(w.read(name), &problem);
    QVERIFY(journal);
    QCOMPARE(journal->kind, Journal::Kind::Grid);
    QCOMPARE(GridJournal::decode(journal->body), grid.cells());
    // Saved: the journal goes.
    w.drive.dialogs.answerSave(QStringLiteral("C:\\plan"));
    w.form->BitBtn19Click();
    w.recovery().writer().flush();
    QVERIFY(!w.has(name));
}

// --- the next start

void TestRecovery::yesRestoresTheTextAndSaveWritesTheSameBytes_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("typed");
    QTest::newRow("LF") << QByteArray("class A:\n    pass\n") << QStringLiteral("def f():\n");
    QTest::newRow("CR LF") << QByteArray("class A:\r\n    pass\r\n")
                           << QStringLiteral("def g():\n");
    QTest::newRow("empty file") << QByteArray() << QStringLiteral("x");
    QTest::newRow("no final line end") << QByteArray("a\r\nb") << QStringLiteral("\n");
}

void TestRecovery::yesRestoresTheTextAndSaveWritesTheSameBytes()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, typed);
    const QString path = QStringLiteral("C:\\w\\m.py");
    QByteArray expected;
    QByteArray journalBytes;
    {
        // A run that ended with the text unsaved: what its Save would have written.
        KeptWindow before;
        before.drive.makeDirectory(QStringLiteral("C:\\w"));
        before.drive.write(path, file);
        before.start();
        before.drive.dialogs.answerOpen(path);
        before.form->MenuItem3Click();
        before.editor().setSaveLineEnd(file.contains("\r\n") ? "\r\n" : "\n");
        before.type(typed);
        expected = written(before.editor());
        before.keep();
        journalBytes = before.textJournal();
    }
    KeptWindow w;
    w.drive.makeDirectory(QStringLiteral("C:\\w"));
    w.drive.write(path, file);
    Journal::Problem problem{};
    Journal journal = *Journal::parse(journalBytes, &problem);
    journal.owner.startTicks += 1; // its process has ended
    w.put("text-dead", bytesOf(journal));
    w.drive.dialogs.answerYesNo(true);
    w.start();

    QCOMPARE(w.questions().size(), 1);
    const qsizetype lines = journal.lineCount();
    QCOMPARE(w.questions().first(),
             Recovery::TextOffer.arg(
                 path, journal.written.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                 lines == 1 ? QStringLiteral("1 line") : QStringLiteral("%1 lines").arg(lines)));
    QCOMPARE(w.document().CurrentFile, path);
    QCOMPARE(w.document().SaveTarget, path);
    QVERIFY(w.editor().modifiedFlag());
    QCOMPARE(w.form->ui().PageControl1->currentWidget(), w.form->ui().Coding);
    QVERIFY(w.form->windowTitle().contains(QStringLiteral("m.py")));
    // The old journal is gone, and the text is kept under this window's own name.
    w.recovery().writer().flush();
    QCOMPARE(w.entries(), QStringList{QString::fromLatin1(w.recovery().textJournalName())});

    w.form->MenuItem4Click(); // Save
    QVERIFY(w.drive.dialogs.texts(QStringLiteral("error")).isEmpty());
    QCOMPARE(w.drive.read(path), expected);
    w.recovery().writer().flush();
    QVERIFY(w.entries().isEmpty());
}

void TestRecovery::noSetsTheJournalAside()
{
    KeptWindow w;
    w.put("text-dead", bytesOf(endedJournal(Journal::Kind::Text, "lost = 1\n")));
    w.drive.dialogs.answerYesNo(false);
    w.start();
    QCOMPARE(w.questions().size(), 1);
    QVERIFY(w.questions().first().contains(QStringLiteral(": a new text, ")));
    QVERIFY(w.questions().first().contains(QStringLiteral(", 1 line.  Restore it?")));
    QVERIFY(!w.editor().lines().contains("lost = 1"));
    QVERIFY(!w.editor().modifiedFlag());
    QVERIFY(w.entries().isEmpty());
    QCOMPARE(w.discarded(), QStringList{QStringLiteral("text-dead")});
    // Asked once only.
    w.drive.closeForm();
    w.start();
    QCOMPARE(w.questions().size(), 1);
}

void TestRecovery::offerComesAfterTheCommandLineFile()
{
    KeptWindow w;
    w.drive.write(QStringLiteral("C:\\arg.py"), "arg = 1\n");
    Journal journal = endedJournal(Journal::Kind::Text, "kept = 2\n");
    journal.currentFile = journal.saveTarget = QStringLiteral("C:\\kept.py");
    w.put("text-dead", bytesOf(journal));
    w.drive.dialogs.answerYesNo(true);
    w.start({QStringLiteral("C:\\arg.py")});
    QCOMPARE(w.editor().lines(), QList<QByteArray>{"kept = 2"});
    QCOMPARE(w.document().CurrentFile, QStringLiteral("C:\\kept.py"));
}

// A window that has not built its other pages yet builds them to give the text back.
void TestRecovery::offerBuildsThePagesItRestoresInto()
{
    KeptWindow w;
    w.put("text-dead", bytesOf(endedJournal(Journal::Kind::Text, "kept = 3\n")));
    w.drive.dialogs.answerYesNo(true);
    w.form = &w.drive.startFormAsStarted();
    QVERIFY(!w.form->hiddenPagesBuilt());
    QCoreApplication::processEvents();
    QCOMPARE(w.questions().size(), 1);
    QVERIFY(w.form->hiddenPagesBuilt());
    QCOMPARE(w.editor().lines(), QList<QByteArray>{"kept = 3"});
    QCOMPARE(w.form->ui().PageControl1->currentWidget(), w.form->ui().Coding);
}

// With nothing to offer the pages wait; once built, their changes are kept as always.
void TestRecovery::workIsKeptOnceThePagesAreBuiltLater()
{
    KeptWindow w;
    w.form = &w.drive.startFormAsStarted();
    QCoreApplication::processEvents();
    QVERIFY(w.questions().isEmpty());
    QVERIFY(!w.form->hiddenPagesBuilt());
    w.form->findChild<QAction*>(QStringLiteral("MenuItem2"))->trigger(); // New
    QVERIFY(w.form->hiddenPagesBuilt());
    w.type("x = 1\n");
    w.keep();
    const std::optional<Journal> journal = w.parsedTextJournal();
    QVERIFY(journal);
    QCOMPARE(journal->body, QByteArray("x = 1\n\n"));
    OrganizerGrid& grid = *w.form->ui().StringGrid1Model;
    grid.setData(grid.index(3, 2), QStringLiteral("call Ann"));
    w.keep();
    QVERIFY(w.has(w.recovery().gridJournalName()));
}

void TestRecovery::newestIsOfferedFirstAndOneTextIsRestored()
{
    KeptWindow w;
    w.put("text-old", bytesOf(endedJournal(Journal::Kind::Text, "old\n", 3600)));
    w.put("text-new", bytesOf(endedJournal(Journal::Kind::Text, "new\n", 60)));
    w.put("text-mid", bytesOf(endedJournal(Journal::Kind::Text, "mid\n", 600)));
    w.drive.dialogs.answerYesNo(false);
    w.drive.dialogs.answerYesNo(true);
    w.start();
    QCOMPARE(w.questions().size(), 2);
    QCOMPARE(w.discarded(), QStringList{QStringLiteral("text-new")});
    QCOMPARE(w.editor().lines(), QList<QByteArray>{"mid"});
    // The third waits for the next start rather than replace the text just restored.
    w.recovery().writer().flush();
    QVERIFY(w.entries().contains(QStringLiteral("text-old")));
}

void TestRecovery::runningWindowsJournalIsNotOffered()
{
    // Another window: a process that runs.
    QProcess other;
    other.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    QVERIFY(other.waitForStarted());
    Journal journal = endedJournal(Journal::Kind::Text, "theirs\n");
    journal.owner = *ProcessIdentity::of(other.processId());
    KeptWindow w;
    w.put("text-other", bytesOf(journal));
    w.start();
    QVERIFY(w.questions().isEmpty());
    QVERIFY(w.entries().contains(QStringLiteral("text-other")));
    // Once it has ended, its journal is offered.
    other.kill();
    other.waitForFinished();
    w.drive.closeForm();
    w.start();
    QCOMPARE(w.questions().size(), 1);
}

void TestRecovery::badJournalsAreSetAsideWithOneMessage_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("truncated") << QStringLiteral("truncated") << QStringLiteral("it is cut short");
    QTest::newRow("unknown version")
        << QStringLiteral("version") << QStringLiteral("it is of an unknown version");
    QTest::newRow("too large") << QStringLiteral("large")
                               << QStringLiteral("it is larger than the editor's limit of 640 MB");
    QTest::newRow("FIFO") << QStringLiteral("fifo") << QStringLiteral("it is not a regular file");
    QTest::newRow("socket") << QStringLiteral("socket")
                            << QStringLiteral("it is not a regular file");
    QTest::newRow("symbolic link")
        << QStringLiteral("link") << QStringLiteral("it is not a regular file");
    QTest::newRow("folder") << QStringLiteral("folder")
                            << QStringLiteral("it is not a regular file");
    QTest::newRow("bad table") << QStringLiteral("grid")
                               << QStringLiteral("it is not a recovery journal");
}

void TestRecovery::badJournalsAreSetAsideWithOneMessage()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    KeptWindow w;
    QVERIFY(w.folder.prepare());
    const QByteArray name = "text-bad";
    const QByteArray path = w.folder.path() + '/' + name;
    const QByteArray good = bytesOf(endedJournal(Journal::Kind::Text, "print(1)\n"));
    if (kind == u"truncated") {
        w.put(name, good.chopped(3));
    } else if (kind == u"version") {
        w.put(name, QByteArray(good).replace("journal 1", "journal 9"));
    } else if (kind == u"large") {
        QFile file(QString::fromUtf8(path));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(FileCommands::LargestSourceFile + Journal::LargestHeader + 1));
    } else if (kind == u"fifo") {
        QCOMPARE(::mkfifo(path, 0600), 0);
    } else if (kind == u"socket") {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    } else if (kind == u"link") {
        // Pointing at a good journal elsewhere, and at a file outside: neither is read.
        w.drive.write(QStringLiteral("C:\\elsewhere"), good);
        QCOMPARE(::symlink(w.drive.nativeName(QStringLiteral("C:\\elsewhere")), path), 0);
    } else if (kind == u"folder") {
        QCOMPARE(::mkdir(path, 0700), 0);
    } else {
        w.put(name, bytesOf(endedJournal(Journal::Kind::Grid, "not a table")));
    }
    w.put("text-good", good);
    w.drive.dialogs.answerYesNo(true);
    w.start();
    const QString where = QString::fromUtf8(w.folder.discardedPath()) + QStringLiteral("/text-bad");
    QCOMPARE(w.messages(),
             QStringList{Recovery::BadJournal.arg(QStringLiteral("text-bad"), reason, where)});
    QVERIFY(QFileInfo::exists(where) || QFileInfo(where).isSymLink());
    // The start goes on, and the good journal is offered.
    QCOMPARE(w.questions().size(), 1);
    QCOMPARE(w.editor().lines(), QList<QByteArray>{"print(1)"});
}

void TestRecovery::organizerTableIsOfferedBack()
{
    GridCells cells = GridCells::fresh();
    cells.resize(6, 21);
    cells.setText(5, 20, QStringLiteral("last cell"));
    KeptWindow w;
    w.put("grid-dead", bytesOf(endedJournal(Journal::Kind::Grid, GridJournal::encode(cells))));
    w.drive.dialogs.answerYesNo(true);
    w.start();
    QCOMPARE(w.questions().size(), 1);
    QVERIFY(w.questions().first().contains(QStringLiteral("6 columns and 21 rows")));
    QCOMPARE(w.form->ui().StringGrid1Model->cells(), cells);
    w.recovery().writer().flush();
    QCOMPARE(w.entries(), QStringList{QString::fromLatin1(w.recovery().gridJournalName())});
}

void TestRecovery::nothingIsKeptWithoutAFolder()
{
    StartedWindow w;
    QVERIFY(!w.form->recovery());
    QTest::keyClicks(&w.editor(), QStringLiteral("x"));
    w.form->writeUnsavedWorkNow();
    QVERIFY(!QFileInfo::exists(w.drive.home.path() + QStringLiteral("/state")));
}

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
