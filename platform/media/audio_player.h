#pragma once

#include <core/error.h>

#include <QObject>
#include <QUrl>

namespace ivra::media {

enum class PlaybackState {
    Idle, // no source, or the source failed
    Loading,
    Paused, // loaded and not playing, also before the first play
    Playing,
    Completed, // reached the end; play() starts again from the beginning
};

// Plays one audio source: a local file (file:// URL) or a remote URL.
class AudioPlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Replaces the source and starts loading it; the player is paused when it is ready.
    virtual void setSource(const QUrl &url) = 0;
    [[nodiscard]] virtual QUrl source() const = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    // Pauses and goes back to the beginning; the source stays loaded.
    virtual void stop() = 0;
    virtual void seek(qint64 positionMs) = 0;
    // 0 (silent) to 1 (full).
    virtual void setVolume(double volume) = 0;

    [[nodiscard]] virtual PlaybackState state() const = 0;
    [[nodiscard]] virtual qint64 position() const = 0;
    // 0 until known.
    [[nodiscard]] virtual qint64 duration() const = 0;
    [[nodiscard]] bool isPlaying() const { return state() == PlaybackState::Playing; }

Q_SIGNALS:
    void stateChanged(ivra::media::PlaybackState state);
    void positionChanged(qint64 positionMs);
    void durationChanged(qint64 durationMs);
    // Playback reached the end of the source.
    void completed();
    void errorOccurred(const ivra::Error &error);
};

} // namespace ivra::media
