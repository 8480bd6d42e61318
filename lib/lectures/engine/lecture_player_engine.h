#pragma once

#include "audio_cache.h"
#include "lecture_player_context.h"
#include "lecture_timeline.h"
#include "recording/completion.h"

#include <core/clock.h>
#include <media/playlist_player.h>

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace ivra::lectures {

// The lecture's chunks as one recording: loading, the time line, background buffering a few
// chunks ahead, seeking across chunks and the player's events. The card widget only shows it.
class LecturePlayerEngine final : public QObject {
    Q_OBJECT
public:
    // The lecture's audio.
    enum class Phase {
        Loading, // the first chunks are fetched
        Ready,
        Failed, // error() says why; playing again reloads
    };
    // What the slider does.
    enum class Control {
        Idle,
        Dragging, // the student holds the thumb
        Seeking, // a seek waits for its chunk
    };

    static constexpr int kFirstChunks = 2;
    static constexpr int kBatch = 4;
    static constexpr int kAhead = 2;
    static constexpr int kIndexHoldOffMs = 900;
    static constexpr qint64 kStalePositionMs = 5'000;
    static constexpr int kBufferDeadlineMs = 120'000;
    static constexpr int kFirstRetryMs = 1'000;
    static constexpr int kMaxRetryMs = 30'000;

    LecturePlayerEngine(QObject *parent, LecturePlayerContext context);
    ~LecturePlayerEngine() override;

    void setInputs(int totalSeconds, int chunkSeconds);
    // A changed list reloads, a list grown at its end joins the running playlist.
    void setUrls(const QStringList &audioUrls);
    QCoro::Task<> loadLecture(bool forceRedownload = false);

    QCoro::Task<> togglePlayback();
    void skipSeconds(int seconds);
    void beginSliderSeek();
    void updateSliderSeek(double valueMs);
    void endSliderSeek(double valueMs);
    QCoro::Task<> requestSeek(qint64 targetMs);
    void pauseForBackground();
    void pauseAndResetForNavigation();

    // What the card shows.
    [[nodiscard]] Phase phase() const { return m_phase; }
    [[nodiscard]] bool isLoading() const { return m_phase == Phase::Loading; }
    [[nodiscard]] bool isBusy() const { return isLoading() || m_isBuffering || m_control == Control::Seeking; }
    [[nodiscard]] bool isPlaying() const { return m_isPlaying; }
    [[nodiscard]] bool isScrubbing() const { return m_control != Control::Idle; }
    // Why the audio failed, while it has.
    [[nodiscard]] std::optional<QString> error() const
    {
        return m_phase == Phase::Failed ? std::optional(m_failure) : std::nullopt;
    }
    [[nodiscard]] qint64 totalMs() const { return m_timeline.totalDuration(); }
    [[nodiscard]] qint64 globalPositionMs() const { return m_timeline.globalPosition(m_currentIndex, m_chunkPosition); }
    [[nodiscard]] qint64 shownPositionMs() const;
    [[nodiscard]] double sliderMaxMs() const;
    [[nodiscard]] double sliderValueMs() const;
    [[nodiscard]] QString timeText() const;
    [[nodiscard]] int currentIndex() const { return m_currentIndex; }
    [[nodiscard]] int appendedCount() const { return m_appendedCount; }
    // The first chunk of the player's playlist, which holds the chunks windowStart() to
    // appendedCount() - 1: a seek far from them starts a new playlist at its chunk.
    [[nodiscard]] int windowStart() const { return m_windowStart; }
    [[nodiscard]] const LectureTimeline &timeline() const { return m_timeline; }
    [[nodiscard]] const QStringList &urls() const { return m_urls; }
    [[nodiscard]] LectureAudioCache &cache() { return m_cache; }
    [[nodiscard]] media::PlaylistPlayer &player() { return *m_player; }

Q_SIGNALS:
    void changed();

private:
    [[nodiscard]] int count() const { return int(m_urls.size()); }
    [[nodiscard]] bool isNewest(int generation) const { return generation == m_loadGeneration; }
    void setupStreams();
    void onPlayerState(media::PlayerState state);
    void onPosition(qint64 positionMs);
    void onCurrentIndex(int index);
    void onDurations(const QList<qint64> &durations);
    void onDiscontinuity(const media::PositionDiscontinuity &event);
    void onError(const media::PlaylistError &error);
    void captureDurations();
    void holdOffStalePositions() { m_ignorePositionUntil = m_clock.elapsedMs() + kIndexHoldOffMs; }
    [[nodiscard]] int chunkAt(int playerIndex) const { return m_windowStart + playerIndex; }
    // Whether reaching chunk means fetching the chunks before it: true only beyond what the
    // playlist holds or buffering is about to add.
    [[nodiscard]] bool isFarFromPlaylist(int chunk) const
    {
        return chunk < m_windowStart || chunk > std::max(m_appendedCount, m_bufferTarget);
    }
    void startWindowAt(const media::PlaylistItem &item, qint64 positionMs);
    void rewindToStart();

    QCoro::Task<Result<media::PlaylistItem>> sourceForIndex(int index, bool forceRedownload);
    QCoro::Task<> probeFinalChunkDuration(int generation);
    // realTrigger: an index change, a seek, new URLs or a load; polls and retries are not.
    void requestBufferThrough(int target, bool realTrigger = true);
    QCoro::Task<> runBuffer(int generation);
    QCoro::Task<bool> bufferMore(int generation);
    QCoro::Task<Result<void>> ensureBufferedThrough(int index);
    // Wakes the waits for chunks the playlist now holds.
    void wakeBufferWaits();
    QCoro::Task<> recoverIfNextWasNotReady();
    void playProtected();
    // For the controls, whose seeks nobody awaits.
    void seekDetached(qint64 targetMs);
    void fail(QString text);

    media::PlaylistPlayer *m_player;
    const Clock &m_clock;
    LectureAudioCache m_cache;
    LectureTimeline m_timeline;
    QStringList m_inputUrls; // as given
    QStringList m_urls; // cleaned
    int m_totalSeconds = 0;
    int m_chunkSeconds = 180;
    int m_currentIndex = 0;
    int m_loadGeneration = 0;
    int m_controlEpoch = 0;
    int m_windowStart = 0;
    int m_appendedCount = 0;
    int m_bufferTarget = -1;
    qint64 m_chunkPosition = 0;
    Phase m_phase = Phase::Loading;
    Control m_control = Control::Idle;
    // As the player last reported.
    bool m_isPlaying = false;
    bool m_isBuffering = false;
    // What the student asked of playback.
    bool m_resumeAfterSeek = false;
    bool m_playRequestPending = false;
    bool m_wantsPlayback = false;
    bool m_bufferRunning = false;
    std::optional<qint64> m_ignorePositionUntil;
    double m_sliderValueMs = 0;
    double m_sliderMaxMs = 1;
    QString m_failure;
    int m_failedBatches = 0;
    // Chunks someone waits to see in the playlist; buffering runs on until it holds them.
    struct BufferWait {
        int index;
        std::shared_ptr<Completion> reached;
    };
    std::vector<BufferWait> m_bufferWaits;
    Timer m_retry;
};

} // namespace ivra::lectures
