/*
 * Turns the microphone stream into numbered WAV chunks and brings them into their lecture.
 * onAudio() collects blocks in memory and in a growing file, takeChunk() closes and spools the
 * chunk, and a single runUploads() loop sends the queue in order. m_phase decides what a call may
 * do, while m_interrupted and the watchdog deal with a microphone that goes quiet. The longer
 * coroutines test a QPointer to the service after a suspension before they touch members; stop()
 * and the uploads also compare m_epoch, which abandon() raises.
 */
#include "lecture_recording_service.h"

#include "lecture_chunk.h"
#include "lecture_chunk_store.h"

#include <media/audio_media.h>

#include <core/detached.h>
#include <core/owned_delay.h>

#include <QCoreApplication>
#include <lectures/lectures_log.h>

namespace ivra::lectures {

namespace {

// Rate and channel count come from the constants that wavHeader() writes, so a change there
// reaches both the stream and the files' headers.
media::RecordConfig lectureStreamConfig()
{
    return {
        .sampleRate = kLectureSampleRate,
        .numChannels = kLectureChannels,
        .bitRate = 128000,
        .autoGain = false,
        .echoCancel = false,
        .noiseSuppress = false,
        .sessionOptions = { QStringLiteral("mixWithOthers"), QStringLiteral("defaultToSpeaker"),
            QStringLiteral("allowBluetooth"), QStringLiteral("allowBluetoothA2DP") },
    };
}

Error failure(const QString &message)
{
    return Error { QString(), message, {} };
}

} // namespace

LectureRecordingService::LectureRecordingService(QObject *parent, LectureRecordingContext context)
    : QObject(parent)
    , m_context(std::move(context))
    , m_recorder(m_context.audio->createAudioRecorder(this))
    , m_spool(m_context.spoolRoot())
    , m_chunkTimer(this)
    , m_watchdogTimer(this)
    , m_interrupted(false, this)
{
    // Sets a flag only; the cut is made in onAudio(). A chunk that is due while no audio arrives
    // stays open until the next block or a flush.
    connect(&m_chunkTimer, &Timer::timeout, this, [this] {
        if (m_phase == Phase::Recording)
            m_chunkDue = true;
    });
    connect(&m_watchdogTimer, &Timer::timeout, this, &LectureRecordingService::watchdogTick);
    // The app is closing with the recording running: the event loop will not carry a stop to its
    // end, but the spool keeps what was heard for the next start.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
        // The spool is written before flushChunk() returns, so the chunk is on disk even if the
        // upload it queues gets no further.
        if (m_phase == Phase::Recording)
            flushChunk();
    });
}

LectureRecordingService::~LectureRecordingService()
{
    disconnect(m_lifecycleConnection);
}

std::optional<firebase::DocumentRef> LectureRecordingService::newLecture() const
{
    return m_context.store->newLecture();
}

QCoro::Task<Result<void>> LectureRecordingService::start(firebase::DocumentRef lectureRef)
{
    // A call in any other phase succeeds without doing anything, and its lectureRef is ignored.
    if (m_phase != Phase::Idle)
        co_return Result<void>();
    // Set before the first suspension, so that a second start() in the meantime returns at the
    // test above.
    m_phase = Phase::Starting;
    QPointer self(this);
    const Result<void> permission = co_await m_recorder->hasPermission();
    if (!self)
        co_return failure(QStringLiteral("The recorder is gone."));
    if (!permission) {
        m_phase = Phase::Idle;
        // A missing microphone keeps its own error; other failures are reported as a denied
        // permission.
        if (permission.error().code == media::kNoMicrophone)
            co_return permission.error();
        co_return Error { QStringLiteral("permission-denied"), QStringLiteral("Microphone permission denied."), {} };
    }
    // All of this is set before the stream opens: blocks can reach onAudio() while the phase is
    // still Starting, and their growing file needs the lecture's id and chunk number 0.
    m_lectureRef = lectureRef;
    // The root is asked for again, as it may differ from the one at construction.
    m_spool = ChunkSpool(m_context.spoolRoot());
    m_chunkIndex = 0;
    m_buffer = {};
    m_bufferBytes = 0;
    m_growing.reset();
    m_chunkDue = false;
    const Result<void> opened = co_await openStream();
    if (!self)
        co_return failure(QStringLiteral("The recorder is gone."));
    if (!opened) {
        m_phase = Phase::Idle;
        m_lectureRef.reset();
        co_return opened.error();
    }
    m_phase = Phase::Recording;
    m_interrupted.setValue(false);
    m_lastAudioAt = now();
    // Comes after the stream has opened, so a failed start leaves no marker that would look like a
    // killed recording.
    m_spool.beginRecording(lectureRef.id());
    // The recorder pauses by itself when the system takes the audio input.
    disconnect(m_stateConnection);
    m_stateConnection
        = connect(m_recorder, &media::AudioRecorder::stateChanged, this, &LectureRecordingService::onRecorderState);
    m_watchdogTimer.start(kWatchdogMs);
    if (!m_lifecycleConnection)
        m_lifecycleConnection = connect(m_context.lifecycle, &ui::AppLifecycle::stateChanged, this,
            &LectureRecordingService::didChangeAppLifecycleState);
    startChunkTimer();
    log(lcLectures(), QStringLiteral("Continuous lecture recording started."));
    co_return Result<void>();
}

QCoro::Task<Result<void>> LectureRecordingService::openStream()
{
    // The end callback holds its own pointer to this event. A stream that ends after openStream()
    // has run again completes its own event and not the new one in m_streamDone.
    auto done = Completion::create();
    m_streamDone = done;
    media::RecordConfig config = lectureStreamConfig();
    const Result<Stream<QByteArray>> blocks = co_await m_recorder->startStream(std::move(config));
    if (!blocks)
        co_return blocks.error();
    m_audioSubscription = blocks->listen([this](const QByteArray &block) { onAudio(block); },
        [](const Error &error) {
            log(lcLectures(), QStringLiteral("Lecture audio stream error: ") + error.toString());
        },
        [done] { done->complete(); });
    co_return Result<void>();
}

bool LectureRecordingService::keepsAudio() const
{
    switch (m_phase) {
    case Phase::Recording:
        return true;
    case Phase::Stopping:
        // After a pause the blocks that arrive during the stop are still paused audio and are
        // dropped; otherwise they are the recording's tail.
        return m_stoppedFrom != Phase::Paused;
    case Phase::Starting:
        // The stream has just opened: what it hears is the lecture's start.
        return true;
    case Phase::Idle:
    case Phase::Paused:
        break;
    }
    return false;
}

void LectureRecordingService::onAudio(const QByteArray &block)
{
    // Dropped blocks do not move m_lastAudioAt either, which is why resume() sets it anew.
    if (block.isEmpty() || !keepsAudio())
        return;
    m_lastAudioAt = now();
    // While recover() runs, the flag is left to it, as it decides after its wait whether audio has
    // come back.
    if (m_interrupted.value() && !m_recovering)
        m_interrupted.setValue(false);
    // A chunk ends exactly before the first block after the timer fired.
    if (m_chunkDue && m_bufferBytes > 0) {
        m_chunkDue = false;
        takeChunk();
    }
    // The block is kept twice: in memory to build the whole chunk from, and in the growing file
    // for a run that is killed before that.
    m_buffer.push_back(block);
    m_bufferBytes += block.size();
    if (!m_growing)
        m_growing.emplace(m_spool, lectureChunkPath(m_lectureRef ? m_lectureRef->id() : QString(), m_chunkIndex));
    m_growing->append(block);
}

void LectureRecordingService::onRecorderState(media::RecorderState state)
{
    // pause() does not touch the recorder, so a paused recorder during an unpaused recording means
    // an interruption.
    if (state == media::RecorderState::Paused && runningUnpaused())
        markInterrupted();
}

void LectureRecordingService::startChunkTimer()
{
    m_chunkTimer.start(kChunkMs);
}

void LectureRecordingService::watchdogTick()
{
    if (!runningUnpaused())
        return;
    // Catches a stream that goes quiet without any change of the recorder's state.
    if (now() - m_lastAudioAt > kSilenceLimitMs)
        markInterrupted();
    // Tries are at least kRecoverySpacingMs apart, counted from the start of the last one. An
    // empty m_lastRecoveryAt lifts that for the next tick.
    if (m_interrupted.value() && (!m_lastRecoveryAt || now() - *m_lastRecoveryAt >= kRecoverySpacingMs))
        recover();
}

void LectureRecordingService::markInterrupted()
{
    // Further calls during the same interruption return here, so it is logged and flushed once.
    if (!runningUnpaused() || m_interrupted.value())
        return;
    log(lcLectures(), QStringLiteral("Lecture recording interrupted; saving and waiting to resume."));
    m_interrupted.setValue(true);
    // What was recorded up to the interruption is uploaded at once.
    flushChunk();
}

// Tries the gentler step first: resume a paused recorder and wait for a block. If none comes, the
// stream is closed and a new one opened. If that brings nothing either, m_interrupted stays set
// and the watchdog tries again later.
QCoro::Task<> LectureRecordingService::recover()
{
    // One recovery at a time; a second would cancel the stream the first is waiting on.
    if (m_recovering || !runningUnpaused())
        co_return;
    m_recovering = true;
    m_lastRecoveryAt = now();
    // The time of the last block before the attempt. Only a block that arrives later moves
    // m_lastAudioAt past it, and that is the proof that audio is back.
    const qint64 mark = m_lastAudioAt;
    QPointer self(this);
    const auto audioCameBack = [this, mark] { return m_lastAudioAt > mark; };
    if (m_recorder->isPaused()) {
        const Result<void> resumed = co_await m_recorder->resume();
        if (!self)
            co_return;
        if (!resumed)
            log(lcLectures(),
                QStringLiteral("Recorder resume after interruption failed: ") + resumed.error().toString());
    }
    co_await delay(kRecoveryWaitMs, this);
    if (!self)
        co_return;
    // The recording may have been paused or stopped during the wait, so the phase is asked again
    // here and before the stream is reopened.
    if (runningUnpaused() && audioCameBack()) {
        log(lcLectures(), QStringLiteral("Lecture recording resumed after interruption."));
        m_interrupted.setValue(false);
    } else if (runningUnpaused()) {
        // Closes the open chunk, so that the gap falls between two chunks and the new stream
        // starts one of its own.
        flushChunk();
        // Cancelled before the stop, so that last blocks of the old stream cannot pass for audio
        // coming back.
        m_audioSubscription.cancel();
        (void)co_await m_recorder->stop();
        if (!self)
            co_return;
        if (runningUnpaused()) {
            const Result<void> reopened = co_await openStream();
            if (!self)
                co_return;
            if (reopened) {
                co_await delay(kRecoveryWaitMs, this);
                if (!self)
                    co_return;
                if (audioCameBack()) {
                    log(lcLectures(), QStringLiteral("Lecture recording restarted after interruption."));
                    m_interrupted.setValue(false);
                }
            } else {
                log(lcLectures(),
                    QStringLiteral("Lecture recording restart failed, will retry: ") + reopened.error().toString());
            }
        }
    }
    // Reached on every path on which the service still exists. Left set, the flag would turn away
    // all later recoveries.
    m_recovering = false;
}

void LectureRecordingService::didChangeAppLifecycleState(ui::AppLifecycleState state)
{
    if (state != ui::AppLifecycleState::Resumed || !runningUnpaused())
        return;
    // Without a known interruption, a silence of up to kForegroundSilenceMs is let pass.
    if (!m_interrupted.value() && now() - m_lastAudioAt <= kForegroundSilenceMs)
        return;
    markInterrupted();
    // recover() does not look at the spacing itself. The reset matters when it returns at once
    // because another recovery is running: the watchdog may then try again without waiting.
    m_lastRecoveryAt.reset();
    recover();
}

// The recorder and its stream keep running, and onAudio() drops what arrives in the Paused phase.
// The current chunk is closed here, so the pause lies between two chunks.
QCoro::Task<> LectureRecordingService::pause()
{
    if (m_phase != Phase::Recording)
        co_return;
    m_phase = Phase::Paused;
    m_interrupted.setValue(false);
    m_chunkTimer.stop();
    m_chunkDue = false;
    flushChunk();
    log(lcLectures(), QStringLiteral("Continuous lecture recording paused."));
}

QCoro::Task<> LectureRecordingService::resume()
{
    // An interrupted recording is not in the Paused phase; resuming it means trying to recover
    // now.
    if (runningUnpaused() && m_interrupted.value()) {
        m_lastRecoveryAt.reset();
        co_await recover();
        co_return;
    }
    if (m_phase != Phase::Paused)
        co_return;
    m_buffer = {};
    m_bufferBytes = 0;
    m_chunkDue = false;
    m_phase = Phase::Recording;
    // No block moved this time during the pause, so without the new value the watchdog would take
    // the whole pause for silence.
    m_lastAudioAt = now();
    startChunkTimer();
    log(lcLectures(), QStringLiteral("Continuous lecture recording resumed."));
}

// Returns how many of the lecture's chunks still wait in the spool. It is also 0 when there was
// nothing to stop or the recording was abandoned during one of the waits.
QCoro::Task<int> LectureRecordingService::stop()
{
    switch (m_phase) {
    case Phase::Recording:
    case Phase::Paused:
        // keepsAudio() needs this while the phase is Stopping. A second stop() joins below without
        // touching it, or the value would become Stopping.
        m_stoppedFrom = m_phase;
        break;
    case Phase::Stopping:
        break;
    case Phase::Idle:
    case Phase::Starting:
        co_return 0;
    }
    QPointer self(this);
    const quint64 epoch = m_epoch;
    // After an abandon() the members may already belong to another recording, so a stop that finds
    // the epoch changed leaves them alone.
    const auto gone = [&self, epoch] { return !self || epoch != self->m_epoch; };
    m_chunkTimer.stop();
    m_watchdogTimer.stop();
    disconnect(m_stateConnection);
    disconnect(std::exchange(m_lifecycleConnection, {}));
    m_phase = Phase::Stopping;
    m_interrupted.setValue(false);
    const Result<void> stopped = co_await m_recorder->stop();
    if (gone())
        co_return 0;
    if (!stopped)
        log(lcLectures(), QStringLiteral("Recorder stop error: ") + stopped.error().toString());
    // The blocks that arrive until the stream ends are the lecture's tail.
    if (std::shared_ptr<Completion> streamDone = m_streamDone)
        (void)co_await Completion::wait(std::move(streamDone), kStreamEndWaitMs);
    if (gone())
        co_return 0;
    // Comes after the wait for the stream's end and before the flush, so that the tail is part of
    // the last chunk.
    m_audioSubscription.cancel();
    flushChunk();
    const qint64 stopStarted = now();
    // Both waits share one budget: what the first uses up is missing from the second. The floor of
    // 0 matters, because a negative limit means no limit to wait(), while 0 just asks whether the
    // uploads are done.
    const auto timeLeft
        = [this, stopStarted] { return int(std::max<qint64>(0, kStopUploadLimitMs - (now() - stopStarted))); };
    bool finished = co_await waitForUploads(timeLeft());
    if (gone())
        co_return 0;
    const QString lectureId = m_lectureRef ? m_lectureRef->id() : QString();
    if (finished && !lectureId.isEmpty()) {
        // One more try for the chunks whose attempts all failed while recording.
        queueSpooled(lectureId, 1);
        finished = co_await waitForUploads(timeLeft());
        if (gone())
            co_return 0;
    }
    // Chunks that were not spooled stay queued, as their upload works from memory. The one being
    // sent has already left the queue and runs on.
    if (!finished) {
        // Out of time: what waits is in the spool and goes at the next start.
        std::erase_if(m_uploads, [](const PendingChunk &chunk) { return chunk.spooled; });
    }
    // Counted on disk and not in the queue, so chunks whose attempts failed are included.
    const int left = lectureId.isEmpty() ? 0 : int(m_spool.paths(lectureId).size());
    // The stop is reached: the lecture's length is the recording's own from here on.
    if (!lectureId.isEmpty())
        m_spool.finishRecording(lectureId);
    m_buffer = {};
    m_bufferBytes = 0;
    m_chunkDue = false;
    m_phase = Phase::Idle;
    m_stoppedFrom = Phase::Idle;
    m_streamDone.reset();
    log(lcLectures(), QStringLiteral("Continuous lecture recording stopped."));
    co_return left;
}

void LectureRecordingService::flushChunk(bool upload)
{
    if (m_bufferBytes > 0)
        takeChunk(upload);
}

void LectureRecordingService::takeChunk(bool upload)
{
    std::vector<QByteArray> blocks = std::exchange(m_buffer, {});
    const qint64 bytes = std::exchange(m_bufferBytes, 0);
    // The number is used up whatever the outcome, so the next chunk gets a path of its own.
    const bool spooled = queueChunk(std::move(blocks), bytes, m_chunkIndex++, upload);
    // Spooled whole, the chunk needs its growing file no more; else that file is its only copy.
    if (m_growing && spooled)
        m_growing->remove();
    m_growing.reset();
}

bool LectureRecordingService::queueChunk(std::vector<QByteArray> blocks, qint64 bytes, int index, bool upload)
{
    QByteArray file = buildWavChunk(blocks, bytes);
    // Less than one frame makes no chunk. The answer is true so that takeChunk() removes the
    // growing file, which holds no audio worth sealing.
    if (file.isEmpty())
        return true;
    PendingChunk chunk;
    chunk.lecturePath = m_lectureRef ? m_lectureRef->path() : QString();
    chunk.storagePath = lectureChunkPath(m_lectureRef ? m_lectureRef->id() : QString(), index);
    // The chunk carries its root along, since m_spool may point to another folder by the time its
    // turn comes.
    chunk.spoolRoot = m_spool.root();
    chunk.index = index;
    const Result<void> spooled = m_spool.put(chunk.storagePath, file);
    if (!spooled)
        log(lcLectures(), QStringLiteral("Lecture chunk spool error: ") + spooled.error().toString());
    chunk.spooled = spooled.ok();
    // Kept in memory even when spooled, so the upload need not read it back; uploadChunk() reads
    // the spool only when this is empty.
    chunk.file = std::move(file);
    // Without upload the chunk just stays in the spool until a later uploadSpooled() finds it.
    if (upload)
        queueUpload(std::move(chunk));
    return spooled.ok();
}

void LectureRecordingService::queueUpload(PendingChunk chunk)
{
    m_uploads.push_back(std::move(chunk));
    if (!m_uploading)
        runUploads();
}

QCoro::Task<> LectureRecordingService::runUploads()
{
    m_uploading = true;
    // A Completion works once, so a used one is replaced. One still open, such as the one
    // abandon() puts in, is kept because someone may already wait on it.
    if (m_uploadsIdle->isCompleted())
        m_uploadsIdle = Completion::create();
    QPointer self(this);
    while (!m_uploads.empty()) {
        PendingChunk chunk = std::move(m_uploads.front());
        m_uploads.pop_front();
        // One chunk at a time, so that appended URLs follow the order of recording. A failed chunk
        // leaves the queue but not the spool, where queueSpooled() can find it.
        const Result<void> uploaded = co_await uploadChunk(std::move(chunk));
        if (!self)
            co_return;
        if (!uploaded)
            log(lcLectures(), QStringLiteral("Lecture chunk upload error: ") + uploaded.error().toString());
    }
    m_uploading = false;
    m_uploadsIdle->complete();
}

// An attempt is the upload and the entry in the lecture; if either fails, the next attempt repeats
// both, with the same storage path. The chunk leaves the spool only after both have succeeded.
QCoro::Task<Result<void>> LectureRecordingService::uploadChunk(PendingChunk chunk)
{
    if (chunk.lecturePath.isEmpty())
        co_return failure(QStringLiteral("Lecture reference is unavailable."));
    const QString number = chunkNumberText(chunk.index);
    log(lcLectures(), QStringLiteral("Uploading lecture chunk ") + number + QStringLiteral("..."));
    const ChunkSpool spool(chunk.spoolRoot);
    if (chunk.file.isEmpty()) {
        Result<QByteArray> read = spool.read(chunk.storagePath);
        if (!read)
            co_return read.error();
        chunk.file = std::move(*read);
    }
    QPointer self(this);
    const quint64 epoch = m_epoch;
    // Reads a member through this, so it may be called only after self has been tested.
    const auto abandoned = [this, epoch] { return epoch != m_epoch; };
    const Error signedOut = failure(QStringLiteral("The recording's sign-in ended."));
    LectureChunkStore &store = *m_context.store;
    const QString lectureId = chunk.lecturePath.section(u'/', -1);
    Error last;
    for (int attempt = 1; attempt <= chunk.attempts; ++attempt) {
        // Each attempt moves its arguments away, so it gets copies. The file itself is needed
        // again for a further attempt and for its size on delivery.
        QString path = chunk.storagePath;
        QByteArray file = chunk.file;
        firebase::SettableMetadata metadata = lectureChunkMetadata(lectureId, chunk.index);
        QCoro::Task<Result<QString>> put = store.putChunk(std::move(path), std::move(file), std::move(metadata));
        const Result<QString> url = co_await withTimeLimit(std::move(put), kAttemptLimitMs, this);
        if (!self)
            co_return failure(QStringLiteral("The recorder is gone."));
        // The audio may be stored by now, but its URL is not in the lecture, so the chunk stays in
        // the spool.
        if (abandoned())
            co_return signedOut;
        Result<void> written = url ? Result<void>() : Result<void>(url.error());
        if (url) {
            QString lecture = chunk.lecturePath;
            QString link = *url;
            // A late chunk may find higher numbers already in the list and is placed by its own;
            // one sent in the course of the recording goes to the end.
            QCoro::Task<Result<void>> add = chunk.late ? store.insertAudioURL(std::move(lecture), std::move(link))
                                                       : store.appendAudioURL(std::move(lecture), std::move(link));
            written = co_await withTimeLimit(std::move(add), kAttemptLimitMs, this);
            if (!self)
                co_return failure(QStringLiteral("The recorder is gone."));
        }
        if (written) {
            // In its lecture now, even when the sign-in ended meanwhile: it is sent no more.
            spool.delivered(chunk.storagePath, chunk.file.size() - kWavHeaderBytes);
            log(lcLectures(), QStringLiteral("Lecture chunk ") + number + QStringLiteral(" uploaded."));
            co_return Result<void>();
        }
        last = written.error();
        log(lcLectures(),
            QStringLiteral("Upload attempt %1 failed for chunk ").arg(attempt) + number + QStringLiteral(": ")
                + last.toString());
        if (abandoned())
            co_return signedOut;
        if (attempt < chunk.attempts) {
            // The wait grows with the attempts: once kRetryWaitPerAttemptMs after the first, twice
            // after the second, and none after the last.
            co_await delay(kRetryWaitPerAttemptMs * attempt, this);
            if (!self)
                co_return failure(QStringLiteral("The recorder is gone."));
            if (abandoned())
                co_return signedOut;
        }
    }
    co_return failure(QStringLiteral("Chunk ") + number
        + QStringLiteral(" failed after %1 attempts: ").arg(chunk.attempts) + last.toString());
}

QCoro::Task<bool> LectureRecordingService::waitForUploads(int limitMs)
{
    // With nothing being sent, m_uploadsIdle can be a new event that no loop will complete, as
    // after abandon(). The flag answers in that case.
    if (!m_uploading)
        co_return true;
    // An own pointer, since runUploads() or abandon() may put another event in the member during
    // the wait.
    std::shared_ptr<Completion> idle = m_uploadsIdle;
    co_return co_await Completion::wait(std::move(idle), limitMs);
}

void LectureRecordingService::queueSpooled(const QString &lectureId, int attempts)
{
    // The running recording queues its own chunks in order, so they are left out here.
    const QString current = isRecording() && m_lectureRef ? m_lectureRef->id() : QString();
    for (const QString &path : m_spool.paths(lectureId)) {
        const QString lecture = path.section(u'/', 1, 1);
        const bool queued = std::any_of(
            m_uploads.begin(), m_uploads.end(), [&](const PendingChunk &chunk) { return chunk.storagePath == path; });
        if (queued || lecture == current)
            continue;
        // The file stays empty, so uploadChunk() reads it when its turn comes and a long backlog
        // is not held in memory.
        PendingChunk chunk;
        chunk.lecturePath = m_context.store->lecturePath(lecture);
        chunk.storagePath = path;
        chunk.spoolRoot = m_spool.root();
        chunk.index = chunkIndexIn(path).value_or(0);
        chunk.attempts = attempts;
        chunk.late = true;
        // Allows stop() to drop it from the queue when time runs out, as the spool still has it.
        chunk.spooled = true;
        queueUpload(std::move(chunk));
    }
}

// Sends what earlier runs left behind and gives unfinished lectures their length. Returns the
// number of chunks still spooled at the end, or 0 if the service or the sign-in went before the
// lengths were saved.
QCoro::Task<int> LectureRecordingService::uploadSpooled()
{
    // In the other phases the recording is tied to its spool, which must not be exchanged under
    // it.
    if (m_phase == Phase::Idle || m_phase == Phase::Starting)
        m_spool = ChunkSpool(m_context.spoolRoot());
    const QString running = isRecording() && m_lectureRef ? m_lectureRef->id() : QString();
    // The running lecture is left out because its growing file is still being written.
    m_spool.sealParts(running);
    // Measured before any chunk leaves: the spool's count covers both sides until the length is in.
    const QHash<QString, qint64> killed = m_spool.unfinishedRecordings(running);
    queueSpooled(QString(), kUploadAttempts);
    QPointer self(this);
    const quint64 epoch = m_epoch;
    // A copy, since a start() during the waits below may set m_spool to another root.
    const ChunkSpool spool = m_spool;
    // The uploads are already running meanwhile. If a length cannot be saved, its marker stays and
    // goes on counting deliveries, so the next call arrives at the full length again.
    for (auto lecture = killed.begin(); lecture != killed.end(); ++lecture) {
        QCoro::Task<Result<void>> set
            = m_context.store->setLength(m_context.store->lecturePath(lecture.key()), *lecture);
        const Result<void> kept = co_await withTimeLimit(std::move(set), kAttemptLimitMs, this);
        if (!self || epoch != m_epoch)
            co_return 0;
        // A lecture deleted meanwhile has no length to keep.
        if (kept || kept.error().code == codes::kNotFound)
            spool.finishRecording(lecture.key());
        else
            log(lcLectures(), QStringLiteral("Lecture length not saved: ") + kept.error().toString());
    }
    (void)co_await waitForUploads(-1);
    if (!self)
        co_return 0;
    co_return int(spool.paths().size());
}

// Ends the recording without a suspension, so the service is idle when this returns. False means
// no recording was under way; queued uploads and the epoch are then left as they were.
bool LectureRecordingService::abandon()
{
    if (m_phase == Phase::Idle)
        return false;
    // stop(), uploadChunk() and uploadSpooled() hold the old value and give up when they compare
    // it after a wait.
    ++m_epoch;
    m_chunkTimer.stop();
    m_watchdogTimer.stop();
    disconnect(m_stateConnection);
    disconnect(std::exchange(m_lifecycleConnection, {}));
    // What the microphone still holds is part of the recording, then it lets go.
    startDetached(m_recorder->stop(), lcLectures(), QStringLiteral("Recorder stop"));
    m_audioSubscription.cancel();
    // Has to be asked before the phase becomes Idle below. The last chunk is spooled but not
    // queued, as the sign-in its upload would need has ended.
    if (keepsAudio())
        flushChunk(false);
    m_growing.reset();
    m_uploads.clear();
    // A stop waiting for the uploads ends now; the one on its way lets go at its next step.
    std::exchange(m_uploadsIdle, Completion::create())->complete();
    m_buffer = {};
    m_bufferBytes = 0;
    m_chunkDue = false;
    // finishRecording() is left out on purpose of the count: the marker stays, so a later
    // uploadSpooled() on this spool can still give the lecture its length.
    m_phase = Phase::Idle;
    m_stoppedFrom = Phase::Idle;
    m_interrupted.setValue(false);
    m_streamDone.reset();
    log(lcLectures(), QStringLiteral("Lecture recording stopped: the account's sign-in ended."));
    return true;
}

} // namespace ivra::lectures
