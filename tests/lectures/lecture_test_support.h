#pragma once

#include <core/clock.h>
#include <core/error.h>
#include <core/log.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <qcoro/qcorotask.h>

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

// The task's result, running the event loop until it is there.
template <typename T> T await(QCoro::Task<T> task)
{
    std::optional<T> result;
    QCoro::waitFor([](QCoro::Task<T> inner, std::optional<T> *out) -> QCoro::Task<> {
        out->emplace(co_await std::move(inner));
    }(std::move(task), &result));
    return std::move(*result);
}

// Starts the task and leaves its result in *out when it ends.
template <typename T> QCoro::Task<> collect(QCoro::Task<T> task, std::optional<T> *out)
{
    out->emplace(co_await std::move(task));
}

// Virtual time, captured log lines and a private cache folder.
class LectureTest : public ::testing::Test {
protected:
    LectureTest() { QDir().mkpath(cacheDir()); }

    [[nodiscard]] QString cacheDir() const { return m_dir.filePath(QStringLiteral("cache/ivraai_lecture_audio")); }

    ScopedFakeClock m_clock;
    LogCapture m_log;
    QTemporaryDir m_dir;
};

} // namespace ivra::lectures::test

using namespace ivra::lectures::test;
