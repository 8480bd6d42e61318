/*
 * Records from the default audio input and passes each block read to a stream the caller listens
 * to. startStream checks the device, builds the source and the stream controller, and connects
 * readAvailable; onSourceState then keeps m_state in step with the source. Every way a recording
 * ends goes through endStream, which closes the stream and forgets the source's QIODevice.
 */
#include "qt_audio_recorder.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>

namespace ivra::media {

namespace {

Error noMicrophone(const QString &why)
{
    return Error { kNoMicrophone, QStringLiteral("No microphone: ") + why, {} };
}

} // namespace

QtAudioRecorder::QtAudioRecorder(QObject *parent)
    : AudioRecorder(parent)
{
}

QtAudioRecorder::~QtAudioRecorder()
{
    if (m_source)
        m_source->stop();
    endStream();
}

QAudioFormat QtAudioRecorder::format(const RecordConfig &config)
{
    QAudioFormat format;
    format.setSampleRate(config.sampleRate);
    format.setChannelCount(config.numChannels);
    format.setSampleFormat(QAudioFormat::Int16); // native order, little-endian on our targets
    return format;
}

Result<void> QtAudioRecorder::checkInput(const QAudioFormat &format)
{
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull())
        return noMicrophone(QStringLiteral("this computer has no audio input device."));
    if (!device.isFormatSupported(format))
        return noMicrophone(device.description() + QStringLiteral(" cannot record 16-bit mono audio."));
    // A device can be listed and still refuse to open (busy, or its server gone).
    QAudioSource probe(device, format);
    probe.start();
    const bool opened = probe.error() == QAudio::NoError && probe.state() != QAudio::StoppedState;
    probe.stop();
    if (!opened)
        return noMicrophone(device.description() + QStringLiteral(" could not be opened."));
    return {};
}

QCoro::Task<Result<void>> QtAudioRecorder::hasPermission()
{
    // Asks no one: the answer is whether the default input opens with the default config.
    // startStream repeats the check with the config it is given.
    co_return checkInput(format(RecordConfig {}));
}

QCoro::Task<Result<Stream<QByteArray>>> QtAudioRecorder::startStream(RecordConfig config)
{
    // An earlier recording is ended first, since the device may refuse the probe in checkInput
    // while the old source still holds it.
    if (m_source) {
        m_source->stop();
        m_source->deleteLater();
    }
    endStream();
    const QAudioFormat wanted = format(config);
    if (Result<void> usable = checkInput(wanted); !usable)
        co_return usable.error();
    m_source = new QAudioSource(QMediaDevices::defaultAudioInput(), wanted, this);
    connect(m_source, &QAudioSource::stateChanged, this, &QtAudioRecorder::onSourceState);
    m_blocks = std::make_unique<StreamController<QByteArray>>();
    // Taken before start(), because a stopped state reported during that call makes endStream drop
    // m_blocks.
    Stream<QByteArray> blocks = m_blocks->stream();
    m_io = m_source->start();
    if (!m_io) {
        endStream();
        co_return noMicrophone(QStringLiteral("the input device did not start."));
    }
    connect(m_io, &QIODevice::readyRead, this, &QtAudioRecorder::readAvailable);
    setState(RecorderState::Recording);
    co_return blocks;
}

QCoro::Task<Result<void>> QtAudioRecorder::resume()
{
    if (m_source && m_source->state() == QAudio::SuspendedState)
        m_source->resume();
    co_return Result<void>();
}

QCoro::Task<Result<void>> QtAudioRecorder::stop()
{
    if (m_source) {
        // Fetches what the device has already delivered while m_io and m_blocks still exist, so
        // the end of the recording is not lost.
        readAvailable();
        QAudioSource *source = m_source;
        m_source = nullptr; // its stopped state is ours, not a lost device
        source->stop();
        source->deleteLater();
    }
    endStream();
    setState(RecorderState::Stopped);
    co_return Result<void>();
}

void QtAudioRecorder::readAvailable()
{
    // endStream clears both, so a readyRead that arrives late does nothing.
    if (!m_io || !m_blocks)
        return;
    const QByteArray block = m_io->readAll();
    if (!block.isEmpty())
        m_blocks->add(block);
}

void QtAudioRecorder::onSourceState(QAudio::State state)
{
    // sender() is only set while a signal is being delivered, so this works as a slot and not as a
    // plain call. A state from a source that stop() has let go of is ignored.
    if (!m_source || sender() != m_source)
        return;
    switch (state) {
    case QAudio::ActiveState:
    // An idle source is still open and merely has no data at the moment, so it counts as
    // recording.
    case QAudio::IdleState:
        setState(RecorderState::Recording);
        return;
    case QAudio::SuspendedState:
        setState(RecorderState::Paused);
        return;
    case QAudio::StoppedState:
        // Stopped by itself: the device was unplugged or the audio server went away.
        if (m_blocks && m_source->error() != QAudio::NoError)
            m_blocks->addError(Error { QStringLiteral("io-error"), QStringLiteral("The audio input stopped."), {} });
        // Comes after the error, which could not be added once the stream is closed.
        endStream();
        setState(RecorderState::Stopped);
        return;
    }
}

void QtAudioRecorder::setState(RecorderState state)
{
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}

void QtAudioRecorder::endStream()
{
    // Moving the controller out leaves m_blocks null before close() runs, so a listener that
    // reacts by stopping the recorder finds no stream to close a second time.
    if (auto blocks = std::move(m_blocks))
        blocks->close();
    m_io = nullptr;
}

} // namespace ivra::media
