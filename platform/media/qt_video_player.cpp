/*
 * Shows a video with a play button and a position slider, all driven by one QMediaPlayer. Clicks
 * and drags go to the player, and the button icon and slider follow the player's own signals, so
 * calls from code and from the user look the same. A new source has to load before initialized()
 * is emitted, once for that source.
 */
#include "qt_video_player.h"

#include <QAudioOutput>
#include <QHBoxLayout>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVideoSink>
#include <QVideoWidget>

namespace ivra::media {

QtVideoPlayer::QtVideoPlayer(QWidget *parent)
    : VideoPlayer(parent)
    , m_video(new QVideoWidget(this))
    , m_playButton(new QToolButton(this))
    , m_position(new QSlider(Qt::Horizontal, this))
    , m_player(new QMediaPlayer(this))
    , m_output(new QAudioOutput(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_video, 1);
    auto *controls = new QHBoxLayout;
    controls->addWidget(m_playButton);
    controls->addWidget(m_position, 1);
    layout->addLayout(controls);

    m_playButton->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    m_playButton->setAutoRaise(true);
    m_player->setVideoOutput(m_video);
    m_player->setAudioOutput(m_output);

    connect(m_playButton, &QToolButton::clicked, this, [this] { isPlaying() ? pause() : play(); });
    // sliderMoved comes only from the user's drag, not from setValue(), so the position updates
    // below do not seek the player.
    connect(m_position, &QSlider::sliderMoved, m_player, &QMediaPlayer::setPosition);
    // The slider counts in milliseconds, so its value can be passed on as a position unchanged.
    connect(m_player, &QMediaPlayer::durationChanged, this, [this](qint64 ms) { m_position->setRange(0, int(ms)); });
    connect(m_player, &QMediaPlayer::positionChanged, this, [this](qint64 ms) {
        // During a drag the handle stays under the user's pointer instead of jumping back to the
        // playing position.
        if (!m_position->isSliderDown())
            m_position->setValue(int(ms));
    });
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &QtVideoPlayer::onStatusChanged);
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, &QtVideoPlayer::onPlayingChanged);
    connect(m_player, &QMediaPlayer::errorOccurred, this,
        [this](QMediaPlayer::Error, const QString &description) { Q_EMIT errorOccurred(description); });
}

void QtVideoPlayer::setSource(const QUrl &url)
{
    // Cleared before loading, so that the new source announces itself again.
    m_initialized = false;
    m_player->setSource(url);
}

void QtVideoPlayer::play()
{
    m_player->play();
}

void QtVideoPlayer::pause()
{
    m_player->pause();
}

bool QtVideoPlayer::isPlaying() const
{
    return m_player->playbackState() == QMediaPlayer::PlayingState;
}

std::optional<double> QtVideoPlayer::aspectRatio() const
{
    // The metadata comes first; without a resolution there, the size of the frame in the video
    // sink is used. 1920 by 1080 gives about 1.78, and no size at all gives none.
    QSize size = m_player->metaData().value(QMediaMetaData::Resolution).toSize();
    if (size.isEmpty())
        size = m_video->videoSink()->videoSize();
    if (size.isEmpty())
        return std::nullopt;
    return double(size.width()) / size.height();
}

void QtVideoPlayer::onStatusChanged()
{
    const QMediaPlayer::MediaStatus status = m_player->mediaStatus();
    // Either status counts as loaded, and the flag keeps the second one from announcing the source
    // again.
    if (m_initialized || (status != QMediaPlayer::LoadedMedia && status != QMediaPlayer::BufferedMedia))
        return;
    m_initialized = true;
    Q_EMIT initialized();
}

void QtVideoPlayer::onPlayingChanged()
{
    const bool playing = isPlaying();
    m_playButton->setIcon(style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    Q_EMIT playingChanged(playing);
}

} // namespace ivra::media
