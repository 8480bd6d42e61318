#pragma once

#include <lectures/engine/audio_cache.h>
#include <lectures/engine/recording/completion.h>

#include <core/clock.h>
#include <core/error.h>
#include <core/log.h>
#include <core/resume_later.h>

#include <support/local_http_server.h>
#include <support/virtual_time.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace ivra::lectures::test {

// A canonical 44-byte-header WAV of 16 kHz mono 16-bit samples, as the recorder writes them.
inline QByteArray wavBytes(int samples, quint32 sampleRate = 16000)
{
    QByteArray bytes("RIFF");
    auto put32 = [&](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        bytes.append(b, 4);
    };
    auto put16 = [&](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        bytes.append(b, 2);
    };
    const quint32 data = quint32(samples) * 2;
    put32(36 + data);
    bytes.append("WAVEfmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(sampleRate);
    put32(sampleRate * 2);
    put16(2);
    put16(16);
    bytes.append("data");
    put32(data);
    bytes.append(QByteArray(qsizetype(data), '\0'));
    return bytes;
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using ivra::test::await;
using ivra::test::collect;

// Where a lecture's chunk is kept, numbered as the recorder numbers them.
inline QString chunkPath(int chunk)
{
    return QStringLiteral("/lectures/L/audio/chunk_%1.wav").arg(chunk, 6, 10, QLatin1Char('0'));
}

// A lecture of numbered WAV chunks of chunkMs on a local server, for the one test that fetches
// them over a socket.
class ChunkServer {
public:
    explicit ChunkServer(int chunkMs)
        : m_server([chunkMs](ivra::test::LocalHttpExchange &exchange) {
            exchange.respond(200, { { "Content-Type", "audio/wav" } }, wavBytes(chunkMs * 16));
        })
    {
    }

    [[nodiscard]] QStringList urls(int count) const
    {
        QStringList list;
        for (int i = 0; i < count; ++i)
            list << m_server.url(chunkPath(i)).toString();
        return list;
    }
    [[nodiscard]] qsizetype requestCount() const { return m_server.requests().size(); }

private:
    ivra::test::LocalHttpServer m_server;
};

// The same lecture without a network: the player's downloads are answered in-process, so its
// tests run in virtual time alone. Chunks in failing answer 404; those in held wait until
// released or their download's owner goes.
class FakeChunkSource {
public:
    explicit FakeChunkSource(int chunkMs)
        : m_state(std::make_shared<State>(chunkMs))
    {
    }

    [[nodiscard]] static QStringList urls(int count)
    {
        QStringList list;
        for (int i = 0; i < count; ++i)
            list << QStringLiteral("https://chunks.test") + chunkPath(i);
        return list;
    }
    [[nodiscard]] lectures::LectureAudioCache::Download download() const
    {
        return [state = m_state](QUrl url, QString path, int idleTimeoutMs, const QObject *owner) {
            return fetch(state, std::move(url), std::move(path), idleTimeoutMs, owner);
        };
    }
    [[nodiscard]] QList<int> requestedChunks() const { return m_state->requested; }
    // Answers the held download of chunk.
    void release(int chunk)
    {
        if (const std::shared_ptr<lectures::Completion> waiting = m_state->waiting.take(chunk))
            waiting->complete();
    }

    QSet<int> &failing() { return m_state->failing; }
    QSet<int> &held() { return m_state->held; }
    QHash<int, int> &lengthsMs() { return m_state->lengthsMs; }

private:
    struct State {
        explicit State(int ms)
            : chunkMs(ms)
        {
        }
        int chunkMs;
        QList<int> requested;
        QSet<int> failing;
        QSet<int> held;
        QHash<int, int> lengthsMs;
        QHash<int, std::shared_ptr<lectures::Completion>> waiting;
    };

    static QCoro::Task<Result<firebase::DownloadedFile>> fetch(
        std::shared_ptr<State> state, QUrl url, QString path, int idleTimeoutMs, const QObject *owner)
    {
        // As over the network, the answer comes at a later turn of the loop, never inside the call.
        co_await NextEventLoopTurn {};
        const QString name = url.path();
        if (name.endsWith(u".opus")) {
            const QByteArray bytes(300, 'x');
            writeFile(path, bytes);
            co_return firebase::DownloadedFile { 200, std::nullopt, bytes.size() };
        }
        const int chunk = name.mid(name.lastIndexOf(u'_') + 1, 6).toInt();
        state->requested << chunk;
        if (state->held.contains(chunk)) {
            auto released = lectures::Completion::create();
            state->waiting.insert(chunk, released);
            // A held download sends nothing: it ends as a stalled transfer does, or with its owner.
            if (!co_await lectures::Completion::wait(std::move(released), idleTimeoutMs, owner))
                co_return Error { codes::kDeadlineExceeded, QStringLiteral("Nothing arrived."), {} };
        }
        if (state->failing.contains(chunk))
            co_return firebase::DownloadedFile { 404, std::nullopt, 0 };
        const QByteArray bytes = wavBytes(state->lengthsMs.value(chunk, state->chunkMs) * 16);
        writeFile(path, bytes);
        co_return firebase::DownloadedFile { 200, QStringLiteral("audio/wav"), bytes.size() };
    }

    std::shared_ptr<State> m_state;
};

// Virtual time, captured log lines and a private cache folder.
class LectureTest : public ::testing::Test {
protected:
    LectureTest() { QDir().mkpath(cacheDir()); }

    [[nodiscard]] QString cacheDir() const { return m_dir.filePath(QStringLiteral("cache/ivraai_lecture_audio")); }
    // Runs the loop and virtual time in steps of stepMs until the condition holds, waiting for
    // any real work in flight before each step.
    bool runUntil(const std::function<bool()> &done, int stepMs = 50, int steps = 400)
    {
        return ivra::test::runVirtual(*m_clock, done, qint64(stepMs) * steps, stepMs);
    }

    ScopedFakeClock m_clock;
    LogCapture m_log;
    QTemporaryDir m_dir;
};

} // namespace ivra::lectures::test

using namespace ivra::lectures::test;
