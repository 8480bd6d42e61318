// The live-list query of the app on a large store: the newest 20 documents of one user among
// 100 000 in one collection, read once and re-run by a live query after one write. Each is timed
// through the document store and, for scale, as plain SQL on a plain table in the same database
// file, indexed on (uid, timeCreated), reading the same 20 results' fields.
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
// A document of kUser that every timed write moves to the top of the result.
constexpr int kRewritten = 17;

QString idOf(int i)
{
    return QStringLiteral("p%1").arg(i, 6, 10, QLatin1Char('0'));
}

QString userOf(int i)
{
    return QStringLiteral("user%1").arg(i % kUsers, 2, 10, QLatin1Char('0'));
}

// Problem i, created `at` seconds after the start.
ValueMap problem(int i, qint64 at)
{
    return { { "title", QStringLiteral("Problem %1").arg(i) }, { "uid", userOf(i) },
        { "timeCreated", Timestamp { kStartMicros + at * 1'000'000 } }, { "timePassed", i % 300 },
        { "finalSolution", QStringLiteral("x = %1").arg(i % 17) } };
}

template <typename T> Result<T> run(QCoro::Task<Result<T>> task)
{
    std::optional<Result<T>> out;
    // The store's tasks are finished when returned, so this completes without an event loop.
    [](QCoro::Task<Result<T>> t, std::optional<Result<T>> *o) -> QCoro::Task<> { o->emplace(co_await t); }(
                                                                  std::move(task), &out);
    if (!out)
        qFatal("a store task did not finish at once");
    return std::move(*out);
}

// The plain table's columns are the documents' fields; all SQL of the reference is here.
constexpr char kRawSchema[] = "CREATE TABLE problems (id TEXT PRIMARY KEY, title TEXT, uid TEXT,"
                              " timeCreated INTEGER, timePassed INTEGER, finalSolution TEXT)";
constexpr char kRawIndex[] = "CREATE INDEX problems_uid_time ON problems (uid, timeCreated)";
constexpr char kRawInsert[] = "INSERT INTO problems VALUES (?, ?, ?, ?, ?, ?)";
constexpr char kRawUpdate[]
    = "UPDATE problems SET title = ?, uid = ?, timeCreated = ?, timePassed = ?, finalSolution = ? WHERE id = ?";
constexpr char kRawNewest[] = "SELECT id, title, uid, timeCreated, timePassed, finalSolution FROM problems"
                              " WHERE uid = ? ORDER BY timeCreated DESC LIMIT ?";

// One result of the plain query: what the store's snapshot holds, without the map around it.
struct RawProblem {
    QString id;
    QString title;
    QString uid;
    Timestamp timeCreated;
    qint64 timePassed = 0;
    QString finalSolution;
};

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<Firestore> store;
    QSqlDatabase raw;
    qint64 lastWrite = kDocuments; // seconds after the start of the newest write

    Fixture()
    {
        store = std::make_unique<Firestore>(dir.filePath("store.db"));
        const CollectionRef problems = store->collection("ivraProblems");
        for (int i = 0; i < kDocuments; ++i)
            if (!run(problems.doc(idOf(i)).set(problem(i, i))))
                qFatal("store setup failed");
        // The first run of a query shape builds its index; keep that out of the timings.
        if (!run(newest().get()))
            qFatal("store query failed");

        // A second connection to the same file, set up as the store sets up its own.
        raw = QSqlDatabase::addDatabase("QSQLITE", "raw");
        raw.setDatabaseName(dir.filePath("store.db"));
        raw.open();
        QSqlQuery q(raw);
        q.exec("PRAGMA synchronous = NORMAL");
        q.exec(kRawSchema);
        q.exec(kRawIndex);
        raw.transaction();
        q.prepare(kRawInsert);
        for (int i = 0; i < kDocuments; ++i) {
            bindProblem(q, idOf(i), problem(i, i));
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

    DocumentRef rewritten() const { return store->collection("ivraProblems").doc(idOf(kRewritten)); }

    // Binds the fields in the order of kRawInsert, the id last when `idLast` (kRawUpdate).
    static void bindProblem(QSqlQuery &q, const QString &id, const ValueMap &fields, bool idLast = false)
    {
        int position = 0;
        if (!idLast)
            q.bindValue(position++, id);
        q.bindValue(position++, fields.value("title").toString());
        q.bindValue(position++, fields.value("uid").toString());
        q.bindValue(position++, fields.value("timeCreated").toTimestamp().micros);
        q.bindValue(position++, fields.value("timePassed").toInt());
        q.bindValue(position++, fields.value("finalSolution").toString());
        if (idLast)
            q.bindValue(position, id);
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

std::vector<RawProblem> rawNewest(QSqlQuery &q)
{
    q.bindValue(0, kUser);
    q.bindValue(1, kPage);
    q.exec();
    std::vector<RawProblem> rows;
    rows.reserve(kPage);
    while (q.next())
        rows.push_back({ q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
            Timestamp { q.value(3).toLongLong() }, q.value(4).toLongLong(), q.value(5).toString() });
    q.finish();
    return rows;
}

QSqlQuery rawStatement(const char *sql)
{
    QSqlQuery q(fixture().raw);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        qFatal("raw statement failed: %s", qPrintable(q.lastError().text()));
    return q;
}

void storeQuery(benchmark::State &state)
{
    const Query query = fixture().newest();
    for ([[maybe_unused]] auto _ : state) {
        Result<QuerySnapshot> result = run(query.get());
        if (!result || result->size() != kPage)
            state.SkipWithError("unexpected result");
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(storeQuery)->Name("store/newest20OfOneUser")->Unit(benchmark::kMicrosecond);

void rawQuery(benchmark::State &state)
{
    QSqlQuery q = rawStatement(kRawNewest);
    for ([[maybe_unused]] auto _ : state) {
        std::vector<RawProblem> rows = rawNewest(q);
        if (rows.size() != kPage)
            state.SkipWithError("unexpected result");
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(rawQuery)->Name("rawSqlite/newest20OfOneUser")->Unit(benchmark::kMicrosecond);

// One write that moves a document of the user to the top, then the live query's next result.
void storeRerun(benchmark::State &state)
{
    Fixture &f = fixture();
    const DocumentRef ref = f.rewritten();
    Stream<QuerySnapshot> stream = f.newest().snapshots();
    int results = 0;
    Subscription subscription = stream.listen([&results](const QuerySnapshot &snapshot) {
        if (snapshot.size() == kPage)
            ++results;
    });
    QCoreApplication::processEvents(); // the first result
    for ([[maybe_unused]] auto _ : state) {
        const int before = results;
        if (!run(ref.set(problem(kRewritten, ++f.lastWrite))))
            state.SkipWithError("write failed");
        QCoreApplication::processEvents();
        if (results != before + 1)
            state.SkipWithError("no new result");
    }
}
BENCHMARK(storeRerun)->Name("store/rerunAfterOneWrite")->Unit(benchmark::kMicrosecond);

void rawRerun(benchmark::State &state)
{
    Fixture &f = fixture();
    QSqlQuery update = rawStatement(kRawUpdate);
    QSqlQuery q = rawStatement(kRawNewest);
    for ([[maybe_unused]] auto _ : state) {
        Fixture::bindProblem(update, idOf(kRewritten), problem(kRewritten, ++f.lastWrite), /*idLast=*/true);
        if (!update.exec())
            state.SkipWithError("write failed");
        std::vector<RawProblem> rows = rawNewest(q);
        if (rows.size() != kPage)
            state.SkipWithError("unexpected result");
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(rawRerun)->Name("rawSqlite/rerunAfterOneWrite")->Unit(benchmark::kMicrosecond);

// Prints the usual table, then per case how many times slower the store is than the plain table.
// CPU time: the bench runs on shared machines, where the wall clock mostly measures the neighbours.
// With repetitions, the medians are compared.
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
    void printRatios() const
    {
        for (const char *name : { "newest20OfOneUser", "rerunAfterOneWrite" }) {
            const auto store = m_times.find(std::string("store/") + name);
            const auto raw = m_times.find(std::string("rawSqlite/") + name);
            if (store != m_times.end() && raw != m_times.end() && raw->second > 0)
                std::printf("%s: store %.1f us, raw SQLite %.1f us, ratio %.2f (CPU time)\n", name, store->second,
                    raw->second, store->second / raw->second);
        }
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
    reporter.printRatios();
    benchmark::Shutdown();
    g_fixture.reset();
    return 0;
}
