#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace ivra::media {

// One local file of a playlist; the tag travels with it (the lecture uses the chunk index).
struct PlaylistItem {
    QString localPath;
    int tag = 0;
    std::optional<qint64> durationMs; // when the caller already knows it
    friend bool operator==(const PlaylistItem &, const PlaylistItem &) = default;
};

enum class ProcessingState { Idle, Loading, Buffering, Ready, Completed };

struct PlayerState {
    bool playing = false;
    ProcessingState processing = ProcessingState::Idle;
    friend bool operator==(const PlayerState &, const PlayerState &) = default;
};

struct PositionDiscontinuity {
    enum class Reason { Seek, AutoAdvance };
    Reason reason = Reason::Seek;
    std::optional<int> index;
    qint64 positionMs = 0;
};

struct PlaylistError {
    QString code;
    QString message;
    int index = -1;
};

// Plays a growing list of local audio files as one sequence: items may be appended while it
// plays, and the end of one item runs straight into the next.
class PlaylistPlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Replaces the playlist and parks at (index, position), paused.
    virtual void setPlaylist(const QList<PlaylistItem> &items, int index, qint64 positionMs) = 0;
    virtual void append(const PlaylistItem &item) = 0;
    virtual void clear() = 0;
    virtual void seek(qint64 positionMs, int index) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;

    [[nodiscard]] virtual PlayerState state() const = 0;
    [[nodiscard]] virtual qint64 position() const = 0; // within the current item
    [[nodiscard]] virtual std::optional<int> currentIndex() const = 0;
    [[nodiscard]] virtual int count() const = 0;
    // Each item's length as the player knows it, 0 while unknown.
    [[nodiscard]] virtual QList<qint64> durations() const = 0;
    [[nodiscard]] bool isPlaying() const { return state().playing; }

Q_SIGNALS:
    void stateChanged(ivra::media::PlayerState state);
    // Periodic, every 100 to 250 ms while playing.
    void positionChanged(qint64 positionMs);
    void currentIndexChanged(int index);
    void durationsChanged(QList<qint64> durations);
    void discontinuity(ivra::media::PositionDiscontinuity event);
    void errorOccurred(ivra::media::PlaylistError error);
};

} // namespace ivra::media
