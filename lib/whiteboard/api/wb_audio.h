#pragma once

#include <core/error.h>

#include <QByteArray>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace ivra {
class Clock;
}
namespace ivra::media {
class Media;
}

namespace ivra::whiteboard {

// The narration player of the whiteboard and the onboarding voice guide: keeps MP3 bytes as
// temporary files, loads one, plays it and tells when it reached its end. Made by createWbAudio
// on the media's player (the fake one in tests, which plays in the app clock's time).
// Deleting it releases the player and deletes the files it stored.
class WbAudio : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Writes the bytes to a new owner-only file in the program's own temporary folder and returns
    // its path. Names never repeat within the process: "wb_<ms since the epoch>_<n>.mp3".
    [[nodiscard]] virtual QCoro::Task<Result<QString>> store(QByteArray bytes) = 0;
    // Makes the file the source; its duration, or none when the player cannot tell. Fails when
    // the file cannot be played or does not load within kLoadTimeoutMs.
    [[nodiscard]] virtual QCoro::Task<Result<std::optional<std::chrono::milliseconds>>> load(QString path) = 0;
    // Starts playback without waiting for it; true once started. A later failure comes as failed().
    virtual bool play() = 0;
    virtual void pause() = 0;
    // Pauses and goes back to the start of the loaded file.
    virtual void stop() = 0;
    // 0 (silent) to 1 (full), applied at once.
    virtual void setVolume(double volume) = 0;
    [[nodiscard]] virtual std::chrono::milliseconds position() const = 0;
    // Deletes every file this player stored so far (the source is let go first).
    virtual void deleteStored() = 0;

    static constexpr int kLoadTimeoutMs = 10'000;

Q_SIGNALS:
    // Playback reached the end of the loaded file; not sent for a stop or a pause.
    void completed();
    // The player failed while playing.
    void failed(const ivra::Error &error);
};

// A new player of media's, owned by parent; its files are named by clock's time.
[[nodiscard]] WbAudio *createWbAudio(media::Media &media, const Clock &clock, QObject *parent);

} // namespace ivra::whiteboard
