#pragma once

#include "audio_player.h"

class QAudioOutput;
class QMediaPlayer;

namespace ivra::media {

// An audio player on QMediaPlayer with the default audio output.
class QtAudioPlayer final : public AudioPlayer {
    Q_OBJECT
public:
    explicit QtAudioPlayer(QObject *parent);

    void setSource(const QUrl &url) override;
    [[nodiscard]] QUrl source() const override;
    void play() override;
    void pause() override;
    void stop() override;
    void seek(qint64 positionMs) override;
    void setVolume(double volume) override;

    [[nodiscard]] PlaybackState state() const override { return m_state; }
    [[nodiscard]] qint64 position() const override;
    [[nodiscard]] qint64 duration() const override;

private:
    void setState(PlaybackState state);
    void onStatusChanged();
    void onPlaybackChanged();
    void onDurationChanged(qint64 durationMs);

    QMediaPlayer *m_player;
    QAudioOutput *m_output;
    PlaybackState m_state = PlaybackState::Idle;
    // Paused only to learn the duration, which the GStreamer backend reports once the pipeline
    // has prerolled; playing straight on from that pause ends at once, so play() stops first.
    bool m_prerolling = false;
};

} // namespace ivra::media
