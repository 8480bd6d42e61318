// The graph plotter: a lesson of 25 graphs laid out on a 1000-wide board, the same lesson with
// its labels taken out, and the curve sampling of its graphs alone; the summary gives the time
// per graph, the shares of sampling and label placement, and the lesson's share of one 60 Hz
// frame.
#include "table_json.h"

#include <whiteboard/engine/figures/figure_engine.h>
#include <whiteboard/engine/figures/graph.h>
#include <whiteboard/engine/render/board_layout.h>
#include <whiteboard/engine/render/wb_fonts.h>

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <map>
#include <string>

using namespace ivra;
using namespace ivra::whiteboard;

namespace {

// Turns a fixed table of JSON descriptions into 25 parsed graphs and times work on them in three
// registered benchmarks. Two lay out the whole lesson through one shared loop, with and without
// labels; the third repeats range finding and curve sampling on frames prepared beforehand.
// Parsing and step building come before the timed loops, so they stay out of the results. The
// reporter collects CPU seconds per iteration under each benchmark's name, and main asks it for
// the summary once the runs are over.
constexpr int kGraphs = 25;
// Must divide kGraphs exactly: 25 / 5 gives five full steps, while the graphs of a remainder would
// land in no step.
constexpr int kPerStep = 5;
constexpr double kFrameSeconds = 1.0 / 60;

// The kinds a lesson plots, each graph a little different each time round.
const std::array<const char *, 10> kGraphDescs {
    R"j({"type": "graph", "x": ["-2*pi", "2*pi"], "items": [{"fn": "sin(x)", "label": "y = sin x"},
        {"fn": "cos(x)", "label": "y = cos x", "dashed": true}], "text": "Sine and cosine"})j",
    R"j({"type": "graph", "items": [{"fn": "x^2 - 2x - 3", "label": "f(x)"}, {"tangent": "x^2 - 2x - 3", "at": 3,
        "label": "tangent"}, {"points": [[-1, 0], [3, 0], [1, -4]], "labels": ["A", "B", "vertex"]}]})j",
    R"j({"type": "graph", "x": [-2, 3], "items": [{"fn": "x + 2"}, {"fn": "x^2"}, {"area": ["x + 2", "x^2"],
        "from": -1, "to": 2, "label": "A = 4.5"}]})j",
    R"j({"type": "geometry", "axes": false, "items": [{"polygon": [[0, 0], [4, 0], [0, 3]], "labels": ["C", "A", "B"],
        "sides": ["4", "5", "3"], "fill": true}, {"angle": [[0, 3], [0, 0], [4, 0]]}, {"angle": [[0, 0], [4, 0], [0, 3]],
        "label": "a"}], "text": "A 3-4-5 triangle"})j",
    R"j({"type": "graph", "deg": true, "items": [{"fn": "sin(x)", "label": "sin x"}, {"fn": "cos(x)", "label": "cos x"}],
        "xLabel": "angle"})j",
    R"j({"type": "graph", "x": [-4, 6], "y": [-6, 6], "items": [{"fn": "1/(x - 1) + 2", "label": "hyperbola"},
        {"vline": 1, "label": "x = 1"}, {"hline": 2, "label": "y = 2"}]})j",
    R"j({"type": "graph", "items": [{"circle": [1, 1], "r": 3, "label": "r = 3"}, {"segment": [[1, 1], [4, 1]],
        "dashed": true}, {"point": [1, 1], "label": "M"}]})j",
    R"j({"type": "graph", "x": [-1, 6], "y": [-1, 5], "items": [{"vector": [[0, 0], [4, 1]], "label": "u"},
        {"vector": [[0, 0], [1, 3]], "label": "v"}, {"vector": [[0, 0], [5, 4]], "label": "u + v"}]})j",
    R"j({"type": "graph", "items": [{"fn": "0.5x + 1", "label": "y = x/2 + 1"}, {"points": [[3, 2.5]],
        "labels": ["P"], "guides": true}], "xLabel": "time (s)", "yLabel": "distance (m)"})j",
    R"j({"type": "graph", "x": [-3, 5], "y": [-3, 5], "items": [{"fn": "e^x", "label": "e^x"}, {"fn": "ln(x)",
        "label": "ln x"}, {"fn": "x", "dashed": true}]})j",
};

// Without labels: the items' own labels and label lists, and the free labels, taken out.
Value withoutLabels(const Value &graph)
{
    // Only the entries of "items" change. The graph's own keys, such as "text" and "xLabel", stay,
    // so they are the same in both lessons.
    ValueMap map = graph.toMap();
    const Value all = map.value(QStringLiteral("items"));
    ValueList items;
    for (const Value &item : all.toList()) {
        ValueMap entry = item.toMap();
        // An "at" without a "tangent" marks a free label, which is dropped whole. A tangent uses
        // "at" for its own position, so {"tangent": "x^2 - 2x - 3", "at": 3, "label": "tangent"}
        // stays and loses just its label.
        if (entry.contains(QStringLiteral("at")) && !entry.contains(QStringLiteral("tangent")))
            continue;
        for (const char *key : { "label", "labels", "sides" })
            entry.remove(QString::fromLatin1(key));
        items.emplace_back(std::move(entry));
    }
    map.insert(QStringLiteral("items"), items);
    return map;
}

std::vector<Value> graphs(bool labels)
{
    std::vector<Value> out;
    for (int i = 0; i < kGraphs; ++i) {
        // The index wraps round the ten descriptions, so 25 graphs use the first five three times
        // and the last five twice.
        const Value graph = bench::tableJson(kGraphDescs[size_t(i) % kGraphDescs.size()]);
        out.push_back(labels ? graph : withoutLabels(graph));
    }
    return out;
}

std::vector<LessonStep> lesson(bool labels)
{
    const std::vector<Value> all = graphs(labels);
    std::vector<LessonStep> steps;
    for (int s = 0; s < kGraphs / kPerStep; ++s) {
        // Takes the next run of kPerStep graphs: step 1 gets graphs 5 to 9, counting from 0.
        ValueList blocks(all.begin() + s * kPerStep, all.begin() + (s + 1) * kPerStep);
        steps.push_back(LessonStep::fromJson(Value(ValueMap { { "say", "step" }, { "draw", blocks } })));
    }
    return steps;
}

const WbPalette &palette()
{
    static const WbPalette p = WbPalette::fromBrand(QColor(0x1A, 0x23, 0x7E));
    return p;
}

void layOut(benchmark::State &state, bool labels)
{
    const std::vector<LessonStep> steps = lesson(labels);
    const FigureEngine engine = figures::figureEngine();
    size_t items = 0;
    for ([[maybe_unused]] auto _ : state) {
        // A new board for each iteration: steps added to an old one would pile up, and later
        // iterations would not measure the same work.
        BoardLayout layout(1000, false, palette(), engine);
        for (size_t i = 0; i < steps.size(); ++i)
            layout.addStep(int(i), steps[i]);
        // Copied out because the layout ends with the iteration; the steps are the same each time,
        // so the last count will do.
        items = layout.items.size();
        benchmark::DoNotOptimize(layout.items.data());
    }
    state.counters["items"] = double(items);
    // The rate flag gives graphs per second over all iterations and kInvert turns that into
    // seconds per graph: at 5 ms an iteration, 25 / 0.005 s is 5000 per second, so 0.0002 s, or
    // 200 us.
    state.counters["per_graph_us"]
        = benchmark::Counter(kGraphs, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void lesson25(benchmark::State &state)
{
    layOut(state, true);
}

void lesson25NoLabels(benchmark::State &state)
{
    layOut(state, false);
}

// The sampling alone: each graph's automatic ranges and its curves' pieces on its frame.
void sampling25(benchmark::State &state)
{
    // This board gets no steps; it is here for the Fig that building the frames needs.
    BoardLayout layout(1000, false, palette());
    Fig fig { layout, 0 };
    std::vector<figures::GFrame> frames;
    for (const Value &graph : graphs(true))
        frames.push_back(figures::fgMakeGraphFrame(fig, figures::fgParseGraph(graph)));
    for ([[maybe_unused]] auto _ : state) {
        for (const figures::GFrame &frame : frames) {
            benchmark::DoNotOptimize(figures::fgGraphRanges(frame.desc));
            for (const figures::GItem &item : frame.desc.items) {
                // get_if gives null for an item of another kind, so only curves are sampled.
                if (const auto *curve = std::get_if<figures::GCurve>(&item))
                    benchmark::DoNotOptimize(figures::fgCurvePieces(frame, curve->fn, curve->from, curve->to));
            }
        }
    }
}

// Prints the usual console table and keeps one CPU time per benchmark for the closing summary.
class GraphReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            // With repetitions the median is reported after the single runs under the same
            // run_name, so it overwrites their times; without them the one iteration run stands.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!run.error_occurred && (run.run_type == Run::RT_Iteration || median))
                m_seconds[run.run_name.str()] = run.cpu_accumulated_time / double(run.iterations);
        }
    }

    void printSummary() const
    {
        const auto at = [this](const char *name) {
            // A benchmark left out by a filter, or one that failed, reads as 0. Without a time for
            // lesson25 there is nothing to divide by, and no summary is printed.
            const auto it = m_seconds.find(name);
            return it == m_seconds.end() ? 0.0 : it->second;
        };
        const double lesson = at("graphs/lesson25");
        if (lesson <= 0)
            return;
        // Label placement is not timed directly but taken as a difference: 5 ms with labels and 4
        // ms without give 1 ms, or 20 %.
        const double labels = lesson - at("graphs/lesson25NoLabels");
        std::printf("25 graphs laid out: %.2f ms (%.0f us per graph), %.2f of a 16.7 ms frame\n", lesson * 1e3,
            lesson / kGraphs * 1e6, lesson / kFrameSeconds);
        std::printf("sampling: %.0f %%, placing labels: %.0f %% (CPU time)\n", 100 * at("graphs/sampling25") / lesson,
            100 * labels / lesson);
    }

private:
    std::map<std::string, double> m_seconds;
};

} // namespace

// These names are the keys that printSummary looks up, so a change here must be made there too.
BENCHMARK(lesson25)->Name("graphs/lesson25")->Unit(benchmark::kMillisecond);
BENCHMARK(lesson25NoLabels)->Name("graphs/lesson25NoLabels")->Unit(benchmark::kMillisecond);
BENCHMARK(sampling25)->Name("graphs/sampling25")->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Must come before QGuiApplication, which picks its platform when constructed. A platform
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    WbFonts::preload();
    benchmark::Initialize(&argc, argv);
    GraphReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
