// The live-list query of the app on a large store: the newest 20 documents of one user among
// 100 000 in one collection, through the document store and, for scale, on a plain SQLite
// table with an index on (uid, timeCreated).
#include <firebase/firestore/firestore.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

using namespace ivra;
using namespace ivra::firebase;

namespace {

constexpr int kDocuments = 100'000;
constexpr int kUsers = 50;
constexpr int kPage = 20;
constexpr qint64 kStartMicros = 1'767'603'600'000'000;
const QString kUser = QStringLiteral("user17");

QString userOf(int i)
{
    return QStringLiteral("user%1").arg(i % kUsers, 2, 10, QLatin1Char('0'));
}

ValueMap problem(int i)
{
    return { { "title", QStringLiteral("Problem %1").arg(i) }, { "uid", userOf(i) },
        { "timeCreated", Timestamp { kStartMicros + qint64(i) * 1'000'000 } }, { "timePassed", i % 300 },
        { "finalSolution", QStringLiteral("x = %1").arg(i % 17) } };
}

template <typename T> Result<T> run(QCoro::Task<Result<T>> task)
{
    std::optional<Result<T>> out;
    // The store's tasks are finished when returned, so this completes without an event loop.
    [](QCoro::Task<Result<T>> t, std::optional<Result<T>> *o) -> QCoro::Task<> { o->emplace(co_await t); }(
                                                                  std::move(task), &out);
    return std::move(*out);
}

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<Firestore> store;
    QSqlDatabase raw;

    Fixture()
    {
        store = std::make_unique<Firestore>(dir.filePath("store.db"));
        const CollectionRef problems = store->collection("ivraProblems");
        for (int i = 0; i < kDocuments; ++i)
            if (!run(problems.doc(QStringLiteral("p%1").arg(i, 6, 10, QLatin1Char('0'))).set(problem(i))))
                qFatal("store setup failed");
        // The first run of a query shape builds its index; keep that out of the timings.
        if (!run(newest().get()))
            qFatal("store query failed");

        raw = QSqlDatabase::addDatabase("QSQLITE", "raw");
        raw.setDatabaseName(dir.filePath("raw.db"));
        raw.open();
        QSqlQuery q(raw);
        q.exec("PRAGMA journal_mode = WAL");
        q.exec("CREATE TABLE problems (id TEXT PRIMARY KEY, uid TEXT, timeCreated INTEGER, data TEXT)");
        q.exec("CREATE INDEX problems_uid_time ON problems (uid, timeCreated)");
        raw.transaction();
        q.prepare("INSERT INTO problems VALUES (?, ?, ?, ?)");
        for (int i = 0; i < kDocuments; ++i) {
            q.addBindValue(QStringLiteral("p%1").arg(i, 6, 10, QLatin1Char('0')));
            q.addBindValue(userOf(i));
            q.addBindValue(kStartMicros + qint64(i) * 1'000'000);
            q.addBindValue(Value(problem(i)).toJsonText());
            if (!q.exec())
                qFatal("raw setup failed: %s", qPrintable(q.lastError().text()));
        }
        raw.commit();
    }

    ~Fixture()
    {
        raw.close();
        raw = QSqlDatabase();
        QSqlDatabase::removeDatabase("raw");
    }

    Query newest() const
    {
        return store->collection("ivraProblems").where("uid", kUser).orderBy("timeCreated", true).limit(kPage);
    }
};

// Built on first use, once per run, and dropped before the application object.
std::unique_ptr<Fixture> g_fixture;

Fixture &fixture()
{
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    return *g_fixture;
}

void storeQuery(benchmark::State &state)
{
    const Query query = fixture().newest();
    for (auto _ : state) {
        Result<QuerySnapshot> result = run(query.get());
        if (!result || result->size() != kPage)
            state.SkipWithError("unexpected result");
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(storeQuery)->Name("store/newest20OfOneUser")->Unit(benchmark::kMicrosecond);

void rawQuery(benchmark::State &state)
{
    QSqlQuery q(fixture().raw);
    q.setForwardOnly(true);
    q.prepare("SELECT id, data FROM problems WHERE uid = ? ORDER BY timeCreated DESC LIMIT ?");
    for (auto _ : state) {
        q.bindValue(0, kUser);
        q.bindValue(1, kPage);
        q.exec();
        int rows = 0;
        while (q.next()) {
            benchmark::DoNotOptimize(q.value(0).toString());
            benchmark::DoNotOptimize(q.value(1).toString());
            ++rows;
        }
        q.finish();
        if (rows != kPage)
            state.SkipWithError("unexpected result");
    }
}
BENCHMARK(rawQuery)->Name("rawSqlite/newest20OfOneUser")->Unit(benchmark::kMicrosecond);

// Prints the usual table, then how many times slower the store is than the plain table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (!run.error_occurred)
                m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void printRatio() const
    {
        const auto store = m_times.find("store/newest20OfOneUser");
        const auto raw = m_times.find("rawSqlite/newest20OfOneUser");
        if (store != m_times.end() && raw != m_times.end() && raw->second > 0)
            std::printf("store %.1f us, raw SQLite %.1f us, ratio %.2f\n", store->second, raw->second,
                store->second / raw->second);
    }

private:
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio();
    benchmark::Shutdown();
    g_fixture.reset();
    return 0;
}
