// Save and load of a full organizer table: 200 columns by 500 rows, every cell holding text.
// Goal on a 2-core machine: save under 0.5 s, load under 0.5 s, with texts as users note them
// (escaped:0); escaped:1 shows the cost when every text needs escapes.
//   build/bench/bench_organizer --benchmark_min_time=3

#include "bench/BenchMain.h"
#include "organizer/Organizer.h"
#include "organizer/OrganizerGrid.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Columns = 200;
constexpr int Rows = 500;

// Texts as a user notes them; with `escaped`, every one of them also holds the characters
// that the document must escape, the parser's slowest case.
GridCells fullTable(bool escaped)
{
    GridCells cells(Columns, Rows);
    for (int column = 0; column < Columns; ++column)
        for (int row = 0; row < Rows; ++row)
            cells.setText(column, row,
                          escaped ? QStringLiteral("value_%1_%2 = \"x\" & <y>").arg(column).arg(row)
                                  : QStringLiteral("value_%1_%2").arg(column).arg(row));
    return cells;
}

struct Fixture {
    QTemporaryDir home;
    FileSystem files{DriveMap(home.path())};
    ScriptedDialogs dialogs;    // nothing here asks anything
    RecordingLauncher launcher; // nor starts anything
    Platform platform{files, dialogs, launcher, [] {}, nullptr};
    OrganizerGrid grid;
    Organizer organizer{grid, platform};
    QString file = home.path() + QStringLiteral("/table.grd");
    GridCells tables[2] = {fullTable(false), fullTable(true)};
};

Fixture* g_fixture = nullptr;

void BM_SaveGrid(benchmark::State& state)
{
    Fixture& f = *g_fixture;
    f.grid.replaceCells(f.tables[state.range(0)]);
    for (auto _ : state)
        f.organizer.saveTo(f.file);
    state.counters["cells"] = Columns * Rows;
    state.SetBytesProcessed(state.iterations() * QFile(f.file).size());
}
BENCHMARK(BM_SaveGrid)->ArgName("escaped")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LoadGrid(benchmark::State& state)
{
    Fixture& f = *g_fixture;
    const GridCells& full = f.tables[state.range(0)];
    f.grid.replaceCells(full);
    f.organizer.saveTo(f.file);
    for (auto _ : state) {
        state.PauseTiming();
        f.grid.replaceCells(GridCells(Columns, Rows));
        state.ResumeTiming();
        f.organizer.loadFrom(f.file);
    }
    if (!(f.grid.cells() == full))
        state.SkipWithError("the loaded table differs from the saved one");
    state.counters["cells"] = Columns * Rows;
    state.SetBytesProcessed(state.iterations() * QFile(f.file).size());
}
BENCHMARK(BM_LoadGrid)->ArgName("escaped")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, [](auto run) {
        Fixture f;
        g_fixture = &f;
        run();
    });
}
