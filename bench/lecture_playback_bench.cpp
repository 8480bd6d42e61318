// A three-hour lecture of 180 one-minute WAV chunks (16 kHz mono, 16-bit) served over loopback,
// played through the real engine, audio cache and download. Prints the time from opening to the
// player's first ready event (Qt player and fake player), the downloads and the time to play
// again after a seek to 2:30:00 (fake player: these machines have no sound device to play on),
// and the peak memory after playing 20 chunks of the three-hour lecture and of a 20-minute one.
// Each memory run is a process of its own, since a peak never goes down; the server stays in
// this one. Each lecture runs twice and the lower peak counts: the allocator adds a megabyte or
// two by chance.
#include <lectures/engine/lecture_player_engine.h>
#include <lectures/engine/recording/lecture_chunk.h>

#include <media/fake_playlist_player.h>
#include <media/qt_playlist_player.h>

#include <core/clock.h>
#include <core/log.h>
#include <core/peak_memory.h>

#include <support/local_http_server.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

using namespace ivra;
using lectures::LecturePlayerContext;
using lectures::LecturePlayerEngine;
using media::FakePlaylistPlayer;
using media::PlayerState;
using media::ProcessingState;

constexpr int kLongChunks = 180;
constexpr int kShortChunks = 20;
constexpr qint64 kChunkMs = 60'000;
constexpr qint64 kChunkBytes = kChunkMs * lectures::kLectureSampleRate / 1000 * 2;
constexpr qint64 kSeekMs = (2 * 3600 + 30 * 60) * 1000LL; // 2:30:00
constexpr qint64 kPlayedMs = kShortChunks * kChunkMs;
// Virtual time runs this much faster than real time while the memory runs play. Slow enough that
// a chunk on loopback arrives long before its download's idle time-out in virtual time.
constexpr int kPlaySpeed = 60;
constexpr int kMaxStepMs = 200;

constexpr qint64 kFirstAudioGoalMs = 300;
constexpr int kSeekDownloadGoal = 4;
constexpr qint64 kFlatMemoryGoalBytes = 2 * 1024 * 1024;

const char *const kPlayFlag = "--play";

QString lectureId()
{
    return QStringLiteral("bench");
}

QStringList chunkUrls(quint16 port, int chunks)
{
    QStringList urls;
    for (int i = 0; i < chunks; ++i)
        urls << QStringLiteral("http://127.0.0.1:%1/%2").arg(port).arg(lectures::lectureChunkPath(lectureId(), i));
    return urls;
}

// Runs the event loop until done() holds or timeoutMs of real time have passed.
bool runUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer real;
    real.start();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || real.elapsed() > timeoutMs)
            loop.quit();
    });
    poll.start(1);
    if (!done())
        loop.exec();
    return done();
}

void runFor(int realMs)
{
    QEventLoop loop;
    QTimer::singleShot(realMs, &loop, &QEventLoop::quit);
    loop.exec();
}

// A field of /proc/self/status in bytes ("VmRSS").
qint64 statusBytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

double mb(qint64 bytes)
{
    return double(bytes) / (1024 * 1024);
}

void writeChunks(const QDir &folder)
{
    const QByteArray wav = lectures::buildWavChunk({ QByteArray(qsizetype(kChunkBytes), '\0') }, kChunkBytes);
    for (int i = 0; i < kLongChunks; ++i) {
        QFile file(folder.filePath(QStringLiteral("chunk_%1.wav").arg(lectures::chunkNumberText(i))));
        if (!file.open(QIODevice::WriteOnly) || file.write(wav) != wav.size())
            qFatal("cannot write the chunks");
    }
}

// One memory run, in a process of its own: a fresh cache, the lecture opened and played through
// 20 chunks in virtual time. Prints "<peak after opening> <peak after playing> <RSS> <downloads>
// <position ms> <warnings logged>".
int playChild(quint16 port, int chunks)
{
    const LogCapture quiet;
    ScopedFakeClock fakeClock;
    QTemporaryDir cache;
    auto owned = std::make_unique<FakePlaylistPlayer>(nullptr);
    FakePlaylistPlayer *player = owned.get();
    LecturePlayerEngine engine(
        nullptr, { .player = std::move(owned), .cacheFolder = cache.path(), .clock = *fakeClock });
    engine.setInputs(int(chunks * kChunkMs / 1000), 180);
    engine.setUrls(chunkUrls(port, chunks));
    if (!runUntil([&] { return !engine.isLoading(); }, 30'000) || engine.error())
        return 1;
    const qint64 peakOpen = peakResidentBytes();
    engine.togglePlayback();
    QElapsedTimer real;
    real.start();
    qint64 virtualMs = 0;
    const auto played = [&] {
        return engine.globalPositionMs() >= kPlayedMs || player->state().processing == ProcessingState::Completed;
    };
    while (!played() && real.elapsed() < 600'000) {
        runFor(2);
        const qint64 step = std::min<qint64>(real.elapsed() * kPlaySpeed - virtualMs, kMaxStepMs);
        if (step > 0) {
            fakeClock->advance(step);
            virtualMs += step;
        }
    }
    // The cache also logs every chunk it keeps; only failures count.
    const qsizetype warnings = quiet.lines().filter(QStringLiteral(" warning: ")).size()
        + quiet.lines().filter(QStringLiteral(" error")).size();
    std::printf("%lld %lld %lld %d %lld %lld\n", peakOpen, peakResidentBytes(), statusBytes("VmRSS"),
        engine.cache().downloadCount(), engine.globalPositionMs(), qlonglong(warnings));
    return played() ? 0 : 1;
}

struct MemoryRun {
    bool ok = false;
    qint64 peakOpen = 0;
    qint64 peakPlayed = 0;
    qint64 rss = 0;
    int downloads = 0;
    qint64 positionMs = 0;
    int warnings = 0;
};

MemoryRun runChild(quint16 port, int chunks)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
        { QString::fromLatin1(kPlayFlag), QString::number(port), QString::number(chunks) });
    MemoryRun run;
    if (!runUntil([&] { return child.state() == QProcess::NotRunning; }, 600'000))
        return run;
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    run.ok = child.exitCode() == 0 && fields.size() == 6;
    if (run.ok) {
        run.peakOpen = fields.at(0).toLongLong();
        run.peakPlayed = fields.at(1).toLongLong();
        run.rss = fields.at(2).toLongLong();
        run.downloads = fields.at(3).toInt();
        run.positionMs = fields.at(4).toLongLong();
        run.warnings = fields.at(5).toInt();
    }
    return run;
}

// The run with the lower peak of two.
MemoryRun lowerOfTwo(const MemoryRun &a, const MemoryRun &b)
{
    if (!a.ok || !b.ok)
        return a.ok ? b : a;
    return a.peakPlayed <= b.peakPlayed ? a : b;
}

QString chunkList(const QList<ivra::test::LocalHttpRequest> &requests)
{
    QStringList numbers;
    for (const auto &request : requests)
        numbers << QString::number(lectures::chunkIndexIn(QString::fromLatin1(request.path)).value_or(-1));
    return numbers.size() <= 12
        ? numbers.join(u' ')
        : numbers.mid(0, 5).join(u' ') + QStringLiteral(" ... ") + numbers.mid(numbers.size() - 3).join(u' ');
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args.at(1) == QLatin1String(kPlayFlag))
        return playChild(quint16(args.at(2).toUInt()), args.at(3).toInt());

    QTemporaryDir served;
    const QDir folder(served.path());
    QElapsedTimer clockOnWall;
    clockOnWall.start();
    writeChunks(folder);
    std::printf("lecture: %d chunks of 60 s (16 kHz mono s16le, %.2f MB each), written in %lld ms\n", kLongChunks,
        mb(kChunkBytes + lectures::kWavHeaderBytes), clockOnWall.elapsed());

    ivra::test::LocalHttpServer server([&](ivra::test::LocalHttpExchange &exchange) {
        QFile file(folder.filePath(QString::fromLatin1(exchange.request().path).section(u'/', -1)));
        if (!file.open(QIODevice::ReadOnly))
            return exchange.respond(404, {}, "missing");
        exchange.respond(200, { { "Content-Type", "audio/wav" } }, file.readAll());
    });

    // Opening, on the system clock: with the Qt player (its ready event comes once it has read the
    // first two chunks' WAV headers; playing needs a sound device, which these machines lack),
    // then with the fake one, which plays on for the seek. Each into a fresh cache folder.
    const LogCapture quiet;
    bool ok = true;
    const auto openLecture = [&](const char *name, media::PlaylistPlayer *player, const QString &cacheFolder) {
        const qsizetype before = server.requests().size();
        QElapsedTimer wall;
        wall.start();
        qint64 firstReadyMs = -1;
        QObject::connect(player, &media::PlaylistPlayer::stateChanged, &app, [&](PlayerState state) {
            if (firstReadyMs < 0 && state.processing == ProcessingState::Ready)
                firstReadyMs = wall.elapsed();
        });
        auto engine = std::make_unique<LecturePlayerEngine>(nullptr,
            LecturePlayerContext { .player = std::unique_ptr<media::PlaylistPlayer>(player),
                .cacheFolder = cacheFolder,
                .clock = ivra::clock() });
        engine->setInputs(int(kLongChunks * kChunkMs / 1000), 180);
        engine->setUrls(chunkUrls(server.port(), kLongChunks));
        runUntil([&] { return firstReadyMs >= 0 || engine->error(); }, 30'000);
        // Opening also fetches the third chunk and the last one, for its exact length.
        runUntil([&] { return engine->appendedCount() >= 3 && server.requests().size() - before >= 4; }, 30'000);
        runFor(300);
        std::printf("first audio, %s (player ready): %lld ms (goal < %lld ms); opening fetched %lld chunks: %s\n", name,
            firstReadyMs, kFirstAudioGoalMs, qlonglong(server.requests().size() - before),
            qPrintable(chunkList(server.requests().mid(before))));
        player->disconnect(&app);
        ok = ok && firstReadyMs >= 0 && firstReadyMs < kFirstAudioGoalMs;
        return engine;
    };
    QTemporaryDir qtCache;
    openLecture("Qt player", new media::QtPlaylistPlayer(nullptr), qtCache.path()).reset();
    QTemporaryDir cache;
    auto *player = new FakePlaylistPlayer(nullptr);
    const auto opened = openLecture("fake player", player, cache.path());
    LecturePlayerEngine &engine = *opened;
    QElapsedTimer wall;

    // A seek to 2:30:00 while playing.
    engine.togglePlayback();
    runFor(100);
    const auto seekTarget = engine.timeline().locate(kSeekMs);
    const qsizetype before = server.requests().size();
    qint64 playingMs = -1;
    QObject::connect(player, &FakePlaylistPlayer::stateChanged, &app, [&](PlayerState state) {
        if (playingMs < 0 && state.playing && engine.currentIndex() == seekTarget.index)
            playingMs = wall.elapsed();
    });
    wall.start();
    engine.requestSeek(kSeekMs);
    const bool played = runUntil([&] { return playingMs >= 0; }, 300'000);
    const qsizetype untilPlaying = server.requests().size() - before;
    runFor(500);
    const auto seekRequests = server.requests().mid(before);
    std::printf("seek to 2:30:00 (chunk %d at %lld ms): playing after %lld ms; %lld requests before it played, "
                "%lld in all (goal <= %d): %s; position %lld ms\n",
        seekTarget.index, seekTarget.positionMs, played ? playingMs : -1, qlonglong(untilPlaying),
        qlonglong(seekRequests.size()), kSeekDownloadGoal, qPrintable(chunkList(seekRequests)),
        engine.globalPositionMs());
    ok = ok && played && seekRequests.size() <= kSeekDownloadGoal;

    // Memory after 20 chunks, three hours against 20 minutes.
    engine.togglePlayback(); // paused, so this process stays quiet
    const MemoryRun shortFirst = runChild(server.port(), kShortChunks);
    const MemoryRun longFirst = runChild(server.port(), kLongChunks);
    const MemoryRun shortRun = lowerOfTwo(shortFirst, runChild(server.port(), kShortChunks));
    const MemoryRun longRun = lowerOfTwo(longFirst, runChild(server.port(), kLongChunks));
    const auto print = [](const char *name, const MemoryRun &run) {
        if (!run.ok)
            return std::printf("%-10s the run failed\n", name);
        return std::printf("%-10s peak after opening %.1f MB, after 20 chunks %.1f MB, RSS %.1f MB, %d downloads, "
                           "played to %lld s, %d warnings logged\n",
            name, mb(run.peakOpen), mb(run.peakPlayed), mb(run.rss), run.downloads, run.positionMs / 1000,
            run.warnings);
    };
    print("20 min", shortRun);
    print("3 h", longRun);
    const qint64 growth = longRun.peakPlayed - shortRun.peakPlayed;
    std::printf("peak memory, 3 h minus 20 min: %+.2f MB (goal <= %.0f MB)\n", mb(growth), mb(kFlatMemoryGoalBytes));
    ok = ok && shortRun.ok && longRun.ok && growth <= kFlatMemoryGoalBytes;
    std::printf("%s\n", ok ? "all goals met" : "a goal was missed");
    return ok ? 0 : 1;
}
