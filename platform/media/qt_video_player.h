/*
 * Declares a video widget that keeps its picture, controls and player as child objects, so Qt
 * deletes them along with it. The overridden calls act on the player, whose signals come back
 * through the two private handlers.
 */
#pragma once

#include "video_player.h"

class QAudioOutput;
class QMediaPlayer;
class QSlider;
class QToolButton;
class QVideoWidget;

namespace ivra::media {

// QMediaPlayer drawing into a QVideoWidget, with a play/pause button and a position bar below.
class QtVideoPlayer final : public VideoPlayer {
    Q_OBJECT
public:
    explicit QtVideoPlayer(QWidget *parent);

    void setSource(const QUrl &url) override;
    void play() override;
    void pause() override;
    [[nodiscard]] bool isPlaying() const override;
    [[nodiscard]] bool isInitialized() const override { return m_initialized; }
    [[nodiscard]] std::optional<double> aspectRatio() const override;

private:
    void onStatusChanged();
    void onPlayingChanged();

    QVideoWidget *m_video;
    QToolButton *m_playButton;
    QSlider *m_position;
    QMediaPlayer *m_player;
    QAudioOutput *m_output;
    // Set on the first loaded status and cleared by setSource().
    bool m_initialized = false;
};

} // namespace ivra::media
