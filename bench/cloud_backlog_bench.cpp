// A backlog of writes on one document, with a live snapshot of it open: N increments queued while
// the document service cannot be reached, then the service started and the queue drained. Prints,
// for each N, the main thread's CPU time to queue them and to drain them (until the snapshot shows
// all N and nothing pending), and the drain's wall time; then how much more CPU the largest drain
// took than the smallest, against how many more writes it drained (linear: the two are equal).
//   cloud_backlog_bench [N...]     (default 10000 100000)
#include "awaited.h"

#include <support/emulators/cloud_emulators.h>

#include <firebase/cloud/cloud_documents_maker.h>
#include <firebase/firestore/document_backend.h>
#include <firebase/firestore/firestore.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <optional>
#include <vector>

using namespace ivra;
using namespace ivra::firebase;

namespace {

double threadCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The drain's CPU seconds; none when it failed.
std::optional<double> drain(test::CloudEmulators &emulators, int count)
{
    QTemporaryDir dir;
    Firestore store([&](Firestore *s) {
        return makeServiceDocuments(s, nullptr, QString::fromLatin1(test::CloudEmulators::kProjectId), dir.path());
    });
    const DocumentRef counter = store.doc(QStringLiteral("backlog/counter"));
    qint64 shown = -1;
    bool pending = true;
    Subscription live = counter.snapshots().listen([&](const DocumentSnapshot &snapshot) {
        shown = snapshot.data.value(QStringLiteral("n")).toInt(-1);
        pending = snapshot.metadata.hasPendingWrites;
    });

    const double queueStart = threadCpuSeconds();
    for (int i = 0; i < count; ++i)
        (void)bench::awaited(counter.set({ { "n", FieldValue::increment(1) } }, SetOptions::merge()));
    // The live snapshot shows them once the loop turns (offline from the start, it shows them when
    // its stream first breaks).
    QElapsedTimer shownWithin;
    shownWithin.start();
    while (shown != count && shownWithin.elapsed() < 60 * 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const double queued = threadCpuSeconds() - queueStart;
    if (shown != count) {
        std::fprintf(stderr, "the snapshot showed %lld of %d queued writes\n", qlonglong(shown), count);
        return std::nullopt;
    }

    if (const QString failed = emulators.startDocuments(); !failed.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(failed));
        return std::nullopt;
    }
    QElapsedTimer wall;
    wall.start();
    // Wakes the loop now and then, so the time limit is seen while nothing else happens.
    QTimer tick;
    tick.start(1000);
    const double drainStart = threadCpuSeconds();
    // The client finds the service again on its own (a retry, or the live stream reconnecting).
    while (pending || shown != count) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (wall.elapsed() > 10 * 60 * 1000) {
            std::fprintf(stderr, "not drained after 10 minutes\n");
            return std::nullopt;
        }
    }
    const double drained = threadCpuSeconds() - drainStart;
    std::printf("%6d writes: queued in %6.2f s of CPU; drained in %6.2f s of CPU, %6.1f s of wall time\n", count,
        queued, drained, wall.elapsed() / 1000.0);
    std::fflush(stdout);
    live.cancel();
    emulators.stopDocuments();
    return drained;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i)
        counts.push_back(std::atoi(argv[i]));
    if (counts.empty())
        counts = { 10000, 100000 };
    test::CloudEmulators emulators;
    // Started once for its port, then stopped: each run queues while nothing answers there.
    if (const QString failed = emulators.startDocuments(); !failed.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(failed));
        return 1;
    }
    emulators.stopDocuments();
    qputenv("FIRESTORE_EMULATOR_HOST", emulators.documentsHost().toUtf8());
    std::vector<double> seconds;
    for (const int count : counts) {
        const std::optional<double> drained = drain(emulators, count);
        if (!drained)
            return 1;
        seconds.push_back(*drained);
    }
    if (counts.size() > 1)
        std::printf("%d / %d writes: %.1f times the drain's CPU for %.1f times the writes\n", counts.back(),
            counts.front(), seconds.back() / seconds.front(), double(counts.back()) / counts.front());
    return 0;
}
