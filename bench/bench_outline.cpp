// The outline on the real window, offscreen: every typed character brings both lists up to
// date from the edit alone (a whole rescan is what File > Open and the first edit after a load
// cost).
// Goals on a 2-core machine:
//   one typed character until both lists are up to date: < 5 ms at 1 MB, < 100 ms at 35 MB
//   (bench_app holds the stricter goals of a keystroke at any size);
//   a 4 MB text of "def " repeated before one ":" rescanned: < 50 ms, peak extra memory
//   under 3 times the text; an edit of it, which reaches every entry, linear as well;
//   File > Open of the 35 MB file until the Coding page shows it with both lists filled: < 0.5 s;
//   Ctrl+End on the freshly opened 35 MB file until its last lines are drawn styled: < 0.5 s.
//   build/bench/bench_outline --benchmark_min_time=3
//
// Memory is the peak resident size (VmHWM) above the resident size just before the rescan,
// with the peak reset through /proc/self/clear_refs; large blocks are mapped and unmapped by
// malloc (a fixed mmap threshold) so that what a rescan frees leaves the resident size.

#include "bench/BenchMain.h"
#include "bench/PythonLike.h"
#include "app/Form1Layout.h"
#include "app/TForm1.h"
#include "editing/Outline.h"
#include "editing/OutlineModel.h"
#include "editing/SourceEditor.h"
#include "support/TestDrive.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

struct Window {
    TestDrive drive;
    TForm1* form = nullptr;
    QString small;
    QString large;

    Window()
    {
        drive.writeSettings("py", "vi", "pr");
        form = &drive.startForm();
        form->resize(1280, 800);
        form->show();
        if (!QTest::qWaitForWindowExposed(form))
            qFatal("bench: the window is not shown");
        drive.write(QStringLiteral("C:\\src\\one.py"), pythonLike(1'000'000));
        drive.write(QStringLiteral("C:\\src\\big.py"), pythonLike(35'000'000));
        small = drive.native(QStringLiteral("C:\\src\\one.py"));
        large = drive.native(QStringLiteral("C:\\src\\big.py"));
    }
    SourceEditor& editor() { return *form->ui().SynEdit1; }
    void open(const QString& path)
    {
        drive.dialogs.answerOpen(path);
        form->MenuItem3Click();
    }
    void countEntries(benchmark::State& state)
    {
        state.counters["classes"] = form->ui().classesModel->rowCount();
        state.counters["functions"] = form->ui().modulesModel->rowCount();
    }
};

Window* g_window = nullptr;

// After a jump the editor styles the text before the view while the program is idle; the
// typing benchmarks start once that is done.
void settleStyling(SourceEditor& editor)
{
    QElapsedTimer waited;
    waited.start();
    while (!editor.styledToEnd() && waited.elapsed() < 20'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

long statusKiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLong();
    return -1;
}

void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void BM_TypeCharacter(benchmark::State& state, bool large)
{
    Window& w = *g_window;
    w.open(large ? w.large : w.small);
    w.editor().setFocus();
    QTest::keyClick(&w.editor(), Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::processEvents();
    settleStyling(w.editor());
    for (auto _ : state) {
        QTest::keyClick(&w.editor(), Qt::Key_X);
        // The lists' views lay out their new rows.
        QCoreApplication::processEvents();
    }
    w.countEntries(state);
    state.counters["bytes"] = double(w.editor().editorTextLength());
}
BENCHMARK_CAPTURE(BM_TypeCharacter, 1MB, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TypeCharacter, 35MB, true)->Unit(benchmark::kMillisecond);

// The same at the top of the file: the editor component's own work for an edit grows with
// the edit's distance from the start of the text, the outline's does not.
void BM_TypeCharacterAtStart(benchmark::State& state, bool large)
{
    Window& w = *g_window;
    w.open(large ? w.large : w.small);
    w.editor().setFocus();
    QTest::keyClick(&w.editor(), Qt::Key_Home, Qt::ControlModifier);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QTest::keyClick(&w.editor(), Qt::Key_X);
        QCoreApplication::processEvents();
    }
    w.countEntries(state);
}
BENCHMARK_CAPTURE(BM_TypeCharacterAtStart, 1MB, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TypeCharacterAtStart, 35MB, true)->Unit(benchmark::kMillisecond);

// A whole rescan, as Open makes it: until both lists are rebuilt and laid out.
void BM_Rescan(benchmark::State& state, bool large)
{
    Window& w = *g_window;
    w.open(large ? w.large : w.small);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        w.form->outline().rescan();
        QCoreApplication::processEvents();
    }
    w.countEntries(state);
}
BENCHMARK_CAPTURE(BM_Rescan, 1MB, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Rescan, 35MB, true)->Unit(benchmark::kMillisecond);

// The editor's own share of a keystroke, with the outline not listening.
void BM_TypeCharacterWithoutOutline(benchmark::State& state, bool large)
{
    Window& w = *g_window;
    w.open(large ? w.large : w.small);
    w.editor().setFocus();
    QTest::keyClick(&w.editor(), Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::processEvents();
    settleStyling(w.editor());
    QObject::disconnect(&w.editor(), &SourceEditor::changed, w.form, nullptr);
    for (auto _ : state) {
        QTest::keyClick(&w.editor(), Qt::Key_X);
        QCoreApplication::processEvents();
    }
    QObject::connect(&w.editor(), &SourceEditor::changed, w.form, &TForm1::SynEdit1Change);
}
BENCHMARK_CAPTURE(BM_TypeCharacterWithoutOutline, 1MB, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TypeCharacterWithoutOutline, 35MB, true)->Unit(benchmark::kMillisecond);

void BM_RescanManyKeywordsBeforeOneColon(benchmark::State& state)
{
    Window& w = *g_window;
    QByteArray text = QByteArray("def ").repeated(1'000'000 - 1) + ":";
    w.editor().setWholeText(text);
    w.form->ui().PageControl1->setCurrentWidget(w.form->ui().Coding);
    const double textBytes = double(w.editor().editorTextLength());
    text.clear();
    w.form->outline().rescan();
    QCoreApplication::processEvents();
    settleStyling(w.editor());
    // The caret would blink on the 4 MB line, and redrawing that line is not the rescan.
    w.form->ui().modules->setFocus();
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const long before = statusKiB("VmRSS:");
        resetPeak();
        state.ResumeTiming();
        w.form->outline().rescan();
        QCoreApplication::processEvents();
        state.PauseTiming();
        peak = std::max(peak, double(statusKiB("VmHWM:") - before) * 1024);
        state.ResumeTiming();
    }
    w.countEntries(state);
    state.counters["text_MB"] = textBytes / 1e6;
    state.counters["peak_extra_MB"] = peak / 1e6;
    state.counters["peak_per_text"] = peak / textBytes;
}
BENCHMARK(BM_RescanManyKeywordsBeforeOneColon)->Unit(benchmark::kMillisecond);

// A character typed into that text, in the middle or right before the colon: no ":" precedes
// the edit, so every keyword is found again, and the cost stays linear in the text. Timed is
// the outline's share alone, from the change event until both lists are up to date and laid
// out: the editor's own work for a key on a 4 MB line (laying the line out again) is not.
void BM_EditManyKeywordsBeforeOneColon(benchmark::State& state, bool middle)
{
    Window& w = *g_window;
    w.editor().setWholeText(QByteArray("def ").repeated(1'000'000 - 1) + ":");
    w.form->outline().rescan();
    const qsizetype length = w.editor().editorTextLength();
    // Before a keyword in the middle, or before ":" and CR LF at the end.
    const qsizetype at = middle ? length / 8 * 4 + 1 : length - 3;
    w.editor().setSelectionOffsets(at, at);
    w.editor().setFocus();
    QCoreApplication::processEvents();
    settleStyling(w.editor());
    QObject::disconnect(&w.editor(), &SourceEditor::changed, w.form, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        QTest::keyClick(&w.editor(), Qt::Key_X);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        w.form->SynEdit1Change();
        QCoreApplication::processEvents();
    }
    QObject::connect(&w.editor(), &SourceEditor::changed, w.form, &TForm1::SynEdit1Change);
    w.countEntries(state);
    if (w.form->ui().modulesModel->rowCount() != 1'000'000 - 2)
        state.SkipWithError("the outline lost entries");
}
BENCHMARK_CAPTURE(BM_EditManyKeywordsBeforeOneColon, middle, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EditManyKeywordsBeforeOneColon, end, false)->Unit(benchmark::kMillisecond);

// Double-click on the longest entry of that text: its first occurrence is searched for in
// linear time, however nearly it matches everywhere (about 11 ms here); the rest is the editor
// selecting and showing 4 MB on one line.
void BM_DoubleClickOnALongEntry(benchmark::State& state)
{
    Window& w = *g_window;
    w.editor().setWholeText(QByteArray("def ").repeated(1'000'000 - 1) + ":");
    w.form->outline().rescan();
    QTableView& modules = *w.form->ui().modules;
    modules.setCurrentIndex(modules.model()->index(0, 0));
    for (auto _ : state)
        w.form->modulesDblClick();
    state.counters["selected_bytes"] =
        double(w.editor().selectionEndOffset() - w.editor().selectionStartOffset());
}
BENCHMARK(BM_DoubleClickOnALongEntry)->Unit(benchmark::kMillisecond);

void BM_Open(benchmark::State& state)
{
    Window& w = *g_window;
    for (auto _ : state) {
        w.open(w.large);
        QCoreApplication::processEvents();
    }
    w.countEntries(state);
    state.counters["coding_page"] =
        w.form->ui().PageControl1->currentWidget() == w.form->ui().Coding;
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);

void BM_CtrlEndAfterOpen(benchmark::State& state)
{
    Window& w = *g_window;
    for (auto _ : state) {
        state.PauseTiming();
        w.open(w.large);
        w.editor().setFocus();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        QTest::keyClick(&w.editor(), Qt::Key_End, Qt::ControlModifier);
        // Drawing the last lines styles them.
        w.editor().repaint();
        state.PauseTiming();
        // The last "return" must be drawn as a keyword, not as plain text.
        SourceEditor& editor = w.editor();
        int line = editor.lineCount() - 1;
        while (line > 0 && !editor.line(line).contains("return"))
            --line;
        if (editor.drawnStyleAt(line, 8) == 0)
            state.SkipWithError("the last lines were drawn unstyled");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CtrlEndAfterOpen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, [](auto run) {
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
        Window w;
        g_window = &w;
        run();
    });
}
