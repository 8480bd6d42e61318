/*
 * Produces patterned audio whose amount follows the app clock. startStream() opens m_blocks, a
 * repeating timer calls deliverElapsed(), and endStream() closes the stream. A block made there
 * covers the time since m_lastTickMs, and its bytes continue at offset m_delivered, which a
 * restart doesn't reset.
 */
#include "fake_audio_recorder.h"

#include <algorithm>

namespace ivra::media {

FakeAudioRecorder::FakeAudioRecorder(QObject *parent)
    : AudioRecorder(parent)
    , m_ticker(this)
    , m_stopTimer(this)
{
    connect(&m_ticker, &Timer::timeout, this, &FakeAudioRecorder::tick);
    m_stopTimer.setSingleShot(true);
    // The ticker runs on during the delay, so this sends just the part since its last tick.
    connect(&m_stopTimer, &Timer::timeout, this, [this] {
        deliverElapsed();
        endStream();
    });
}

QByteArray FakeAudioRecorder::pattern(qint64 from, qint64 to)
{
    // Copied out of one repeated cycle: a three-hour lecture makes a hundred thousand blocks.
    static const QByteArray cycle = [] {
        // A whole number of periods, so offset % kPeriod finds the right byte: the second
        // 3200-byte block starts at phase 3200 % 251 = 188.
        QByteArray bytes(kPeriod * 256, Qt::Uninitialized);
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = patternByte(i);
        return bytes;
    }();
    QByteArray bytes;
    bytes.reserve(qsizetype(to - from));
    for (qint64 at = from; at < to;) {
        const qint64 phase = at % kPeriod;
        const qint64 take = std::min<qint64>(to - at, cycle.size() - phase);
        bytes.append(cycle.constData() + phase, qsizetype(take));
        at += take;
    }
    return bytes;
}

QCoro::Task<Result<void>> FakeAudioRecorder::hasPermission()
{
    co_return m_permission;
}

QCoro::Task<Result<Stream<QByteArray>>> FakeAudioRecorder::startStream(RecordConfig config)
{
    ++m_starts;
    // A scripted failure leaves a running stream as it is.
    if (m_startFailure)
        co_return *m_startFailure;
    // A delayed stop still pending would otherwise end the new stream.
    m_stopTimer.stop();
    endStream();
    m_config = std::move(config);
    m_blocks = std::make_unique<StreamController<QByteArray>>();
    Stream<QByteArray> blocks = m_blocks->stream();
    m_lastTickMs = clock().elapsedMs();
    m_ticker.start(kBlockMs);
    setState(RecorderState::Recording);
    co_return blocks;
}

QCoro::Task<Result<void>> FakeAudioRecorder::resume()
{
    ++m_resumes;
    if (m_resumeFailure)
        co_return *m_resumeFailure;
    if (m_state == RecorderState::Paused) {
        // Drops the paused time since the last tick: resumed at 370 ms, the tick at 400 sends 30
        // ms, which is 960 bytes.
        m_lastTickMs = clock().elapsedMs();
        setState(RecorderState::Recording);
    }
    co_return Result<void>();
}

QCoro::Task<Result<void>> FakeAudioRecorder::stop()
{
    ++m_stops;
    // After a hung stop the state is Stopped but m_blocks remains, so a later stop() can still
    // close it.
    if (m_state == RecorderState::Stopped && !m_blocks)
        co_return Result<void>();
    if (m_hangOnStop) {
        m_ticker.stop();
        setState(RecorderState::Stopped);
    } else if (m_stopDelayMs > 0) {
        m_stopTimer.start(m_stopDelayMs);
    } else {
        deliverElapsed();
        endStream();
    }
    co_return Result<void>();
}

void FakeAudioRecorder::pauseBySystem()
{
    // Comes before the state change, since deliverElapsed() sends only while recording.
    deliverElapsed();
    setState(RecorderState::Paused);
}

void FakeAudioRecorder::loseDevice()
{
    if (m_blocks)
        m_blocks->addError(Error { QStringLiteral("io-error"), QStringLiteral("The audio input stopped."), {} });
    endStream();
}

void FakeAudioRecorder::deliver(const QByteArray &block)
{
    if (m_blocks)
        m_blocks->add(block);
}

void FakeAudioRecorder::tick()
{
    deliverElapsed();
}

void FakeAudioRecorder::deliverElapsed()
{
    const qint64 now = clock().elapsedMs();
    const qint64 elapsed = now - m_lastTickMs;
    // Moved on even when nothing is sent, so silent or paused time isn't made up later.
    m_lastTickMs = now;
    if (!m_blocks || m_state != RecorderState::Recording || m_silent || elapsed <= 0)
        return;
    const qint64 size = elapsed * kBytesPerMs;
    const QByteArray block = pattern(m_delivered, m_delivered + size);
    m_delivered += size;
    m_blocks->add(block);
}

void FakeAudioRecorder::endStream()
{
    m_ticker.stop();
    // Emptied before close(), so streaming() is already false by then and a second call finds
    // nothing to close.
    if (auto blocks = std::move(m_blocks))
        blocks->close();
    setState(RecorderState::Stopped);
}

void FakeAudioRecorder::setState(RecorderState state)
{
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}

} // namespace ivra::media
