/*
 * Imitates a video widget whose loading and failures are triggered by the test. Setting a source
 * stops playback and drops the loaded state; finishLoading() restores it, and only then does
 * play() have an effect. Play state changes pass through one setter that signals real changes
 * only.
 */
#include "fake_video_player.h"

#include <QPalette>

namespace ivra::media {

FakeVideoPlayer::FakeVideoPlayer(QWidget *parent)
    : VideoPlayer(parent)
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::darkGray);
    setPalette(palette);
}

void FakeVideoPlayer::setSource(const QUrl &url)
{
    setPlaying(false);
    m_source = url;
    m_initialized = false;
    m_aspectRatio.reset();
}

void FakeVideoPlayer::play()
{
    // A play() before loading is dropped, not remembered for later.
    if (m_initialized)
        setPlaying(true);
}

void FakeVideoPlayer::pause()
{
    setPlaying(false);
}

void FakeVideoPlayer::finishLoading(std::optional<double> aspectRatio)
{
    m_initialized = true;
    m_aspectRatio = aspectRatio;
    Q_EMIT initialized();
}

void FakeVideoPlayer::fail(const QString &description)
{
    setPlaying(false);
    Q_EMIT errorOccurred(description);
}

void FakeVideoPlayer::setPlaying(bool playing)
{
    if (m_playing == playing)
        return;
    m_playing = playing;
    Q_EMIT playingChanged(playing);
}

} // namespace ivra::media
