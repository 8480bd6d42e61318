/*
 * Imitates playback by arithmetic on the app clock, without any sound. While playing, the position
 * is m_position plus the time since m_anchorMs; when paused or stalled it is m_position alone. A
 * single-shot timer moves that base forward, reports it and is armed again until the end. A 500 ms
 * source played from the start ticks at 200, 400 and 500 ms.
 */
#include "fake_audio_player.h"

#include <algorithm>

namespace ivra::media {

FakeAudioPlayer::FakeAudioPlayer(std::optional<qint64> loadDurationMs, QObject *parent)
    : AudioPlayer(parent)
    , m_loadDuration(loadDurationMs)
    , m_tick(this)
{
    m_tick.setSingleShot(true);
    connect(&m_tick, &Timer::timeout, this, &FakeAudioPlayer::onTick);
}

// Also forgets a pending play() and ends a stall. With a scripted duration, a non-empty URL passes
// through Loading to Paused within this call.
void FakeAudioPlayer::setSource(const QUrl &url)
{
    m_tick.stop();
    m_source = url;
    m_position = 0;
    m_duration = 0;
    m_playWhenReady = false;
    m_stalled = false;
    setState(url.isEmpty() ? PlaybackState::Idle : PlaybackState::Loading);
    if (!url.isEmpty() && m_loadDuration)
        finishLoading(*m_loadDuration);
}

void FakeAudioPlayer::finishLoading(qint64 durationMs)
{
    m_duration = durationMs;
    Q_EMIT durationChanged(durationMs);
    setState(PlaybackState::Paused);
    // Must follow the change to Paused: in Loading, play() would only note the wish again.
    if (std::exchange(m_playWhenReady, false))
        play();
}

void FakeAudioPlayer::fail(const Error &error)
{
    m_tick.stop();
    setState(PlaybackState::Idle);
    Q_EMIT errorOccurred(error);
}

void FakeAudioPlayer::play()
{
    switch (m_state) {
    case PlaybackState::Idle:
    case PlaybackState::Playing:
        return;
    case PlaybackState::Loading:
        m_playWhenReady = true;
        return;
    case PlaybackState::Completed:
        m_position = 0;
        Q_EMIT positionChanged(0);
        break;
    case PlaybackState::Paused:
        break;
    }
    setState(PlaybackState::Playing);
    startClock();
}

void FakeAudioPlayer::pause()
{
    m_playWhenReady = false;
    if (m_state != PlaybackState::Playing)
        return;
    // Read before the state changes, as position() adds the running time only while playing.
    m_position = position();
    m_tick.stop();
    setState(PlaybackState::Paused);
}

void FakeAudioPlayer::stop()
{
    pause();
    if (m_state == PlaybackState::Completed)
        setState(PlaybackState::Paused);
    if (m_position != 0) {
        m_position = 0;
        Q_EMIT positionChanged(0);
    }
}

void FakeAudioPlayer::stall()
{
    // Frozen before m_stalled is set: with a base of 200 and 150 ms gone it keeps 350, not 200.
    m_position = position();
    m_stalled = true;
    m_tick.stop();
}

void FakeAudioPlayer::seek(qint64 positionMs)
{
    // Until a source has loaded m_duration is 0, so a seek lands on 0.
    m_position = std::clamp<qint64>(positionMs, 0, m_duration);
    Q_EMIT positionChanged(m_position);
    if (m_state == PlaybackState::Playing)
        startClock();
    else if (m_state == PlaybackState::Completed && m_position < m_duration)
        setState(PlaybackState::Paused);
}

qint64 FakeAudioPlayer::position() const
{
    if (m_state != PlaybackState::Playing || m_stalled)
        return m_position;
    // Capped in case the tick is late: base 900, 150 ms gone and duration 1000 give 1000.
    return std::min(m_duration, m_position + clock().elapsedMs() - m_anchorMs);
}

void FakeAudioPlayer::setState(PlaybackState state)
{
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}

void FakeAudioPlayer::startClock()
{
    if (m_stalled)
        return;
    m_anchorMs = clock().elapsedMs();
    // The last tick lands exactly on the end.
    m_tick.start(int(std::clamp<qint64>(m_duration - m_position, 0, kPositionTickMs)));
}

void FakeAudioPlayer::onTick()
{
    // Re-anchored before anyone hears of it, so position() agrees with the signal.
    m_position = position();
    // Kept in a local because a stateChanged listener may call play(), which resets m_position to
    // 0.
    const bool ended = m_position >= m_duration;
    if (ended)
        setState(PlaybackState::Completed);
    else
        startClock();
    Q_EMIT positionChanged(m_position);
    if (ended)
        Q_EMIT completed();
}

} // namespace ivra::media
