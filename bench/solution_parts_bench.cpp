// Splitting realistic solving answers into their parts and steps, in bytes of answer text per second.
#include <base/solution_parts.h>
#include <solve/step_splitter.h>

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {

// Loads the readable .txt files of the corpus directory once, in name order, and times parsing
// over the whole set. One iteration covers all the texts, so the rate is iterations times the
// corpus's UTF-8 size. Both benchmarks call corpusBytes() before their loops, which also fills the
// cached list and keeps file reading out of the timings.
const QStringList &answers()
{
    static const QStringList texts = [] {
        QStringList out;
        const QDir dir(QStringLiteral(IVRA_ANSWER_CORPUS));
        for (const QString &name : dir.entryList({ QStringLiteral("*.txt") }, QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                out << QString::fromUtf8(file.readAll());
        }
        return out;
    }();
    return texts;
}

// Re-encodes each text because QString::size() counts UTF-16 units: an Arabic letter is one unit
// but two bytes.
qint64 corpusBytes()
{
    qint64 bytes = 0;
    for (const QString &text : answers())
        bytes += text.toUtf8().size();
    return bytes;
}

void BM_SolutionPartsParse(benchmark::State &state)
{
    const qint64 bytes = corpusBytes();
    // Zero means no matching file was found, or that those found were empty or could not be
    // opened.
    if (bytes == 0) {
        state.SkipWithError("answer corpus not found");
        return;
    }
    for ([[maybe_unused]] auto _ : state) {
        for (const QString &text : answers())
            benchmark::DoNotOptimize(ivra::base::IvraSolutionParts::parse(text));
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_SolutionPartsParse);

// What the steps screen does with every answer: parse, then split the detailed answer.
void BM_SolutionPartsAndSteps(benchmark::State &state)
{
    const qint64 bytes = corpusBytes();
    if (bytes == 0) {
        state.SkipWithError("answer corpus not found");
        return;
    }
    for ([[maybe_unused]] auto _ : state) {
        for (const QString &text : answers()) {
            const auto parts = ivra::base::IvraSolutionParts::parse(text);
            benchmark::DoNotOptimize(ivra::solve::ivraSplitSteps(parts.detailed()));
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_SolutionPartsAndSteps);

} // namespace

BENCHMARK_MAIN();
