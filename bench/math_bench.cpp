// Throughput of the math text conversion over the shared corpus of answer texts, the way the
// answer views call it: once per text, every build.
#include <ui_kit/math/math_text.h>

#include <QDir>
#include <QFile>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

QStringList loadAnswers()
{
    QStringList answers;
    const QDir dir(QStringLiteral(IVRA_ANSWER_CORPUS));
    for (const QString &name : dir.entryList({ QStringLiteral("*.txt") }, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            answers << QString::fromUtf8(f.readAll());
    }
    return answers;
}

void BM_MathPlainAnswers(benchmark::State &state)
{
    const QStringList answers = loadAnswers();
    if (answers.isEmpty()) {
        state.SkipWithError("answer corpus not found");
        return;
    }
    int64_t bytes = 0;
    for (const QString &a : answers)
        bytes += a.toUtf8().size();
    for ([[maybe_unused]] auto _ : state) {
        for (const QString &a : answers)
            benchmark::DoNotOptimize(ivra::kit::ivraMathPlain(a));
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["answers"] = double(answers.size());
}
BENCHMARK(BM_MathPlainAnswers)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
