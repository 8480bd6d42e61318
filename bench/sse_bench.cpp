// Server-sent events as the tutor chat reads them: 200 000 events (about 17 MB) delivered in
// 4 KiB chunks, through the event stream the app listens to and through the line and block
// streams; then the same bytes through a reference JavaScript parser on node, and the ratio.
#include "node_reference.h"

#include <backend/cloud/server_sent_events.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>

using namespace ivra;
using namespace ivra::backend;

namespace {

// Builds one fixed event stream in memory, cuts it into chunks and pushes it through two parsing
// pipelines that share the feed() harness. Each pass compares the number of events and their
// UTF-16 length with totals recorded during generation, so a pipeline that loses text is reported
// as an error instead of looking fast. After the benchmarks, main() asks the reporter for a
// summary, which hands the same bytes to a node script through a temporary file and prints the
// speed ratio.
constexpr int kEvents = 200'000;
constexpr qsizetype kChunkBytes = 4096;
constexpr double kReferenceSeconds = 2.0;
const QString kNodeDir = QStringLiteral(IVRA_BENCH_NODE_DIR);

// Pieces of a streamed answer: English, Arabic, math, CJK and emoji, so multi-byte characters
// fall on chunk borders.
constexpr const char *kWords[] = { "The", " root", " of", " x²", " = 4", " is", " ±2", ".", " نحل", " المعادلة", " √2",
    " π", " ∫", " dx", " 😀", " 方程", "\\n", " step", " first", " so", " 3.14", " ≤", " θ", ":" };

struct SseStream {
    QByteArray bytes;
    QList<QByteArray> chunks;
    qint64 events = 0;
    qint64 dataUnits = 0; // UTF-16 code units of all the events' data
};

// The same stream every run: a fixed seed and no library distributions.
SseStream makeStream()
{
    SseStream s;
    std::minstd_rand rng(20'260'115);
    for (int i = 0; i < kEvents; ++i) {
        // The newline piece is a backslash followed by an n, as JSON needs, so the content never
        // ends a line of the stream.
        QByteArray content;
        for (unsigned n = 1 + rng() % 5; n > 0; --n)
            content += kWords[rng() % std::size(kWords)];
        const QByteArray id = "\"id\":\"c" + QByteArray::number(i) + "\",";
        const QByteArray rest = "\"choices\":[{\"index\":0,\"delta\":{\"content\":\"" + content + "\"}}]}";
        QByteArray data = "{" + id + rest;
        // The four conditions leave remainders 0, 1, 2 and 3 modulo 4, so no event gets two of
        // these variations.
        if (i % 16 == 0)
            s.bytes += "id: " + QByteArray::number(i) + "\n";
        if (i % 64 == 1)
            s.bytes += "event: delta\n";
        // A line starting with a colon is a comment in this format; it must not change either
        // expected total.
        if (i % 1000 == 3)
            s.bytes += ": keep-alive\n";
        // Events 2, 102, 202 and so on spread their data over two lines. A parser joins those with
        // a newline, so the expected text is one unit longer; the JSON stays valid because the
        // break falls after a comma.
        if (i % 100 == 2) {
            s.bytes += "data: {" + id + "\ndata: " + rest + "\n\n";
            data = "{" + id + "\n" + rest;
        } else {
            s.bytes += "data: " + data + "\n\n";
        }
        ++s.events;
        // Counted on the decoded text because the listeners measure QString sizes: the emoji is
        // four bytes in the stream but two units here.
        s.dataUnits += QString::fromUtf8(data).size();
    }
    // Cuts ignore event borders, so a line or the blank line ending an event may be split; mid()
    // leaves the last chunk shorter when the size is no multiple.
    for (qsizetype at = 0; at < s.bytes.size(); at += kChunkBytes)
        s.chunks << s.bytes.mid(at, kChunkBytes);
    return s;
}

const SseStream &stream()
{
    static const SseStream s = makeStream();
    return s;
}

// Feeds the chunks through a byte stream to the pipeline and checks what came out.
template <typename Listen> void feed(benchmark::State &state, Listen listen)
{
    // Fetched before the loop so that generating the stream on first use is not timed.
    const SseStream &s = stream();
    for ([[maybe_unused]] auto _ : state) {
        // A new controller and pipeline for each pass, so no parser state carries over.
        StreamController<QByteArray> bytes;
        qint64 events = 0;
        qint64 units = 0;
        // The listener writes to the two counters by reference. Being declared after them, the
        // subscription is destroyed first.
        Subscription sub = listen(bytes.stream(), events, units);
        for (const QByteArray &chunk : s.chunks)
            bytes.add(chunk);
        bytes.close();
        // Checked right after close() without running an event loop, so the pipeline has to
        // deliver everything synchronously.
        if (events != s.events || units != s.dataUnits)
            state.SkipWithError("the events differ from the generated ones");
    }
    state.SetBytesProcessed(state.iterations() * s.bytes.size());
}

void events(benchmark::State &state)
{
    feed(state, [](Stream<QByteArray> bytes, qint64 &events, qint64 &units) {
        return serverSentEvents(std::move(bytes)).listen([&](const ServerSentEvent &event) {
            ++events;
            units += event.data().size();
        });
    });
}
BENCHMARK(events)->Name("sse/events")->Unit(benchmark::kMillisecond);

void linesAndBlocks(benchmark::State &state)
{
    feed(state, [](Stream<QByteArray> bytes, qint64 &events, qint64 &units) {
        // The transformer yields whole blocks of text; turning a block into an event happens in
        // the listener, so that parsing is timed too.
        return ServerSentEventLineTransformer().bind(utf8Lines(std::move(bytes))).listen([&](const QString &block) {
            ++events;
            units += ResponseStreamMessage(block).event().data().size();
        });
    });
}
BENCHMARK(linesAndBlocks)->Name("sse/linesAndBlocks")->Unit(benchmark::kMillisecond);

// Takes the seconds for one pass over the whole stream; at 17 MB, 0.05 s gives 340 MB/s.
double megabytesPerSecond(double seconds)
{
    return double(stream().bytes.size()) / seconds / 1e6;
}

// The reference's MB/s on the same chunks, from the bytes and from their text decoded
// beforehand, or why it was skipped.
struct Reference {
    double fromBytes = 0;
    double fromText = 0;
    QString name;
    // Empty when the figures above are valid.
    QString skipped;
};

Reference runReference()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("stream.txt")));
    if (!file.open(QIODevice::WriteOnly) || file.write(stream().bytes) != stream().bytes.size())
        return { .skipped = QStringLiteral("could not write the stream to %1").arg(file.fileName()) };
    // Flushes buffered bytes to disk before the node process reads the file.
    file.close();

    const bench::NodeRun run
        = bench::runNodeReference(kNodeDir, QStringLiteral("eventsource-parser"), QStringLiteral("sse_reference.mjs"),
            { file.fileName(), QString::number(kChunkBytes), QString::number(kReferenceSeconds) }, "sse_bench");
    if (!run.skipped.isEmpty())
        return { .skipped = run.skipped };
    const QJsonObject &out = run.out;
    // Both of the reference's modes must match our totals. A missing field reads as 0 and so is
    // rejected as well.
    for (const auto &[events, units] : { std::pair("events", "units"), std::pair("textEvents", "textUnits") })
        if (out.value(events).toInteger() != stream().events || out.value(units).toInteger() != stream().dataUnits)
            return { .skipped = QStringLiteral("the reference saw other events (%1 events, %2 code units)")
                                    .arg(out.value(events).toInteger())
                                    .arg(out.value(units).toInteger()) };
    return { megabytesPerSecond(out.value("secondsPerPass").toDouble()),
        megabytesPerSecond(out.value("textSecondsPerPass").toDouble()),
        out.value("parser").toString() + QStringLiteral(" on node ") + out.value("node").toString(), {} };
}

// Prints the usual table, then ours against the reference in MB/s (10^6 bytes).
class ReferenceReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // Stores wall-clock seconds per iteration, that is, per pass; a later run of the same name
        // replaces the earlier one.
        for (const Run &run : runs)
            if (!run.error_occurred)
                m_seconds[run.benchmark_name()] = run.real_accumulated_time / double(run.iterations);
    }
    void printSummary() const
    {
        const auto ours = m_seconds.find("sse/events");
        // With sse/events filtered out or failed there is nothing to compare, so node is not
        // started.
        if (ours == m_seconds.end())
            return;
        const double oursMBs = megabytesPerSecond(ours->second);
        std::printf("stream: %lld events, %.1f MB in %lld chunks of %lld bytes\n", qlonglong(stream().events),
            stream().bytes.size() / 1e6, qlonglong(stream().chunks.size()), qlonglong(kChunkBytes));
        const Reference reference = runReference();
        if (!reference.skipped.isEmpty()) {
            std::printf("ours %.0f MB/s; reference skipped: %s\n", oursMBs, qPrintable(reference.skipped));
            return;
        }
        // A ratio above 1 means ours is faster.
        std::printf("ours %.0f MB/s, reference %.0f MB/s (%s, from the bytes), ratio %.2f\n", oursMBs,
            reference.fromBytes, qPrintable(reference.name), oursMBs / reference.fromBytes);
        // Here the reference is spared the UTF-8 decoding that our time includes.
        std::printf("reference from text decoded beforehand %.0f MB/s, ratio %.2f\n", reference.fromText,
            oursMBs / reference.fromText);
    }

private:
    std::map<std::string, double> m_seconds;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    ReferenceReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Has to follow the run, which fills the times the summary reads.
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
