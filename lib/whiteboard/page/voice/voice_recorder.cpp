/*
 * Writes the recorder's audio stream to a WAV file and measures its loudness on the way. start()
 * opens the stream, creates the file with a provisional header and subscribes write(), which
 * appends each block and tracks the peak that sample() reports on a timer. stop() lets the stream
 * run out, then finish() puts the real sizes into the header. The open file is what marks a
 * recording as running.
 */
#include "voice_recorder.h"

#include <whiteboard/api/wb_temp_files.h>

#include <media/media.h>

#include <core/own_file.h>
#include <core/owned_delay.h>

#include <QPointer>
#include <QtEndian>

#include <cmath>
#include <cstdlib>

namespace ivra::whiteboard {

namespace {

constexpr int kSampleRate = 16000;
constexpr int kHeaderBytes = 44;

// The size at offset 4 leaves out the first 8 bytes of the file, so it is 36 plus the data. One
// second of audio is 16000 samples of 2 bytes: 32000 data bytes and a size field of 32036.
QByteArray wavHeader(qint64 dataBytes)
{
    QByteArray header(kHeaderBytes, '\0');
    auto put32 = [&header](int at, quint32 v) { qToLittleEndian(v, header.data() + at); };
    auto put16 = [&header](int at, quint16 v) { qToLittleEndian(v, header.data() + at); };
    header.replace(0, 4, "RIFF");
    put32(4, quint32(36 + dataBytes));
    header.replace(8, 8, "WAVEfmt ");
    put32(16, 16);
    put16(20, 1); // PCM
    put16(22, 1); // mono
    put32(24, kSampleRate);
    put32(28, kSampleRate * 2);
    put16(32, 2);
    put16(34, 16);
    header.replace(36, 4, "data");
    put32(40, quint32(dataBytes));
    return header;
}

} // namespace

WbVoiceRecorder::WbVoiceRecorder(QObject *parent, media::Media &media)
    : QObject(parent)
    , m_recorder(media.createAudioRecorder(this))
    , m_sampler(this)
{
    connect(&m_sampler, &Timer::timeout, this, &WbVoiceRecorder::sample);
}

WbVoiceRecorder::~WbVoiceRecorder()
{
    // Cancelled first, so no block reaches write() during destruction. A recording still open here
    // was not handed to anyone, so its file is deleted.
    m_blocks.cancel();
    if (m_file.isOpen()) {
        (void)m_recorder->stop();
        finish();
        QFile::remove(m_file.fileName());
    }
}

Result<QString> WbVoiceRecorder::newPath(const Clock &clock)
{
    return wbTempPath(QStringLiteral("q_") + QString::number(clock.nowMicros() / 1000) + QStringLiteral(".wav"));
}

QCoro::Task<bool> WbVoiceRecorder::hasPermission()
{
    QPointer<WbVoiceRecorder> self(this);
    const Result<void> granted = co_await m_recorder->hasPermission();
    co_return self &&granted.ok();
}

QCoro::Task<Result<void>> WbVoiceRecorder::start(QString path)
{
    QPointer<WbVoiceRecorder> self(this);
    media::RecordConfig config;
    config.sessionOptions = { QStringLiteral("defaultToSpeaker"), QStringLiteral("allowBluetooth"),
        QStringLiteral("allowBluetoothA2DP") };
    Result<Stream<QByteArray>> blocks = co_await m_recorder->startStream(config);
    if (!self)
        co_return Error { QStringLiteral("cancelled"), QStringLiteral("The page closed"), {} };
    if (!blocks)
        co_return blocks.error();
    // The stream is already running at this point, so a file that cannot be created has to stop
    // the recorder again.
    if (const Result<void> created = createOwnFile(m_file, path); !created) {
        (void)m_recorder->stop();
        co_return created.error();
    }
    // Holds the first 44 bytes until finish() knows the data size.
    m_file.write(wavHeader(0));
    m_dataBytes = 0;
    m_hasOddByte = false;
    m_peak = 0;
    m_heard = false;
    m_ended = false;
    // An error counts as the end of the stream too, otherwise stop() would wait its full drain
    // time for it.
    m_blocks = blocks->listen([this](const QByteArray &block) { write(block); },
        [this](const Error &) { m_ended = true; }, [this] { m_ended = true; });
    m_sampler.start(kAmplitudeMs);
    co_return Result<void>();
}

void WbVoiceRecorder::write(const QByteArray &block)
{
    if (!m_file.isOpen())
        return;
    m_file.write(block);
    m_dataBytes += block.size();
    // A block may end in the middle of a 2-byte sample. A block of 5 bytes gives two samples and
    // keeps one byte; the next block of 3 then gives two more. This concerns the measuring alone,
    // as the file has already received the block unchanged.
    QByteArray bytes = block;
    if (m_hasOddByte)
        bytes.prepend(m_oddByte);
    const qsizetype whole = bytes.size() / 2 * 2;
    m_hasOddByte = whole < bytes.size();
    if (m_hasOddByte)
        m_oddByte = bytes.back();
    for (qsizetype i = 0; i < whole; i += 2) {
        // Widened to int before abs, because -32768 has no positive counterpart in 16 bits.
        const int sample = std::abs(int(qFromLittleEndian<qint16>(bytes.constData() + i)));
        m_peak = std::max(m_peak, sample);
    }
    m_heard = m_heard || whole > 0;
}

void WbVoiceRecorder::sample()
{
    // A peak of 16384 gives about -6 dBFS. A peak of 0 takes the silence value, since its
    // logarithm would be minus infinity.
    const double db = m_heard && m_peak > 0 ? 20.0 * std::log10(double(m_peak) / 32768.0) : kSilenceDb;
    // Each reading covers just the time since the one before.
    m_peak = 0;
    m_heard = false;
    Q_EMIT amplitude(db);
}

QCoro::Task<std::optional<QString>> WbVoiceRecorder::stop()
{
    if (!m_file.isOpen())
        co_return std::nullopt;
    // No further loudness readings go out while the stop is waiting.
    m_sampler.stop();
    QPointer<WbVoiceRecorder> self(this);
    const Result<void> stopped = co_await m_recorder->stop();
    // The recorder hands over what it still buffers before its stream ends.
    for (int waited = 0; self && stopped && !m_ended && waited < kDrainMs; waited += kDrainStepMs)
        co_await delay(kDrainStepMs, self.data());
    if (!self)
        co_return std::nullopt;
    m_blocks.cancel();
    const QString path = m_file.fileName();
    const bool written = finish();
    if (!stopped || !written) {
        QFile::remove(path);
        co_return std::nullopt;
    }
    co_return path;
}

bool WbVoiceRecorder::finish()
{
    if (!m_file.isOpen())
        return false;
    // Overwrites the provisional header in place with one of the same length, leaving the audio
    // after it untouched.
    const bool ok = m_file.seek(0) && m_file.write(wavHeader(m_dataBytes)) == kHeaderBytes;
    m_file.close();
    return ok;
}

} // namespace ivra::whiteboard
