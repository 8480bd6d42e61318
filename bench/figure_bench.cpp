// The figure engine: a lesson of 40 figures of every kind laid out on a 1000-wide board, and
// one live step of four figures arriving at the end of it; then the time per figure and the
// peak memory of the run.
#include "table_json.h"

#include <whiteboard/engine/figures/figure_engine.h>
#include <whiteboard/engine/render/board_layout.h>
#include <whiteboard/engine/render/wb_fonts.h>

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <array>
#include <cstdio>

using namespace ivra;
using namespace ivra::whiteboard;

namespace {

// Four figures a step, every kind in turn, a little different each time round.
const std::array<const char *, 10> kFigures {
    R"j({"type": "venn", "sets": ["Mammals", "Swimmers", "Fliers"], "regions": {"AB": "Whales", "AC": "Bats"},
        "shade": ["ABC"], "universe": true, "text": "Animals"})j",
    R"j({"type": "code", "language": "python", "code": "def area(r):\n    # circle\n    return 3.14159 * r ** 2\n\nfor r in range(4):\n    print(r, area(r))"})j",
    R"j({"type": "atom", "symbol": "Na", "protons": 11, "neutrons": 12, "shells": [2, 8, 1], "text": "Sodium"})j",
    R"j({"type": "mindmap", "center": "Energy", "branches": [{"label": "Kinetic", "items": ["Motion", "Speed"]},
        {"label": "Potential", "items": ["Height"]}, "Thermal", {"label": "Chemical", "items": ["Food"]}, "Light"]})j",
    R"j({"type": "tree", "root": "Start", "children": [{"label": "H", "p": "1/2", "children": [{"label": "H", "p": "1/2",
        "end": "HH"}, {"label": "T", "p": "1/2", "end": "HT"}]}, {"label": "T", "p": "1/2", "end": "T"}]})j",
    R"j({"type": "timeline", "events": ["1492: Columbus", "1769: Steam engine", "1903: Flight", "1969: Moon"]})j",
    R"j({"type": "cycle", "nodes": ["Evaporation", "Condensation", "Precipitation", "Collection"], "text": "Water"})j",
    R"j({"type": "numberline", "ranges": ["[-2, 3)", "x >= 5"], "jumps": [[1, 4]], "points": [0, 7]
})j",
    R"j({"type": "chart", "labels": ["Mon", "Tue", "Wed", "Thu"], "series": [{"name": "A", "values": [3, 5, 2, 6]},
        {"name": "B", "values": [4, 1, 5, 3]}], "yLabel": "Students"})j",
    R"j({"type": "chart", "kind": "pie", "labels": ["Rent", "Food", "Travel"], "values": [45, 35, 20]})j",
};

// Builds one step from four consecutive entries of the array. The modulo wraps the index, so first
// = 8 takes entries 8, 9, 0 and 1. A negative first would become a huge size_t and pick unintended
// entries.
LessonStep stepOf(int first)
{
    ValueList blocks;
    for (int k = 0; k < 4; ++k)
        blocks.push_back(bench::tableJson(kFigures[size_t(first + k) % kFigures.size()]));
    return LessonStep::fromJson(Value(ValueMap { { "say", "step" }, { "draw", blocks } }));
}

// Both benchmarks share this one palette, built on the first call, so later calls cost only a
// reference.
const WbPalette &palette()
{
    static const WbPalette p = WbPalette::fromBrand(QColor(0x1A, 0x23, 0x7E));
    return p;
}

void lesson40(benchmark::State &state)
{
    std::vector<LessonStep> steps;
    // The steps are parsed before the timed loop, so JSON work stays out of the measurement. The
    // starts run 0, 4, ... 36, which uses each of the ten figures four times.
    for (int i = 0; i < 10; ++i)
        steps.push_back(stepOf(4 * i));
    const FigureEngine engine = figures::figureEngine();
    size_t items = 0;
    for ([[maybe_unused]] auto _ : state) {
        // A fresh layout each iteration starts from an empty board; reusing one would keep adding
        // to the items of earlier rounds.
        BoardLayout layout(1000, false, palette(), engine);
        for (int i = 0; i < 10; ++i)
            layout.addStep(i, steps[size_t(i)]);
        // The layout dies with the iteration, so its item count is kept here for the counter
        // below.
        items = layout.items.size();
        benchmark::DoNotOptimize(layout.items.data());
    }
    state.counters["figures"] = 40;
    state.counters["items"] = double(items);
    // The rate flag scales 40 by the iterations and divides by the elapsed time, and kInvert turns
    // that into time per figure: 2 ms an iteration gives 50 microseconds.
    state.counters["per_figure_us"]
        = benchmark::Counter(40, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A live step arriving: four more figures added to a board that holds the lesson already.
void liveStep(benchmark::State &state)
{
    const FigureEngine engine = figures::figureEngine();
    BoardLayout lesson(1000, false, palette(), engine);
    for (int i = 0; i < 10; ++i)
        lesson.addStep(i, stepOf(4 * i));
    // Entries 3 to 6: the mind map, tree, timeline and cycle.
    const LessonStep step = stepOf(3);
    for ([[maybe_unused]] auto _ : state) {
        // addStep changes the board, so each iteration needs its own copy of the lesson; the pause
        // keeps that copying out of the time.
        state.PauseTiming();
        BoardLayout layout = lesson;
        state.ResumeTiming();
        // Index 10 follows the lesson's steps 0 to 9.
        layout.addStep(10, step);
        benchmark::DoNotOptimize(layout.items.data());
    }
    state.counters["per_figure_us"]
        = benchmark::Counter(4, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(lesson40)->Name("figures/lesson40")->Unit(benchmark::kMillisecond);
BENCHMARK(liveStep)->Name("figures/liveStep4")->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while the application object is constructed, so this must come
    // first. A value already set by the caller wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    WbFonts::preload();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    rusage usage {};
    // On Linux ru_maxrss is in kilobytes, so 204800 prints as 200.0 MB. It is the high-water mark
    // of the whole process, Qt startup included, so it is read after the benchmarks have run.
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory: %.1f MB\n", double(usage.ru_maxrss) / 1024);
    benchmark::Shutdown();
    return 0;
}
