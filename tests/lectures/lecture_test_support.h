#pragma once

#include <core/clock.h>
#include <core/error.h>
#include <core/log.h>

#include <support/local_http_server.h>
#include <support/virtual_time.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace ivra::lectures::test {

inline constexpr int kWaitMs = 5000;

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

// A lecture of numbered WAV chunks of chunkMs (or their own length in lengthsMs) on a local
// server. Chunks in failing answer 404, those in held wait for the test; a ".opus" file is a
// format the player refuses.
class ChunkServer {
public:
    explicit ChunkServer(int chunkMs)
        : m_chunkMs(chunkMs)
        , m_server([this](ivra::test::LocalHttpExchange &exchange) { answer(exchange); })
    {
    }

    [[nodiscard]] ivra::test::LocalHttpServer &server() { return m_server; }
    [[nodiscard]] QByteArray chunkBytes(int chunk) const { return wavBytes(lengthsMs.value(chunk, m_chunkMs) * 16); }
    [[nodiscard]] QStringList urls(int count) const
    {
        QStringList list;
        for (int i = 0; i < count; ++i)
            list << m_server.url(QStringLiteral("/lectures/L/audio/chunk_%1.wav").arg(i, 6, 10, QLatin1Char('0')))
                        .toString();
        return list;
    }
    static int chunkOf(const QByteArray &path) { return path.mid(path.lastIndexOf('_') + 1, 6).toInt(); }
    [[nodiscard]] QList<int> requestedChunks() const
    {
        QList<int> chunks;
        for (const auto &request : m_server.requests())
            chunks << chunkOf(request.path);
        return chunks;
    }
    // Answers the held request for chunk, when its client still waits.
    void release(int chunk)
    {
        if (const QPointer<ivra::test::LocalHttpExchange> exchange = m_waiting.take(chunk))
            exchange->respond(200, {}, chunkBytes(chunk));
    }

    QSet<int> failing;
    QSet<int> held;
    QHash<int, int> lengthsMs;

private:
    void answer(ivra::test::LocalHttpExchange &exchange)
    {
        if (exchange.request().path.endsWith(".opus"))
            return exchange.respond(200, {}, QByteArray(300, 'x'));
        const int chunk = chunkOf(exchange.request().path);
        if (failing.contains(chunk))
            return exchange.respond(404, {}, "no");
        if (held.contains(chunk)) {
            m_waiting.insert(chunk, &exchange);
            return;
        }
        exchange.respond(200, { { "Content-Type", "audio/wav" } }, chunkBytes(chunk));
    }

    int m_chunkMs;
    ivra::test::LocalHttpServer m_server;
    QHash<int, QPointer<ivra::test::LocalHttpExchange>> m_waiting;
};

// Virtual time, captured log lines and a private cache folder.
class LectureTest : public ::testing::Test {
protected:
    LectureTest() { QDir().mkpath(cacheDir()); }

    [[nodiscard]] QString cacheDir() const { return m_dir.filePath(QStringLiteral("cache/ivraai_lecture_audio")); }
    // Lets network replies and virtual time move together until the condition holds.
    bool runUntil(const std::function<bool()> &done, int stepMs = 50, int steps = 400)
    {
        for (int i = 0; i < steps && !done(); ++i) {
            QTest::qWait(2);
            m_clock->advance(stepMs);
        }
        return done();
    }

    ScopedFakeClock m_clock;
    LogCapture m_log;
    QTemporaryDir m_dir;
};

} // namespace ivra::lectures::test

using namespace ivra::lectures::test;
