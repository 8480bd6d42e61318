#pragma once

#include "audio_recorder.h"

#include <core/clock.h>

#include <memory>
#include <optional>

namespace ivra::media {

// A microphone in the app clock's time: while recording it delivers one block every kBlockMs
// (16 kHz mono 16-bit), its bytes following patternByte() across blocks and restarts, so a test
// can tell lost, doubled or reordered audio. Gaps, system pauses, a lost device and failures are
// scripted.
class FakeAudioRecorder final : public AudioRecorder {
    Q_OBJECT
public:
    static constexpr int kBlockMs = 100;
    static constexpr int kBytesPerMs = 32;
    static constexpr int kPeriod = 251; // of the byte pattern, prime so block sizes never line up with it

    explicit FakeAudioRecorder(QObject *parent);

    QCoro::Task<Result<void>> hasPermission() override;
    QCoro::Task<Result<Stream<QByteArray>>> startStream(RecordConfig config) override;
    [[nodiscard]] bool isPaused() const override { return m_state == RecorderState::Paused; }
    QCoro::Task<Result<void>> resume() override;
    QCoro::Task<Result<void>> stop() override;
    [[nodiscard]] RecorderState state() const override { return m_state; }

    // The byte at this offset of everything the recorder ever delivered.
    [[nodiscard]] static char patternByte(qint64 offset) { return char(offset % kPeriod); }
    [[nodiscard]] static QByteArray pattern(qint64 from, qint64 to);

    // Scripting.
    void setPermission(Result<void> answer) { m_permission = std::move(answer); }
    void setStartFailure(std::optional<Error> error) { m_startFailure = std::move(error); }
    void setResumeFailure(std::optional<Error> error) { m_resumeFailure = std::move(error); }
    // While silent the device delivers nothing and the stream stays open.
    void setSilent(bool silent) { m_silent = silent; }
    // The system took the input: paused until resume().
    void pauseBySystem();
    // The device went away: the stream ends.
    void loseDevice();
    // How long the stream takes to end after stop(); the bytes of that time come as a last block.
    void setStopDelay(int ms) { m_stopDelayMs = ms; }
    // The stream never ends after stop(), like a hung driver.
    void setHangOnStop(bool hang) { m_hangOnStop = hang; }
    void deliver(const QByteArray &block);

    [[nodiscard]] qint64 bytesDelivered() const { return m_delivered; }
    [[nodiscard]] int startCount() const { return m_starts; }
    [[nodiscard]] int stopCount() const { return m_stops; }
    [[nodiscard]] int resumeCount() const { return m_resumes; }
    [[nodiscard]] const std::optional<RecordConfig> &lastConfig() const { return m_config; }
    [[nodiscard]] bool streaming() const { return m_blocks != nullptr; }

private:
    void tick();
    void deliverElapsed();
    void endStream();
    void setState(RecorderState state);

    Result<void> m_permission;
    std::optional<Error> m_startFailure;
    std::optional<Error> m_resumeFailure;
    std::optional<RecordConfig> m_config;
    std::unique_ptr<StreamController<QByteArray>> m_blocks;
    RecorderState m_state = RecorderState::Stopped;
    Timer m_ticker;
    Timer m_stopTimer;
    qint64 m_lastTickMs = 0;
    qint64 m_delivered = 0;
    int m_stopDelayMs = 0;
    bool m_hangOnStop = false;
    bool m_silent = false;
    int m_starts = 0;
    int m_stops = 0;
    int m_resumes = 0;
};

} // namespace ivra::media
