/*
 * Declares a recorder that feeds one stream of audio blocks at a time: startStream ends whatever
 * ran before, and stop() or a source that stops by itself closes the stream. The paused and
 * recording states follow the audio source through onSourceState.
 */
#pragma once

#include "audio_recorder.h"

#include <QAudio>
#include <QPointer>

#include <memory>

class QAudioFormat;
class QAudioSource;
class QIODevice;

namespace ivra::media {

// Records from the default input device through QAudioSource in pull mode: every readyRead
// becomes one block.
class QtAudioRecorder final : public AudioRecorder {
    Q_OBJECT
public:
    explicit QtAudioRecorder(QObject *parent);
    ~QtAudioRecorder() override;

    QCoro::Task<Result<void>> hasPermission() override;
    QCoro::Task<Result<Stream<QByteArray>>> startStream(RecordConfig config) override;
    [[nodiscard]] bool isPaused() const override { return m_state == RecorderState::Paused; }
    QCoro::Task<Result<void>> resume() override;
    QCoro::Task<Result<void>> stop() override;
    [[nodiscard]] RecorderState state() const override { return m_state; }

private:
    [[nodiscard]] static QAudioFormat format(const RecordConfig &config);
    [[nodiscard]] static Result<void> checkInput(const QAudioFormat &format);
    void readAvailable();
    void onSourceState(QAudio::State state);
    void setState(RecorderState state);
    void endStream();

    // Clears itself once a source given to deleteLater is gone, so the null checks hold.
    QPointer<QAudioSource> m_source;
    QPointer<QIODevice> m_io;
    // Set by startStream and emptied by endStream; while it is null, incoming audio is not read.
    std::unique_ptr<StreamController<QByteArray>> m_blocks;
    RecorderState m_state = RecorderState::Stopped;
};

} // namespace ivra::media
