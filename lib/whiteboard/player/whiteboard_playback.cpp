// The playback half of the whiteboard controller: each step's ink is drawn as its narration is
// heard, one step after another, waiting at the end of the live steps received so far.
#include "whiteboard_controller.h"

#include "graphemes.h"

#include <whiteboard/render/board_painter.h>

#include <core/preferences.h>
#include <ui/animation/ticker.h>
#include <ui_kit/progress/review.h>

#include <algorithm>
#include <whiteboard/whiteboard_log.h>

namespace ivra::whiteboard {

using std::chrono::milliseconds;

namespace {

constexpr qint64 kMsPerGrapheme = 68;
constexpr qint64 kShortestEstimateMs = 2200;
constexpr double kAudioEnd = 0.999;

} // namespace

// Length of a step that has no usable audio: 68 ms for each grapheme, but at least 2200 ms. 20
// graphemes come to 1360 and are raised to 2200; 50 give 3400.
milliseconds WhiteboardController::_estimate(const QString &narration)
{
    return milliseconds(std::max(kMsPerGrapheme * graphemeCount(narration), kShortestEstimateMs));
}

// Ranges are half-open: with lessons 0 to 3 and 3 to 5, step 3 belongs to the second. Null when no
// lesson holds the index.
const WhiteboardController::LessonRange *WhiteboardController::_lessonOf(int index) const
{
    for (const RangePtr &range : m_lessons)
        if (range->start <= index && index < range->end)
            return range.get();
    return nullptr;
}

// ---- speech -------------------------------------------------------------------------------

std::shared_ptr<PendingSpeech> WhiteboardController::_audioFor(int index)
{
    // Entries include those resolved to no path, so a failed step is not asked for again until its
    // entry is dropped.
    if (auto cached = m_audioCache.find(index))
        return cached;
    auto entry = std::make_shared<PendingSpeech>();
    // Stored before the request goes out, so a second call during it shares this entry instead of
    // requesting the speech twice.
    m_audioCache.insert(index, entry);
    const QString narration = m_steps[size_t(index)].say;
    if (narration.isEmpty()) {
        entry->resolve(std::nullopt);
        return entry;
    }
    const LessonRange *range = _lessonOf(index);
    fetchSpeech(entry, index, narration, range ? range->lesson.language : m_locale);
    return entry;
}

// Every exit resolves the entry, since a _play waiting on it would otherwise never go on. The
// arguments are taken by value because the coroutine can outlive the call that started it.
QCoro::Task<> WhiteboardController::fetchSpeech(
    std::shared_ptr<PendingSpeech> entry, int index, QString narration, QString language)
{
    QPointer self(this);
    const auto bytes = co_await m_api.tts(std::move(narration), std::move(language), m_locale, m_voice, this);
    if (!self) {
        entry->resolve(std::nullopt);
        co_return;
    }
    if (!bytes) {
        speechFailed(index, bytes.error().toString(), bytes.error().message);
        entry->resolve(std::nullopt);
        co_return;
    }
    const auto path = co_await m_audio->store(bytes.value());
    if (!self) {
        entry->resolve(std::nullopt);
        co_return;
    }
    if (!path) {
        speechFailed(index, path.error().toString(), std::nullopt);
        entry->resolve(std::nullopt);
        co_return;
    }
    entry->resolve(path.value());
}

// Sorts a failure by its text into blocked or failed. The first message of each kind is kept; a
// failure without one leaves the place open for a later message.
void WhiteboardController::speechFailed(int index, const QString &errorText, const std::optional<QString> &message)
{
    log(lcWhiteboard(), QStringLiteral("Whiteboard TTS failed for step %1: %2").arg(index).arg(errorText));
    if (errorText.contains(QLatin1String("tts_blocked"))) {
        m_voiceBlocked = true;
        if (!m_voiceBlockedMessage)
            m_voiceBlockedMessage = message;
    } else {
        m_voiceFailed = true;
        if (!m_voiceFailedMessage)
            m_voiceFailedMessage = message;
    }
}

// ---- playing a step -----------------------------------------------------------------------

QCoro::Task<> WhiteboardController::_play(int index, int generation)
{
    // _interrupt raises m_playGen, so a call queued before it ends here.
    if (generation != m_playGen)
        co_return;
    if (index >= int(m_steps.size())) {
        // Running out of steps while more may come is no end: the index is parked for
        // _resumeIfWaiting and m_status stays as it is.
        if (m_liveActive) {
            m_waitingAt = index;
            m_ticker->stop();
            notifyListeners();
            co_return;
        }
        m_status = BoardStatus::finished;
        m_ticker->stop();
        bumpRepaint();
        notifyListeners();
        if (!m_steps.empty())
            kit::IvraReview::success(this, kReviewDelayMs);
        co_return;
    }

    QPointer self(this);
    auto speech = _audioFor(index);
    if (index + 1 < int(m_steps.size()))
        _audioFor(index + 1);
    const std::optional<QString> path = co_await PendingSpeech::result(speech);
    if (!self || generation != m_playGen)
        co_return;
    // Live steps may have arrived meanwhile.
    if (index + 1 < int(m_steps.size()))
        _audioFor(index + 1);

    // The step counts as silent and runs for the estimate unless audio of a known length above
    // zero loads.
    milliseconds duration = _estimate(m_steps[size_t(index)].say);
    m_silent = true;
    if (path) {
        const auto loaded = co_await m_audio->load(*path);
        if (!self || generation != m_playGen)
            co_return;
        if (!loaded) {
            log(lcWhiteboard(), QStringLiteral("Whiteboard audio load failed: ") + loaded.error().toString());
        } else if (loaded.value() && *loaded.value() > milliseconds(0)) {
            m_silent = false;
            duration = *loaded.value();
        }
    }

    m_currentStep = index;
    m_progress = 0;
    m_stepDuration = duration;
    m_audioDone = false;
    m_advancing = false;
    ++m_stepSerial;
    if (m_layout)
        m_layout->schedule(index, duration);
    m_status = BoardStatus::playing;
    notifyListeners();

    m_clock.stop();
    m_clock.reset();
    m_clock.start();
    if (!m_silent) {
        m_audio->setVolume(m_muted ? 0 : 1);
        // The clock already runs, so a step whose player will not start is timed by it, over the
        // duration chosen above.
        if (!m_audio->play())
            m_silent = true;
        watchStall();
    }
    if (!m_ticker->isActive())
        m_ticker->start();
}

void WhiteboardController::watchStall()
{
    m_lastPosition = milliseconds(-1);
    m_lastMoveMs = clock().elapsedMs();
}

void WhiteboardController::_onTick()
{
    // A step that ended stays whole through the rest: a player past its end may read its
    // position as 0 again, which would take the step's ink off the board for a moment.
    if (m_status != BoardStatus::playing || m_currentStep < 0 || m_advancing)
        return;
    const qint64 total = m_stepDuration.count();
    // A player that reported its end is at the end, whatever position it reads afterwards.
    const qint64 position = m_silent ? m_clock.elapsedMs() : m_audioDone ? total : m_audio->position().count();
    // A length of 0 counts as fully heard and avoids the division. 1500 of 6000 ms gives 0.25.
    m_progress = total <= 0 ? 1 : std::clamp(double(position) / double(total), 0.0, 1.0);
    bumpRepaint();

    if (!m_silent && !m_audioDone) {
        const qint64 now = clock().elapsedMs();
        if (milliseconds(position) != m_lastPosition) {
            m_lastPosition = milliseconds(position);
            m_lastMoveMs = now;
        } else if (now - m_lastMoveMs >= kStallMs) {
            // The position has not moved for kStallMs: the audio is treated as ended so that the
            // lesson goes on.
            log(lcWhiteboard(), QStringLiteral("Whiteboard audio stalled at %1 ms").arg(position));
            m_audioDone = true;
        }
    }

    const bool done = m_silent ? m_progress >= 1 : (m_audioDone || m_progress >= kAudioEnd);
    if (!done)
        return;
    // Blocks later ticks, so a single timer is set for the rest; _play clears it. The captured
    // generation makes the timer's call end at once if _interrupt came in between.
    m_advancing = true;
    m_progress = 1;
    bumpRepaint();
    const int next = m_currentStep + 1;
    const int generation = m_playGen;
    singleShot(kStepRestMs, this, [this, next, generation] { _play(next, generation); });
}

void WhiteboardController::_resumeIfWaiting()
{
    if (m_waitingAt) {
        if (m_status == BoardStatus::paused)
            return;
        // With the live lesson over, a parked index past the last step is still played: index 4 of
        // 4 steps takes _play to its finished branch.
        if (*m_waitingAt < int(m_steps.size()) || !m_liveActive) {
            const int at = *std::exchange(m_waitingAt, std::nullopt);
            _play(at, m_playGen);
        }
        return;
    }
    if (m_status == BoardStatus::playing && m_currentStep + 1 < int(m_steps.size()))
        _audioFor(m_currentStep + 1);
}

// Halts sound, ticker and clock and, if there are steps, leaves the board on a fully drawn one.
// The returned generation is what the caller passes to _play; older ones no longer match.
int WhiteboardController::_interrupt(InterruptOptions options)
{
    ++m_playGen;
    m_waitingAt.reset();
    m_ticker->stop();
    m_clock.stop();
    m_clock.reset();
    m_audio->stop();
    if (!m_steps.empty()) {
        const int last = int(m_steps.size()) - 1;
        const bool active = m_status == BoardStatus::playing || m_status == BoardStatus::paused;
        // With 6 steps and step 2 current, 3 steps stay, lessons starting at 3 or later go, and
        // the last lesson left ends at 3.
        if (options.dropUnplayed && active && m_currentStep >= 0 && m_currentStep < last) {
            m_steps.resize(size_t(m_currentStep) + 1);
            const int count = int(m_steps.size());
            std::erase_if(m_lessons, [count](const RangePtr &range) { return range->start >= count; });
            if (!m_lessons.empty())
                m_lessons.back()->end = count;
            // The cache is keyed by index, and steps added later take these numbers again; old
            // speech would then be heard with new ink.
            m_audioCache.dropFrom(count);
            m_currentStep = count - 1;
            m_progress = 1;
            relayout();
            bumpRepaint();
        } else {
            m_currentStep = last;
            m_progress = 1;
            bumpRepaint();
        }
    }
    if (!options.keepLive)
        stopLive();
    return m_playGen;
}

// ---- controls -----------------------------------------------------------------------------

void WhiteboardController::stopPlayback()
{
    if (m_status != BoardStatus::playing && m_status != BoardStatus::paused)
        return;
    ++m_askGen;
    _interrupt();
    // Set after _interrupt, which reads m_status to decide whether unplayed steps go.
    m_status = BoardStatus::finished;
    notifyListeners();
}

void WhiteboardController::togglePause()
{
    if (m_status == BoardStatus::playing) {
        m_status = BoardStatus::paused;
        m_ticker->stop();
        m_clock.stop();
        if (!m_silent)
            m_audio->pause();
    } else if (m_status == BoardStatus::paused && m_waitingAt) {
        // _resumeIfWaiting leaves a parked step alone while paused, so the status changes first.
        m_status = BoardStatus::playing;
        _resumeIfWaiting();
    } else if (m_status == BoardStatus::paused) {
        m_status = BoardStatus::playing;
        m_clock.start();
        if (!m_silent) {
            m_audio->play();
            // Starts the stall count afresh; otherwise the time spent paused would count as
            // standing still.
            watchStall();
        }
        m_ticker->start();
    }
    notifyListeners();
}

void WhiteboardController::toggleMute()
{
    m_muted = !m_muted;
    m_audio->setVolume(m_muted ? 0 : 1);
    notifyListeners();
}

void WhiteboardController::setVoice(const QString &voice)
{
    if (!(voice == QLatin1String("male") || voice == QLatin1String("female")) || voice == m_voice)
        return;
    m_voice = voice;
    // The current step goes on in the old voice; later steps are asked for again.
    m_audioCache.dropFrom(m_currentStep + 1);
    Preferences::instance().setString(QString::fromLatin1(kVoicePreference), voice);
    notifyListeners();
}

void WhiteboardController::replayFrom(int part)
{
    if (m_steps.empty() || part < 0 || part >= int(m_lessons.size())
        || m_lessons[size_t(part)]->start >= int(m_steps.size()))
        return;
    const int generation = _interrupt({ .keepLive = true });
    const int start = m_lessons[size_t(part)]->start;
    // Everything before the part stands whole while its first speech loads. For a part starting at
    // 0 this is -1, which _onTick and focusY take as no step.
    m_currentStep = start - 1;
    m_progress = 1;
    bumpRepaint();
    _play(start, generation);
}

double WhiteboardController::focusY() const
{
    if (!m_layout || m_currentStep < 0)
        return 0;
    // y grows downward, so the largest bottom is the lowest. Ink not yet begun is left out:
    // bottoms at 120 and 300, the second unbegun, at scale 0.5 give 60.
    double lowest = 0;
    for (const InkItemPtr &item : m_layout->itemsOf(m_currentStep))
        if (localProgress(*item, m_currentStep, m_progress) > 0)
            lowest = std::max(lowest, item->bounds().bottom());
    return lowest * m_scale;
}

} // namespace ivra::whiteboard
