#pragma once

#include "audio_player.h"

#include <core/clock.h>

#include <optional>

namespace ivra::media {

// Plays in the app clock's time: position moves while playing and the end of the source
// completes playback. A source loads at once with the scripted duration, or, without one,
// stays loading until finishLoading().
class FakeAudioPlayer final : public AudioPlayer {
    Q_OBJECT
public:
    static constexpr int kPositionTickMs = 200;

    FakeAudioPlayer(std::optional<qint64> loadDurationMs, QObject *parent);

    void setSource(const QUrl &url) override;
    [[nodiscard]] QUrl source() const override { return m_source; }
    void play() override;
    void pause() override;
    void stop() override;
    void seek(qint64 positionMs) override;
    void setVolume(double volume) override { m_volume = volume; }

    [[nodiscard]] PlaybackState state() const override { return m_state; }
    [[nodiscard]] qint64 position() const override;
    [[nodiscard]] qint64 duration() const override { return m_duration; }
    [[nodiscard]] double volume() const { return m_volume; }

    // Scripting.
    void finishLoading(qint64 durationMs);
    void fail(const Error &error);
    // The position stops moving while the state stays playing, as a player whose output hangs.
    void stall();

private:
    void setState(PlaybackState state);
    void startClock();
    void onTick();

    std::optional<qint64> m_loadDuration;
    QUrl m_source;
    PlaybackState m_state = PlaybackState::Idle;
    qint64 m_duration = 0;
    qint64 m_position = 0; // at m_anchorMs while playing
    qint64 m_anchorMs = 0;
    bool m_playWhenReady = false;
    bool m_stalled = false;
    double m_volume = 1;
    Timer m_tick;
};

} // namespace ivra::media
