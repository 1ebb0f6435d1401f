// Find and Replace of the search panel on a 35 MB editor text holding one million occurrences of
// the word, each as the button runs it (the editor text is read, and for Replace set again).
// Goals on a 2-core machine: Find under 150 ms, Replace under 300 ms.
// The step-by-step algorithms (each removal or replacement copies the rest of the copy, each
// search starts at the beginning) on smaller texts of the same kind show why they are not used:
// their time grows with the square of the text, the panel's in proportion to it.
//   build/bench/bench_search --benchmark_min_time=3

#include "bench/BenchMain.h"
#include "editing/SearchReplace.h"
#include "editing/SourceEditor.h"
#include "editing/WordCascade.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>

namespace {

const QByteArray Word = "count";

// Lines of about 35 bytes, one occurrence of the word in each, CR LF line ends.
QByteArray textWithOccurrences(qsizetype occurrences)
{
    QByteArray text;
    text.reserve(occurrences * 36);
    for (qsizetype i = 0; i < occurrences; ++i) {
        text += "    total = total + count * ";
        text += QByteArray::number(i % 1000000).rightJustified(6, '0');
        text += "\r\n";
    }
    return text;
}

// Nested occurrences that only form once the inner ones are removed (aaabbb: ab three times).
QByteArray textWithCascades(qsizetype size)
{
    QByteArray text;
    text.reserve(size + 16);
    while (text.size() < size)
        text += "x aaaabbbb y\r\n";
    return text;
}

struct Panel {
    SourceEditor editor;
    QLineEdit search{QString::fromUtf8(Word)};
    QLineEdit replacement{QStringLiteral("tally")};
    QPushButton next;
    QPushButton previous;
    QLabel count;
    ScriptedDialogs dialogs;
    SearchReplace panel{dialogs, {editor, search, replacement, next, previous, count}};
};

Panel* g_panel = nullptr;
QByteArray* g_large = nullptr;

void BM_FindOnTheEditor(benchmark::State& state)
{
    Panel& p = *g_panel;
    p.editor.setEditorText(*g_large, 1);
    for (auto _ : state)
        p.panel.find();
    if (p.panel.matches().MatchCount != 1'000'001)
        state.SkipWithError("not every occurrence counted");
}
BENCHMARK(BM_FindOnTheEditor)->Unit(benchmark::kMillisecond);

void BM_ReplaceOnTheEditor(benchmark::State& state)
{
    Panel& p = *g_panel;
    for (auto _ : state) {
        state.PauseTiming();
        p.editor.setEditorText(*g_large, 1);
        state.ResumeTiming();
        p.panel.replace();
    }
    if (p.editor.editorTextLength() != g_large->size())
        state.SkipWithError("the text changed its length");
}
BENCHMARK(BM_ReplaceOnTheEditor)->Unit(benchmark::kMillisecond);

// The same work without the editor: what reading and setting its text cost is the rest.
void BM_Positions(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(positionsRemovingLeftmost(*g_large, Word));
}
BENCHMARK(BM_Positions)->Unit(benchmark::kMillisecond);

void BM_Replaced(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(replaceLeftmostRepeatedly(*g_large, Word, "tally"));
}
BENCHMARK(BM_Replaced)->Unit(benchmark::kMillisecond);

void BM_ReadEditorText(benchmark::State& state)
{
    Panel& p = *g_panel;
    p.editor.setEditorText(*g_large, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(p.editor.editorText());
}
BENCHMARK(BM_ReadEditorText)->Unit(benchmark::kMillisecond);

void BM_SetEditorText(benchmark::State& state)
{
    Panel& p = *g_panel;
    for (auto _ : state)
        p.editor.setEditorText(*g_large, 1);
}
BENCHMARK(BM_SetEditorText)->Unit(benchmark::kMillisecond);

void BM_PositionsOfCascades(benchmark::State& state)
{
    const QByteArray text = textWithCascades(35'000'000);
    for (auto _ : state)
        benchmark::DoNotOptimize(positionsRemovingLeftmost(text, "ab"));
}
BENCHMARK(BM_PositionsOfCascades)->Unit(benchmark::kMillisecond);

// --- growth: the panel's algorithms against the step-by-step ones, by number of occurrences

std::vector<qsizetype> literalFind(QByteArray copy, const QByteArray& word)
{
    std::vector<qsizetype> positions;
    for (qsizetype p; (p = copy.indexOf(word)) >= 0;) {
        positions.push_back(p + 1);
        copy.remove(p, word.size());
    }
    return positions;
}

QByteArray literalReplace(QByteArray copy, const QByteArray& word, const QByteArray& by)
{
    for (qsizetype p; (p = copy.indexOf(word)) >= 0;)
        copy.replace(p, word.size(), by);
    return copy;
}

void BM_GrowthFind(benchmark::State& state)
{
    const QByteArray text = textWithOccurrences(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(positionsRemovingLeftmost(text, Word));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GrowthFind)->RangeMultiplier(4)->Range(1 << 10, 1 << 14)->Complexity();

void BM_GrowthFindStepByStep(benchmark::State& state)
{
    const QByteArray text = textWithOccurrences(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(literalFind(text, Word));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GrowthFindStepByStep)->RangeMultiplier(4)->Range(1 << 10, 1 << 14)->Complexity();

void BM_GrowthReplace(benchmark::State& state)
{
    const QByteArray text = textWithOccurrences(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(replaceLeftmostRepeatedly(text, Word, "tally"));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GrowthReplace)->RangeMultiplier(4)->Range(1 << 10, 1 << 14)->Complexity();

void BM_GrowthReplaceStepByStep(benchmark::State& state)
{
    const QByteArray text = textWithOccurrences(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(literalReplace(text, Word, "tally"));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GrowthReplaceStepByStep)->RangeMultiplier(4)->Range(1 << 10, 1 << 14)->Complexity();

// The work Replace allows a cascade before it settles for one pass: the longest chain of ba by
// ab over b x k a x k that still ends within it (k x k replacements, each reading two bytes
// again), and one that cannot, which runs the budget out and then makes the single pass. Both
// should take about a second.
void BM_CascadeAtTheBudget(benchmark::State& state)
{
    qsizetype k = 1;
    while (2 * (k + 1) * (k + 1) <= rereadBudget(2 * (k + 1)))
        ++k;
    k += state.range(0);
    const QByteArray text = QByteArray(k, 'b') + QByteArray(k, 'a');
    bool settled = false;
    for (auto _ : state)
        settled = replaceLeftmostRepeatedly(text, "ba", "ab").settled;
    state.SetLabel(settled ? "ends: sorted" : "runs out: one pass");
}
BENCHMARK(BM_CascadeAtTheBudget)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, [](auto run) {
        QByteArray large = textWithOccurrences(1'000'000);
        g_large = &large;
        Panel panel;
        panel.editor.setUpAsMainEditor();
        g_panel = &panel;
        run();
    });
}
