// Our cloud document client against Node's own (@google-cloud/firestore), each on a freshly started
// document emulator in one run: N single-document commits one after another, one query returning those N
// documents, and a live query receiving N changes (the client's own writes, each awaited, until
// the live result holds all N). Prints each phase for both, the ratio, and our peak memory
// after one round and after a second round of the same work once the first's streams closed.
//   cloud_documents_bench [N=1000]
#include "awaited.h"

#include <support/emulators/cloud_emulators.h>

#include <firebase/cloud/cloud_documents_maker.h>
#include <firebase/firestore/document_backend.h>
#include <firebase/firestore/firestore.h>

#include <core/peak_memory.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <malloc.h>

using namespace ivra;
using namespace ivra::firebase;

namespace {

struct Phases {
    double commits = 0;
    double query = 0;
    double live = 0;
};

Phases runOurs(Firestore &store, int count, const QString &run)
{
    Phases ms;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
        const auto written = bench::awaited(store.doc(QStringLiteral("%1-commits/d%2").arg(run).arg(i))
                                                .set({ { "n", i }, { "text", QStringLiteral("document %1").arg(i) } }));
        if (!written)
            qFatal("commit failed: %s", qPrintable(written.error().toString()));
    }
    ms.commits = timer.nsecsElapsed() / 1e6;

    timer.restart();
    const auto result = bench::awaited(store.collection(run + QStringLiteral("-commits")).get());
    ms.query = timer.nsecsElapsed() / 1e6;
    if (!result || result->size() != count)
        qFatal("the query returned %lld", result ? qlonglong(result->size()) : -1LL);

    timer.restart();
    bool started = false;
    bool done = false;
    Subscription live = store.collection(run + QStringLiteral("-live")).snapshots().listen([&](const QuerySnapshot &s) {
        started = true;
        done = s.size() == count && !s.metadata.hasPendingWrites;
    });
    while (!started)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    for (int i = 0; i < count; ++i)
        (void)bench::awaited(store.doc(QStringLiteral("%1-live/d%2").arg(run).arg(i)).set({ { "n", i } }));
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ms.live = timer.nsecsElapsed() / 1e6;
    live.cancel();
    return ms;
}

std::optional<Phases> runNode(const test::CloudEmulators &emulators, int count)
{
    QProcess node;
    node.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    node.start(QStringLiteral("node"),
        { QStringLiteral(IVRA_BENCH_SOURCE_DIR "/node/document_client_reference.js"),
            QStringLiteral(IVRA_EMULATORS_DIR "/node_modules"), emulators.documentsHost(),
            QString::fromLatin1(test::CloudEmulators::kProjectId), QString::number(count) });
    node.waitForFinished(-1);
    const auto parsed = Value::parseJson(node.readAllStandardOutput());
    if (node.exitCode() != 0 || !parsed) {
        std::fprintf(stderr, "Node's client failed\n");
        return std::nullopt;
    }
    return Phases { (*parsed)["commits"].toDouble(), (*parsed)["query"].toDouble(), (*parsed)["live"].toDouble() };
}

// What the process's heap holds now, every arena, once the loop let closed streams go.
double heapInUseMB()
{
    for (int turn = 0; turn < 10; ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return double(mallinfo2().uordblks) / 1048576.0;
}

void print(const char *phase, double ours, double node)
{
    std::printf("%-28s ours %9.1f ms   node %9.1f ms   ratio %.2f\n", phase, ours, node, ours / node);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    test::CloudEmulators emulators;
    if (const QString failed = emulators.startDocuments(); !failed.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(failed));
        return 1;
    }
    // Each client meets an emulator started afresh: a commit's time grows with what the emulator
    // holds, so the second client would otherwise pay for the first one's documents.
    const std::optional<Phases> node = runNode(emulators, count);
    if (!node)
        return 1;
    emulators.stopDocuments();
    if (const QString failed = emulators.startDocuments(); !failed.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(failed));
        return 1;
    }
    qputenv("FIRESTORE_EMULATOR_HOST", emulators.documentsHost().toUtf8());
    QTemporaryDir dir;
    Firestore store([&](Firestore *s) {
        return makeServiceDocuments(s, nullptr, QString::fromLatin1(test::CloudEmulators::kProjectId), dir.path());
    });
    (void)bench::awaited(store.doc(QStringLiteral("warm/w")).set({ { "w", true } })); // the channel connects

    const Phases ours = runOurs(store, count, QStringLiteral("ours"));
    const qint64 peakAfterOne = peakResidentBytes();
    const double heapAfterOne = heapInUseMB();
    print(qPrintable(QStringLiteral("%1 commits").arg(count)), ours.commits, node->commits);
    print(qPrintable(QStringLiteral("query of %1").arg(count)), ours.query, node->query);
    print(qPrintable(QStringLiteral("live query, %1 changes").arg(count)), ours.live, node->live);

    // The same work again over the same documents: what the first round's streams held is gone.
    (void)runOurs(store, count, QStringLiteral("ours"));
    const qint64 peakAfterTwo = peakResidentBytes();
    std::printf("our peak memory: %.1f MB after one round, %.1f MB after two\n", peakAfterOne / 1048576.0,
        peakAfterTwo / 1048576.0);
    // The second round's live query starts from N documents, so its peak is higher by design;
    // what must not grow is the heap the client still holds once a round's streams closed.
    std::printf("our heap in use once the streams closed: %.1f MB after one round, %.1f MB after two\n", heapAfterOne,
        heapInUseMB());
    return 0;
}
