#pragma once

#include <core/error.h>
#include <core/stream.h>

#include <QByteArray>
#include <QObject>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace ivra::media {

enum class RecorderState { Recording, Paused, Stopped };

// How a PCM stream is recorded. Only 16-bit signed little-endian samples are streamed. The
// desktop has no counterpart for the bit rate, the voice processing switches or the phone's
// audio-session options: they are accepted and ignored there.
struct RecordConfig {
    int sampleRate = 16000;
    int numChannels = 1;
    int bitRate = 128000;
    bool autoGain = false;
    bool echoCancel = false;
    bool noiseSuppress = false;
    QStringList sessionOptions;
};

// The code of a failed permission check on a machine without a working input device.
inline const QString kNoMicrophone = QStringLiteral("no-microphone");

// Records from the default input device as a stream of PCM byte blocks. The stream ends when
// the recorder stops, or when the device goes away; state changes arrive as signals.
class AudioRecorder : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Whether the microphone may be used; on a desktop, whether an input device exists and
    // opens ("no-microphone" otherwise).
    virtual QCoro::Task<Result<void>> hasPermission() = 0;
    // Starts recording; the blocks as they are captured, until stop() or the device's end.
    virtual QCoro::Task<Result<Stream<QByteArray>>> startStream(RecordConfig config) = 0;
    [[nodiscard]] virtual bool isPaused() const = 0;
    virtual QCoro::Task<Result<void>> resume() = 0;
    // Ends the stream after the blocks still buffered.
    virtual QCoro::Task<Result<void>> stop() = 0;
    [[nodiscard]] virtual RecorderState state() const = 0;

Q_SIGNALS:
    void stateChanged(ivra::media::RecorderState state);
};

} // namespace ivra::media
