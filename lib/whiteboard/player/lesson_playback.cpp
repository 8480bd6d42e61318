/*
 * Runs the board as a chain of steps: play waits for a step's speech, startStep sets its timing,
 * onTick moves the progress and, once the step is done, has play called for the next one after a
 * rest. When the steps run out, play either parks in m_waitingAt until resumeIfWaiting picks it
 * up, or calls finish. m_playGen guards the chain: interrupt raises it, and a play call still
 * waiting for speech or for the rest to pass sees that its own number is old and gives up. Speech
 * is cached by step index, so interrupt trims the cache along with the steps it drops.
 */
#include "lesson_playback.h"

#include "graphemes.h"
#include "live_lesson.h"

#include <whiteboard/engine/render/board_painter.h>

#include <core/preferences.h>
#include <ui/animation/ticker.h>
#include <ui_kit/progress/review.h>

#include <QPointer>

#include <algorithm>
#include <whiteboard/whiteboard_log.h>

namespace ivra::whiteboard {

using std::chrono::milliseconds;

namespace {

constexpr qint64 kMsPerGrapheme = 68;
constexpr qint64 kShortestEstimateMs = 2200;
// A player may stop just short of the full length, so audio counts as ended from here on: at 9990
// ms of a 10000 ms step.
constexpr double kAudioEnd = 0.999;

bool isVoice(const QString &voice)
{
    return voice == QLatin1String("male") || voice == QLatin1String("female");
}

} // namespace

LessonPlayback::LessonPlayback(BoardContent &board, const LiveLesson &live, WhiteboardApi &api, Preferences &prefs,
    const WbDevices &devices, ChangeNotifier &listeners, WbAudio *audio, QObject *parent)
    : QObject(parent)
    , m_board(board)
    , m_live(live)
    , m_api(api)
    , m_prefs(prefs)
    , m_listeners(listeners)
    , m_ticker(new ui::Ticker(this))
    , m_audio(audio ? audio : createWbAudio(devices.media, devices.clock, this))
    , m_clock(devices.clock)
    , m_time(devices.clock)
    , m_device(devices.device)
{
    m_audio->setParent(this);
    connect(m_ticker, &ui::Ticker::tick, this, &LessonPlayback::onTick);
    connect(m_audio, &WbAudio::completed, this, &LessonPlayback::endAudio);
    // A player that fails mid-step ends the step instead of leaving it playing for good.
    connect(m_audio, &WbAudio::failed, this, [this](const Error &error) {
        log(lcWhiteboard(), QStringLiteral("Whiteboard audio failed: ") + error.toString());
        endAudio();
    });
    if (const auto voice = m_prefs.getString(QString::fromLatin1(kVoicePreference)); voice && isVoice(*voice))
        m_voice = *voice;
}

LessonPlayback::~LessonPlayback()
{
    ++m_playGen;
    m_ticker->stop();
    // The narration player goes with its children, and its files with it.
}

// 32 clusters give 2176 ms and are raised to 2200; 33 give 2244 and stand.
milliseconds LessonPlayback::estimate(const QString &narration)
{
    return milliseconds(std::max(kMsPerGrapheme * graphemeCount(narration), kShortestEstimateMs));
}

std::optional<BoardStatus> LessonPlayback::status() const
{
    switch (m_phase) {
    // The rest after a step, and the wait for live steps that may follow it, still show as
    // playing.
    case Phase::playing:
    case Phase::ending:
        return BoardStatus::playing;
    case Phase::paused:
        return BoardStatus::paused;
    case Phase::still:
        break;
    }
    return std::nullopt;
}

// ---- speech -------------------------------------------------------------------------------

std::shared_ptr<PendingSpeech> LessonPlayback::audioFor(int index)
{
    if (auto cached = m_audioCache.find(index))
        return cached;
    auto entry = std::make_shared<PendingSpeech>();
    // Stored before the request goes out, so a second call for the same step shares the one answer
    // instead of asking again.
    m_audioCache.insert(index, entry);
    const QString narration = m_board.steps()[size_t(index)].say;
    if (narration.isEmpty()) {
        entry->resolve(std::nullopt);
        return entry;
    }
    const LessonRange *range = m_board.lessonOf(index);
    fetchSpeech(entry, index, narration, range ? range->lesson.language : m_board.locale());
    return entry;
}

// Every way out resolves the entry, because play may be waiting on it; nullopt makes the step fall
// back to estimated timing. The object may be destroyed during either await, hence the check of
// self before members are touched again.
QCoro::Task<> LessonPlayback::fetchSpeech(
    std::shared_ptr<PendingSpeech> entry, int index, QString narration, QString language)
{
    QPointer self(this);
    const auto bytes = co_await m_api.tts(std::move(narration), std::move(language), m_board.locale(), m_voice, this);
    if (!self) {
        entry->resolve(std::nullopt);
        co_return;
    }
    if (!bytes) {
        speechFailed(index, &bytes.error(), bytes.error().toString());
        entry->resolve(std::nullopt);
        co_return;
    }
    const auto path = co_await m_audio->store(bytes.value());
    if (!self) {
        entry->resolve(std::nullopt);
        co_return;
    }
    if (!path) {
        speechFailed(index, nullptr, path.error().toString());
        entry->resolve(std::nullopt);
        co_return;
    }
    entry->resolve(path.value());
}

void LessonPlayback::speechFailed(int index, const WhiteboardApiException *error, const QString &errorText)
{
    log(lcWhiteboard(), QStringLiteral("Whiteboard TTS failed for step %1: %2").arg(index).arg(errorText));
    // An error is passed only for a failed request; a file that could not be stored counts as a
    // plain failure without a message. The first message received is kept over later ones.
    VoiceTrouble &trouble = error && error->kind() == ServiceError::ttsBlocked ? m_voiceBlocked : m_voiceFailed;
    trouble.happened = true;
    if (!trouble.message && error)
        trouble.message = error->message;
}

// ---- playing a step -----------------------------------------------------------------------

QCoro::Task<> LessonPlayback::play(int index, int generation)
{
    if (generation != m_playGen)
        co_return;
    if (index >= m_board.stepCount()) {
        if (m_live.expected()) {
            // More steps may still come, so the run parks here. The phase is left alone, and after
            // a played step the board goes on showing as playing.
            m_waitingAt = index;
            m_ticker->stop();
            m_listeners.notifyListeners();
            co_return;
        }
        finish();
        co_return;
    }
    QPointer self(this);
    auto speech = audioFor(index);
    if (index + 1 < m_board.stepCount())
        audioFor(index + 1);
    const std::optional<QString> path = co_await PendingSpeech::result(speech);
    // Checked after each await: an interruption meanwhile may have removed the step, and indexing
    // it below would then go out of range.
    if (!self || generation != m_playGen)
        co_return;
    // Live steps may have arrived meanwhile.
    if (index + 1 < m_board.stepCount())
        audioFor(index + 1);

    milliseconds duration = estimate(m_board.steps()[size_t(index)].say);
    bool withAudio = false;
    if (path) {
        const auto loaded = co_await m_audio->load(*path);
        if (!self || generation != m_playGen)
            co_return;
        if (!loaded) {
            log(lcWhiteboard(), QStringLiteral("Whiteboard audio load failed: ") + loaded.error().toString());
        } else if (loaded.value() && *loaded.value() > milliseconds(0)) {
            withAudio = true;
            duration = *loaded.value();
        }
    }
    startStep(index, duration, withAudio);
}

void LessonPlayback::startStep(int index, milliseconds duration, bool withAudio)
{
    m_currentStep = index;
    m_progress = 0;
    m_stepDuration = duration;
    ++m_stepSerial;
    if (BoardLayout *layout = m_board.layout())
        layout->schedule(index, duration);
    m_phase = Phase::playing;
    m_timing = withAudio ? Timing::audio : Timing::clock;
    Q_EMIT shown();
    m_listeners.notifyListeners();

    // The clock runs in audio steps too, so when the player refuses to start, the step is already
    // timed by it, over the audio's length.
    m_clock.stop();
    m_clock.reset();
    m_clock.start();
    if (withAudio) {
        m_audio->setVolume(m_muted ? 0 : 1);
        if (!m_audio->play())
            m_timing = Timing::clock;
        watchStall();
    }
    if (!m_ticker->isActive())
        m_ticker->start();
}

void LessonPlayback::finish()
{
    m_phase = Phase::still;
    m_ticker->stop();
    m_board.bumpRepaint();
    Q_EMIT shown();
    m_listeners.notifyListeners();
    if (m_board.hasContent())
        kit::IvraReview::success({ &m_prefs, &m_time, &m_device }, this, kReviewDelayMs);
}

void LessonPlayback::watchStall()
{
    // No real position is -1, so the first tick counts as a move and the stall time runs from
    // there. togglePause calls this on resuming, or a pause longer than kStallMs would look like a
    // stall.
    m_lastPosition = milliseconds(-1);
    m_lastMoveMs = m_time.elapsedMs();
}

void LessonPlayback::endAudio()
{
    // Ignored when the clock times the step, so a late signal from the player cannot end it. The
    // ending itself is left to the next tick.
    if (m_timing == Timing::audio)
        m_timing = Timing::audioEnded;
}

void LessonPlayback::onTick()
{
    // A step that ended stays whole through the rest: a player past its end may read its
    // position as 0 again, which would take the step's ink off the board for a moment.
    if (m_phase != Phase::playing || m_currentStep < 0)
        return;
    const qint64 total = m_stepDuration.count();
    // With 4000 ms of audio and the player at 1000 the progress is 0.25; after the audio's end the
    // position is taken as the whole length.
    const qint64 position = m_timing == Timing::clock ? m_clock.elapsedMs()
        : m_timing == Timing::audioEnded              ? total
                                                      : m_audio->position().count();
    m_progress = total <= 0 ? 1 : std::clamp(double(position) / double(total), 0.0, 1.0);
    m_board.bumpRepaint();

    if (m_timing == Timing::audio) {
        const qint64 now = m_time.elapsedMs();
        if (milliseconds(position) != m_lastPosition) {
            m_lastPosition = milliseconds(position);
            m_lastMoveMs = now;
        } else if (now - m_lastMoveMs >= kStallMs) {
            log(lcWhiteboard(), QStringLiteral("Whiteboard audio stalled at %1 ms").arg(position));
            m_timing = Timing::audioEnded;
        }
    }

    const bool done
        = m_timing == Timing::clock ? m_progress >= 1 : (m_timing == Timing::audioEnded || m_progress >= kAudioEnd);
    if (!done)
        return;
    // Later ticks return at the top until the phase is playing again. The generation is captured
    // now, so an interruption during the rest makes this call of play do nothing.
    m_phase = Phase::ending;
    m_progress = 1;
    m_board.bumpRepaint();
    const int next = m_currentStep + 1;
    const int generation = m_playGen;
    singleShot(kStepRestMs, this, [this, next, generation] { play(next, generation); });
}

void LessonPlayback::resumeIfWaiting()
{
    if (isWaiting()) {
        if (m_phase == Phase::paused)
            return;
        // When no more steps are expected, play is still called with the index past the last step
        // and goes on to finish.
        if (*m_waitingAt < m_board.stepCount() || !m_live.expected()) {
            const int at = *std::exchange(m_waitingAt, std::nullopt);
            play(at, m_playGen);
        }
        return;
    }
    if (status() == BoardStatus::playing && m_currentStep + 1 < m_board.stepCount())
        audioFor(m_currentStep + 1);
}

int LessonPlayback::interrupt(bool dropUnplayed)
{
    ++m_playGen;
    m_waitingAt.reset();
    m_ticker->stop();
    m_clock.stop();
    m_clock.reset();
    m_audio->stop();
    if (m_board.hasContent()) {
        const int last = m_board.stepCount() - 1;
        const bool active = status().has_value();
        m_progress = 1;
        // When step 3 of 0 to 9 is playing, count is 4: steps 4 to 9 go, with their speech, and
        // the board is laid out again without them. Otherwise the last step becomes the current
        // one, fully drawn.
        if (dropUnplayed && active && m_currentStep >= 0 && m_currentStep < last) {
            const int count = m_currentStep + 1;
            m_board.keepSteps(count);
            m_audioCache.dropFrom(count);
            relayout();
        } else {
            m_currentStep = last;
        }
        m_board.bumpRepaint();
    }
    m_phase = Phase::still;
    return m_playGen;
}

// Only sets the state, so the caller must interrupt first and tell the listeners afterwards. The
// zero duration keeps a later relayout from scheduling the step; an empty board ends at step -1
// with progress 0.
void LessonPlayback::showWhole()
{
    m_audioCache.clear();
    // The player was stopped by the interruption before; nothing plays from these files now.
    m_audio->deleteStored();
    m_currentStep = m_board.stepCount() - 1;
    m_progress = m_board.hasContent() ? 1 : 0;
    m_stepDuration = milliseconds(0);
    m_phase = Phase::still;
}

void LessonPlayback::reset()
{
    showWhole();
    m_voiceFailed = {};
    m_voiceBlocked = {};
}

void LessonPlayback::relayout()
{
    if (m_board.relayout(m_currentStep, m_stepDuration))
        m_listeners.notifyListeners();
}

// ---- controls -----------------------------------------------------------------------------

void LessonPlayback::togglePause()
{
    if (status() == BoardStatus::playing) {
        // Remembers whether a step was being drawn or resting, so that resuming returns to the
        // same phase.
        m_resumeTo = m_phase;
        m_phase = Phase::paused;
        m_ticker->stop();
        m_clock.stop();
        if (m_timing != Timing::clock)
            m_audio->pause();
    } else if (m_phase == Phase::paused && isWaiting()) {
        // A paused wait has no step to restart, neither clock nor audio; it goes on only if steps
        // came or none are expected.
        m_phase = m_resumeTo;
        resumeIfWaiting();
    } else if (m_phase == Phase::paused) {
        m_phase = m_resumeTo;
        m_clock.start();
        if (m_timing != Timing::clock) {
            m_audio->play();
            watchStall();
        }
        m_ticker->start();
    }
    m_listeners.notifyListeners();
}

void LessonPlayback::toggleMute()
{
    m_muted = !m_muted;
    m_audio->setVolume(m_muted ? 0 : 1);
    m_listeners.notifyListeners();
}

void LessonPlayback::setVoice(const QString &voice)
{
    if (!isVoice(voice) || voice == m_voice)
        return;
    m_voice = voice;
    // The current step goes on in the old voice; later steps are asked for again.
    m_audioCache.dropFrom(m_currentStep + 1);
    m_prefs.setString(QString::fromLatin1(kVoicePreference), voice);
    m_listeners.notifyListeners();
}

void LessonPlayback::replayFrom(int part)
{
    const auto &lessons = m_board.lessons();
    if (!m_board.hasContent() || part < 0 || part >= int(lessons.size())
        || lessons[size_t(part)]->start >= m_board.stepCount())
        return;
    // A board that was playing shows as playing while the part's first step gets its speech.
    const bool wasPlaying = status().has_value();
    const int generation = interrupt();
    if (wasPlaying)
        m_phase = Phase::ending;
    const int start = lessons[size_t(part)]->start;
    // For a part starting at step 5 this stands at step 4, complete, so earlier parts stay visible
    // and the replayed one is not drawn yet.
    m_currentStep = start - 1;
    m_progress = 1;
    m_board.bumpRepaint();
    play(start, generation);
}

double LessonPlayback::focusY() const
{
    const BoardLayout *layout = m_board.layout();
    if (!layout || m_currentStep < 0)
        return 0;
    double lowest = 0;
    // Ink of the step that has not begun is left out, so the focus can move down as the step is
    // drawn.
    for (const InkItemPtr &item : layout->itemsOf(m_currentStep))
        if (localProgress(*item, m_currentStep, m_progress) > 0)
            lowest = std::max(lowest, item->bounds().bottom());
    return lowest * m_board.scale();
}

} // namespace ivra::whiteboard
