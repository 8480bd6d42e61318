/*
 * Declares a video player for tests that stores its source and state without decoding anything. A
 * test sets a source, calls finishLoading() to make it playable, and can then drive play, pause or
 * failure.
 */
#pragma once

#include "video_player.h"

namespace ivra::media {

// A grey surface that loads, plays and fails when the test says so.
class FakeVideoPlayer final : public VideoPlayer {
    Q_OBJECT
public:
    explicit FakeVideoPlayer(QWidget *parent);

    void setSource(const QUrl &url) override;
    [[nodiscard]] QUrl source() const { return m_source; }
    void play() override;
    void pause() override;
    [[nodiscard]] bool isPlaying() const override { return m_playing; }
    [[nodiscard]] bool isInitialized() const override { return m_initialized; }
    [[nodiscard]] std::optional<double> aspectRatio() const override { return m_aspectRatio; }

    // Scripting.
    void finishLoading(std::optional<double> aspectRatio);
    // Stops playback and reports the error; the source and the loaded state stay as they were.
    void fail(const QString &description);

private:
    void setPlaying(bool playing);

    QUrl m_source;
    bool m_initialized = false;
    bool m_playing = false;
    std::optional<double> m_aspectRatio;
};

} // namespace ivra::media
