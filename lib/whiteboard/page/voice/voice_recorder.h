#pragma once

#include <core/clock.h>
#include <core/error.h>
#include <core/subscription.h>

#include <QFile>
#include <QObject>

#include <qcoro/qcorotask.h>

#include <optional>

namespace ivra::media {
class AudioRecorder;
class Media;
} // namespace ivra::media

namespace ivra::whiteboard {

// Records a voice question as a mono 16 kHz WAV file on the platform recorder and reports the
// loudness every 90 ms, in dBFS (-160 when nothing was heard since the last reading).
class WbVoiceRecorder final : public QObject {
    Q_OBJECT
public:
    static constexpr int kAmplitudeMs = 90;
    static constexpr double kSilenceDb = -160.0;
    // How long a stop waits for the audio still buffered in the recorder.
    static constexpr int kDrainMs = 2000;
    static constexpr int kDrainStepMs = 20;

    // Records with media's recorder.
    WbVoiceRecorder(QObject *parent, media::Media &media);
    ~WbVoiceRecorder() override;

    QCoro::Task<bool> hasPermission();
    // Starts writing to a new owner-only file at path; an error when the recorder or the file
    // cannot start.
    QCoro::Task<Result<void>> start(QString path);
    // Ends the recording; the file's path, none when there was none or stopping failed.
    QCoro::Task<std::optional<QString>> stop();
    [[nodiscard]] bool isRecording() const { return m_file.isOpen(); }

    // "<own temp>/wb_q_<ms>.wav"
    [[nodiscard]] static Result<QString> newPath(const Clock &clock);

Q_SIGNALS:
    void amplitude(double dbfs);

private:
    void write(const QByteArray &block);
    void sample();
    bool finish();

    media::AudioRecorder *m_recorder;
    QFile m_file;
    Subscription m_blocks;
    Timer m_sampler;
    int m_peak = 0; // loudest sample since the last reading
    bool m_heard = false;
    bool m_ended = false; // the recorder's stream has ended
    qint64 m_dataBytes = 0;
    char m_oddByte = 0;
    bool m_hasOddByte = false;
};

} // namespace ivra::whiteboard
