/*
 * Plays a lecture made of many audio chunks as one continuous recording. loadLecture() fetches the
 * first chunks and hands them to the player; requestBufferThrough(), runBuffer() and bufferMore()
 * then append the following ones up to m_bufferTarget. The playlist covers the chunks from
 * m_windowStart up to, not including, m_appendedCount, and a seek far outside it starts a new one.
 * Position reports from the player move the shown position except while scrubbing. Work that waits
 * checks m_loadGeneration or m_controlEpoch afterwards and gives up when a newer load or control
 * action has taken over.
 */
#include "lecture_player_engine.h"

#include "audio_format.h"

#include <lectures/lectures_log.h>

#include <core/detached.h>

#include <algorithm>
#include <vector>

namespace ivra::lectures {

namespace {

const QString kNoAudio = QStringLiteral("No audio available");
const QString kCouldNotLoad = QStringLiteral("Could not load recording");
const QString kNotSupported = QStringLiteral("Recording format is not supported on iPhone");
const QString kTimedOut = QStringLiteral("Timed out while preparing the selected audio position.");
const QString kNotReady = QStringLiteral("The selected audio chunk is not ready.");

// Only an unsupported format has a message of its own; HTTP and network failures share the general
// one, and their details go to the log.
QString failureText(const Error &error)
{
    return error.code == kUnsupportedFormat ? kNotSupported : kCouldNotLoad;
}

// Strictly longer lists only: [a, b] is a prefix of [a, b, c], but not of [a, b] or [b, a, c].
bool isPrefix(const QStringList &head, const QStringList &list)
{
    return head.size() < list.size() && list.mid(0, head.size()) == head;
}

} // namespace

LecturePlayerEngine::LecturePlayerEngine(QObject *parent, LecturePlayerContext context)
    : QObject(parent)
    , m_player(context.player.release())
    , m_clock(context.clock)
    , m_cache(std::move(context.cacheFolder), this, std::move(context.download))
    , m_retry(this)
{
    // The pointer was released from its unique_ptr; from here on the engine deletes the player as
    // its parent.
    m_player->setParent(this);
    m_retry.setSingleShot(true);
    // Passing false keeps the count of failures, so the delays go on growing.
    connect(&m_retry, &Timer::timeout, this, [this] { requestBufferThrough(m_bufferTarget, false); });
    setupStreams();
}

LecturePlayerEngine::~LecturePlayerEngine()
{
    // Work still suspended finds its guard gone; the player must not report into a half-gone engine.
    m_player->disconnect(this);
}

// The values are only stored; loadLecture() builds the timeline from them, so they must be set
// before setUrls() for that load to see them.
void LecturePlayerEngine::setInputs(int totalSeconds, int chunkSeconds)
{
    m_totalSeconds = totalSeconds;
    m_chunkSeconds = chunkSeconds;
}

void LecturePlayerEngine::setUrls(const QStringList &audioUrls)
{
    m_inputUrls = audioUrls;
    const QStringList next = cleanUrls(audioUrls);
    // An empty list never stops here: it goes on to loadLecture(), which reports that there is no
    // audio.
    if (next == m_urls && !m_urls.isEmpty())
        return;
    if (m_urls.isEmpty() || !isPrefix(m_urls, next)) {
        startDetached(loadLecture(false), lcLectures(), QStringLiteral("Lecture load"));
        return;
    }
    // Chunks uploaded while the page is open join the running playlist.
    m_urls = next;
    m_cache.setUrls(m_urls);
    m_timeline.setChunks(count(), usesNumberedWavChunks(m_urls));
    Q_EMIT changed();
    requestBufferThrough(m_currentIndex + kAhead);
}

QCoro::Task<> LecturePlayerEngine::loadLecture(bool forceRedownload)
{
    // The engine may be destroyed during any co_await; self is null then, and no member may be
    // touched.
    QPointer self(this);
    // Raising both counters makes work started earlier give up at its next check: the generation
    // for loads and buffering, the epoch for seeks.
    const int generation = ++m_loadGeneration;
    ++m_controlEpoch;
    m_resumeAfterSeek = m_playRequestPending = false;
    m_phase = Phase::Loading;
    m_control = Control::Idle;
    m_isBuffering = m_isPlaying = false;
    m_currentIndex = 0;
    m_chunkPosition = 0;
    m_ignorePositionUntil.reset();
    m_sliderValueMs = 0;
    m_wantsPlayback = false;
    m_windowStart = 0;
    m_appendedCount = 0;
    m_bufferTarget = -1;
    m_failedBatches = 0;
    m_retry.stop();
    m_player->stop();
    m_player->clear();
    m_urls = cleanUrls(m_inputUrls);
    m_cache.setUrls(m_urls);
    m_timeline = LectureTimeline(count(), usesNumberedWavChunks(m_urls), m_totalSeconds, m_chunkSeconds);
    Q_EMIT changed();
    if (m_urls.isEmpty()) {
        fail(kNoAudio);
        co_return;
    }
    // Later chunks are requested without force, so their old copies must leave the folder and the
    // memo here, or prebuffering would use them again.
    if (forceRedownload) {
        for (const QString &url : m_urls)
            m_cache.deleteCachedFilesForUrl(url);
        m_cache.forget();
    }
    QList<media::PlaylistItem> items;
    // These few are fetched one after another, and a single failure fails the whole load; failures
    // while prebuffering are retried instead.
    for (int i = 0; i < std::min(kFirstChunks, count()); ++i) {
        auto item = co_await sourceForIndex(i, forceRedownload);
        if (!self || !isNewest(generation))
            co_return;
        if (!item) {
            log(lcLectures(), QStringLiteral("LecturePlaylistPlayer load error: ") + item.error().message);
            m_isBuffering = false;
            fail(failureText(item.error()));
            co_return;
        }
        items << *item;
    }
    // A seek while the first chunks loaded may have started a playlist and buffering of its own.
    m_windowStart = 0;
    m_bufferTarget = -1;
    m_appendedCount = int(items.size());
    m_player->setPlaylist(items, 0, 0);
    captureDurations();
    wakeBufferWaits();
    m_phase = Phase::Ready;
    m_isBuffering = false;
    m_currentIndex = 0;
    m_chunkPosition = 0;
    Q_EMIT changed();
    requestBufferThrough(kAhead);
    if (count() > kFirstChunks)
        startDetached(probeFinalChunkDuration(generation), lcLectures(), QStringLiteral("Final-duration probe"));
}

QCoro::Task<Result<media::PlaylistItem>> LecturePlayerEngine::sourceForIndex(int index, bool forceRedownload)
{
    QPointer self(this);
    const auto path = co_await m_cache.localPathForIndex(index, forceRedownload);
    if (!path)
        co_return path.error();
    const auto length = durationFromLocalWav(*path);
    if (self && length && *length > 0)
        m_timeline.known()[index] = *length;
    co_return media::PlaylistItem { *path, index, length };
}

// Reads the last chunk's own length early, so the total need not wait until that chunk is
// buffered. Only a WAV header gives a length here, and a failed download is just logged.
QCoro::Task<> LecturePlayerEngine::probeFinalChunkDuration(int generation)
{
    QPointer self(this);
    const int last = count() - 1;
    if (last < 0 || m_timeline.known().contains(last))
        co_return;
    const auto path = co_await m_cache.localPathForIndex(last);
    if (!path) {
        log(lcLectures(),
            QStringLiteral("LecturePlaylistPlayer final-duration probe warning: ") + path.error().message);
        co_return;
    }
    const auto length = durationFromLocalWav(*path);
    if (!self || !isNewest(generation) || !length || *length <= 0)
        co_return;
    m_timeline.known()[last] = *length;
    Q_EMIT changed();
}

void LecturePlayerEngine::requestBufferThrough(int target, bool realTrigger)
{
    if (m_urls.isEmpty())
        return;
    // startWindowAt() lowers the target; taking the open waits into account here keeps a chunk
    // that is waited for from being forgotten.
    for (const BufferWait &wait : m_bufferWaits)
        target = std::max(target, wait.index);
    // The target only rises here and stays a valid index: 9 asked of 6 chunks gives 5.
    m_bufferTarget = std::max(m_bufferTarget, std::clamp(target, 0, count() - 1));
    if (realTrigger) {
        // Something changed: a chunk that failed before gets a fresh chance now.
        m_failedBatches = 0;
        m_retry.stop();
    }
    // One loop at a time: a running one reads the raised target on its next round, and a pending
    // retry calls this again by itself.
    if (m_bufferRunning || m_retry.isActive())
        return;
    startDetached(runBuffer(m_loadGeneration), lcLectures(), QStringLiteral("Prebuffering"));
}

QCoro::Task<> LecturePlayerEngine::runBuffer(int generation)
{
    QPointer self(this);
    m_bufferRunning = true;
    const bool ok = co_await bufferMore(generation);
    if (!self)
        co_return;
    m_bufferRunning = false;
    if (!isNewest(generation) || m_appendedCount > m_bufferTarget || m_appendedCount >= count())
        co_return;
    if (ok) {
        requestBufferThrough(m_bufferTarget, false);
        co_return;
    }
    // A chunk that keeps failing is retried with a capped back-off, not in a tight loop.
    const int wait = std::min(kMaxRetryMs, kFirstRetryMs << std::min(m_failedBatches, 5));
    // Counted after the delay is computed: the first failure waits kFirstRetryMs, the second twice
    // and the fourth eight times that, up to kMaxRetryMs. The shift stops at 5.
    ++m_failedBatches;
    m_retry.start(wait);
}

QCoro::Task<bool> LecturePlayerEngine::bufferMore(int generation)
{
    QPointer self(this);
    while (self && isNewest(generation)) {
        const int start = m_appendedCount;
        if (start >= count() || start > m_bufferTarget)
            co_return true;
        // With m_appendedCount 5, target 6 and 20 chunks in all, the batch ends at 7 at the
        // latest, so only chunks 5 and 6 can be in it.
        const int end = std::min({ start + kBatch, m_bufferTarget + 1, count() });
        // Started together (tasks run eagerly), joined in index order.
        std::vector<QCoro::Task<Result<media::PlaylistItem>>> batch;
        for (int i = start; i < end; ++i)
            batch.push_back(sourceForIndex(i, false));
        QList<Result<media::PlaylistItem>> items;
        for (auto &task : batch)
            items.append(co_await std::move(task));
        if (!self)
            co_return false;
        for (const auto &item : items) {
            if (!item) {
                log(lcLectures(),
                    QStringLiteral("LecturePlaylistPlayer prebuffer batch starting at chunk %1 warning: %2")
                        .arg(start + 1)
                        .arg(item.error().message));
                co_return false;
            }
            // A seek may have started a new window during the downloads: a batch fetched from
            // chunk 5 on no longer fits when m_appendedCount is now 41, and appending it would put
            // the wrong audio at the next index.
            if (!isNewest(generation) || item->tag != m_appendedCount)
                break;
            m_player->append(*item);
            ++m_appendedCount;
        }
        captureDurations();
        wakeBufferWaits();
        Q_EMIT changed();
    }
    co_return true;
}

QCoro::Task<Result<void>> LecturePlayerEngine::ensureBufferedThrough(int index)
{
    QPointer self(this);
    // Success is also returned for an index outside the lecture or before the window, so callers
    // check the range again before they seek.
    if (index < 0 || index >= count() || index < m_appendedCount)
        co_return {};
    auto reached = Completion::create();
    m_bufferWaits.push_back({ index, reached });
    requestBufferThrough(index);
    // Named and moved in: GCC 12 destroys the temporaries of a co_await expression twice.
    std::shared_ptr<Completion> awaited = reached;
    const bool inTime = co_await Completion::wait(std::move(awaited), kBufferDeadlineMs, this);
    if (!self)
        co_return {};
    // After a timeout the entry is still there and would keep pulling the target up.
    std::erase_if(m_bufferWaits, [&](const BufferWait &wait) { return wait.reached == reached; });
    if (inTime || index < m_appendedCount)
        co_return {};
    co_return Error { codes::kDeadlineExceeded, kTimedOut, {} };
}

void LecturePlayerEngine::wakeBufferWaits()
{
    std::erase_if(m_bufferWaits, [this](const BufferWait &wait) {
        if (wait.index >= m_appendedCount)
            return false;
        wait.reached->complete();
        return true;
    });
}

// The player counts from the first chunk of its playlist, so chunkAt() turns its index into the
// lecture's; a length of 0 or less is not stored.
void LecturePlayerEngine::captureDurations()
{
    const QList<qint64> lengths = m_player->durations();
    for (int i = 0; i < lengths.size(); ++i)
        if (lengths.at(i) > 0)
            m_timeline.known()[chunkAt(i)] = lengths.at(i);
}

void LecturePlayerEngine::setupStreams()
{
    connect(m_player, &media::PlaylistPlayer::stateChanged, this, &LecturePlayerEngine::onPlayerState);
    connect(m_player, &media::PlaylistPlayer::positionChanged, this, &LecturePlayerEngine::onPosition);
    connect(m_player, &media::PlaylistPlayer::currentIndexChanged, this, &LecturePlayerEngine::onCurrentIndex);
    connect(m_player, &media::PlaylistPlayer::durationsChanged, this, &LecturePlayerEngine::onDurations);
    connect(m_player, &media::PlaylistPlayer::discontinuity, this, &LecturePlayerEngine::onDiscontinuity);
    connect(m_player, &media::PlaylistPlayer::errorOccurred, this, &LecturePlayerEngine::onError);
}

void LecturePlayerEngine::onPlayerState(media::PlayerState state)
{
    m_isPlaying = state.playing;
    m_isBuffering
        = state.processing == media::ProcessingState::Loading || state.processing == media::ProcessingState::Buffering;
    if (state.playing || !m_isBuffering)
        m_playRequestPending = false;
    Q_EMIT changed();
    if (state.processing != media::ProcessingState::Completed || isScrubbing())
        return;
    // Completed means the end of the playlist, not of the lecture: if chunk 3 of the indexes 0 to
    // 9 ends before chunk 4 was appended, playback goes on through recovery.
    if (m_currentIndex < count() - 1 && m_wantsPlayback)
        startDetached(recoverIfNextWasNotReady(), lcLectures(), QStringLiteral("Recovery"));
    else
        m_wantsPlayback = false;
}

void LecturePlayerEngine::onPosition(qint64 positionMs)
{
    if (isScrubbing())
        return;
    const auto playerIndex = m_player->currentIndex();
    const int index = playerIndex ? chunkAt(*playerIndex) : m_currentIndex;
    // The report only tells the change of chunk; its position is not taken, since it may still
    // belong to the previous one.
    if (index != m_currentIndex) {
        holdOffStalePositions();
        m_currentIndex = index;
        m_chunkPosition = 0;
        Q_EMIT changed();
        requestBufferThrough(index + kAhead);
        return;
    }
    if (m_ignorePositionUntil && m_clock.elapsedMs() < *m_ignorePositionUntil) {
        // A late report of the previous chunk, typically near its end.
        if (positionMs > kStalePositionMs)
            return;
        // A small position shows that the new chunk is really playing, so the hold ends early;
        // once its time has passed, larger ones are accepted as well.
        m_ignorePositionUntil.reset();
    }
    m_chunkPosition = positionMs;
    Q_EMIT changed();
}

void LecturePlayerEngine::onCurrentIndex(int playerIndex)
{
    const int index = chunkAt(playerIndex);
    if (!isScrubbing() && index != m_currentIndex) {
        holdOffStalePositions();
        m_currentIndex = index;
        m_chunkPosition = 0;
        Q_EMIT changed();
    }
    requestBufferThrough(index + kAhead);
}

void LecturePlayerEngine::onDurations(const QList<qint64> &durations)
{
    bool any = false;
    for (int i = 0; i < durations.size(); ++i) {
        const qint64 length = durations.at(i);
        if (length <= 0)
            continue;
        const auto known = m_timeline.known().constFind(chunkAt(i));
        // Known lengths change only when they differ by more than 10 ms: 60,008 leaves 60,000 in
        // place, 60,011 replaces it and is signalled.
        if (known == m_timeline.known().cend() || std::abs(*known - length) > 10) {
            m_timeline.known()[chunkAt(i)] = length;
            any = true;
        }
    }
    if (any)
        Q_EMIT changed();
}

void LecturePlayerEngine::onDiscontinuity(const media::PositionDiscontinuity &event)
{
    if (isScrubbing())
        return;
    const auto playerIndex = event.index ? event.index : m_player->currentIndex();
    const int index = playerIndex ? chunkAt(*playerIndex) : m_currentIndex;
    if (event.reason == media::PositionDiscontinuity::Reason::AutoAdvance)
        holdOffStalePositions();
    m_currentIndex = index;
    m_chunkPosition = event.positionMs;
    Q_EMIT changed();
}

void LecturePlayerEngine::onError(const media::PlaylistError &error)
{
    log(lcLectures(),
        QStringLiteral("LecturePlaylistPlayer error: code=%1, message=%2, index=%3")
            .arg(error.code, error.message)
            .arg(error.index));
    m_isBuffering = m_isPlaying = false;
    fail(kCouldNotLoad);
}

QCoro::Task<> LecturePlayerEngine::recoverIfNextWasNotReady()
{
    QPointer self(this);
    const int next = m_currentIndex + 1;
    if (next >= count())
        co_return;
    const auto ready = co_await ensureBufferedThrough(next);
    if (!self)
        co_return;
    if (!ready) {
        log(lcLectures(), QStringLiteral("LecturePlaylistPlayer recovery warning: ") + ready.error().message);
        co_return;
    }
    // The playlist may have been replaced during the wait, so the range is checked again.
    if (next >= m_appendedCount)
        co_return;
    m_player->seek(0, next - m_windowStart);
    playProtected();
}

void LecturePlayerEngine::playProtected()
{
    if (m_player->isPlaying() || m_playRequestPending)
        return;
    // The desktop has no audio session to prepare; the request goes out at once.
    m_playRequestPending = true;
    m_wantsPlayback = true;
    m_player->play();
    // When the player neither plays nor buffers, there may be no further state report to clear the
    // flag, and it would block later requests.
    if (!m_player->isPlaying() && m_player->state().processing != media::ProcessingState::Buffering)
        m_playRequestPending = false;
}

QCoro::Task<> LecturePlayerEngine::togglePlayback()
{
    QPointer self(this);
    if (m_urls.isEmpty() || isScrubbing())
        co_return;
    switch (m_phase) {
    case Phase::Loading:
        co_return;
    case Phase::Failed:
        co_await loadLecture(true);
        if (!self || m_phase == Phase::Failed)
            co_return;
        break;
    case Phase::Ready:
        break;
    }
    if (m_player->state().processing == media::ProcessingState::Completed) {
        // Set before rewindToStart(): with a window that starts later, rewinding becomes a seek,
        // which reads this flag to resume playback by itself. Calling playProtected() then as well
        // would play before chunk 0 is loaded.
        m_wantsPlayback = true;
        rewindToStart();
        if (m_windowStart == 0)
            playProtected();
    } else if (m_player->isPlaying()) {
        m_wantsPlayback = false;
        m_player->pause();
    } else {
        playProtected();
    }
}

void LecturePlayerEngine::skipSeconds(int seconds)
{
    if (m_urls.isEmpty() || isLoading())
        return;
    // Counts from the shown position, so while scrubbing from the slider's value: 60 s and -15
    // give 45,000 ms. requestSeek() limits the result to the lecture.
    seekDetached(shownPositionMs() + qint64(seconds) * 1000);
}

void LecturePlayerEngine::beginSliderSeek()
{
    // Read before m_control changes, because while scrubbing shownPositionMs() answers with the
    // slider's value.
    const qint64 shown = shownPositionMs();
    ++m_controlEpoch;
    // The flag adds up: playback paused by an earlier, interrupted seek must still resume after
    // the last one.
    m_resumeAfterSeek = m_resumeAfterSeek || m_player->isPlaying() || m_wantsPlayback;
    m_wantsPlayback = false;
    if (m_player->isPlaying())
        m_player->pause();
    m_control = Control::Dragging;
    // The thumb starts where playback was, not at the touch point.
    m_sliderValueMs = double(shown);
    // Fixed for the drag, so lengths learnt meanwhile do not move the scale under the thumb; 1
    // avoids an empty range.
    m_sliderMaxMs = totalMs() > 0 ? double(totalMs()) : 1;
    Q_EMIT changed();
}

void LecturePlayerEngine::updateSliderSeek(double valueMs)
{
    m_sliderValueMs = valueMs;
    Q_EMIT changed();
}

void LecturePlayerEngine::endSliderSeek(double valueMs)
{
    m_control = Control::Seeking;
    m_sliderValueMs = valueMs;
    Q_EMIT changed();
    seekDetached(qRound64(valueMs));
}

QCoro::Task<> LecturePlayerEngine::requestSeek(qint64 targetMs)
{
    QPointer self(this);
    // A later control action raises the epoch again; this seek then leaves without clearing
    // m_resumeAfterSeek, so a newer seek can take it over.
    const int epoch = ++m_controlEpoch;
    m_resumeAfterSeek = m_resumeAfterSeek || m_player->isPlaying() || m_wantsPlayback;
    m_wantsPlayback = false;
    const qint64 total = totalMs();
    const qint64 target = total > 0 ? std::clamp<qint64>(targetMs, 0, total) : std::max<qint64>(0, targetMs);
    m_control = Control::Seeking;
    m_sliderValueMs = double(target);
    Q_EMIT changed();
    if (m_player->isPlaying())
        m_player->pause();
    const LectureTimeline::Spot spot = m_timeline.locate(target);
    Result<void> ready;
    if (isFarFromPlaylist(spot.index)) {
        // Only the chunk sought and the few after it are fetched, not every chunk before it.
        const auto item = co_await sourceForIndex(spot.index, false);
        if (!self || m_controlEpoch != epoch)
            co_return;
        if (item)
            startWindowAt(*item, spot.positionMs);
        else
            ready = item.error();
    } else {
        ready = co_await ensureBufferedThrough(spot.index);
    }
    // A newer control action owns the player now.
    if (!self || m_controlEpoch != epoch)
        co_return;
    if (ready && (spot.index < m_windowStart || spot.index >= m_appendedCount))
        ready = Error { codes::kUnavailable, kNotReady, {} };
    if (ready) {
        // The player wants an index within its playlist: chunk 42 in a window that starts at 40 is
        // its item 2.
        m_player->seek(spot.positionMs, spot.index - m_windowStart);
        m_ignorePositionUntil.reset();
        m_currentIndex = spot.index;
        m_chunkPosition = spot.positionMs;
        m_sliderValueMs = double(target);
        requestBufferThrough(spot.index + kAhead);
        // exchange() clears the flag as it reads it, so a later seek made while paused does not
        // start playback.
        if (std::exchange(m_resumeAfterSeek, false) && !m_player->isPlaying())
            playProtected();
    } else {
        log(lcLectures(), QStringLiteral("LecturePlaylistPlayer seek error: ") + ready.error().message);
        const bool resume = std::exchange(m_resumeAfterSeek, false);
        m_sliderValueMs = double(globalPositionMs());
        m_isBuffering = false;
        if (resume && !m_player->isPlaying())
            playProtected();
    }
    m_control = Control::Idle;
    Q_EMIT changed();
}

void LecturePlayerEngine::pauseForBackground()
{
    ++m_controlEpoch;
    m_resumeAfterSeek = m_wantsPlayback = m_playRequestPending = false;
    if (m_player->isPlaying())
        m_player->pause();
    m_isPlaying = false;
    // A seek cancelled by the epoch returns without resetting the control state, so it is done
    // here.
    m_control = Control::Idle;
    m_sliderValueMs = double(globalPositionMs());
    Q_EMIT changed();
}

// The resume flags are cleared and the player paused before rewinding, because a rewind that turns
// into a seek would otherwise start playback again.
void LecturePlayerEngine::pauseAndResetForNavigation()
{
    ++m_controlEpoch;
    m_resumeAfterSeek = m_wantsPlayback = m_playRequestPending = false;
    m_player->pause();
    m_isPlaying = false;
    m_control = Control::Idle;
    m_sliderValueMs = 0;
    rewindToStart();
}

void LecturePlayerEngine::rewindToStart()
{
    // Chunk 0 is not in a playlist that starts later, so it has to be loaded by a seek.
    if (m_windowStart > 0) {
        seekDetached(0);
        return;
    }
    if (m_appendedCount > 0)
        m_player->seek(0, 0);
    m_currentIndex = 0;
    m_chunkPosition = 0;
    Q_EMIT changed();
}

void LecturePlayerEngine::startWindowAt(const media::PlaylistItem &item, qint64 positionMs)
{
    // Set first: the player reports the new playlist's lengths while it takes it.
    m_windowStart = item.tag;
    // One past the last chunk held: for chunk 40 this is 41, and the player's item 0 is chunk 40.
    m_appendedCount = item.tag + 1;
    // Buffering starts over from here; a batch still on its way for the old playlist is dropped.
    m_bufferTarget = item.tag;
    m_failedBatches = 0;
    m_retry.stop();
    m_player->setPlaylist({ item }, 0, positionMs);
    captureDurations();
    wakeBufferWaits();
}

void LecturePlayerEngine::seekDetached(qint64 targetMs)
{
    startDetached(requestSeek(targetMs), lcLectures(), QStringLiteral("Seek"));
}

void LecturePlayerEngine::fail(QString text)
{
    m_phase = Phase::Failed;
    m_failure = std::move(text);
    Q_EMIT changed();
}

qint64 LecturePlayerEngine::shownPositionMs() const
{
    if (!isScrubbing())
        return globalPositionMs();
    const qint64 total = totalMs();
    const qint64 value = std::max<qint64>(0, qRound64(m_sliderValueMs));
    return total > 0 ? std::min(value, total) : value;
}

double LecturePlayerEngine::sliderMaxMs() const
{
    if (isScrubbing() && m_sliderMaxMs > 0)
        return m_sliderMaxMs;
    return totalMs() > 0 ? double(totalMs()) : 1;
}

double LecturePlayerEngine::sliderValueMs() const
{
    const double value = isScrubbing() ? m_sliderValueMs : double(globalPositionMs());
    // Keeps the value inside the slider's range: 61,000 ms against a maximum of 60,000 is given as
    // 60,000.
    return std::clamp(value, 0.0, sliderMaxMs());
}

QString LecturePlayerEngine::timeText() const
{
    return formatPlayerDuration(shownPositionMs()) + QStringLiteral(" / ") + formatPlayerDuration(totalMs());
}

} // namespace ivra::lectures
