#pragma once

#include "chunk_spool.h"
#include "completion.h"
#include "recording_context.h"

#include <media/audio_recorder.h>

#include <firebase/firestore/document_ref.h>

#include <ui/device/app_lifecycle.h>

#include <core/change_notifier.h>
#include <core/clock.h>
#include <core/error.h>
#include <core/subscription.h>

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <deque>
#include <optional>
#include <vector>

namespace ivra::lectures {

// Records a lecture of any length as 16 kHz mono PCM, cuts it into chunks of about a minute and
// uploads them as WAV files one after another, each URL added to the lecture's "audioURLs". It
// notices when the microphone stops delivering, saves what it has and brings the audio back by
// itself. Every chunk is spooled on disk until its URL is written, and grows there while it is
// recorded, so no audio is lost to a network gap or a stop that runs out of time, and at most a
// second or two to a killed app.
class LectureRecordingService final : public QObject {
    Q_OBJECT
public:
    enum class Phase {
        Idle,
        Starting, // asking for the microphone and opening its stream
        Recording,
        Paused, // the stream runs on; what it hears is dropped
        Stopping, // the stream's tail and the uploads are awaited
    };

    static constexpr int kChunkMs = 60'000;
    static constexpr int kWatchdogMs = 2'000;
    static constexpr int kSilenceLimitMs = 4'000;
    static constexpr int kRecoverySpacingMs = 5'000;
    static constexpr int kRecoveryWaitMs = 1'500;
    static constexpr int kForegroundSilenceMs = 3'000;
    static constexpr int kStreamEndWaitMs = 2'000;
    static constexpr int kUploadAttempts = 3;
    static constexpr int kRetryWaitPerAttemptMs = 2'000;
    // Storage answers slowly on a bad network; past this an attempt counts as failed.
    static constexpr int kAttemptLimitMs = 45'000;
    // How long stop waits for the uploads before it leaves the rest to the spool.
    static constexpr int kStopUploadLimitMs = 120'000;

    LectureRecordingService(QObject *parent, LectureRecordingContext context);
    ~LectureRecordingService() override;

    // Records into lectureRef's "audioURLs"; completes when the audio runs. Fails with "Microphone
    // permission denied.", or "no-microphone" on a machine without a working input. Does nothing
    // while a recording runs or stops.
    QCoro::Task<Result<void>> start(firebase::DocumentRef lectureRef);
    // A new lecture document where this service's chunks go; absent once its app has closed.
    [[nodiscard]] std::optional<firebase::DocumentRef> newLecture() const;
    QCoro::Task<> pause();
    // Also an immediate retry while interrupted.
    QCoro::Task<> resume();
    // Ends the recording once the chunks are uploaded or, past the time limit, spooled; the
    // number of chunks still waiting in the spool.
    QCoro::Task<int> stop();
    // Uploads the chunks an earlier run left in the spool, URLs in chunk order, and gives a lecture
    // whose recording was killed the length of its audio; the number of chunks left.
    QCoro::Task<int> uploadSpooled();
    // The account's sign-in ended under the recording: it stops at once, nothing more is sent, and
    // what it heard waits in the spool. Whether a recording was under way.
    bool abandon();

    // No audio arrives although the recording runs.
    [[nodiscard]] ValueNotifier<bool> &interrupted() { return m_interrupted; }
    // What the recording is timed by; a recording's stopwatch runs on it too.
    [[nodiscard]] const Clock &clock() const { return *m_context.clock; }
    void didChangeAppLifecycleState(ui::AppLifecycleState state);

    [[nodiscard]] Phase phase() const { return m_phase; }
    // Paused counts as recording.
    [[nodiscard]] bool isRecording() const { return m_phase == Phase::Recording || m_phase == Phase::Paused; }
    [[nodiscard]] bool isPaused() const { return m_phase == Phase::Paused; }
    [[nodiscard]] bool isStopping() const { return m_phase == Phase::Stopping; }
    [[nodiscard]] int chunkIndex() const { return m_chunkIndex; }
    [[nodiscard]] media::AudioRecorder &recorder() const { return *m_recorder; }
    [[nodiscard]] const ChunkSpool &spool() const { return m_spool; }

private:
    struct PendingChunk {
        QString lecturePath;
        QString storagePath;
        QString spoolRoot; // the spool of the account it was recorded for
        int index = 0;
        QByteArray file; // empty: read from the spool when its turn comes
        int attempts = kUploadAttempts;
        bool late = false; // its URL goes where its number belongs, not at the end
        bool spooled = false;
    };

    [[nodiscard]] bool runningUnpaused() const { return m_phase == Phase::Recording; }
    // Whether a block heard now belongs to the lecture.
    [[nodiscard]] bool keepsAudio() const;
    [[nodiscard]] qint64 now() const { return m_context.clock->elapsedMs(); }
    QCoro::Task<Result<void>> openStream();
    void onAudio(const QByteArray &block);
    void onRecorderState(media::RecorderState state);
    void startChunkTimer();
    void watchdogTick();
    void markInterrupted();
    QCoro::Task<> recover();
    // upload false: the chunk only goes to the spool.
    void flushChunk(bool upload = true);
    void takeChunk(bool upload = true);
    // False when the chunk could not be spooled.
    bool queueChunk(std::vector<QByteArray> blocks, qint64 bytes, int index, bool upload);
    void queueUpload(PendingChunk chunk);
    QCoro::Task<> runUploads();
    QCoro::Task<Result<void>> uploadChunk(PendingChunk chunk);
    QCoro::Task<bool> waitForUploads(int limitMs);
    void queueSpooled(const QString &lectureId, int attempts);

    LectureRecordingContext m_context;
    media::AudioRecorder *m_recorder;
    ChunkSpool m_spool;
    Subscription m_audioSubscription;
    QMetaObject::Connection m_stateConnection;
    QMetaObject::Connection m_lifecycleConnection;
    Timer m_chunkTimer;
    Timer m_watchdogTimer;
    std::vector<QByteArray> m_buffer; // the blocks of the chunk being collected, shared, not copied
    qint64 m_bufferBytes = 0;
    std::optional<GrowingChunk> m_growing; // the same chunk on disk, for a killed app's next start
    std::optional<firebase::DocumentRef> m_lectureRef;
    int m_chunkIndex = 0;
    Phase m_phase = Phase::Idle;
    Phase m_stoppedFrom = Phase::Idle; // while stopping: Recording keeps the tail, Paused drops it
    bool m_recovering = false; // a recovery runs; only while recording
    bool m_chunkDue = false; // the chunk ends before the next block
    ValueNotifier<bool> m_interrupted;
    qint64 m_lastAudioAt = 0;
    std::optional<qint64> m_lastRecoveryAt; // none: never, as the epoch is
    std::shared_ptr<Completion> m_streamDone;
    std::deque<PendingChunk> m_uploads;
    quint64 m_epoch = 0; // advanced by abandon(): what waited for the recording before lets go
    bool m_uploading = false;
    std::shared_ptr<Completion> m_uploadsIdle = Completion::create();
};

} // namespace ivra::lectures
