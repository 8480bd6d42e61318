// The whiteboard's drawing engine: hand-drawn strokes per second beside the stroke library
// rough.js generating its shapes on node, then a 40-step lesson laid out and repainted whole
// at final progress into a 1400-wide image.
#include "node_reference.h"
#include "table_json.h"

#include <whiteboard/engine/render/board_layout.h>
#include <whiteboard/engine/render/board_painter.h>
#include <whiteboard/engine/render/board_source.h>
#include <whiteboard/engine/render/board_tiles.h>
#include <whiteboard/engine/render/ink_painter.h>
#include <whiteboard/engine/render/lesson_board.h>
#include <whiteboard/engine/render/rough.h>
#include <whiteboard/engine/render/wb_fonts.h>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonObject>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

using namespace ivra;
using namespace ivra::whiteboard;

namespace {

const QString kNodeDir = QStringLiteral(IVRA_BENCH_NODE_DIR);
constexpr double kReferenceSeconds = 0.4; // each of rough.js's five turns per kind

// The shapes at the sizes the board uses them: lines 40 to 300 long, boxes and ellipses 200 × 80,
// arrows, 400-wide wavy rules. Each is made twice: into a reused point buffer (what rough.js's
// generator does: points, no path), and as a finished QPainterPath (what a layout keeps).
using Make = void (*)(RoughPoints &out, int i);

const std::pair<const char *, Make> kShapes[] = {
    { "line",
        [](RoughPoints &out, int i) {
            Rough::line(out, { 10, 10.0 + i % 7 }, { 50.0 + i % 250, 40.0 + i % 5 }, i);
        } },
    { "rect",
        [](RoughPoints &out, int i) {
            Rough::rect(out, { 20.0 + i % 5, 30, 200, 80 }, i);
        } },
    { "roundRect",
        [](RoughPoints &out, int i) {
            Rough::roundRect(out, { 20.0 + i % 5, 30, 200, 80 }, i);
        } },
    { "ellipse",
        [](RoughPoints &out, int i) {
            Rough::ellipse(out, { 20.0 + i % 5, 30, 200, 80 }, i);
        } },
    { "arrow",
        [](RoughPoints &out, int i) {
            Rough::arrow(out, { 10, 10.0 + i % 7 }, { 120.0 + i % 100, 40 }, i);
        } },
    { "wavyLine", [](RoughPoints &out, int i) { Rough::wavyLine(out, 300, 700.0 + i % 5, 80, i); } },
};

void points(benchmark::State &state, Make make)
{
    RoughPoints out;
    int i = 0;
    for ([[maybe_unused]] auto _ : state) {
        out.clear();
        make(out, i++);
        benchmark::DoNotOptimize(out.points().data());
    }
    state.SetItemsProcessed(state.iterations());
}

void path(benchmark::State &state, Make make)
{
    RoughPoints out;
    int i = 0;
    for ([[maybe_unused]] auto _ : state) {
        out.clear();
        make(out, i++);
        benchmark::DoNotOptimize(out.path());
    }
    state.SetItemsProcessed(state.iterations());
}

// Under load the fastest of several repetitions is the steadier figure.
double minimum(const std::vector<double> &values)
{
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

const bool kRegistered = [] {
    for (const auto &[name, make] : kShapes) {
        const Make shape = make;
        benchmark::RegisterBenchmark((std::string("rough/") + name).c_str(), [shape](benchmark::State &state) {
            points(state, shape);
        })->ComputeStatistics("min", minimum);
        benchmark::RegisterBenchmark(
            (std::string("roughPath/") + name).c_str(), [shape](benchmark::State &state) { path(state, shape); });
    }
    return true;
}();

// Forty steps cycling through every block kind the board draws by itself, in English and
// Arabic.
Lesson fortySteps()
{
    static const char *const kSteps[] = {
        R"({"say": "s", "draw": [{"type": "title", "text": "The water cycle"}, {"type": "text", "text": "Water moves between the sea, the air and the land, again and again, powered by the sun."}]})",
        R"({"say": "s", "draw": [{"type": "heading", "text": "Stages"}, {"type": "bullets", "items": ["Evaporation from the sea", "Condensation into clouds", "Rain and snow fall back"], "color": "blue"}]})",
        R"({"say": "s", "draw": [{"type": "flow", "direction": "h", "nodes": ["Sea", "Cloud", "Rain"]}, {"type": "keybox", "text": "Water is never used up"}]})",
        R"({"say": "s", "draw": [{"type": "table", "header": ["Stage", "Where", "Energy"], "rows": [["Evaporation", "Sea", "Sun"], ["Condensation", "Sky", "Cooling"], ["Rain", "Land", "Gravity"]]}]})",
        R"({"say": "s", "draw": [{"type": "icons", "items": [{"icon": "sun", "label": "Sun"}, {"icon": "cloud", "label": "Cloud"}, {"icon": "drop", "label": "Rain"}, {"icon": "mountain", "label": "Land"}]}]})",
        R"({"say": "s", "draw": [{"type": "correction", "wrong": "Clouds are smoke", "right": "Clouds are tiny drops of water"}, {"type": "divider"}]})",
        R"json({"say": "s", "draw": [{"type": "note", "icon": "idea", "text": "Heat drives the cycle", "sub": "from the sun"}, {"type": "equation", "text": "H2O (liquid) -> H2O (gas)"}]})json",
        R"({"say": "s", "draw": [{"type": "flow", "nodes": ["Heat", "Vapour", "Cloud", "Rain"], "color": "green"}]})",
        R"({"say": "s", "draw": [{"type": "title", "text": "دورة الماء"}, {"type": "text", "text": "ينتقل الماء بين البحر والهواء واليابسة مرة بعد مرة."}, {"type": "bullets", "items": ["التبخر", "التكاثف", "الهطول"]}]})",
        R"({"say": "s", "draw": [{"type": "icons", "items": ["tree", "leaf", "flower", "fish", "earth", "rocket"]}, {"type": "keybox", "text": "الماء لا ينفد"}]})",
    };
    ValueList steps;
    for (int i = 0; i < 40; ++i)
        steps.push_back(bench::tableJson(kSteps[i % std::size(kSteps)]));
    return Lesson::fromJson(ValueMap { { "language", "en" }, { "steps", Value(steps) } });
}

// The lesson played up to a step and a progress in it.
class Playback final : public BoardSource {
public:
    Playback(const BoardLayout &layout, double scale, int step, double progress, BoardTiles *tiles = nullptr)
        : m_layout(layout)
        , m_scale(scale)
        , m_step(step)
        , m_progress(progress)
        , m_tiles(tiles)
    {
    }
    int currentStep() const override { return m_step; }
    double stepProgress() const override { return m_progress; }
    double boardScale() const override { return m_scale; }
    const BoardLayout *boardLayout() const override { return &m_layout; }
    BoardStatus status() const override { return BoardStatus::playing; }
    const WbPalette &palette() const override { return m_layout.palette; }
    BoardTiles *boardTiles() const override { return m_tiles; }

private:
    const BoardLayout &m_layout;
    double m_scale;
    int m_step;
    double m_progress;
    BoardTiles *m_tiles;
};

const WbPalette &palette()
{
    static const WbPalette p = WbPalette::fromBrand(QColor(0x1A, 0x23, 0x7E));
    return p;
}

void boardLayout(benchmark::State &state)
{
    const Lesson lesson = fortySteps();
    size_t items = 0;
    for ([[maybe_unused]] auto _ : state) {
        const auto layout = layoutLessons(1000, false, palette(), { lesson });
        items = layout->items.size();
    }
    state.counters["items"] = double(items);
}

constexpr double kScale = 1.4; // a 1400-wide view of a 1000-wide board

// The whole board finished, painted into one image as tall as the board (the paper is laid
// once; the painter's work is timed): drawn directly, as before there were tiles, and from tiles
// (which for this board pass their 64 MB budget, so the least recent are drawn again).
void boardRepaint(benchmark::State &state, bool tiled)
{
    const auto layout = layoutLessons(1000, false, palette(), { fortySteps() });
    QImage image(1400, int(layout->heightUpTo(40) * kScale), QImage::Format_ARGB32_Premultiplied);
    image.fill(palette().paper);
    BoardTiles tiles;
    const Playback finished(*layout, kScale, 40, 0, tiled ? &tiles : nullptr);
    for ([[maybe_unused]] auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        BoardPainter(finished).paint(painter, image.size());
    }
    state.counters["height"] = image.height();
    state.counters["tileMB"] = double(tiles.bytes()) / (1 << 20);
}

// What the whole-board repaint cannot go below: laying 1400 × 13 637 pixels of paper.
void boardFloor(benchmark::State &state)
{
    const auto layout = layoutLessons(1000, false, palette(), { fortySteps() });
    QImage image(1400, int(layout->heightUpTo(40) * kScale), QImage::Format_ARGB32_Premultiplied);
    image.fill(palette().paper); // its pages touched before timing
    for ([[maybe_unused]] auto _ : state)
        image.fill(palette().paper);
}

// A 1400 × 900 view of the finished board, paper and ink, repainted whole (an expose) or
// scrolled 120 pixels a frame from top to bottom and back, with the tiles in place.
void boardView(benchmark::State &state, bool scrolling)
{
    const auto layout = layoutLessons(1000, false, palette(), { fortySteps() });
    QImage view(1400, 900, QImage::Format_ARGB32_Premultiplied);
    BoardTiles tiles;
    const Playback finished(*layout, kScale, 40, 0, &tiles);
    const double bottom = layout->heightUpTo(40) * kScale - view.height();
    double scroll = bottom / 2;
    double by = 120;
    for ([[maybe_unused]] auto _ : state) {
        if (scrolling) {
            if (scroll + by < 0 || scroll + by > bottom)
                by = -by;
            scroll += by;
        }
        view.fill(palette().paper);
        QPainter painter(&view);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(0, -std::round(scroll));
        BoardPainter(finished).paint(painter, view.size());
    }
    state.counters["tileMB"] = double(tiles.bytes()) / (1 << 20);
}

// One playback frame: a 1400 × 900 view scrolled to the board's end, the last step half drawn,
// paper and ink (the finished steps from tiles).
void boardFrame(benchmark::State &state)
{
    const auto layout = layoutLessons(1000, false, palette(), { fortySteps() });
    layout->schedule(39, std::chrono::milliseconds(6000));
    QImage view(1400, 900, QImage::Format_ARGB32_Premultiplied);
    BoardTiles tiles;
    const Playback playing(*layout, kScale, 39, 0.5, &tiles);
    const double scroll = layout->heightUpTo(39) * kScale - view.height();
    for ([[maybe_unused]] auto _ : state) {
        view.fill(palette().paper);
        QPainter painter(&view);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(0, -scroll);
        BoardPainter(playing).paint(painter, view.size());
    }
}

BENCHMARK(boardLayout)->Name("board/layout40")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(boardRepaint, direct, false)->Name("board/repaint1400")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(boardRepaint, tiled, true)->Name("board/repaint1400tiled")->Unit(benchmark::kMillisecond);
BENCHMARK(boardFloor)->Name("board/paper1400")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(boardView, whole, false)->Name("board/view1400x900")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(boardView, scrolling, true)->Name("board/scroll1400x900")->Unit(benchmark::kMillisecond);
BENCHMARK(boardFrame)->Name("board/frame1400x900")->Unit(benchmark::kMillisecond);

// rough.js's shapes per second, or why it was skipped.
struct Reference {
    std::map<QString, double> perSecond; // CPU time of all node's threads
    std::map<QString, double> perThreadSecond; // of the script's thread alone
    QString name;
    QString skipped;
};

Reference runReference()
{
    const bench::NodeRun run = bench::runNodeReference(kNodeDir, QStringLiteral("roughjs"),
        QStringLiteral("rough_reference.mjs"), { QString::number(kReferenceSeconds) }, "whiteboard_bench");
    if (!run.skipped.isEmpty())
        return { .skipped = run.skipped };
    const QJsonObject &out = run.out;
    Reference reference;
    const QJsonObject perSecond = out.value("perSecond").toObject();
    for (auto it = perSecond.begin(); it != perSecond.end(); ++it)
        reference.perSecond[it.key()] = it.value().toDouble();
    const QJsonObject perThreadSecond = out.value("perThreadSecond").toObject();
    for (auto it = perThreadSecond.begin(); it != perThreadSecond.end(); ++it)
        reference.perThreadSecond[it.key()] = it.value().toDouble();
    reference.name = out.value("library").toString() + QStringLiteral(" on node ") + out.value("node").toString()
        + QStringLiteral(", per second of CPU time of all its threads (and of its script's thread alone: ")
        + out.value("clock").toString(QStringLiteral("wall clock")) + QStringLiteral(")");
    return reference;
}

// Prints the usual table, then each of our shapes beside its nearest rough.js shape.
class ReferenceReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "min")
                    m_minCpuNs[name] = run.GetAdjustedCPUTime();
                continue;
            }
            // The fastest repetition, when repeated; the wall clock for the board, CPU time for the
            // strokes (as rough.js is timed).
            const auto keepFastest = [&name](std::map<std::string, double> &kept, double seconds) {
                const auto found = kept.find(name);
                kept[name] = found == kept.end() ? seconds : std::min(found->second, seconds);
            };
            keepFastest(m_seconds, run.real_accumulated_time / double(run.iterations));
            keepFastest(m_cpuSeconds, run.cpu_accumulated_time / double(run.iterations));
        }
    }

    void printSummary() const
    {
        const auto seconds = [this](const char *name) {
            const auto found = m_seconds.find(name);
            return found == m_seconds.end() ? 0.0 : found->second;
        };
        if (const double layout = seconds("board/layout40"); layout > 0) {
            std::printf("board: layout of 40 steps %.2f ms\n", layout * 1e3);
            std::printf("board: whole board at 1400 wide %.2f ms drawn directly, %.2f ms from tiles (its paper alone "
                        "%.2f ms)\n",
                seconds("board/repaint1400") * 1e3, seconds("board/repaint1400tiled") * 1e3,
                seconds("board/paper1400") * 1e3);
            std::printf("board: 1400 x 900 view from tiles %.2f ms, scroll frame %.2f ms, playback frame %.2f ms (goal "
                        "4 ms each)\n",
                seconds("board/view1400x900") * 1e3, seconds("board/scroll1400x900") * 1e3,
                seconds("board/frame1400x900") * 1e3);
        }
        const Reference reference = runReference();
        if (!reference.skipped.isEmpty())
            std::printf("reference skipped: %s\n", qPrintable(reference.skipped));
        else
            std::printf("reference: %s\n", qPrintable(reference.name));
        // Ours beside the nearest rough.js shape (goal: at least 10 times as many per second),
        // as points and with the path built, against all of node's CPU time; then as points
        // against its script's thread alone.
        const std::pair<const char *, const char *> pairs[] = { { "line", "line" }, { "rect", "rectangle" },
            { "roundRect", "ellipse" }, { "ellipse", "ellipse" }, { "arrow", "arrow" }, { "wavyLine", "line" } };
        std::printf("%-10s %12s %12s   %-18s %6s %10s %12s %12s %7s\n", "shape", "points /s", "path /s", "rough.js /s",
            "ratio", "with path", "min CPU ns", "thread /s", "ratio");
        for (const auto &[ours, theirs] : pairs) {
            const auto perSecond = [this](const std::string &name) {
                const auto found = m_cpuSeconds.find(name);
                return found != m_cpuSeconds.end() && found->second > 0 ? 1 / found->second : 0.0;
            };
            const double points = perSecond(std::string("rough/") + ours);
            const double path = perSecond(std::string("roughPath/") + ours);
            const auto minCpu = m_minCpuNs.find(std::string("rough/") + ours);
            const double minCpuNs = minCpu == m_minCpuNs.end() ? 0.0 : minCpu->second; // 0: not repeated
            const auto found = reference.perSecond.find(QLatin1String(theirs));
            if (found == reference.perSecond.end()) {
                std::printf("%-10s %12.0f %12.0f %44.0f\n", ours, points, path, minCpuNs);
                continue;
            }
            const auto thread = reference.perThreadSecond.find(QLatin1String(theirs));
            const double threadRate = thread == reference.perThreadSecond.end() ? 0.0 : thread->second;
            std::printf("%-10s %12.0f %12.0f   %-9s %8.0f %6.1f %10.1f %12.0f %12.0f %7.1f\n", ours, points, path,
                theirs, found->second, points / found->second, path / found->second, minCpuNs, threadRate,
                threadRate > 0 ? points / threadRate : 0.0);
        }
    }

private:
    std::map<std::string, double> m_seconds;
    std::map<std::string, double> m_cpuSeconds;
    std::map<std::string, double> m_minCpuNs;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    WbFonts::preload();
    benchmark::Initialize(&argc, argv);
    ReferenceReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
