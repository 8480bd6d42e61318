/*
 * Wraps QMediaPlayer and folds its media status, playback state and errors into the single
 * m_state, which setState changes and announces. setSource starts in Loading, and onStatusChanged
 * moves on to Paused once the media is loaded. When the duration is still unknown then, a short
 * pause run, marked by m_prerolling, goes on until onDurationChanged, play(), stop() or a new
 * source ends it.
 */
#include "qt_audio_player.h"

#include <QAudioOutput>
#include <QMediaPlayer>

#include <algorithm>
#include <utility>

namespace ivra::media {

namespace {

// The code names the kind of failure; the message is Qt's description.
Error playbackError(QMediaPlayer::Error error, const QString &message)
{
    switch (error) {
    case QMediaPlayer::ResourceError:
        return Error { QStringLiteral("resource-error"), message, {} };
    case QMediaPlayer::FormatError:
        return Error { QStringLiteral("format-error"), message, {} };
    case QMediaPlayer::NetworkError:
        return Error { QStringLiteral("network-error"), message, {} };
    case QMediaPlayer::AccessDeniedError:
        return Error { QStringLiteral("access-denied"), message, {} };
    case QMediaPlayer::NoError:
        break;
    }
    // NoError leaves the switch and shares this code with values the switch does not name.
    return Error { QStringLiteral("unknown"), message, {} };
}

} // namespace

QtAudioPlayer::QtAudioPlayer(QObject *parent)
    : AudioPlayer(parent)
    , m_player(new QMediaPlayer(this))
    , m_output(new QAudioOutput(this))
{
    m_player->setAudioOutput(m_output);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &QtAudioPlayer::onStatusChanged);
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, &QtAudioPlayer::onPlaybackChanged);
    connect(m_player, &QMediaPlayer::positionChanged, this, &AudioPlayer::positionChanged);
    connect(m_player, &QMediaPlayer::durationChanged, this, &QtAudioPlayer::onDurationChanged);
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString &message) {
        // The state changes before the error goes out, so a handler that asks for state() already
        // sees Idle.
        setState(PlaybackState::Idle);
        Q_EMIT errorOccurred(playbackError(error, message));
    });
}

void QtAudioPlayer::setSource(const QUrl &url)
{
    m_prerolling = false;
    m_player->stop();
    // Loading is set before the source is handed over, because onStatusChanged acts on loaded
    // media only in that state; a load reported from within setSource would otherwise be passed
    // over.
    setState(url.isEmpty() ? PlaybackState::Idle : PlaybackState::Loading);
    m_player->setSource(url);
}

QUrl QtAudioPlayer::source() const
{
    return m_player->source();
}

void QtAudioPlayer::play()
{
    if (std::exchange(m_prerolling, false))
        m_player->stop();
    // Completed means the position is at the end, so playing again starts from the beginning.
    if (m_state == PlaybackState::Completed)
        m_player->setPosition(0);
    m_player->play();
}

void QtAudioPlayer::pause()
{
    m_player->pause();
}

void QtAudioPlayer::stop()
{
    m_prerolling = false;
    m_player->stop();
    // onPlaybackChanged turns a stop into Paused only from Playing, so Completed has to be left
    // here.
    if (m_state == PlaybackState::Completed)
        setState(PlaybackState::Paused);
}

void QtAudioPlayer::setVolume(double volume)
{
    // Values outside the range are pulled to its ends: 1.5 plays as 1.0 and -0.2 as 0.
    m_output->setVolume(float(std::clamp(volume, 0.0, 1.0)));
}

void QtAudioPlayer::seek(qint64 positionMs)
{
    m_player->setPosition(positionMs);
}

qint64 QtAudioPlayer::position() const
{
    return m_player->position();
}

qint64 QtAudioPlayer::duration() const
{
    return m_player->duration();
}

void QtAudioPlayer::setState(PlaybackState state)
{
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}

void QtAudioPlayer::onStatusChanged()
{
    switch (m_player->mediaStatus()) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferedMedia:
        // BufferedMedia can follow LoadedMedia, and later buffering can report it again; only the
        // first report while Loading counts, so playback under way is not set back to Paused.
        if (m_state == PlaybackState::Loading) {
            if (m_player->duration() <= 0 && m_player->playbackState() == QMediaPlayer::StoppedState) {
                m_prerolling = true;
                m_player->pause();
            }
            // The pause above may already have brought Paused through onPlaybackChanged; setState
            // drops the repeat, so listeners hear it once.
            setState(PlaybackState::Paused);
        }
        break;
    case QMediaPlayer::EndOfMedia:
        // Set before the signal, so a slot that calls play() gets the rewind. A stopped state
        // reported afterwards leaves Completed alone.
        setState(PlaybackState::Completed);
        Q_EMIT completed();
        break;
    default:
        break;
    }
}

void QtAudioPlayer::onDurationChanged(qint64 durationMs)
{
    // A duration of 0 keeps the preroll waiting. The flag is cleared as it is tested, so a later
    // change of duration during real playback does not stop the player.
    if (durationMs > 0 && std::exchange(m_prerolling, false))
        m_player->stop();
    Q_EMIT durationChanged(durationMs);
}

void QtAudioPlayer::onPlaybackChanged()
{
    switch (m_player->playbackState()) {
    case QMediaPlayer::PlayingState:
        setState(PlaybackState::Playing);
        break;
    case QMediaPlayer::PausedState:
        setState(PlaybackState::Paused);
        break;
    case QMediaPlayer::StoppedState:
        // The end of the media is reported as its own status; a stop while loading keeps loading.
        if (m_state == PlaybackState::Playing)
            setState(PlaybackState::Paused);
        break;
    }
}

} // namespace ivra::media
