// The whole program as its user meets it: the real main window, 1280 × 800 on the offscreen
// platform, over a temporary drive, each step timed from the user's action until the window
// shows its result (wall-clock time). Every figure is the median of several runs, and the
// program ends with one table that sets each median beside its goal on a 2-core machine.
// The rows of keys are figures per key instead: keys typed one at a time at one place of a
// file, each timed alone until the window is idle; they have a table of their own after it.
//   build/bench/bench_app
//
// The peak memory is the resident peak (VmHWM) of a window that is created and opens the
// 35 MB file, with the peak reset through /proc/self/clear_refs just before; what the process
// held before (the libraries, Qt, the benchmark itself) is in it, and shown apart as "before".

#include "bench/BenchMain.h"
#include "bench/PythonLike.h"
#include "bench/WindowClock.h"
#include "app/Form1Layout.h"
#include "app/Recovery.h"
#include "app/TForm1.h"
#include "editing/EditorAccessible.h"
#include "editing/MatchTable.h"
#include "editing/Outline.h"
#include "editing/OutlineModel.h"
#include "editing/SourceEditor.h"
#include "organizer/OrganizerGrid.h"
#include "platform/RecoveryFolder.h"
#include "support/TestDrive.h"
#include "workspace/Document.h"
#include "workspace/Settings.h"

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QScopeGuard>
#include <QStringListModel>
#include <QTabWidget>
#include <QTest>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <unistd.h>
#include <vector>

namespace {

constexpr int Runs = 5;
constexpr int ProjectCount = 2000;
constexpr int SourcesAtTop = 24;
constexpr int SourcesInPackage = 25;
constexpr int GridColumns = 200;
constexpr int GridRows = 500;

const QString SmallFile = QStringLiteral("C:\\src\\one.py");
const QString LargeFile = QStringLiteral("C:\\src\\big.py");
const QString CommandLineFile = QStringLiteral("C:\\src\\given.py");
const QString ProjectsRoot = QStringLiteral("C:\\Projects");
const QString TableFile = QStringLiteral("C:\\tables\\variables");

GridCells fullTable()
{
    GridCells cells(GridColumns, GridRows);
    for (int column = 0; column < GridColumns; ++column)
        for (int row = 0; row < GridRows; ++row)
            cells.setText(column, row, QStringLiteral("value_%1_%2").arg(column).arg(row));
    return cells;
}

void touch(const QString& path, const QByteArray& content = {})
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("bench: cannot write %s", qPrintable(path));
}

// Counts the paint events of every widget, so that a start-up can be seen to have drawn.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The drive every window of this program starts over: the settings in place (so that start-up
// asks nothing), the three source files, 100,000 files below the projects root.
struct Drive {
    TestDrive drive;
    std::unique_ptr<TForm1> shared;

    Drive()
    {
        drive.writeSettings("py", "vi", ProjectsRoot.toUtf8());
        drive.write(SmallFile, pythonLike(1'000'000));
        drive.write(LargeFile, pythonLike(35'000'000));
        drive.write(CommandLineFile, pythonLike(3'500'000));
        const QString root = drive.native(ProjectsRoot);
        for (int p = 0; p < ProjectCount; ++p) {
            const QString name = QStringLiteral("project_%1").arg(p, 4, 10, QLatin1Char('0'));
            const QString folder = root + u'/' + name;
            QDir().mkpath(folder + QStringLiteral("/pkg"));
            touch(folder + QStringLiteral("/project.pjct"), name.toUtf8());
            for (int i = 0; i < SourcesAtTop; ++i)
                touch(folder + QStringLiteral("/module_%1.py").arg(i));
            for (int i = 0; i < SourcesInPackage; ++i)
                touch(folder + QStringLiteral("/pkg/part_%1.py").arg(i));
        }
        drive.makeDirectory(QStringLiteral("C:\\tables"));
    }

    std::unique_ptr<TForm1> start(const QStringList& arguments = {})
    {
        auto form = std::make_unique<TForm1>(drive.platform, arguments);
        form->resize(1280, 800);
        form->show();
        return form;
    }

    // The window the steps after start-up share, started once.
    TForm1& window()
    {
        if (!shared) {
            shared = start();
            runUntilIdle();
        }
        return *shared;
    }
    SourceEditor& editor() { return *window().ui().SynEdit1; }

    void open(const QString& pathText)
    {
        drive.dialogs.answerOpen(drive.native(pathText));
        window().MenuItem3Click();
    }
};

Drive* g_drive = nullptr;

// Every step is run several times and reported by its median, in wall-clock milliseconds.
void medianOfRuns(benchmark::internal::Benchmark* b)
{
    b->Repetitions(Runs)->UseRealTime()->Unit(benchmark::kMillisecond);
}

void countOutline(benchmark::State& state, TForm1& form)
{
    state.counters["classes"] = form.ui().classesModel->rowCount();
    state.counters["functions"] = form.ui().modulesModel->rowCount();
}

// --- the first window

// The first window of the process also pays for what Qt sets up once (fonts, styles, the
// platform's first window): measured once, as the program meets it at every launch.
void BM_FirstStartUp(benchmark::State& state)
{
    Drive& d = *g_drive;
    PaintCounter counter;
    qApp->installEventFilter(&counter);
    for (auto _ : state) {
        d.shared = d.start();
        runUntilIdle();
    }
    qApp->removeEventFilter(&counter);
    if (counter.paints == 0)
        state.SkipWithError("the window was not drawn");
}

BENCHMARK(BM_FirstStartUp)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// --- memory

void BM_PeakMemoryAfterOpen(benchmark::State& state)
{
    Drive& d = *g_drive;
    d.shared.reset();
    runUntilIdle();
    const double before = double(statusKiB("VmRSS:"));
    const bool reset = resetPeak();
    for (auto _ : state) {
        d.open(LargeFile);
        runUntilIdle();
    }
    state.counters["VmHWM_MB"] = double(statusKiB("VmHWM:")) / 1024;
    state.counters["before_MB"] = before / 1024;
    state.counters["text_MB"] = double(d.editor().editorTextLength()) / 1e6;
    if (!reset)
        state.SkipWithError("the peak could not be reset");
}
BENCHMARK(BM_PeakMemoryAfterOpen)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// --- start-up

// Create the window as main() does (at 1280 × 800), show it, and run the event loop until it
// has drawn itself and has nothing left to do; with a file on the command line, the file is in
// the editor by then.
void BM_StartUp(benchmark::State& state, const QString* file)
{
    Drive& d = *g_drive;
    d.shared.reset();
    runUntilIdle();
    const QStringList arguments = file ? QStringList{d.drive.native(*file)} : QStringList{};
    PaintCounter counter;
    qApp->installEventFilter(&counter);
    qsizetype loaded = 0;
    for (auto _ : state) {
        counter.paints = 0;
        std::unique_ptr<TForm1> form = d.start(arguments);
        runUntilIdle();
        state.PauseTiming();
        if (counter.paints == 0)
            state.SkipWithError("the window was not drawn");
        loaded = form->ui().SynEdit1->editorTextLength();
        form.reset();
        runUntilIdle();
        state.ResumeTiming();
    }
    qApp->removeEventFilter(&counter);
    state.counters["text_bytes"] = double(loaded);
    if (file && loaded < 3'500'000)
        state.SkipWithError("the command-line file was not loaded");
}
const QString* const NoFile = nullptr;
BENCHMARK_CAPTURE(BM_StartUp, window, NoFile)->Apply(medianOfRuns);
BENCHMARK_CAPTURE(BM_StartUp, 3.5MB_on_command_line, &CommandLineFile)->Apply(medianOfRuns);

// --- File > Open until the Coding page shows the file with its outline

void BM_Open(benchmark::State& state, const QString* file)
{
    Drive& d = *g_drive;
    TForm1& form = d.window();
    for (auto _ : state) {
        state.PauseTiming();
        form.ui().PageControl1->setCurrentWidget(form.ui().Index);
        runUntilIdle();
        state.ResumeTiming();
        d.open(*file);
        runUntilIdle();
    }
    countOutline(state, form);
    if (form.ui().PageControl1->currentWidget() != form.ui().Coding ||
        form.ui().modulesModel->rowCount() == 0)
        state.SkipWithError("the Coding page does not show the file with its outline");
}
BENCHMARK_CAPTURE(BM_Open, 1MB, &SmallFile)->Apply(medianOfRuns);
BENCHMARK_CAPTURE(BM_Open, 35MB, &LargeFile)->Apply(medianOfRuns);

// --- one typed character at the end of the file, until the outline is rebuilt and drawn

void BM_TypeCharacter(benchmark::State& state, const QString* file)
{
    Drive& d = *g_drive;
    d.open(*file);
    SourceEditor& editor = d.editor();
    editor.setFocus();
    QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
    // The editor styles the text before the view while the program is idle.
    runUntilIdle();
    const int functions = d.window().ui().modulesModel->rowCount();
    for (auto _ : state) {
        QTest::keyClick(&editor, Qt::Key_X);
        runUntilIdle();
    }
    countOutline(state, d.window());
    if (d.window().ui().modulesModel->rowCount() != functions)
        state.SkipWithError("the outline lost entries");
}

// --- the same keystroke while an assistive tool reads the editor
//
// The offscreen platform has no accessibility bridge: QAccessible::isActive() stays false there
// and Qt drops every notice. So the tool is played by a listener that takes the editor's
// notices in the bridge's place, as Qt's AT-SPI bridge takes them (a change's offset and text
// from the notice itself, the caret's offset asked back for a caret notice), and then asks
// what a screen reader asks on each: the caret's offset, the number of characters and the line
// at the caret. Left out: the D-Bus message per notice, and the notices of the window's other
// widgets (a status panel's new name); neither grows with the file.
class ListeningTool {
public:
    explicit ListeningTool(QWidget& editor)
    {
        s_notices = 0;
        EditorAccessible::setListener(&ListeningTool::take);
        if (!QAccessible::queryAccessibleInterface(editor.focusProxy()))
            qFatal("bench: the editor has no accessible object");
    }
    ~ListeningTool() { EditorAccessible::setListener(nullptr); }
    ListeningTool(const ListeningTool&) = delete;
    ListeningTool& operator=(const ListeningTool&) = delete;

    static qint64 notices() { return s_notices; }
    static qint64 answeringNs() { return s_answeringNs; }

private:
    static void take(QAccessibleEvent* event)
    {
        QElapsedTimer answering;
        answering.start();
        answer(event);
        s_answeringNs += answering.nsecsElapsed();
    }

    static void answer(QAccessibleEvent* event)
    {
        ++s_notices;
        QAccessibleInterface* face = event->accessibleInterface();
        if (!face)
            return;
        QAccessibleTextInterface* text = face->textInterface();
        switch (event->type()) {
        case QAccessible::TextInserted:
            s_read += static_cast<QAccessibleTextInsertEvent*>(event)->textInserted().size();
            break;
        case QAccessible::TextRemoved:
            s_read += static_cast<QAccessibleTextRemoveEvent*>(event)->textRemoved().size();
            break;
        case QAccessible::TextUpdated:
            s_read += static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted().size();
            break;
        case QAccessible::TextCaretMoved:
            break;
        default:
            return;
        }
        if (!text)
            return;
        const int caret = text->cursorPosition();
        int start = 0;
        int end = 0;
        s_read += caret + text->characterCount() +
                  text->textAtOffset(caret, QAccessible::LineBoundary, &start, &end).size();
    }

    static inline qint64 s_notices = 0;
    static inline qint64 s_answeringNs = 0;
    static inline qint64 s_read = 0; // kept, so that nothing asked is optimised away
};

// A window of its own: once a tool has read an editor, its component keeps an index of
// characters, which the shared window's later steps would pay for.
void BM_TypeCharacterWithTool(benchmark::State& state, const QString* file)
{
    Drive& d = *g_drive;
    std::unique_ptr<TForm1> form = d.start();
    runUntilIdle();
    d.drive.dialogs.answerOpen(d.drive.native(*file));
    form->MenuItem3Click();
    SourceEditor& editor = *form->ui().SynEdit1;
    editor.setFocus();
    const ListeningTool tool(editor);
    QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
    runUntilIdle();
    const int functions = form->ui().modulesModel->rowCount();
    const qint64 noticesBefore = ListeningTool::notices();
    const qint64 answeringBefore = ListeningTool::answeringNs();
    for (auto _ : state) {
        QTest::keyClick(&editor, Qt::Key_X);
        runUntilIdle();
    }
    const auto keys = double(state.iterations());
    state.counters["notices_per_key"] = double(ListeningTool::notices() - noticesBefore) / keys;
    // The tool's own share: taking the notices and asking back.
    state.counters["tool_us_per_key"] =
        double(ListeningTool::answeringNs() - answeringBefore) / 1e3 / keys;
    countOutline(state, *form);
    if (form->ui().modulesModel->rowCount() != functions)
        state.SkipWithError("the outline lost entries");
    if (ListeningTool::notices() == noticesBefore)
        state.SkipWithError("the editor sent the tool no notice");
}
// Each size with and without the tool one after the other, so that both rows of a pair meet
// the process in the same state.
BENCHMARK_CAPTURE(BM_TypeCharacter, 1MB, &SmallFile)->Apply(medianOfRuns);
BENCHMARK_CAPTURE(BM_TypeCharacterWithTool, 1MB, &SmallFile)->Apply(medianOfRuns);
BENCHMARK_CAPTURE(BM_TypeCharacter, 35MB, &LargeFile)->Apply(medianOfRuns);
BENCHMARK_CAPTURE(BM_TypeCharacterWithTool, 35MB, &LargeFile)->Apply(medianOfRuns);

// --- the same keystroke while the unsaved text is kept in a recovery journal
//
// A window of its own that keeps its unsaved text in a folder of the drive, as the program
// does. The copy is taken a second after the first change not kept yet, so one key in every
// second of typing pays for it on the window's thread; the rest of the write runs on the
// journal's own thread, outside the processor time measured here (the benchmark's thread).
//
// Its goal is a share of the same key in a window of its own that keeps nothing (a fresh
// window and the shared one differ by more than the journal costs a key).
struct KeptWindow {
    RecoveryFolder folder;
    std::unique_ptr<TForm1> form;

    KeptWindow(Drive& d, bool keeping)
        : folder((d.drive.home.path() + QStringLiteral("/state/tesvio/recovery")).toUtf8())
    {
        d.drive.platform.recovery = keeping ? &folder : nullptr;
        form = d.start();
        d.drive.platform.recovery = nullptr;
        runUntilIdle();
    }
    ~KeptWindow()
    {
        form.reset();
        QDir(QString::fromUtf8(folder.path())).removeRecursively();
    }
};

void typeInOwnWindow(benchmark::State& state, const QString* file, bool keeping)
{
    Drive& d = *g_drive;
    KeptWindow kept(d, keeping);
    d.drive.dialogs.answerOpen(d.drive.native(*file));
    kept.form->MenuItem3Click();
    SourceEditor& editor = *kept.form->ui().SynEdit1;
    editor.setFocus();
    QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
    runUntilIdle();
    QElapsedTimer typing;
    typing.start();
    for (auto _ : state) {
        QTest::keyClick(&editor, Qt::Key_X);
        runUntilIdle();
    }
    // How many copies the typing paid for: one a second.
    state.counters["typing_s"] = double(typing.elapsed()) / 1e3;
    countOutline(state, *kept.form);
    if (!keeping)
        return;
    kept.form->recovery()->writePendingNow();
    if (!QFileInfo::exists(
            QString::fromUtf8(kept.folder.path() + '/' + kept.form->recovery()->textJournalName())))
        state.SkipWithError("no journal was written");
}

void BM_TypeCharacterOwnWindow(benchmark::State& state, const QString* file)
{
    typeInOwnWindow(state, file, false);
}

void BM_TypeCharacterWithJournal(benchmark::State& state, const QString* file)
{
    typeInOwnWindow(state, file, true);
}
BENCHMARK_CAPTURE(BM_TypeCharacterOwnWindow, 1MB, &SmallFile)->Apply(medianOfRuns);
BENCHMARK_CAPTURE(BM_TypeCharacterWithJournal, 1MB, &SmallFile)->Apply(medianOfRuns);
BENCHMARK_CAPTURE(BM_TypeCharacterOwnWindow, 35MB, &LargeFile)->Apply(medianOfRuns);
BENCHMARK_CAPTURE(BM_TypeCharacterWithJournal, 35MB, &LargeFile)->Apply(medianOfRuns);

// The journal of the 35 MB text, from the change to the file on the disk: the copy taken on
// the window's thread (counter "copy_ms", that thread's processor time, which is all the copy),
// then the text made as a Save makes it, written and synced on the journal's thread. The
// step's time is the whole; its processor time is the window's thread alone. Each copy goes
// into the buffer the writer has let go.
void BM_WriteTextJournal(benchmark::State& state)
{
    Drive& d = *g_drive;
    KeptWindow kept(d, true);
    d.drive.dialogs.answerOpen(d.drive.native(LargeFile));
    kept.form->MenuItem3Click();
    SourceEditor& editor = *kept.form->ui().SynEdit1;
    editor.setSaveLineEnd("\r\n"); // the slower way: every line end replaced
    QTest::keyClick(&editor, Qt::Key_X);
    runUntilIdle();
    // The first copy after a load or a save needs a buffer of its own ("first_copy_ms").
    const qint64 first = threadCpuNs();
    kept.form->recovery()->writePendingNow();
    state.counters["first_copy_ms"] = double(threadCpuNs() - first) / 1e6;
    double copyMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTest::keyClick(&editor, Qt::Key_X); // a change not kept yet
        state.ResumeTiming();
        const qint64 before = threadCpuNs();
        kept.form->recovery()->writePendingNow();
        copyMs += double(threadCpuNs() - before) / 1e6;
    }
    state.counters["copy_ms"] = copyMs / double(state.iterations());
    QFileInfo written(
        QString::fromUtf8(kept.folder.path() + '/' + kept.form->recovery()->textJournalName()));
    state.counters["journal_MB"] = double(written.size()) / 1e6;
    if (!written.exists())
        state.SkipWithError("no journal was written");
}
BENCHMARK(BM_WriteTextJournal)->Apply(medianOfRuns);

// --- keys typed at the start, the middle and the end of a file, the outline kept up to date
//
// Each iteration types a rotation that leaves the text as it found it: a character, a line
// break, and both taken back with BackSpace. Every key is timed on its own, from the key until
// the window is idle: the processor time of the window's thread, kept apart for x, Return and
// BackSpace, and the wall-clock time, of which the row reports the median and the 90th
// percentile over all its keys. Each row has a twin that makes every edit rescan the whole
// text, so that one run sets the outline that follows the edits beside the whole rescan.

constexpr int KeyRotations = 25;

enum class Place { Start, Middle, End };

enum KeyKind { TypedX, TypedReturn, TypedBackspace, KeyKinds };

struct TypedKey {
    Qt::Key key;
    KeyKind kind;
    qsizetype lengthChange; // of the editor text, where a line break counts CR LF
};

constexpr TypedKey KeyRotation[] = {
    {Qt::Key_X, TypedX, 1},
    {Qt::Key_Return, TypedReturn, 2},
    {Qt::Key_Backspace, TypedBackspace, -2},
    {Qt::Key_Backspace, TypedBackspace, -1},
};

// Puts the caret at the start of the text, at the start of its middle line or at the end, and
// lets the editor style what comes into view. False when the caret is not there.
bool placeCaret(SourceEditor& editor, Place place)
{
    editor.setFocus();
    int line = 1;
    switch (place) {
    case Place::Start:
        QTest::keyClick(&editor, Qt::Key_Home, Qt::ControlModifier);
        break;
    case Place::Middle: {
        const int middle = editor.lineCount() / 2;
        qsizetype offset = 1;
        for (int i = 0; i < middle; ++i)
            offset += editor.line(i).size() + 2;
        editor.setSelectionOffsets(offset, offset);
        line = middle + 1;
        break;
    }
    case Place::End:
        QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
        line = editor.lineCount();
        break;
    }
    runUntilIdle();
    return editor.caretLine() == line;
}

QList<QByteArray> entriesOf(const OutlineModel& model)
{
    QList<QByteArray> entries;
    entries.reserve(model.rowCount());
    for (int row = 0; row < model.rowCount(); ++row)
        entries.append(model.entry(row));
    return entries;
}

// The value below which `share` of the values lie (nearest rank).
double percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto rank = qsizetype(std::ceil(share * double(values.size())));
    return values[std::clamp<qsizetype>(rank, 1, qsizetype(values.size())) - 1];
}

// Types keys into the shared window's editor, one at a time, each until the window is idle,
// and checks after each that it reached the editor and that the outline kept its entries (no
// key of the rotation touches an entry: the caret stands at the start of a line or the end).
class KeyTyping {
public:
    explicit KeyTyping(Form1Layout& ui) : m_ui(ui), m_editor(*ui.SynEdit1) {}

    // False, with the reason in `fault`, when a key went astray.
    bool type(const TypedKey& key)
    {
        const qsizetype length = m_editor.editorTextLength();
        const int classes = m_ui.classesModel->rowCount();
        const int functions = m_ui.modulesModel->rowCount();
        const qint64 cpu = threadCpuNs();
        QElapsedTimer wall;
        wall.start();
        QTest::keyClick(&m_editor, key.key);
        runUntilIdle();
        const qint64 wallNs = wall.nsecsElapsed();
        m_cpuNs[key.kind] += threadCpuNs() - cpu;
        ++m_keys[key.kind];
        m_wallMs.push_back(double(wallNs) / 1e6);
        m_lastWallNs = wallNs;
        if (m_editor.editorTextLength() != length + key.lengthChange)
            fault = "a key did not reach the editor";
        else if (m_ui.classesModel->rowCount() != classes ||
                 m_ui.modulesModel->rowCount() != functions)
            fault = "the outline lost or gained entries";
        return !fault;
    }

    bool typeRotation()
    {
        for (const TypedKey& key : KeyRotation)
            if (!type(key))
                return false;
        return true;
    }

    // Forgets the keys typed so far.
    void restart()
    {
        m_cpuNs = {};
        m_keys = {};
        m_wallMs.clear();
    }

    double lastWallSeconds() const { return double(m_lastWallNs) / 1e9; }
    double firstWallMs() const { return m_wallMs.empty() ? 0 : m_wallMs.front(); }
    double cpuUs(KeyKind kind) const
    {
        return m_keys[kind] ? double(m_cpuNs[kind]) / 1e3 / m_keys[kind] : 0;
    }
    const std::vector<double>& wallMs() const { return m_wallMs; }

    const char* fault = nullptr;

private:
    Form1Layout& m_ui;
    SourceEditor& m_editor;
    std::array<qint64, KeyKinds> m_cpuNs{};
    std::array<int, KeyKinds> m_keys{};
    std::vector<double> m_wallMs;
    qint64 m_lastWallNs = 0;
};

void typeKeys(benchmark::State& state, const QString& file, Place place, bool incremental)
{
    Drive& d = *g_drive;
    TForm1& form = d.window();
    Form1Layout& ui = form.ui();
    Outline& outline = form.outline();
    const bool wasIncremental = outline.incremental();
    const QScopeGuard restore([&] { outline.setIncremental(wasIncremental); });
    // Chosen before the file is opened, so that the outline meets the file in its own way.
    outline.setIncremental(incremental);
    d.open(file);
    runUntilIdle();
    if (!placeCaret(*ui.SynEdit1, place)) {
        state.SkipWithError("the caret is not where the keys go");
        return;
    }
    const QList<QByteArray> classes = entriesOf(*ui.classesModel);
    const QList<QByteArray> functions = entriesOf(*ui.modulesModel);
    KeyTyping typing(ui);
    // One rotation first: the first keys after the caret moved also lay out its new place.
    if (!typing.typeRotation()) {
        state.SkipWithError(typing.fault);
        return;
    }
    const double firstMs = typing.firstWallMs();
    typing.restart();
    for (auto _ : state) {
        double seconds = 0;
        for (const TypedKey& key : KeyRotation) {
            if (!typing.type(key))
                break;
            seconds += typing.lastWallSeconds();
        }
        if (typing.fault) {
            state.SkipWithError(typing.fault);
            break;
        }
        state.SetIterationTime(seconds);
    }
    if (typing.fault)
        return;
    state.counters["cpu_x_us"] = typing.cpuUs(TypedX);
    state.counters["cpu_return_us"] = typing.cpuUs(TypedReturn);
    state.counters["cpu_backspace_us"] = typing.cpuUs(TypedBackspace);
    state.counters["median_ms"] = percentile(typing.wallMs(), 0.5);
    state.counters["p90_ms"] = percentile(typing.wallMs(), 0.9);
    state.counters["first_key_ms"] = firstMs;
    state.counters["keys"] = double(typing.wallMs().size());
    countOutline(state, form);
    // The rotations left the text as it was: so must the outline be, entry for entry.
    if (entriesOf(*ui.classesModel) != classes || entriesOf(*ui.modulesModel) != functions)
        state.SkipWithError("the outline differs from the one before the keys");
    if (classes.isEmpty() || functions.isEmpty())
        state.SkipWithError("the file gave no outline");
}

void BM_Keys(benchmark::State& state, const QString* file, Place place)
{
    typeKeys(state, *file, place, true);
}

void BM_KeysWholeRescan(benchmark::State& state, const QString* file, Place place)
{
    typeKeys(state, *file, place, false);
}

// The iteration time is the keys' own wall-clock time, without the checks between them.
void keyRotations(benchmark::internal::Benchmark* b)
{
    b->Iterations(KeyRotations)->UseManualTime()->Unit(benchmark::kMillisecond);
}
// Each row beside its twin, so that both meet the process in the same state. Registered here,
// among the macros, to keep their place in the run; named as "BM_Keys/35MB/middle".
[[maybe_unused]] const bool KeyRowsRegistered = [] {
    const std::pair<const char*, const QString*> sizes[] = {
        {"1MB", &SmallFile}, {"3.5MB", &CommandLineFile}, {"35MB", &LargeFile}};
    const std::pair<const char*, Place> places[] = {
        {"start", Place::Start}, {"middle", Place::Middle}, {"end", Place::End}};
    for (const auto& [size, file] : sizes) {
        for (const auto& [placeName, place] : places) {
            const std::string row = std::string(size) + '/' + placeName;
            benchmark::RegisterBenchmark(("BM_Keys/" + row).c_str(), BM_Keys, file, place)
                ->Apply(keyRotations);
            benchmark::RegisterBenchmark(("BM_KeysWholeRescan/" + row).c_str(), BM_KeysWholeRescan,
                                         file, place)
                ->Apply(keyRotations);
        }
    }
    return true;
}();

// --- Ctrl+End on the freshly opened 35 MB file until its last lines are drawn styled

void BM_CtrlEndAfterOpen(benchmark::State& state)
{
    Drive& d = *g_drive;
    SourceEditor& editor = d.editor();
    for (auto _ : state) {
        state.PauseTiming();
        d.open(LargeFile);
        editor.setFocus();
        runUntilIdle();
        state.ResumeTiming();
        QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
        // Drawing the last lines styles them.
        editor.repaint();
        state.PauseTiming();
        // The last "return" must be drawn as a keyword, not as plain text.
        int line = editor.lineCount() - 1;
        while (line > 0 && !editor.line(line).contains("return"))
            --line;
        if (editor.drawnStyleAt(line, 8) == 0)
            state.SkipWithError("the last lines were drawn unstyled");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CtrlEndAfterOpen)->Iterations(2)->Apply(medianOfRuns);

// --- the search panel on the 35 MB file

void showSearchPanel(Drive& d)
{
    Form1Layout& ui = d.window().ui();
    d.open(LargeFile);
    ui.PageControl3->setCurrentWidget(ui.TabSheet4);
    runUntilIdle();
}

void BM_Find(benchmark::State& state)
{
    Drive& d = *g_drive;
    showSearchPanel(d);
    d.window().ui().search->setText(QStringLiteral("value"));
    for (auto _ : state) {
        d.window().BitBtn20Click();
        runUntilIdle();
    }
    state.counters["occurrences"] = d.window().searchMatches().MatchCount - 1;
    if (d.window().searchMatches().MatchCount < 2)
        state.SkipWithError("nothing found");
}
BENCHMARK(BM_Find)->Apply(medianOfRuns);

// Each run replaces every "value" by "tally" or back, so that every run has as much to do.
void BM_Replace(benchmark::State& state)
{
    Drive& d = *g_drive;
    showSearchPanel(d);
    Form1Layout& ui = d.window().ui();
    const qsizetype length = d.editor().editorTextLength();
    bool forth = true;
    for (auto _ : state) {
        state.PauseTiming();
        ui.search->setText(forth ? QStringLiteral("value") : QStringLiteral("tally"));
        ui.replace->setText(forth ? QStringLiteral("tally") : QStringLiteral("value"));
        forth = !forth;
        state.ResumeTiming();
        d.window().BitBtn23Click();
        runUntilIdle();
    }
    if (d.editor().editorTextLength() != length)
        state.SkipWithError("the text changed its length");
}
BENCHMARK(BM_Replace)->Apply(medianOfRuns);

// --- the Load Project page over 2,000 projects of 50 files

void BM_ShowLoadProjectPage(benchmark::State& state)
{
    Drive& d = *g_drive;
    Form1Layout& ui = d.window().ui();
    for (auto _ : state) {
        state.PauseTiming();
        ui.PageControl1->setCurrentWidget(ui.Index);
        runUntilIdle();
        state.ResumeTiming();
        ui.PageControl1->setCurrentWidget(ui.Load_Project);
        runUntilIdle();
    }
    state.counters["projects"] = ui.ListBox1Model->rowCount();
    state.counters["files_walked"] = ProjectCount * (1 + SourcesAtTop + SourcesInPackage);
    if (ui.ListBox1Model->rowCount() != ProjectCount)
        state.SkipWithError("not every project listed");
}
BENCHMARK(BM_ShowLoadProjectPage)->Apply(medianOfRuns);

// "Load Project" with no project selected: every source file below the root.
void BM_ListEverySourceFile(benchmark::State& state)
{
    Drive& d = *g_drive;
    Form1Layout& ui = d.window().ui();
    ui.PageControl1->setCurrentWidget(ui.Load_Project);
    ui.ListBox1->clearSelection();
    runUntilIdle();
    for (auto _ : state) {
        d.window().BitBtn12Click();
        runUntilIdle();
    }
    state.counters["files"] = ui.ListBox2Model->rowCount();
    if (ui.ListBox2Model->rowCount() != ProjectCount * (SourcesAtTop + SourcesInPackage))
        state.SkipWithError("not every source file listed");
}
BENCHMARK(BM_ListEverySourceFile)->Apply(medianOfRuns);

// --- the organizer's 200 × 500 table saved and loaded through its buttons

void showOrganizer(Drive& d)
{
    Form1Layout& ui = d.window().ui();
    ui.PageControl1->setCurrentWidget(ui.Coding);
    ui.PageControl3->setCurrentWidget(ui.TabSheet8);
    ui.StringGrid1Model->replaceCells(fullTable());
    runUntilIdle();
}

void BM_SaveTable(benchmark::State& state)
{
    Drive& d = *g_drive;
    showOrganizer(d);
    for (auto _ : state) {
        d.drive.dialogs.answerSave(TableFile);
        d.window().BitBtn19Click();
        runUntilIdle();
    }
    state.counters["file_MB"] = double(QFile(d.drive.native(TableFile + ".grd")).size()) / 1e6;
    if (!d.drive.dialogs.texts(QStringLiteral("error")).isEmpty())
        state.SkipWithError("saving failed");
}
BENCHMARK(BM_SaveTable)->Apply(medianOfRuns);

void BM_LoadTable(benchmark::State& state)
{
    Drive& d = *g_drive;
    showOrganizer(d);
    const GridCells full = d.window().ui().StringGrid1Model->cells();
    d.drive.dialogs.answerSave(TableFile);
    d.window().BitBtn19Click();
    for (auto _ : state) {
        state.PauseTiming();
        d.window().ui().StringGrid1Model->replaceCells(GridCells(GridColumns, GridRows));
        runUntilIdle();
        state.ResumeTiming();
        d.drive.dialogs.answerOpen(TableFile + ".grd");
        d.window().BitBtn22Click();
        runUntilIdle();
    }
    if (!(d.window().ui().StringGrid1Model->cells() == full))
        state.SkipWithError("the loaded table differs from the saved one");
}
BENCHMARK(BM_LoadTable)->Apply(medianOfRuns);

// --- inputs that could hold the window: one long organizer cell, a large project file, the
// one outline entry of a hostile text

// A table file whose one data cell holds `characters` characters, loaded through "Load" into
// the organizer shown on the Coding page. The peak counts what the load added to the process,
// against the file's size.
void BM_LoadLongCell(benchmark::State& state)
{
    Drive& d = *g_drive;
    Form1Layout& ui = d.window().ui();
    const qsizetype characters = state.range(0) * 1'000'000;
    const QString file = QStringLiteral("C:\\tables\\long%1").arg(state.range(0));
    GridCells cells = GridCells::fresh();
    cells.setText(1, 1, QString(characters, u'x'));
    ui.PageControl1->setCurrentWidget(ui.Coding);
    ui.PageControl3->setCurrentWidget(ui.TabSheet8);
    ui.StringGrid1Model->replaceCells(cells);
    d.drive.dialogs.answerSave(file);
    d.window().BitBtn19Click();
    const double fileBytes = double(QFile(d.drive.native(file + ".grd")).size());
    double peakBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ui.StringGrid1Model->replaceCells(GridCells::fresh());
        runUntilIdle();
        const double before = double(statusKiB("VmRSS:"));
        resetPeak();
        state.ResumeTiming();
        d.drive.dialogs.answerOpen(file + ".grd");
        d.window().BitBtn22Click();
        runUntilIdle();
        state.PauseTiming();
        peakBytes = std::max(peakBytes, (double(statusKiB("VmHWM:")) - before) * 1024);
        state.ResumeTiming();
    }
    state.counters["file_MB"] = fileBytes / 1e6;
    state.counters["peak_x_file"] = peakBytes / fileBytes;
    if (ui.StringGrid1Model->text(1, 1).size() != characters)
        state.SkipWithError("the long cell was not loaded whole");
}
BENCHMARK(BM_LoadLongCell)->ArgName("M_chars")->Arg(5)->Arg(60)->Apply(medianOfRuns);

// The organizer page shown again with the long cell in view: one repaint of the table.
void BM_RepaintLongCell(benchmark::State& state)
{
    Drive& d = *g_drive;
    Form1Layout& ui = d.window().ui();
    GridCells cells = GridCells::fresh();
    cells.setText(1, 1, QString(state.range(0) * 1'000'000, u'x'));
    ui.PageControl1->setCurrentWidget(ui.Coding);
    ui.PageControl3->setCurrentWidget(ui.TabSheet8);
    ui.StringGrid1Model->replaceCells(cells);
    runUntilIdle();
    for (auto _ : state) {
        state.PauseTiming();
        ui.PageControl3->setCurrentWidget(ui.TabSheet4);
        runUntilIdle();
        state.ResumeTiming();
        ui.PageControl3->setCurrentWidget(ui.TabSheet8);
        runUntilIdle();
    }
    ui.StringGrid1Model->replaceCells(GridCells::fresh());
    runUntilIdle();
}
BENCHMARK(BM_RepaintLongCell)->ArgName("M_chars")->Arg(5)->Arg(60)->Apply(medianOfRuns);

// The Load Project page over a root whose one project file holds 50 MB.
void BM_ShowPageLargeProjectFile(benchmark::State& state)
{
    Drive& d = *g_drive;
    Form1Layout& ui = d.window().ui();
    const QString root = QStringLiteral("C:\\LargeProject");
    d.drive.write(root + QStringLiteral("\\one\\project.pjct"), QByteArray(50'000'000, 'p'));
    const QString usual = d.window().settings().ProjectsPath;
    d.window().settings().ProjectsPath = root;
    double peakBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ui.PageControl1->setCurrentWidget(ui.Index);
        runUntilIdle();
        const double before = double(statusKiB("VmRSS:"));
        resetPeak();
        state.ResumeTiming();
        ui.PageControl1->setCurrentWidget(ui.Load_Project);
        runUntilIdle();
        state.PauseTiming();
        peakBytes = std::max(peakBytes, (double(statusKiB("VmHWM:")) - before) * 1024);
        state.ResumeTiming();
    }
    state.counters["peak_x_file"] = peakBytes / 50e6;
    if (ui.ListBox1Model->rowCount() != 1 ||
        ui.ListBox1Model->index(0).data(Qt::EditRole).toString().size() != 50'000'000)
        state.SkipWithError("the project entry is not the whole file");
    ui.PageControl1->setCurrentWidget(ui.Index);
    d.window().settings().ProjectsPath = usual;
    runUntilIdle();
}
BENCHMARK(BM_ShowPageLargeProjectFile)->Apply(medianOfRuns);

// "def " a million times and one ":": the function list's one entry is the whole 4 MB line,
// and a double click on it selects all of it in the editor.
void BM_SelectHostileEntry(benchmark::State& state)
{
    Drive& d = *g_drive;
    Form1Layout& ui = d.window().ui();
    const QString file = QStringLiteral("C:\\src\\hostile.py");
    d.drive.write(file, QByteArray("def ").repeated(1'000'000) + ':');
    for (auto _ : state) {
        state.PauseTiming();
        // Freshly opened, as the user meets it: nothing of the long line laid out yet.
        d.open(file);
        ui.modules->setCurrentIndex(ui.modulesModel->index(0, 0));
        runUntilIdle();
        state.ResumeTiming();
        d.window().modulesDblClick();
        runUntilIdle();
    }
    state.counters["selected_MB"] = double(d.editor().selectedBytes().size()) / 1e6;
    if (d.editor().selectedBytes().size() < 3'999'000)
        state.SkipWithError("the entry was not selected in the editor");
}
BENCHMARK(BM_SelectHostileEntry)->Apply(medianOfRuns);

// --- the table

struct Goal {
    const char* step;
    double seconds = 0; // 0: no goal
    // A goal relative to another step: at most `factor` times its processor time. Both run in
    // the same process one after the other, and processor time leaves out what a busy machine
    // adds to either.
    const char* baseline = nullptr;
    double factor = 0;
    // A goal for the resident peak, in MB.
    double megabytes = 0;
    // A row of keys held to the goals of every key: KeyCpuGoal and KeyP90Goal.
    bool keys = false;
};

// Each kind of key under 1 ms of the window's processor time, and the window free again within
// 2 ms of nine keys in ten.
constexpr double KeyCpuGoal = 0.001;
constexpr double KeyP90Goal = 0.002;
const char* const KeysAsBefore = "The same, the whole text rescanned per edit";

const std::map<std::string, Goal> Goals = {
    {"BM_FirstStartUp", {"First window of the process (one run)", 0.12}},
    {"BM_PeakMemoryAfterOpen",
     {.step = "Peak memory (VmHWM) after opening 35 MB", .megabytes = 150}},
    {"BM_StartUp/window", {"Start-up until the window is shown", 0.12}},
    {"BM_StartUp/3.5MB_on_command_line", {"3.5 MB file on the command line, shown, idle", 0.15}},
    {"BM_Open/1MB", {"Open 1 MB until Coding page and outline", 0}},
    {"BM_Open/35MB", {"Open 35 MB until Coding page and outline", 0.3}},
    {"BM_TypeCharacter/1MB", {"One typed character at 1 MB, outline rebuilt", 0.005}},
    {"BM_TypeCharacter/35MB", {"One typed character at 35 MB, outline rebuilt", 0.1}},
    {"BM_TypeCharacterWithTool/1MB",
     {"The same at 1 MB, an assistive tool reading", 0, "BM_TypeCharacter/1MB", 1.3}},
    {"BM_TypeCharacterWithTool/35MB",
     {"The same at 35 MB, an assistive tool reading", 0, "BM_TypeCharacter/35MB", 1.3}},
    {"BM_TypeCharacterOwnWindow/1MB", {"The same at 1 MB in a window of its own", 0}},
    {"BM_TypeCharacterWithJournal/1MB",
     {"The same, unsaved text kept in a journal", 0, "BM_TypeCharacterOwnWindow/1MB", 1.1}},
    {"BM_TypeCharacterOwnWindow/35MB", {"The same at 35 MB in a window of its own", 0}},
    {"BM_TypeCharacterWithJournal/35MB",
     {"The same, unsaved text kept in a journal", 0, "BM_TypeCharacterOwnWindow/35MB", 1.1}},
    {"BM_Keys/1MB/start", {.step = "x, Return, BackSpace at the start of 1 MB", .keys = true}},
    {"BM_KeysWholeRescan/1MB/start", {KeysAsBefore}},
    {"BM_Keys/1MB/middle", {.step = "x, Return, BackSpace at the middle of 1 MB", .keys = true}},
    {"BM_KeysWholeRescan/1MB/middle", {KeysAsBefore}},
    {"BM_Keys/1MB/end", {.step = "x, Return, BackSpace at the end of 1 MB", .keys = true}},
    {"BM_KeysWholeRescan/1MB/end", {KeysAsBefore}},
    {"BM_Keys/3.5MB/start", {.step = "x, Return, BackSpace at the start of 3.5 MB", .keys = true}},
    {"BM_KeysWholeRescan/3.5MB/start", {KeysAsBefore}},
    {"BM_Keys/3.5MB/middle",
     {.step = "x, Return, BackSpace at the middle of 3.5 MB", .keys = true}},
    {"BM_KeysWholeRescan/3.5MB/middle", {KeysAsBefore}},
    {"BM_Keys/3.5MB/end", {.step = "x, Return, BackSpace at the end of 3.5 MB", .keys = true}},
    {"BM_KeysWholeRescan/3.5MB/end", {KeysAsBefore}},
    {"BM_Keys/35MB/start", {.step = "x, Return, BackSpace at the start of 35 MB", .keys = true}},
    {"BM_KeysWholeRescan/35MB/start", {KeysAsBefore}},
    {"BM_Keys/35MB/middle", {.step = "x, Return, BackSpace at the middle of 35 MB", .keys = true}},
    {"BM_KeysWholeRescan/35MB/middle", {KeysAsBefore}},
    {"BM_Keys/35MB/end", {.step = "x, Return, BackSpace at the end of 35 MB", .keys = true}},
    {"BM_KeysWholeRescan/35MB/end", {KeysAsBefore}},
    {"BM_WriteTextJournal", {"Keep the 35 MB text in its journal (CR LF)", 0}},
    {"BM_CtrlEndAfterOpen", {"Ctrl+End on the fresh 35 MB file, styled", 0.5}},
    {"BM_Find", {"Find on the 35 MB file", 0.15}},
    {"BM_Replace", {"Replace on the 35 MB file", 0.3}},
    {"BM_ShowLoadProjectPage", {"Load Project page: 100,000 files walked", 1.0}},
    {"BM_ListEverySourceFile", {"Load Project, no selection: every source", 1.0}},
    {"BM_SaveTable", {"Save the 200 x 500 organizer table", 0.5}},
    {"BM_LoadTable", {"Load the 200 x 500 organizer table", 0.5}},
    {"BM_LoadLongCell/M_chars:5", {"Load a table with one 5 M-character cell", 2.0}},
    {"BM_LoadLongCell/M_chars:60", {"Load a table with one 60 M-character cell", 2.0}},
    {"BM_RepaintLongCell/M_chars:5", {"Show the table again, 5 M-character cell", 0.05}},
    {"BM_RepaintLongCell/M_chars:60", {"Show the table again, 60 M-character cell", 0.05}},
    {"BM_ShowPageLargeProjectFile", {"Load Project page with a 50 MB project file", 1.0}},
    {"BM_SelectHostileEntry", {"Double click the 4 MB hostile outline entry", 0.2}},
};

// Shows what the console reporter shows and keeps every median (or the one run of a step
// measured once) for the table.
class TableReporter : public benchmark::ConsoleReporter {
public:
    // Colours for a terminal only, so that what is kept in a file reads plainly.
    TableReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    struct Row {
        std::string name;
        double seconds = 0;
        double cpuSeconds = 0;
        bool failed = false;
        std::map<std::string, double> counters;
    };
    std::vector<Row> rows;

    const Row* find(const std::string& name) const
    {
        for (const Row& row : rows)
            if (row.name == name && !row.failed)
                return &row;
        return nullptr;
    }

    Row& rowOf(const std::string& name)
    {
        for (Row& row : rows)
            if (row.name == name)
                return row;
        rows.push_back(Row{name, 0, 0, false, {}});
        return rows.back();
    }

    void ReportRuns(const std::vector<Run>& reports) override
    {
        std::vector<Run> shown;
        for (const Run& run : reports) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (run.run_type == Run::RT_Aggregate || single || run.error_occurred)
                shown.push_back(run);
            if (!median && !single && !run.error_occurred)
                continue;
            Row& row = rowOf(run.run_name.function_name +
                             (run.run_name.args.empty() ? std::string() : "/" + run.run_name.args));
            // A step that fails in one of its runs fails.
            row.failed = row.failed || run.error_occurred;
            if (run.error_occurred)
                continue;
            const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
            row.seconds = run.GetAdjustedRealTime() / unit;
            row.cpuSeconds = run.GetAdjustedCPUTime() / unit;
            for (const auto& [name, counter] : run.counters)
                row.counters[name] = counter.value;
        }
        if (!shown.empty())
            ConsoleReporter::ReportRuns(shown);
    }

    void printTable() const
    {
        if (std::any_of(rows.begin(), rows.end(), [](const Row& row) { return !isKeys(row); }))
            printSteps();
        if (std::any_of(rows.begin(), rows.end(), isKeys))
            printKeys();
    }

private:
    const std::string m_loadAtStart = loadAverage();

    void printSteps() const
    {
        // The processor time beside the wall-clock time shows what a busy machine added.
        std::printf("\n%-48s %12s %12s %10s  %s\n", "Step", "Median", "(CPU)", "Goal", "Met");
        for (const Row& row : rows) {
            if (isKeys(row))
                continue;
            const Goal goal = goalOf(row);
            char median[32];
            char cpu[32] = "";
            char target[32] = "-";
            const char* met = "-";
            if (row.name == "BM_PeakMemoryAfterOpen") {
                const double peak = counter(row, "VmHWM_MB");
                std::snprintf(median, sizeof median, "%.0f MB", peak);
                if (goal.megabytes > 0) {
                    std::snprintf(target, sizeof target, "< %g MB", goal.megabytes);
                    met = peak < goal.megabytes ? "yes" : "NO";
                }
            } else {
                std::snprintf(median, sizeof median, "%.1f ms", row.seconds * 1e3);
                std::snprintf(cpu, sizeof cpu, "(%.1f ms)", row.cpuSeconds * 1e3);
                if (goal.seconds > 0) {
                    std::snprintf(target, sizeof target, "< %g ms", goal.seconds * 1e3);
                    met = row.seconds < goal.seconds ? "yes" : "NO";
                } else if (const Row* base = goal.baseline ? find(goal.baseline) : nullptr) {
                    std::snprintf(target, sizeof target, "< %gx CPU", goal.factor);
                    met = row.cpuSeconds < goal.factor * base->cpuSeconds ? "yes" : "NO";
                }
            }
            if (row.failed)
                met = "FAILED";
            std::printf("%-48s %12s %12s %10s  %s\n", goal.step, median, cpu, target, met);
        }
        std::printf("Medians of %d runs, wall clock (processor time of the main thread in "
                    "brackets); a goal in \"x CPU\" is a share of another step's processor "
                    "time; load average at the start: %s, at the end: %s\n",
                    Runs, m_loadAtStart.c_str(), loadAverage().c_str());
    }

    // The rows of keys: per key, what each kind of key costs the window's thread, and how long
    // the window stays busy.
    void printKeys() const
    {
        std::printf("\n%-48s %10s %10s %10s %9s %9s %11s  %s\n", "Keys typed, each until idle",
                    "x (CPU)", "Ret (CPU)", "BkSp (CPU)", "Median", "p90", "Goal", "Met");
        for (const Row& row : rows) {
            if (!isKeys(row))
                continue;
            const Goal goal = goalOf(row);
            const double x = counter(row, "cpu_x_us") / 1e6;
            const double enter = counter(row, "cpu_return_us") / 1e6;
            const double back = counter(row, "cpu_backspace_us") / 1e6;
            const double p90 = counter(row, "p90_ms") / 1e3;
            const char* met = "-";
            if (goal.keys)
                met = std::max({x, enter, back}) < KeyCpuGoal && p90 < KeyP90Goal ? "yes" : "NO";
            if (row.failed) {
                std::printf("%-48s %10s %10s %10s %9s %9s %11s  FAILED\n", goal.step, "-", "-", "-",
                            "-", "-", goal.keys ? "<1, <2 ms" : "-");
                continue;
            }
            std::printf("%-48s %7.2f ms %7.2f ms %7.2f ms %6.2f ms %6.2f ms %11s  %s\n", goal.step,
                        x * 1e3, enter * 1e3, back * 1e3, counter(row, "median_ms"), p90 * 1e3,
                        goal.keys ? "<1, <2 ms" : "-", met);
        }
        std::printf("Per key: the mean processor time of the main thread for x, Return and "
                    "BackSpace, and the median and 90th percentile of the wall-clock time from the "
                    "key until the window is idle, over %d keys; goal: each processor time "
                    "< %g ms, p90 < %g ms; load average at the end: %s\n",
                    KeyRotations * int(std::size(KeyRotation)), KeyCpuGoal * 1e3, KeyP90Goal * 1e3,
                    loadAverage().c_str());
    }

    static bool isKeys(const Row& row) { return row.name.starts_with("BM_Keys"); }

    static Goal goalOf(const Row& row)
    {
        const auto known = Goals.find(row.name);
        return known != Goals.end() ? known->second : Goal{row.name.c_str()};
    }

    static double counter(const Row& row, const std::string& name)
    {
        const auto found = row.counters.find(name);
        return found != row.counters.end() ? found->second : 0.0;
    }

    static std::string loadAverage()
    {
        QFile file(QStringLiteral("/proc/loadavg"));
        if (!file.open(QIODevice::ReadOnly))
            return "unknown";
        return file.readAll().split(' ').mid(0, 3).join(' ').toStdString();
    }
};

// The offscreen platform says at every new window that it cannot pass on size hints.
QtMessageHandler g_messages = nullptr;
void quietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (!text.contains(QLatin1String("does not support propagateSizeHints")))
        g_messages(type, context, text);
}

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, [](auto) {
        g_messages = qInstallMessageHandler(quietOffscreenNotes);
        Drive drive;
        g_drive = &drive;
        TableReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        reporter.printTable();
    });
}
