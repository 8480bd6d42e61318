// A three-hour lecture through the recording service in virtual time: the fake microphone,
// an in-memory storage, the real spool on disk. Prints the CPU time per simulated minute and
// the process's memory at 10 min, 1 h and 3 h; the memory must stay flat as the lecture grows.
#include <lectures/engine/recording/lecture_chunk_store.h>
#include <lectures/engine/recording/lecture_recording_service.h>

#include <media/audio_media.h>
#include <media/fake_media.h>

#include <ui/device/fake_device.h>

#include <backend/auth/session.h>
#include <firebase/firestore/firestore.h>

#include <core/clock.h>
#include <core/log.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include <cstdio>
#include <ctime>

namespace {

using namespace ivra;

// Keeps nothing but counts: what a storage that answers at once costs the service.
class InMemoryChunkStore final : public lectures::LectureChunkStore {
public:
    InMemoryChunkStore()
        : LectureChunkStore(nullptr) // on no app: every step is answered here
    {
    }

    QCoro::Task<Result<QString>> putChunk(QString path, QByteArray file, firebase::SettableMetadata) override
    {
        ++chunks;
        bytes += file.size();
        co_return QStringLiteral("mem://") + path;
    }
    QCoro::Task<Result<void>> appendAudioURL(QString, QString) override
    {
        ++urls;
        co_return Result<void>();
    }
    // Inserted and appended URLs share one counter, so urls is the total of both.
    QCoro::Task<Result<void>> insertAudioURL(QString, QString) override
    {
        ++urls;
        co_return Result<void>();
    }

    int chunks = 0;
    int urls = 0;
    qint64 bytes = 0;
};

// CPU time of all the process's threads, not wall time, so the lecture's virtual hours do not
// enter it.
double cpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// A field of /proc/self/status in kB ("VmRSS", "VmHWM").
qint64 statusKb(const char *field)
{
    // For "VmRSS" the line "VmRSS:  51200 kB" gives 51200: the prefix is cut off, the rest trimmed
    // and its first word read. The result is -1 when the file can't be opened or has no such
    // field.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Starts a task without blocking: QCoro tasks run at once up to their first suspension and go on
// after the returned Task is dropped. The pointer must stay valid until then. A blocking wait
// would not let main move the fake clock.
QCoro::Task<> run(QCoro::Task<Result<void>> task, bool *ok)
{
    *ok = (co_await std::move(task)).ok();
}

// Leaves *left untouched until the task is done, which is how main tells that stop() has finished.
QCoro::Task<> run(QCoro::Task<int> task, int *left)
{
    *left = co_await std::move(task);
}

} // namespace

int main(int argc, char **argv)
{
    // Has to come before QApplication, which picks its platform plugin when it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const LogCapture quiet; // the service's log lines are not the figures
    // Declared ahead of the service, so the spool's folder is removed only after the service is
    // destroyed.
    QTemporaryDir dir;
    ScopedFakeClock fakeClock;
    media::ScopedFakeMedia fakeMedia;
    ui::ScopedFakeDevice fakeDevice;
    InMemoryChunkStore store;
    lectures::LectureRecordingContext context
        = lectures::LectureRecordingContext::app(store, backend::Session::instance(), media::audioMedia(),
            fakeDevice->fakeLifecycle(), *fakeClock, dir.filePath(QStringLiteral("spool")));
    lectures::LectureRecordingService service(nullptr, std::move(context));
    firebase::DocumentRef lecture(nullptr, QStringLiteral("recording/bench"));
    bool started = false;
    run(service.start(lecture), &started);
    // Delivers the events start() may have posted, as no event loop runs here; the start must be
    // complete after this one pass.
    QCoreApplication::sendPostedEvents();
    if (!started) {
        std::fprintf(stderr, "the recording did not start\n");
        return 1;
    }

    struct Mark {
        int minute;
        const char *name;
    };
    // Minutes from the start, in ascending order: the stretches between them are 10, 50 and 120
    // minutes.
    const Mark marks[] = { { 10, "10 min" }, { 60, "1 h" }, { 180, "3 h" } };
    std::printf("%-8s %14s %14s %12s %12s %8s\n", "at", "CPU ms/min", "CPU ms/min", "RSS MB", "peak MB", "chunks");
    std::printf("%-8s %14s %14s %12s %12s %8s\n", "", "(this stretch)", "(from start)", "", "", "");
    // Taken once the recording runs, so setup is left out of the CPU figures.
    const double cpuStart = cpuSeconds();
    double cpuMark = cpuStart;
    int minute = 0;
    qint64 firstPeakKb = -1;
    for (const Mark &mark : marks) {
        const int minutesThisStretch = mark.minute - minute;
        for (; minute < mark.minute; ++minute) {
            // Steps of one second, not one jump of a minute, so the service is driven in small
            // pieces of time.
            for (int second = 0; second < 60; ++second)
                fakeClock->advance(1000);
        }
        const double cpuNow = cpuSeconds();
        // The high-water mark doesn't fall when memory is freed, so a short peak between two marks
        // still counts.
        const qint64 peakKb = statusKb("VmHWM");
        if (firstPeakKb < 0)
            firstPeakKb = peakKb;
        // With 60 ms of CPU by 10 min and 360 ms by 1 h, the second row shows 300 / 50 = 6 for its
        // stretch and 360 / 60 = 6 from the start.
        std::printf("%-8s %14.2f %14.2f %12.1f %12.1f %8d\n", mark.name, (cpuNow - cpuMark) * 1000 / minutesThisStretch,
            (cpuNow - cpuStart) * 1000 / mark.minute, double(statusKb("VmRSS")) / 1024, double(peakKb) / 1024,
            store.chunks);
        cpuMark = cpuNow;
    }
    // -1 means stop() has not finished. Its waits need the fake clock, so the loop moves it by up
    // to 100 steps of 100 ms, 10 virtual seconds, and ends early once a count arrives.
    int left = -1;
    run(service.stop(), &left);
    for (int i = 0; i < 100 && left < 0; ++i)
        fakeClock->advance(100);
    const qint64 growthKb = statusKb("VmHWM") - firstPeakKb;
    std::printf("stopped: %d chunks, %d URLs, %.1f MB of WAV, %d left in the spool; peak growth 10 min -> 3 h: "
                "%.2f MB (limit 2 MB)\n",
        store.chunks, store.urls, double(store.bytes) / (1024 * 1024), left, double(growthKb) / 1024);
    // A growth of 2048 kB still passes and 2049 fails. A stop that never finished leaves -1 and
    // fails too.
    return growthKb <= 2 * 1024 && left == 0 ? 0 : 1;
}
