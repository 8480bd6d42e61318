// Many students at once against one document emulator. Each student has an account on the auth
// emulator, the app's own client of the document service (one store per student, as one app
// holds one) and two live queries on their own notes, and adds a note a second. At the end every
// client's live views must equal what the service holds, read by Node's own client: no update
// missed, none shown to the wrong student, no write lost or doubled. Before that, one app alone
// with 50 live queries open: its heap per live query and its CPU, idle and while a note a second
// arrives. Prints each figure with what it means.
//   cloud_load_bench [students=200] [seconds=30]
#include "process_sample.h"

#include <support/emulators/cloud_emulators.h>

#include <firebase/cloud/cloud_auth.h>
#include <firebase/cloud/cloud_documents.h>
#include <firebase/cloud/cloud_documents_maker.h>
#include <firebase/cloud/emulator_host.h>
#include <firebase/firestore/document_backend.h>
#include <firebase/firestore/firestore.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <malloc.h>
#include <sys/resource.h>

using namespace ivra;
using namespace ivra::firebase;

namespace {

constexpr auto kPassword = "secret-pw1";
// Ten shelves times the five queries measureOneApp opens on each give its 50 live queries. Twenty
// notes a shelf make 200 writes before the measuring starts.
constexpr int kAppShelves = 10;
constexpr int kAppNotesPerShelf = 20;
constexpr int kAppPhaseMs = 15'000;
// Both the live quiz query's limit and the list expectedOf builds use this number, so the two stay
// comparable.
constexpr int kQuizzesShown = 5;
// The longest a single wait may take, in milliseconds. Each wait gets the whole span afresh, so a
// run of several waits can last several times as long.
constexpr int kSettleMs = 120'000;

// The clock behind nowMs, started by whichever call comes first. main calls it before anything
// else, so times count from the start of the program.
QElapsedTimer &runClock()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock;
}

qint64 nowMs()
{
    return runClock().elapsed();
}

// Runs the event loop until done holds or timeoutMs passed; whether it holds.
bool runUntil(const std::function<bool()> &done, int timeoutMs)
{
    QTimer tick; // the loop wakes to look even when nothing is posted
    tick.start(50);
    const qint64 end = nowMs() + timeoutMs;
    // The condition is looked at before the deadline, so one that holds already returns without
    // turning the loop, and one that came true during the last turn still counts as met.
    while (!done()) {
        if (nowMs() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Lets time pass while the event loop keeps working, so timers, sockets and listeners go on. The
// extra second on the limit lets the predicate end the wait rather than the timeout. It can
// overrun a little, as the loop may sleep until the next tick, so callers that need a rate measure
// the real span themselves.
void runFor(int ms)
{
    const qint64 end = nowMs() + ms;
    (void)runUntil([end] { return nowMs() >= end; }, ms + 1000);
}

// The process's heap in use (every arena and the mapped blocks), once posted work settled.
double heapInUseKB()
{
    for (int turn = 0; turn < 10; ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // uordblks leaves out blocks that malloc took straight from mmap. hblkhd adds them, so large
    // buffers are counted too.
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / 1024.0;
}

// The machine's load average over the last minute, as the system says it.
QString machineLoad()
{
    // The first field of the line is the one-minute average. A system without this file gives "?"
    // instead of failing the run.
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readLine().split(' ').value(0))
                                          : QStringLiteral("?");
}

// User plus system time of all threads in this process. The emulators and Node run as processes of
// their own and are not in it. The value is a running total, so callers subtract two readings.
qint64 cpuMicros()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1'000'000 + usage.ru_utime.tv_usec
        + usage.ru_stime.tv_usec;
}

// One computer: its account and its document store, in a folder of its own.
struct Client {
    QString dir;
    // Declared before store, so it is destroyed after it: the store's backend is made with a raw
    // pointer to this account.
    std::unique_ptr<CloudAuth> auth;
    std::unique_ptr<Firestore> store;
    QString uid;
    QString failure;
    bool done = false;
};

// Runs detached: signUpAll drops the task and watches done, which is set on success and on failure
// alike, so a refused account ends the wait too. The client must stay at its address until then.
// The email is taken by value, so the coroutine keeps its own copy after the caller's temporary is
// gone.
QCoro::Task<> signUp(Client *client, QString email)
{
    const Result<User> user
        = co_await client->auth->createUserWithEmailAndPassword(email, QString::fromLatin1(kPassword));
    if (user)
        client->uid = user->uid;
    else
        client->failure = user.error().toString();
    client->done = true;
}

// Signs every client up at once, then gives each its store; empty when all are signed in.
QString signUpAll(const std::vector<Client *> &clients, const QString &root, const QString &prefix)
{
    for (size_t i = 0; i < clients.size(); ++i) {
        Client *client = clients[i];
        client->dir = root + QStringLiteral("/%1%2").arg(prefix).arg(i);
        // The account and the store both get this folder. The store's write queue is a file in it,
        // so two clients sharing a folder would share a queue.
        QDir().mkpath(client->dir);
        client->auth = std::make_unique<CloudAuth>(
            client->dir, IdentityToolkit(QStringLiteral("fake-api-key"), emulatorBaseUrl(kAuthEmulatorVariable)));
        (void)signUp(client, QStringLiteral("%1%2-%3@example.com").arg(prefix).arg(i).arg(nowMs()));
    }
    // One wait covers all the sign-ups, which run side by side, so the time limit is for the whole
    // batch and not for each account.
    if (!runUntil([&] { return std::ranges::all_of(clients, [](const Client *c) { return c->done; }); }, kSettleMs))
        return QStringLiteral("the sign-ups did not finish");
    // The first failure ends the loop and leaves the later clients without a store, so callers
    // must give up on a non-empty answer. The store's maker captures the client pointer, so
    // clients must not move afterwards.
    for (Client *client : clients) {
        if (!client->failure.isEmpty())
            return QStringLiteral("a sign-up failed: ") + client->failure;
        client->store = std::make_unique<Firestore>([client](Firestore *store) {
            return makeServiceDocuments(
                store, client->auth.get(), QString::fromLatin1(test::CloudEmulators::kProjectId), client->dir);
        });
    }
    return {};
}

QCoro::Task<> waitForAnswers(Firestore *store, bool *answered)
{
    // Until answered: "unavailable" only says the service cannot be reached yet.
    for (;;) {
        const Result<void> done = co_await store->waitForPendingWrites();
        if (done)
            break;
    }
    *answered = true;
}

// Runs until the service answered every write of every client.
bool waitForAllAnswers(const std::vector<Client *> &clients)
{
    // A deque, because vector<bool> packs its flags into bits and could not hand out the bool
    // pointer each coroutine writes through.
    std::deque<bool> answered(clients.size(), false);
    for (size_t i = 0; i < clients.size(); ++i)
        (void)waitForAnswers(clients[i]->store.get(), &answered[i]);
    return runUntil([&] { return std::ranges::all_of(answered, [](bool a) { return a; }); }, kSettleMs);
}

// A live query and the last state it showed.
struct LiveView {
    Subscription subscription;
    QuerySnapshot last;
    bool heard = false; // a state from the service itself
    int errors = 0;

    void follow(const Query &query, std::function<void(const QuerySnapshot &)> also = {})
    {
        // last and heard are brought up to date before also runs, so the extra callback may read
        // the view itself.
        subscription = query.snapshots().listen(
            [this, also = std::move(also)](const QuerySnapshot &snapshot) {
                last = snapshot;
                // Sticky: once the service has spoken, a later snapshot from the cache does not
                // undo it. Whether the newest state is current is for settled to tell.
                heard = heard || !snapshot.metadata.fromCache;
                if (also)
                    also(snapshot);
            },
            [this](const Error &) { ++errors; });
    }
    // heard is needed beside the metadata: before the first snapshot last is still an empty
    // default, which says nothing about the service.
    [[nodiscard]] bool settled() const { return heard && last.metadata == SnapshotMetadata {}; }
};

// Odd numbers are quizzes and even ones notes, so n from 0 to 19 gives ten of each. The uid inside
// the document is what runLoad later holds against the student who is shown it.
ValueMap note(const QString &uid, int n)
{
    return { { "uid", uid }, { "n", n }, { "kind", n % 2 ? "quiz" : "note" }, { "at", FieldValue::serverTimestamp() } };
}

// The median and the 99th percentile, by rank and without interpolation. Ten values give indexes 5
// and 9 (0.99 * 10 = 9.9, cut to 9). The vector is taken by value because it is sorted here. No
// values give zeros.
std::pair<double, double> percentiles(std::vector<double> values)
{
    if (values.empty())
        return { 0, 0 };
    std::ranges::sort(values);
    const auto at = [&](double q) { return values[std::min(values.size() - 1, size_t(q * double(values.size())))]; };
    return { at(0.5), at(0.99) };
}

// One app alone: 50 live queries over ten collections of its student's notes, five shapes each.
void measureOneApp(const QString &root)
{
    // Declared before the views and the writer timer, so the store outlives the subscriptions and
    // the callback that use it.
    Client app;
    if (const QString failed = signUpAll({ &app }, root, QStringLiteral("app")); !failed.isEmpty())
        qFatal("%s", qPrintable(failed));
    const auto shelf
        = [&](int s) { return app.store->collection(QStringLiteral("users/%1/shelf%2").arg(app.uid).arg(s)); };
    // Nothing is awaited here: all 200 writes are handed over at once, and the wait below covers
    // them together.
    for (int s = 0; s < kAppShelves; ++s)
        for (int n = 0; n < kAppNotesPerShelf; ++n)
            (void)shelf(s).doc(QStringLiteral("n%1").arg(n)).set(note(app.uid, n));
    if (!waitForAllAnswers({ &app }))
        qFatal("the app's notes were not answered");

    // The channel is open (the notes went over it); nothing is live yet.
    const auto cpuPercentOver = [](int ms) {
        // Microseconds of CPU become milliseconds and are divided by the span that really passed:
        // 300,000 µs over 15,000 ms is 300 / 15,000, or 2 %. Work on several threads can take it
        // above 100 %.
        const qint64 cpu = cpuMicros();
        const qint64 wall = nowMs();
        runFor(ms);
        return double(cpuMicros() - cpu) / 1000.0 / double(nowMs() - wall) * 100.0;
    };
    // The baseline with the channel open but no live query, printed beside the idle figure so the
    // cost of the queries can be told apart from that of the client.
    const double idleWithout = cpuPercentOver(kAppPhaseMs);

    // Taken after the notes were written, so what the client keeps for those writes is not charged
    // to the queries.
    const double heapBefore = heapInUseKB();
    std::deque<LiveView> views;
    for (int s = 0; s < kAppShelves; ++s) {
        const CollectionRef notes = shelf(s);
        views.emplace_back().follow(notes.orderBy(QStringLiteral("n")));
        // The second argument of orderBy turns the order round, so the highest n comes first.
        views.emplace_back().follow(notes.where(QStringLiteral("kind"), "quiz").orderBy(QStringLiteral("n"), true));
        views.emplace_back().follow(notes.where(QStringLiteral("kind"), "note"));
        views.emplace_back().follow(notes.orderBy(QStringLiteral("n"), true).limit(5));
        views.emplace_back().follow(notes.where(QStringLiteral("kind"), "quiz").limit(3));
    }
    // Waits for settled views, so the heap reading below includes the documents each query holds
    // and not just its opened stream.
    if (!runUntil([&] { return std::ranges::all_of(views, &LiveView::settled); }, kSettleMs))
        qFatal("the app's live queries did not settle");
    const double perQuery = (heapInUseKB() - heapBefore) / double(views.size());

    const double idle = cpuPercentOver(kAppPhaseMs);

    // The shelves already hold 0 to 19, so new notes go on from 20 and each n stays unique within
    // its shelf.
    int next = kAppNotesPerShelf;
    QTimer writer;
    // The task is dropped, so a slow answer does not hold back the next note. doc() without a name
    // picks a fresh id, so each tick adds a document instead of overwriting one.
    QObject::connect(&writer, &QTimer::timeout, [&] { (void)shelf(0).doc().set(note(app.uid, next++)); });
    writer.start(1000);
    const double busy = cpuPercentOver(kAppPhaseMs);
    writer.stop();

    std::printf("One app, %zu live queries open (%d collections of %d notes, five queries each):\n", views.size(),
        kAppShelves, kAppNotesPerShelf);
    std::printf("  heap per live query            %7.1f KB  (heap in use after opening them, less before, per query)\n",
        perQuery);
    std::printf(
        "  CPU, idle                      %7.2f %%   (of one core, over %d s; %.2f %% before the queries opened)\n",
        idle, kAppPhaseMs / 1000, idleWithout);
    std::printf("  CPU, a note a second arriving  %7.2f %%   (over %d s: the app's own writes into one collection, five"
                " of its queries showing them)\n",
        busy, kAppPhaseMs / 1000);
}

// Its own members are destroyed before those of Client, so the live views and the collection go
// while the store still exists. Timer callbacks and listeners hold references to it, so it has to
// stay where it was built.
struct Student : Client {
    CollectionRef notes;
    LiveView all;
    LiveView quizzes;
    QHash<QString, qint64> unconfirmed; // written, not yet shown by the service: when written
    // Filled before the write is sent and not taken back on an error, so it lists every id tried.
    // runLoad compares it with what the service holds.
    QSet<QString> written;
    int next = 0;
    QTimer pace;
};

// One tally is shared by all students. It needs no lock, as the writers and the listeners run on
// the main thread's event loop.
struct Tally {
    std::vector<double> doneForWriter; // ms from a write to its task's end
    std::vector<double> confirmed; // ms from a write to the writer's live query showing it acknowledged
    int refused = 0;
};

// The part before the first co_await runs inside the call, as QCoro tasks start at once. So
// student->next has already moved on when the timer callback checks it right after calling this.
QCoro::Task<> writeNote(Student *student, Tally *tally)
{
    const DocumentRef ref = student->notes.doc();
    const qint64 start = nowMs();
    // Recorded before the write is made, so a snapshot that shows the note early still finds its
    // starting time.
    student->unconfirmed.insert(ref.id(), start);
    student->written.insert(ref.id());
    const Result<void> written = co_await ref.set(note(student->uid, student->next++));
    // Measures what the app's code would wait for. The task can end with the write merely queued,
    // so this may be shorter than the time to confirmation, which the live query's listener
    // measures.
    tally->doneForWriter.push_back(double(nowMs() - start));
    if (!written)
        ++tally->refused;
}

// The service's documents of one collection, as Node's client read them.
struct ServiceDoc {
    QString id;
    QString uid;
    int n = 0;
    QString kind;
};
using ServiceView = QHash<QString, std::vector<ServiceDoc>>;

// Passes the collection paths to a Node script in a file, one per line, and parses the JSON it
// prints: a map from collection path to documents. Gives nothing when the file cannot be written,
// the script fails or its output is not JSON.
std::optional<ServiceView> readServiceView(
    const test::CloudEmulators &emulators, const std::deque<Student> &students, const QString &root)
{
    QFile list(root + QStringLiteral("/collections.txt"));
    if (!list.open(QIODevice::WriteOnly))
        return std::nullopt;
    for (const Student &student : students)
        list.write((student.notes.path() + u'\n').toUtf8());
    // Flushes the buffered lines to disk before the child process opens the file.
    list.close();
    QProcess node;
    // Node's error messages go to our own stderr, which keeps its standard output pure JSON for
    // the parser.
    node.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("METADATA_SERVER_DETECTION"), QStringLiteral("none")); // no cloud metadata lookup
    node.setProcessEnvironment(environment);
    node.start(QStringLiteral("node"),
        { QStringLiteral(IVRA_BENCH_SOURCE_DIR "/node/load_reference.js"),
            QStringLiteral(IVRA_EMULATORS_DIR "/node_modules"), emulators.documentsHost(),
            QString::fromLatin1(test::CloudEmulators::kProjectId), list.fileName() });
    // Blocks without a limit and without turning the event loop, so the students' views stand
    // still meanwhile. runLoad gives them time to catch up afterwards.
    node.waitForFinished(-1);
    const auto parsed = Value::parseJson(node.readAllStandardOutput());
    if (node.exitCode() != 0 || !parsed)
        return std::nullopt;
    ServiceView view;
    for (const auto &[collection, docs] : parsed->toMap()) {
        auto &held = view[collection];
        for (const Value &doc : docs.toList())
            held.push_back(
                { doc["id"].toString(), doc["uid"].toString(), int(doc["n"].toInt()), doc["kind"].toString() });
    }
    return view;
}

// For comparing contents regardless of order. It stays a list, not a set, so an id shown twice
// makes the comparison fail.
QStringList sortedIds(const QuerySnapshot &snapshot)
{
    QStringList ids;
    for (const DocumentSnapshot &doc : snapshot.docs)
        ids.push_back(doc.id());
    ids.sort();
    return ids;
}

// Keeps the order the query delivered, because for the newest quizzes a wrong order is a wrong
// answer.
QStringList orderedIds(const QuerySnapshot &snapshot)
{
    QStringList ids;
    for (const DocumentSnapshot &doc : snapshot.docs)
        ids.push_back(doc.id());
    return ids;
}

// What the service holds for a student: every note's id sorted, and the newest quizzes' ids.
struct Expected {
    QStringList all;
    QStringList quizzes;
};

// Works out from the raw documents what the two live queries should show, without asking the
// service to run them. With notes 0 to 29 the quizzes are the odd ones, and the five kept are 29,
// 27, 25, 23 and 21.
Expected expectedOf(const std::vector<ServiceDoc> &docs)
{
    Expected expected;
    std::vector<const ServiceDoc *> quizzes;
    for (const ServiceDoc &doc : docs) {
        expected.all.push_back(doc.id);
        if (doc.kind == QLatin1String("quiz"))
            quizzes.push_back(&doc);
    }
    expected.all.sort();
    // Each student numbers their notes without repeats, so there are no ties whose order could
    // differ from the query's.
    std::ranges::sort(quizzes, [](const ServiceDoc *a, const ServiceDoc *b) { return a->n > b->n; });
    for (size_t i = 0; i < quizzes.size() && i < size_t(kQuizzesShown); ++i)
        expected.quizzes.push_back(quizzes[i]->id);
    return expected;
}

// Both views must be settled as well as equal: a view built from the cache or from unanswered
// writes could match by chance before the service confirmed it.
bool viewsMatch(const Student &student, const Expected &expected)
{
    return student.all.settled() && student.quizzes.settled() && sortedIds(student.all.last) == expected.all
        && orderedIds(student.quizzes.last) == expected.quizzes;
}

int runLoad(test::CloudEmulators &emulators, const QString &root, int count, int seconds)
{
    // Sized once and never grown, so the pointers and references taken below stay valid
    // throughout.
    std::deque<Student> students(static_cast<size_t>(count));
    std::vector<Client *> clients;
    for (Student &student : students)
        clients.push_back(&student);
    qint64 wall = nowMs();
    if (const QString failed = signUpAll(clients, root, QStringLiteral("student")); !failed.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(failed));
        return 1;
    }
    const qint64 signUpMs = nowMs() - wall;
    // Each opens its channel with the user document the app writes at sign-up.
    for (Student &student : students) {
        (void)student.store->collection(QStringLiteral("users")).doc(student.uid).set({ { "uid", student.uid } });
        // Can be set no earlier than here, as the path holds the uid that the sign-up returned.
        student.notes = student.store->collection(QStringLiteral("users/%1/loadNotes").arg(student.uid));
    }
    if (!waitForAllAnswers(clients)) {
        std::fprintf(stderr, "the user documents were not answered\n");
        return 1;
    }

    Tally tally;
    const double heapBefore = heapInUseKB();
    for (Student &student : students) {
        student.all.follow(student.notes.orderBy(QStringLiteral("n")), [&student, &tally](const QuerySnapshot &s) {
            // A snapshot with any write still pending is passed over whole, so a note counts as
            // confirmed once the view shows nothing unacknowledged. When writes overlap, this is
            // later than the note's own answer.
            if (s.metadata.hasPendingWrites || s.metadata.fromCache)
                return;
            for (const DocumentSnapshot &doc : s.docs)
                if (const auto since = student.unconfirmed.find(doc.id()); since != student.unconfirmed.end()) {
                    // Erased once measured, so later snapshots, which hold the same note again, do
                    // not count it twice.
                    tally.confirmed.push_back(double(nowMs() - *since));
                    student.unconfirmed.erase(since);
                }
        });
        student.quizzes.follow(student.notes.where(QStringLiteral("kind"), "quiz")
                                   .orderBy(QStringLiteral("n"), true)
                                   .limit(kQuizzesShown));
    }
    const size_t liveQueries = students.size() * 2;
    if (!runUntil(
            [&] {
                // Asks for heard alone: the collections are still empty, and one answer from the
                // service proves that a query is open.
                return std::ranges::all_of(students, [](const Student &s) { return s.all.heard && s.quizzes.heard; });
            },
            kSettleMs)) {
        std::fprintf(stderr, "the live queries did not open\n");
        return 1;
    }
    const double perQueryEmpty = (heapInUseKB() - heapBefore) / double(liveQueries);

    // Each student adds a note a second, the first ones spread over the first second.
    const qint64 cpu = cpuMicros();
    // A running total like cpuMicros, read at the same point so that both differences cover the
    // same span.
    const double emulatorCpu = bench::sampleProcess(emulators.documentsProcessId()).cpuSeconds;
    wall = nowMs();
    for (size_t i = 0; i < students.size(); ++i) {
        Student &student = students[i];
        // Each shot writes one note and then arms the timer again, until the student has written
        // as many notes as there are seconds. The next second counts from this shot, so a late one
        // shifts those after it instead of bunching them.
        QObject::connect(&student.pace, &QTimer::timeout, [&student, &tally, seconds] {
            (void)writeNote(&student, &tally);
            if (student.next >= seconds)
                student.pace.stop();
            else
                student.pace.start(1000);
        });
        student.pace.setSingleShot(true);
        // Spreads the first writes evenly: with 200 students they start 5 ms apart, the last at
        // 995 ms, so the load is steady and not a burst each second.
        student.pace.start(int(i * 1000 / students.size()));
    }
    // A timer is armed again within its own callback, so between events an inactive one means that
    // student is finished. The last writes may still be unanswered here, which the next wait
    // covers.
    if (!runUntil([&] { return std::ranges::none_of(students, [](const Student &s) { return s.pace.isActive(); }); },
            seconds * 1000 + kSettleMs)) {
        std::fprintf(stderr, "the writers did not finish\n");
        return 1;
    }
    const qint64 writingMs = nowMs() - wall;
    if (!waitForAllAnswers(clients)) {
        std::fprintf(stderr, "the service did not answer every write\n");
        return 1;
    }
    // This and the CPU readings are taken before Node reads the collections, so that work is not
    // charged to the load.
    const qint64 answeredMs = nowMs() - wall;
    const double loadCpuMs = double(cpuMicros() - cpu) / 1000.0;
    const double emulatorCpuMs
        = (bench::sampleProcess(emulators.documentsProcessId()).cpuSeconds - emulatorCpu) * 1000.0;

    const std::optional<ServiceView> service = readServiceView(emulators, students, root);
    if (!service) {
        std::fprintf(stderr, "Node's client could not read the service's view\n");
        return 1;
    }
    std::vector<Expected> expected;
    for (const Student &student : students)
        expected.push_back(expectedOf(service->value(student.notes.path())));
    const qint64 settleStart = nowMs();
    // Checked after each turn of the loop and stops at the first student who differs. The outcome
    // of the wait is dropped on purpose: the counts below say what is wrong and for how many.
    const auto allMatch = [&] {
        for (size_t i = 0; i < students.size(); ++i)
            if (!viewsMatch(students[i], expected[i]))
                return false;
        return true;
    };
    (void)runUntil(allMatch, kSettleMs);
    const qint64 settleMs = nowMs() - settleStart;
    const double perQueryFull = (heapInUseKB() - heapBefore) / double(liveQueries);

    int matching = 0;
    int missed = 0; // held by the service, not shown
    int extra = 0; // shown, not held by the service
    int misrouted = 0; // shown to a student whose note it is not
    int lost = 0; // written, not held
    int doubled = 0; // held, not written by that student (or twice)
    int errors = 0;
    for (size_t i = 0; i < students.size(); ++i) {
        const Student &student = students[i];
        matching += viewsMatch(student, expected[i]) ? 1 : 0;
        errors += student.all.errors + student.quizzes.errors;
        const QStringList shown = sortedIds(student.all.last);
        // Compared as sets in both directions: with a, b, c held and b, c, d shown, a is missed
        // and d is extra.
        const QSet<QString> shownSet(shown.begin(), shown.end());
        const QSet<QString> heldSet(expected[i].all.begin(), expected[i].all.end());
        missed += int((heldSet - shownSet).size());
        extra += int((shownSet - heldSet).size());
        // A note must carry the student's uid and also lie in their collection. The slash at the
        // end keeps a collection whose name merely begins the same from passing.
        for (const LiveView *view : { &student.all, &student.quizzes })
            for (const DocumentSnapshot &doc : view->last.docs)
                if (doc.data.value(QStringLiteral("uid")).toString() != student.uid
                    || !doc.reference.path().startsWith(student.notes.path() + u'/'))
                    ++misrouted;
        lost += int((student.written - heldSet).size());
        // The list's full length less the distinct ids this student wrote: 31 entries of which 30
        // are the student's own give 1. A repeated id and a stranger's note both raise it.
        doubled += int(expected[i].all.size()) - int((heldSet & student.written).size());
    }

    // The planned number, 6000 for 200 students over 30 seconds, and the divisor for the CPU cost
    // per write.
    const qint64 writes = qint64(count) * seconds;
    const auto [writerP50, writerP99] = percentiles(tally.doneForWriter);
    const auto [confirmP50, confirmP99] = percentiles(tally.confirmed);
    std::printf(
        "%d students, each with 2 live queries on its own notes and a note a second for %d s:\n", count, seconds);
    std::printf("  sign-ups                       %7.1f s   (all at once, on the auth emulator)\n", signUpMs / 1000.0);
    std::printf("  writes                         %7lld     (%d refused by the service)\n", writes, tally.refused);
    std::printf("  writing took                   %7.1f s   (every write answered after %.1f s)\n", writingMs / 1000.0,
        answeredMs / 1000.0);
    std::printf("  write done for its writer      %7.0f ms p50, %.0f ms p99  (acknowledged, or queued after %d ms)\n",
        writerP50, writerP99, CloudDocuments::kWriteAnswerMs);
    std::printf("  write confirmed in live query  %7.0f ms p50, %.0f ms p99  (until the writer's query shows it"
                " acknowledged; %zu of %lld seen so)\n",
        confirmP50, confirmP99, tally.confirmed.size(), writes);
    std::printf("  views equal to the service's   %7d of %d students, %.1f s after the last answer\n", matching, count,
        settleMs / 1000.0);
    std::printf("  missed / extra / misrouted     %d / %d / %d  (notes held but not shown, shown but not held, shown"
                " to another student)\n",
        missed, extra, misrouted);
    std::printf(
        "  lost / doubled writes          %d / %d  (written but not held, held but not written once)\n", lost, doubled);
    std::printf("  live query errors              %d\n", errors);
    std::printf("  heap per live query            %7.1f KB opened with no notes, %.1f KB at the end (%d and %d notes"
                " shown; the end also holds each student's acknowledged writes)\n",
        perQueryEmpty, perQueryFull, seconds, std::min(kQuizzesShown, seconds / 2));
    std::printf("  CPU of this process            %7.1f %%   (of one core, all %d clients, from the first write to the"
                " last answer: %.2f ms a write)\n",
        loadCpuMs / double(answeredMs) * 100.0, count, loadCpuMs / double(writes));
    std::printf("  CPU of the document emulator   %7.1f %%   (of one core, the same span: %.2f ms a write)\n",
        emulatorCpuMs / double(answeredMs) * 100.0, emulatorCpuMs / double(writes));
    // None of the counters can go below zero, so a sum of zero means each one is zero. Times and
    // confirmation counts are printed but do not decide the result.
    const bool clean = matching == count && missed + extra + misrouted + lost + doubled + errors + tally.refused == 0;
    std::printf("%s\n", clean ? "Nothing missed or misrouted." : "FAILED: some views differ from the service's.");
    return clean ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int students = argc > 1 ? std::atoi(argv[1]) : 200;
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 30;
    runClock();

    test::CloudEmulators emulators;
    // Both emulators are started before the loop looks at either answer, so a failure of the first
    // does not skip the second.
    for (const QString &failed : { emulators.start(), emulators.startDocuments() })
        if (!failed.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(failed));
            return 1;
        }
    // Must be set before the first client is made, since signUpAll reads the auth address from
    // this variable.
    qputenv(kAuthEmulatorVariable, emulators.authHost().toUtf8());
    qputenv(kFirestoreEmulatorVariable, emulators.documentsHost().toUtf8());
    QTemporaryDir root;

    std::printf("Machine load at the start: %s\n", qPrintable(machineLoad()));
    // Runs first and closes its client on return, before the heap and CPU of the many students are
    // measured in the same process.
    measureOneApp(root.path());
    const int failed = runLoad(emulators, root.path(), students, seconds);
    std::printf("Machine load at the end: %s\n", qPrintable(machineLoad()));
    return failed;
}
