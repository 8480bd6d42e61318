/*
 * Turns a typed or spoken question into steps on the board. Two sources feed each question: live
 * updates followed under a random id, and the final answer to the request that carries the same
 * id; the first to bring steps starts the playback and the other completes it or finds it done.
 * Starting, stopping, clearing or opening something raises m_askGen, and work that resumes with an
 * older number leaves without touching the board. That counter is separate from the generation the
 * playback returns from interrupt() and expects back in play().
 */
#include "ask_session.h"

#include "board_content.h"
#include "lesson_playback.h"

#include <core/detached.h>
#include <firebase/private_file.h>
#include <ui_kit/progress/background_hold.h>

#include <QPointer>

#include <whiteboard/whiteboard_log.h>

namespace ivra::whiteboard {

namespace {

constexpr int kIdLength = 10;

// The page's error code for a lesson the server would not or could not give.
QString lessonErrorCode(ServiceError kind)
{
    switch (kind) {
    case ServiceError::topicBlocked:
        return QStringLiteral("blocked");
    case ServiceError::topicCare:
        return QStringLiteral("care");
    case ServiceError::dailyLimit:
        return QStringLiteral("limit");
    case ServiceError::unsupportedFile:
        return QStringLiteral("unsupported_file");
    case ServiceError::fileFailed:
        return QStringLiteral("file_failed");
    case ServiceError::other:
    case ServiceError::audioTooShort:
    case ServiceError::ttsBlocked:
        break;
    }
    return QStringLiteral("lesson");
}

BoardError errorOf(QString code, const WhiteboardApiException *cause)
{
    return cause ? BoardError { std::move(code), cause->message, cause->title }
                 : BoardError { std::move(code), std::nullopt, std::nullopt };
}

} // namespace

AskSession::AskSession(WhiteboardApi &api, BoardContent &board, LiveLesson &live, LessonPlayback &playback,
    ChangeNotifier &listeners, ui::MethodChannel &backgroundTime, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_board(board)
    , m_live(live)
    , m_playback(playback)
    , m_listeners(listeners)
    , m_backgroundTime(backgroundTime)
{
    // Once a step plays (or the board played to its end) the board shows it, not the question.
    connect(&m_playback, &LessonPlayback::shown, this, [this] { m_phase = Phase::idle; });
}

AskSession::~AskSession()
{
    // The live callback holds a bare this and reads m_askGen through it, so the live lesson is
    // ended before the session goes.
    ++m_askGen;
    m_live.end();
}

BoardStatus AskSession::status() const
{
    // The playback's own state is not consulted: once the phase is idle, a board with steps
    // reports finished even while one of them plays.
    switch (m_phase) {
    case Phase::listening:
        return BoardStatus::listening;
    case Phase::thinking:
        return BoardStatus::thinking;
    case Phase::idle:
        break;
    }
    return m_board.hasContent() ? BoardStatus::finished : BoardStatus::empty;
}

// ---- asking -------------------------------------------------------------------------------

QCoro::Task<bool> AskSession::ask(QString question, AskAttachments attachments)
{
    // The result is false only when lessonFailed() reports a failure. A blank question without
    // attachments, a superseded question and a lesson kept from its live steps all give true.
    const QString q = question.trimmed();
    if (q.isEmpty() && !attachments.imageBase64 && !attachments.fileUrl)
        co_return true;
    // The id stays until clear() or openSession() changes it, so follow-up questions belong to the
    // same session.
    if (!m_sessionId)
        m_sessionId = firebase::secureRandomId(kIdLength);
    // Runs before the history is read below, so a live lesson cut off by this question is
    // remembered as a turn first.
    interrupt(true);
    const int generation = ++m_askGen;
    m_phase = Phase::thinking;
    m_error.reset();
    m_listeners.notifyListeners();

    // A file sent without words is captioned with its name; a lone photo without a file name gets
    // an empty caption.
    const QString shown = !q.isEmpty() ? q : attachments.fileName.value_or(QString());
    const QString liveId = firebase::secureRandomId(kIdLength);
    m_live.follow(m_api, liveId, shown, [this, generation](const Lesson &lesson) {
        if (m_askGen == generation)
            onLiveLesson(lesson);
    });

    LessonRequest request;
    request.question = q;
    request.imageBase64 = attachments.imageBase64;
    request.fileUrl = attachments.fileUrl;
    request.fileName = attachments.fileName;
    request.sessionId = m_sessionId;
    request.locale = m_board.locale();
    const std::vector<LessonTurn> &turns = m_board.turns();
    // Keeps the newest turns. Were the limit 4, 6 turns would give from = 2 and 3 turns from = 0;
    // the sizes are compared first because an unsigned subtraction below zero would wrap.
    const size_t from = turns.size() > size_t(kHistoryTurns) ? turns.size() - kHistoryTurns : 0;
    request.history.assign(turns.begin() + qsizetype(from), turns.end());
    request.liveId = liveId;

    QPointer self(this);
    // Declared outside the block so the answer outlives the background hold.
    std::optional<ApiResult<Lesson>> answer;
    {
        // The host's background time ends however the question ends.
        const kit::IvraBackgroundHold background(m_backgroundTime);
        answer.emplace(co_await m_api.lesson(std::move(request), this));
    }
    // self is tested first, since reading m_askGen needs a living object. A superseded question
    // changes nothing, because whatever raised the counter now owns the phase and the board.
    if (!self || m_askGen != generation)
        co_return true;
    if (*answer) {
        lessonArrived(answer->value(), shown);
        startDetached(refreshRecent(), lcWhiteboard(), QStringLiteral("Recent lessons"));
        co_return true;
    }
    const WhiteboardApiException &error = answer->error();
    log(lcWhiteboard(), QStringLiteral("Whiteboard lesson failed: ") + error.toString());
    co_return !lessonFailed(error);
}

bool AskSession::lessonFailed(const WhiteboardApiException &error)
{
    // Returns true when the question counts as failed. A refusal of the topic always does; after
    // other errors, live steps that already arrived are kept as the lesson and no error is shown.
    const ServiceError kind = error.kind();
    if (kind == ServiceError::topicBlocked || kind == ServiceError::topicCare) {
        // The returned range is dropped here, unlike in finishLive(), so a refused lesson is not
        // remembered as a turn.
        m_live.end();
        m_playback.stopWaiting();
        // Live steps may be playing: they end drawn and silent rather than frozen mid-stroke
        // under a finished board.
        if (m_playback.status())
            m_playback.interrupt();
        fail(lessonErrorCode(kind), &error);
        return true;
    }
    if (finishLive()) {
        startDetached(refreshRecent(), lcWhiteboard(), QStringLiteral("Recent lessons"));
        return false;
    }
    fail(lessonErrorCode(kind), &error);
    return true;
}

QCoro::Task<> AskSession::askWithAudio(QByteArray wav, AskAttachments attachments)
{
    // Listening covers the transcription. ask() then raises m_askGen again and moves the phase on
    // to thinking, so this method's number serves just the wait for the transcript.
    interrupt(true);
    const int generation = ++m_askGen;
    m_phase = Phase::listening;
    m_error.reset();
    m_listeners.notifyListeners();

    QPointer self(this);
    const auto transcript = co_await m_api.transcribe(std::move(wav), m_board.locale(), this);
    if (!self || m_askGen != generation)
        co_return;
    if (!transcript) {
        const WhiteboardApiException &error = transcript.error();
        log(lcWhiteboard(), QStringLiteral("Whiteboard transcription failed: ") + error.toString());
        fail(error.kind() == ServiceError::audioTooShort ? QStringLiteral("heard_nothing") : QStringLiteral("stt"),
            &error);
        co_return;
    }
    // An empty transcript ends the question even when a photo or file came with it.
    if (transcript.value().isEmpty()) {
        fail(QStringLiteral("heard_nothing"));
        co_return;
    }
    (void)co_await ask(transcript.value(), std::move(attachments));
}

void AskSession::fail(QString code, const WhiteboardApiException *cause)
{
    m_error = errorOf(std::move(code), cause);
    // Back to idle, status() falls to finished or empty depending on what the board still holds.
    m_phase = Phase::idle;
    m_listeners.notifyListeners();
}

// ---- live steps ---------------------------------------------------------------------------

void AskSession::onLiveLesson(const Lesson &lesson)
{
    if (!m_live.expected() || lesson.steps.empty())
        return;
    // Later updates extend the lesson in place and wake a playback that ran out of steps;
    // interrupting it here would restart the drawing with every update.
    if (m_live.phase() == LiveLesson::Phase::playing) {
        m_live.grow(m_board, lesson);
        m_playback.resumeIfWaiting();
        m_listeners.notifyListeners();
        return;
    }
    // Calls the playback directly, because this class's own interrupt() would also end the live
    // lesson that is just starting.
    const int generation = m_playback.interrupt();
    m_live.grow(m_board, lesson);
    m_live.setPlaying();
    m_playback.play(m_live.range()->start, generation);
    m_listeners.notifyListeners();
}

void AskSession::lessonArrived(const Lesson &lesson, const QString &question)
{
    // Without live steps the whole lesson is added at once. The step count is taken before adding:
    // with 12 steps on the board, play() starts at 12, the first new step counting from 0.
    if (!m_live.range()) {
        m_live.end();
        const int generation = m_playback.interrupt();
        const int start = m_board.stepCount();
        m_board.addLesson(lesson, question);
        m_playback.play(start, generation);
        return;
    }
    // The final lesson supplies whatever steps the live updates had not yet brought, before the
    // range is closed and remembered.
    m_live.grow(m_board, lesson);
    finishLive();
}

bool AskSession::finishLive()
{
    // No range means no live step ever reached the board, which lessonFailed() takes as a real
    // failure.
    const RangePtr range = m_live.end();
    if (!range)
        return false;
    m_board.rememberTurn(*range);
    m_playback.resumeIfWaiting();
    m_listeners.notifyListeners();
    return true;
}

void AskSession::stopLive()
{
    // For interruptions: unlike finishLive() it neither resumes the playback nor notifies, and it
    // remembers the turn only if the board still holds its steps.
    const RangePtr range = m_live.end();
    if (range && m_board.holds(range))
        m_board.rememberTurn(*range);
}

int AskSession::interrupt(bool dropUnplayed)
{
    // The playback goes first, as dropping unplayed steps can change what stopLive() finds on the
    // board. m_askGen is left alone; callers raise it themselves.
    const int generation = m_playback.interrupt(dropUnplayed);
    stopLive();
    return generation;
}

// ---- sessions -----------------------------------------------------------------------------

QCoro::Task<> AskSession::refreshRecent()
{
    QPointer self(this);
    auto answer = co_await m_api.sessions(this);
    if (!self)
        co_return;
    if (answer)
        m_recent = std::move(answer).value();
    else
        log(lcWhiteboard(), QStringLiteral("Whiteboard history failed: ") + answer.error().toString());
    // Set after a failure too, which keeps the previous list, so a failed request still counts as
    // loaded.
    m_recentLoaded = true;
    m_listeners.notifyListeners();
}

QCoro::Task<bool> AskSession::openSession(QString id)
{
    m_openingId = id;
    m_listeners.notifyListeners();
    QPointer self(this);
    auto answer = co_await m_api.session(id, m_board.locale(), this);
    if (!self)
        co_return false;
    // The board is untouched up to here, so a session that fails to load leaves the current lesson
    // in place.
    if (!answer || answer.value().empty()) {
        if (!answer) {
            log(lcWhiteboard(), QStringLiteral("Whiteboard open failed: ") + answer.error().toString());
            m_error = errorOf(QStringLiteral("open_failed"), &answer.error());
        }
        m_openingId.reset();
        m_listeners.notifyListeners();
        co_return false;
    }
    // Outdates a question still waiting, whose late answer would otherwise be added to the opened
    // session.
    ++m_askGen;
    interrupt(false);
    m_board.empty();
    for (const SavedTurn &turn : answer.value())
        m_board.addLesson(turn.lesson, turn.question.isEmpty() ? turn.fileName : turn.question, false);
    // Questions asked from now on continue the opened session.
    m_sessionId = id;
    m_playback.showWhole();
    m_phase = Phase::idle;
    m_error.reset();
    m_playback.relayout();
    m_openingId.reset();
    m_listeners.notifyListeners();
    co_return true;
}

QCoro::Task<> AskSession::deleteSession(QString id)
{
    // The entry disappears before the server answers. If the request fails it is not put back
    // here; the next successful refreshRecent() replaces the whole list.
    std::erase_if(m_recent, [&id](const SessionSummary &summary) { return summary.id == id; });
    m_listeners.notifyListeners();
    QPointer self(this);
    const auto answer = co_await m_api.deleteSession(id, this);
    if (!self)
        co_return;
    if (!answer)
        log(lcWhiteboard(), QStringLiteral("Whiteboard delete failed: ") + answer.error().toString());
    // Compared after the wait, so a board that has moved to another session meanwhile is kept.
    if (m_sessionId == id)
        clear();
}

// ---- board --------------------------------------------------------------------------------

void AskSession::stopPlayback()
{
    // With nothing playing, m_askGen stays as it is and a question still being thought about can
    // be answered.
    if (!m_playback.status())
        return;
    // The final answer of a lesson stopped midway is now ignored, while its live steps still on
    // the board are remembered as a turn.
    ++m_askGen;
    interrupt(false);
    m_phase = Phase::idle;
    m_listeners.notifyListeners();
}

void AskSession::clear()
{
    ++m_askGen;
    interrupt(false);
    m_board.empty();
    m_playback.reset();
    m_phase = Phase::idle;
    m_error.reset();
    // The next ask() draws a fresh id and so starts a new session.
    m_sessionId.reset();
    m_playback.relayout();
}

void AskSession::clearError()
{
    if (!m_error)
        return;
    m_error.reset();
    m_listeners.notifyListeners();
}

} // namespace ivra::whiteboard
