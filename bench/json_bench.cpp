// Reading JSON into a Value beside nlohmann's plain parse into its own ordered tree, on about
// 1 MB of small objects in one array (the shape of a lesson's or a list reply's items); and
// filling one ValueMap with n keys, which must grow about linearly with n.
#include <core/heap_policy.h>
#include <core/value.h>

#include <nlohmann/json.hpp>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace ivra;

namespace {

const QByteArray &smallObjects()
{
    static const QByteArray text = [] {
        QByteArray out = "[";
        for (int i = 0; out.size() < 1'000'000; ++i) {
            if (i)
                out += ',';
            out += R"({"id":)" + QByteArray::number(i) + R"(,"title":"Item )" + QByteArray::number(i)
                + R"(","done":true,"score":)" + QByteArray::number(i % 100) + R"(.5,"tags":[]})";
        }
        return out + "]";
    }();
    return text;
}

void valueParse(benchmark::State &state)
{
    for ([[maybe_unused]] auto _ : state) {
        std::optional<Value> parsed = Value::parseJson(smallObjects());
        if (!parsed)
            state.SkipWithError("not parsed");
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(state.iterations() * smallObjects().size());
}
BENCHMARK(valueParse)->Name("value/smallObjects1MB")->Unit(benchmark::kMillisecond);

void plainParse(benchmark::State &state)
{
    for ([[maybe_unused]] auto _ : state) {
        auto parsed = nlohmann::ordered_json::parse(smallObjects().begin(), smallObjects().end());
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(state.iterations() * smallObjects().size());
}
BENCHMARK(plainParse)->Name("plain/smallObjects1MB")->Unit(benchmark::kMillisecond);

void mapInsert(benchmark::State &state)
{
    const auto count = int(state.range(0));
    std::vector<QString> keys;
    keys.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        keys.push_back(QStringLiteral("member%1").arg(i));
    for ([[maybe_unused]] auto _ : state) {
        ValueMap map;
        for (int i = 0; i < count; ++i)
            map.insert(keys[size_t(i)], i);
        benchmark::DoNotOptimize(map);
    }
    state.SetComplexityN(count);
}
BENCHMARK(mapInsert)->Name("valueMap/insert")->RangeMultiplier(8)->Range(8, 32768)->Complexity();

// Prints the usual table, then the Value reader's speed as a share of the plain parse's (CPU
// time; the medians when repeated). The goal is at least 0.5.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!run.error_occurred && (run.run_type == Run::RT_Iteration || median))
                m_times[run.run_name.str()] = run.GetAdjustedCPUTime();
        }
    }
    void printRatio() const
    {
        const auto ours = m_times.find("value/smallObjects1MB");
        const auto plain = m_times.find("plain/smallObjects1MB");
        if (ours != m_times.end() && plain != m_times.end() && ours->second > 0)
            std::printf("smallObjects1MB: value %.2f ms, plain %.2f ms, speed ratio %.2f (CPU time)\n", ours->second,
                plain->second, plain->second / ours->second);
    }

private:
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char **argv)
{
    // As the app does: both sides then run under the same heap thresholds, which glibc would
    // otherwise set from the order of whatever the other side freed.
    if (!(argc > 1 && std::string(argv[1]) == "--default-heap"))
        keepFreedHeapForReuse();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio();
    benchmark::Shutdown();
    return 0;
}
