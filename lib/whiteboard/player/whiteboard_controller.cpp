#include "whiteboard_controller.h"

#include "board_export.h"
#include "graphemes.h"

#include <whiteboard/render/ink_painter.h>

#include <core/detached.h>
#include <core/preferences.h>
#include <firebase/private_file.h>
#include <ui/animation/ticker.h>
#include <ui_kit/progress/background_time.h>

#include <QStringList>

#include <cmath>
#include <whiteboard/whiteboard_log.h>

namespace ivra::whiteboard {

namespace {

constexpr int kIdLength = 10;
constexpr double kNarrowBoard = 640;
constexpr double kWideBoard = 1000;
constexpr double kWideFromWidth = 600;

bool isRightToLeft(const QString &language)
{
    return language.toLower().startsWith(QLatin1String("ar"));
}

bool isVoice(const QString &voice)
{
    return voice == QLatin1String("male") || voice == QLatin1String("female");
}

// Ends the host's background time however the question ends.
struct BackgroundTime {
    BackgroundTime()
    {
        startDetached(kit::IvraBackgroundTime::begin(), lcWhiteboard(), QStringLiteral("Background time"));
    }
    ~BackgroundTime()
    {
        startDetached(kit::IvraBackgroundTime::end(), lcWhiteboard(), QStringLiteral("Background time"));
    }
    BackgroundTime(const BackgroundTime &) = delete;
    BackgroundTime &operator=(const BackgroundTime &) = delete;
};

} // namespace

WhiteboardController::WhiteboardController(
    WhiteboardApi &api, WbPalette palette, QObject *parent, WbAudio *audio, FigureEngine figures)
    : ChangeNotifier(parent)
    , m_api(api)
    , m_palette(std::move(palette))
    , m_figures(std::move(figures))
    , m_ticker(new ui::Ticker(this))
    , m_audio(audio ? audio : createWbAudio(this))
    , m_repaint(new ChangeNotifier(this))
{
    m_audio->setParent(this);
    connect(m_ticker, &ui::Ticker::tick, this, &WhiteboardController::_onTick);
    connect(m_audio, &WbAudio::completed, this, [this] { m_audioDone = true; });
    // A player that fails mid-step ends the step instead of leaving it playing for good.
    connect(m_audio, &WbAudio::failed, this, [this](const Error &error) {
        log(lcWhiteboard(), QStringLiteral("Whiteboard audio failed: ") + error.toString());
        m_audioDone = true;
    });
    if (const auto voice = Preferences::instance().getString(QString::fromLatin1(kVoicePreference));
        voice && isVoice(*voice))
        m_voice = *voice;
}

WhiteboardController::~WhiteboardController()
{
    ++m_playGen;
    ++m_askGen;
    m_liveSub.cancel();
    m_ticker->stop();
    // The narration player goes with its children, and its files with it.
}

// ---- asking -------------------------------------------------------------------------------

QCoro::Task<> WhiteboardController::ask(QString question, AskAttachments attachments)
{
    const QString q = question.trimmed();
    if (q.isEmpty() && !attachments.imageBase64 && !attachments.fileUrl)
        co_return;
    if (!m_sessionId)
        m_sessionId = firebase::secureRandomId(kIdLength);
    _interrupt({ .dropUnplayed = true });
    const int generation = ++m_askGen;
    m_status = BoardStatus::thinking;
    setError(std::nullopt);
    notifyListeners();

    const QString shown = !q.isEmpty() ? q : attachments.fileName.value_or(QString());
    const QString liveId = firebase::secureRandomId(kIdLength);
    followLive(liveId, shown, generation);

    LessonRequest request;
    request.question = q;
    request.imageBase64 = attachments.imageBase64;
    request.fileUrl = attachments.fileUrl;
    request.fileName = attachments.fileName;
    request.sessionId = m_sessionId;
    request.locale = m_locale;
    const size_t from = m_turns.size() > size_t(kHistoryTurns) ? m_turns.size() - kHistoryTurns : 0;
    request.history.assign(m_turns.begin() + qsizetype(from), m_turns.end());
    request.liveId = liveId;

    QPointer self(this);
    std::optional<ApiResult<Lesson>> answer;
    {
        const BackgroundTime background;
        answer.emplace(co_await m_api.lesson(std::move(request), this));
    }
    if (!self || m_askGen != generation)
        co_return;
    if (*answer) {
        lessonArrived(answer->value(), shown);
        startDetached(refreshRecent(), lcWhiteboard(), QStringLiteral("Recent lessons"));
        co_return;
    }
    const WhiteboardApiException &error = answer->error();
    log(lcWhiteboard(), QStringLiteral("Whiteboard lesson failed: ") + error.toString());
    lessonFailed(error);
}

void WhiteboardController::lessonFailed(const WhiteboardApiException &error)
{
    const QString text = error.toString();
    if (text.contains(QLatin1String("topic_blocked")) || text.contains(QLatin1String("topic_care"))) {
        dropLive();
        // Live steps may be playing: they end drawn and silent rather than frozen mid-stroke
        // under a finished board.
        if (m_status == BoardStatus::playing || m_status == BoardStatus::paused)
            _interrupt({ .keepLive = true });
        setError(
            text.contains(QLatin1String("topic_care")) ? QStringLiteral("care") : QStringLiteral("blocked"), &error);
        m_status = restingStatus();
        notifyListeners();
        return;
    }
    if (finishLive()) {
        startDetached(refreshRecent(), lcWhiteboard(), QStringLiteral("Recent lessons"));
        return;
    }
    QString code = QStringLiteral("lesson");
    if (text.contains(QLatin1String("daily_limit")))
        code = QStringLiteral("limit");
    else if (text.contains(QLatin1String("unsupported_file")))
        code = QStringLiteral("unsupported_file");
    else if (text.contains(QLatin1String("file_failed")))
        code = QStringLiteral("file_failed");
    setError(code, &error);
    m_status = restingStatus();
    notifyListeners();
}

QCoro::Task<> WhiteboardController::askWithAudio(QByteArray wav, AskAttachments attachments)
{
    _interrupt({ .dropUnplayed = true });
    const int generation = ++m_askGen;
    m_status = BoardStatus::listening;
    setError(std::nullopt);
    notifyListeners();

    QPointer self(this);
    const auto transcript = co_await m_api.transcribe(std::move(wav), m_locale, this);
    if (!self || m_askGen != generation)
        co_return;
    if (!transcript) {
        const WhiteboardApiException &error = transcript.error();
        log(lcWhiteboard(), QStringLiteral("Whiteboard transcription failed: ") + error.toString());
        setError(error.toString().contains(QLatin1String("audio_too_short")) ? QStringLiteral("heard_nothing")
                                                                             : QStringLiteral("stt"),
            &error);
        m_status = restingStatus();
        notifyListeners();
        co_return;
    }
    if (transcript.value().isEmpty()) {
        setError(QStringLiteral("heard_nothing"));
        m_status = restingStatus();
        notifyListeners();
        co_return;
    }
    co_await ask(transcript.value(), std::move(attachments));
}

// ---- live steps ---------------------------------------------------------------------------

void WhiteboardController::followLive(const QString &liveId, const QString &question, int generation)
{
    m_liveSub.cancel();
    m_liveRange.reset();
    m_liveQuestion = question;
    m_livePlaying = false;
    m_waitingAt.reset();
    m_liveActive = true;
    m_liveSub = m_api.liveLesson(liveId).listen(
        [this, generation](const Lesson &lesson) {
            if (m_askGen == generation)
                onLiveLesson(lesson);
        },
        [this](const Error &error) {
            log(lcWhiteboard(), QStringLiteral("Whiteboard live steps unavailable: ") + error.toString());
            m_liveSub.cancel();
        });
}

void WhiteboardController::onLiveLesson(const Lesson &lesson)
{
    if (!m_liveActive || lesson.steps.empty())
        return;
    if (m_livePlaying) {
        appendLive(lesson);
        _resumeIfWaiting();
        notifyListeners();
        return;
    }
    const int generation = _interrupt({ .keepLive = true });
    appendLive(lesson);
    m_livePlaying = true;
    _play(m_liveRange->start, generation);
    notifyListeners();
}

void WhiteboardController::appendLive(const Lesson &lesson)
{
    if (!m_liveRange) {
        const int count = int(m_steps.size());
        m_liveRange = std::make_shared<LessonRange>(LessonRange { count, count, lesson, m_liveQuestion });
        m_lessons.push_back(m_liveRange);
        if (m_layout) {
            m_layout->rtl = isRightToLeft(lesson.language);
            if (m_lessons.size() > 1)
                m_layout->addSeparator(count);
        }
    }
    m_liveRange->lesson = lesson;
    // The live document only ever grows: steps already taken stay as they were laid out.
    for (auto k = size_t(m_liveRange->end - m_liveRange->start); k < lesson.steps.size(); ++k) {
        m_steps.push_back(lesson.steps[k]);
        m_liveRange->end = int(m_steps.size());
        if (m_layout)
            m_layout->addStep(m_liveRange->end - 1, m_steps.back());
    }
}

void WhiteboardController::lessonArrived(const Lesson &lesson, const QString &question)
{
    if (!m_liveRange) {
        m_liveSub.cancel();
        m_liveActive = false;
        const int generation = _interrupt({ .keepLive = true });
        const int start = int(m_steps.size());
        addLesson(lesson, question, true);
        _play(start, generation);
        return;
    }
    appendLive(lesson);
    finishLive();
}

bool WhiteboardController::finishLive()
{
    m_liveSub.cancel();
    m_liveActive = false;
    const RangePtr range = std::exchange(m_liveRange, nullptr);
    if (!range)
        return false;
    rememberTurn(m_liveQuestion, range->lesson.title, range->start, range->end);
    _resumeIfWaiting();
    notifyListeners();
    return true;
}

void WhiteboardController::stopLive()
{
    m_liveSub.cancel();
    m_liveActive = false;
    const RangePtr range = std::exchange(m_liveRange, nullptr);
    if (range && std::find(m_lessons.begin(), m_lessons.end(), range) != m_lessons.end() && range->start < range->end
        && range->end <= int(m_steps.size()))
        rememberTurn(m_liveQuestion, range->lesson.title, range->start, range->end);
}

void WhiteboardController::dropLive()
{
    m_liveSub.cancel();
    m_liveActive = false;
    m_liveRange.reset();
    m_waitingAt.reset();
}

// ---- lessons and turns --------------------------------------------------------------------

void WhiteboardController::addLesson(const Lesson &lesson, const QString &question, bool layoutNow)
{
    const int start = int(m_steps.size());
    m_steps.insert(m_steps.end(), lesson.steps.begin(), lesson.steps.end());
    m_lessons.push_back(std::make_shared<LessonRange>(LessonRange { start, int(m_steps.size()), lesson, question }));
    rememberTurn(question, lesson.title, lesson.steps);
    if (layoutNow && m_layout)
        layOutLesson(*m_layout, *m_lessons.back(), m_lessons.size() > 1);
}

void WhiteboardController::rememberTurn(const QString &question, const QString &title, int start, int end)
{
    rememberTurn(question, title, std::vector<LessonStep>(m_steps.begin() + start, m_steps.begin() + end));
}

void WhiteboardController::rememberTurn(
    const QString &question, const QString &title, const std::vector<LessonStep> &steps)
{
    QStringList narrations;
    for (const LessonStep &step : steps)
        narrations << step.say;
    m_turns.push_back(LessonTurn { question, title, firstGraphemes(narrations.join(u' '), kSpokenGraphemes) });
}

// ---- layout -------------------------------------------------------------------------------

void WhiteboardController::setWidth(double width)
{
    // A board is never laid out at a width it cannot measure (NaN slips through comparisons).
    if (!std::isfinite(width) || width <= 0 || std::abs(width - m_width) < 0.5)
        return;
    m_width = width;
    m_scale = width / (width < kWideFromWidth ? kNarrowBoard : kWideBoard);
    relayout();
}

void WhiteboardController::layOutLesson(BoardLayout &layout, const LessonRange &range, bool withSeparator) const
{
    layout.rtl = isRightToLeft(range.lesson.language);
    if (withSeparator)
        layout.addSeparator(range.start);
    for (int i = range.start; i < range.end; ++i)
        layout.addStep(i, m_steps[size_t(i)]);
}

void WhiteboardController::relayout()
{
    if (m_width <= 0)
        return;
    auto layout = std::make_unique<BoardLayout>(
        m_width < kWideFromWidth ? kNarrowBoard : kWideBoard, isRightToLeft(m_locale), m_palette, m_figures);
    for (size_t k = 0; k < m_lessons.size(); ++k)
        layOutLesson(*layout, *m_lessons[k], k > 0);
    m_layout = std::move(layout);
    m_tiles.clear();
    if (m_currentStep >= 0 && m_stepDuration > std::chrono::milliseconds(0))
        m_layout->schedule(m_currentStep, m_stepDuration);
    bumpRepaint();
    notifyListeners();
}

// ---- sessions -----------------------------------------------------------------------------

QCoro::Task<> WhiteboardController::refreshRecent()
{
    QPointer self(this);
    auto answer = co_await m_api.sessions(this);
    if (!self)
        co_return;
    if (answer)
        m_recent = std::move(answer).value();
    else
        log(lcWhiteboard(), QStringLiteral("Whiteboard history failed: ") + answer.error().toString());
    m_recentLoaded = true;
    notifyListeners();
}

QCoro::Task<bool> WhiteboardController::openSession(QString id)
{
    m_openingId = id;
    notifyListeners();
    QPointer self(this);
    auto answer = co_await m_api.session(id, m_locale, this);
    if (!self)
        co_return false;
    if (!answer || answer.value().empty()) {
        if (!answer) {
            log(lcWhiteboard(), QStringLiteral("Whiteboard open failed: ") + answer.error().toString());
            setError(QStringLiteral("open_failed"), &answer.error());
        }
        m_openingId.reset();
        notifyListeners();
        co_return false;
    }
    ++m_askGen;
    _interrupt();
    emptyBoard();
    for (const SavedTurn &turn : answer.value())
        addLesson(turn.lesson, turn.question.isEmpty() ? turn.fileName : turn.question, false);
    m_sessionId = id;
    m_currentStep = int(m_steps.size()) - 1;
    m_progress = 1;
    m_stepDuration = std::chrono::milliseconds(0);
    m_status = BoardStatus::finished;
    setError(std::nullopt);
    relayout();
    m_openingId.reset();
    notifyListeners();
    co_return true;
}

QCoro::Task<> WhiteboardController::deleteSession(QString id)
{
    std::erase_if(m_recent, [&id](const SessionSummary &summary) { return summary.id == id; });
    notifyListeners();
    QPointer self(this);
    const auto answer = co_await m_api.deleteSession(id, this);
    if (!self)
        co_return;
    if (!answer)
        log(lcWhiteboard(), QStringLiteral("Whiteboard delete failed: ") + answer.error().toString());
    if (m_sessionId == id)
        clear();
}

void WhiteboardController::emptyBoard()
{
    m_steps.clear();
    m_lessons.clear();
    m_turns.clear();
    m_audioCache.clear();
    // The player was stopped by the interruption before; nothing plays from these files now.
    m_audio->deleteStored();
}

void WhiteboardController::clear()
{
    ++m_askGen;
    _interrupt();
    emptyBoard();
    m_currentStep = -1;
    m_progress = 0;
    m_stepDuration = std::chrono::milliseconds(0);
    m_status = BoardStatus::empty;
    setError(std::nullopt);
    m_voiceFailed = false;
    m_voiceBlocked = false;
    m_voiceFailedMessage.reset();
    m_voiceBlockedMessage.reset();
    m_sessionId.reset();
    relayout();
}

// ---- errors -------------------------------------------------------------------------------

void WhiteboardController::setError(std::optional<QString> code, const WhiteboardApiException *cause)
{
    const bool withCause = code && cause;
    m_errorCode = std::move(code);
    m_errorMessage = withCause ? cause->message : std::nullopt;
    m_errorTitle = withCause ? cause->title : std::nullopt;
}

void WhiteboardController::clearError()
{
    if (!m_errorCode)
        return;
    setError(std::nullopt);
    notifyListeners();
}

BoardStatus WhiteboardController::restingStatus() const
{
    return m_steps.empty() ? BoardStatus::empty : BoardStatus::finished;
}

// ---- parts and measurements ---------------------------------------------------------------

QString WhiteboardController::partTitle(const LessonRange &range) const
{
    const QString title = range.lesson.title.trimmed();
    if (!title.isEmpty())
        return title;
    for (int i = range.start; i < range.end && i < int(m_steps.size()); ++i) {
        for (const BoardBlock &block : m_steps[size_t(i)].blocks) {
            QString text;
            if (const auto *t = std::get_if<TitleBlock>(&block.block))
                text = t->text;
            else if (const auto *h = std::get_if<HeadingBlock>(&block.block))
                text = h->text;
            if (!text.trimmed().isEmpty())
                return text;
        }
    }
    return range.question.trimmed();
}

std::vector<BoardPart> WhiteboardController::parts() const
{
    std::vector<BoardPart> out;
    for (const RangePtr &range : m_lessons)
        out.push_back(BoardPart { partTitle(*range), range->question.trimmed(), range->end - range->start });
    return out;
}

double WhiteboardController::partTop(int part) const
{
    if (!m_layout || part <= 0 || part >= int(m_lessons.size()))
        return 0;
    const auto it = m_layout->bottoms.find(m_lessons[size_t(part)]->start - 1);
    return (it == m_layout->bottoms.end() ? 0 : it->second) * m_scale;
}

QList<QRectF> WhiteboardController::itemBounds() const
{
    QList<QRectF> out;
    if (m_layout)
        for (const InkItemPtr &item : m_layout->items)
            out << item->bounds();
    return out;
}

double WhiteboardController::boardLogicalHeight() const
{
    return m_layout ? m_layout->heightUpTo(int(m_steps.size()) - 1) : 0;
}

double WhiteboardController::boardHeight() const
{
    return m_layout ? m_layout->heightUpTo(m_currentStep) * m_scale : 0;
}

QString WhiteboardController::boardTitle() const
{
    if (m_lessons.empty() || m_lessons.front()->lesson.title.isEmpty())
        return QStringLiteral("IvraAI");
    return m_lessons.front()->lesson.title;
}

void WhiteboardController::paintAllInk(QPainter &painter) const
{
    if (m_layout)
        whiteboard::paintAllInk(painter, *m_layout);
}

std::shared_ptr<const pdf::PdfBoard> WhiteboardController::exportBoard() const
{
    return boardSnapshot(m_layout.get(), boardLogicalHeight());
}

void WhiteboardController::bumpRepaint()
{
    ++m_repaintCount;
    m_repaint->notifyListeners();
}

} // namespace ivra::whiteboard
