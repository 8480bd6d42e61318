/*
 * Turns the whiteboard's requests into calls of server functions, and their loosely typed answers
 * into checked C++ values. The calls go through _call, which makes one failure type out of a call
 * that did not get through and an answer that was refused; the methods around it build the body,
 * then convert the part of the answer they need. Unusable rows of a list are skipped, while a
 * lesson without steps or a narration without audio fails the call. liveLesson works apart from
 * this: it follows a document in the store and passes on the lessons read from it.
 */
#include "whiteboard_api.h"

#include <firebase/auth.h>
#include <firebase/firestore/firestore.h>
#include <firebase/functions.h>

#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <whiteboard/whiteboard_log.h>

namespace ivra::whiteboard {

namespace {

const QString kRegion = QStringLiteral("us-central1");

// The text form of a scalar the server sent: a text as it is, anything else as its JSON text.
QString textForm(const Value &value)
{
    // A null would come out as the text "null", so callers whose value may be absent test isNull
    // first.
    return value.isString() ? value.toString() : value.toJsonText();
}

// A trimmed text, or none for anything else and for blanks.
std::optional<QString> userText(const Value &value)
{
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString().trimmed();
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

// A number truncated towards zero and held to lo..hi, or the fallback for anything else.
qint64 truncated(const Value &value, qint64 fallback, qint64 lo, qint64 hi)
{
    // Integers are clamped without passing through a double, which would lose digits above 2^53.
    // The double branch turns 2.9 into 2 and -2.9 into -2; it needs bounds a double holds exactly,
    // as the int limit and kLatestMs are, or the cast back could overflow.
    if (value.isInt())
        return std::clamp(value.toInt(), lo, hi);
    // Clamped as a double first: converting one past the integer range is undefined.
    if (value.isDouble() && std::isfinite(value.toDouble()))
        return qint64(std::clamp(std::trunc(value.toDouble()), double(lo), double(hi)));
    // Reached by NaN and the infinities as well as by texts, nulls and missing fields.
    return fallback;
}

// Dates the server can send stay within the range a date can show (±100 million days).
constexpr qint64 kLatestMs = 8'640'000'000'000'000;

// For failures that carry no text for the student: message and title stay none.
WhiteboardApiException failure(const QString &code)
{
    return WhiteboardApiException { code, std::nullopt, std::nullopt };
}

ValueList historyJson(const std::vector<LessonTurn> &history)
{
    ValueList out;
    for (const LessonTurn &turn : history)
        out.emplace_back(turn.toJson());
    return out;
}

struct NamedError {
    QLatin1String code;
    ServiceError kind;
};

// In the order they are looked for: a text naming both refusals is a care case.
constexpr NamedError kServiceErrors[] = {
    { QLatin1String("topic_care"), ServiceError::topicCare },
    { QLatin1String("topic_blocked"), ServiceError::topicBlocked },
    { QLatin1String("daily_limit"), ServiceError::dailyLimit },
    { QLatin1String("unsupported_file"), ServiceError::unsupportedFile },
    { QLatin1String("file_failed"), ServiceError::fileFailed },
    { QLatin1String("audio_too_short"), ServiceError::audioTooShort },
    { QLatin1String("tts_blocked"), ServiceError::ttsBlocked },
};

} // namespace

// Searches the code for a known name instead of comparing whole texts, because _call puts a
// platform failure's code and message together: "internal: daily_limit reached" still gives
// dailyLimit. The first match in the table wins, so the order of its rows matters.
ServiceError WhiteboardApiException::kind() const
{
    // The server's own code, or a known code inside a platform failure's text.
    for (const NamedError &named : kServiceErrors)
        if (code.contains(named.code))
            return named.kind;
    return ServiceError::other;
}

ValueMap LessonTurn::toJson() const
{
    return ValueMap {
        { QStringLiteral("question"), question },
        { QStringLiteral("title"), title },
        { QStringLiteral("spoken"), spoken },
    };
}

// The arguments are taken by value because the coroutine outlives the caller's full expression:
// references to temporaries would dangle once it suspends at co_await.
QCoro::Task<ApiResult<ValueMap>> WhiteboardApi::_call(
    QString name, ValueMap request, int timeoutMs, const QObject *owner)
{
    const firebase::HttpsCallable callable
        = firebase::Functions::instance(kRegion).httpsCallable(name, { .timeoutMs = timeoutMs });
    const Result<Value> answer = co_await callable.call(Value(std::move(request)), owner);
    // The platform's wording goes into the code only, where kind() can search it; message stays
    // none, so it is not presented as a text for the student.
    if (!answer)
        co_return failure(answer.error().code + QStringLiteral(": ") + answer.error().message);
    const ValueMap data = answer->toMap();
    // Getting an answer is not enough: one without "ok" set to true is a failure, and if it names
    // no error either, its code is "unknown_error".
    if (data.value(QStringLiteral("ok")) == Value(true))
        co_return data;
    const Value error = data.value(QStringLiteral("error"));
    co_return WhiteboardApiException {
        error.isNull() ? QStringLiteral("unknown_error") : textForm(error),
        userText(data.value(QStringLiteral("message"))),
        userText(data.value(QStringLiteral("title"))),
    };
}

QCoro::Task<ApiResult<Lesson>> WhiteboardApi::lesson(LessonRequest request, const QObject *owner)
{
    ValueMap body { { QStringLiteral("question"), request.question } };
    // Absent optional fields are left out of the body, not sent as nulls.
    if (request.imageBase64)
        body.insert(QStringLiteral("imageBase64"), *request.imageBase64);
    if (request.fileUrl)
        body.insert(QStringLiteral("fileUrl"), *request.fileUrl);
    if (request.fileName)
        body.insert(QStringLiteral("fileName"), *request.fileName);
    if (request.sessionId)
        body.insert(QStringLiteral("sessionId"), *request.sessionId);
    body.insert(QStringLiteral("locale"), request.locale);
    body.insert(QStringLiteral("history"), historyJson(request.history));
    body.insert(QStringLiteral("liveId"), request.liveId);
    body.insert(QStringLiteral("figures"), 1);
    auto answer = co_await _call(QStringLiteral("whiteboardLesson"), std::move(body), kLessonTimeoutMs, owner);
    if (!answer)
        co_return answer.error();
    // A lesson that arrives without steps is turned into a failure, so a successful result has at
    // least one step to draw.
    Lesson lesson = Lesson::fromJson(answer.value().value(QStringLiteral("lesson")));
    if (lesson.steps.empty())
        co_return failure(QStringLiteral("empty_lesson"));
    co_return lesson;
}

QCoro::Task<ApiResult<QByteArray>> WhiteboardApi::tts(
    QString text, QString language, QString locale, QString voice, const QObject *owner)
{
    ValueMap body {
        { QStringLiteral("text"), text },
        { QStringLiteral("language"), language },
        { QStringLiteral("voice"), voice },
        { QStringLiteral("locale"), locale },
    };
    auto answer = co_await _call(QStringLiteral("whiteboardTts"), std::move(body), kSpeechTimeoutMs, owner);
    if (!answer)
        co_return answer.error();
    const QString audio = answer.value().value(QStringLiteral("audioBase64")).toString();
    if (audio.isEmpty())
        co_return failure(QStringLiteral("empty_audio"));
    // Base64 is plain ASCII, so the Latin-1 conversion loses nothing. By default Qt's decoder
    // skips characters outside the alphabet instead of reporting them.
    co_return QByteArray::fromBase64(audio.toLatin1());
}

QCoro::Task<ApiResult<QString>> WhiteboardApi::transcribe(QByteArray wav, QString locale, const QObject *owner)
{
    ValueMap body {
        { QStringLiteral("audioBase64"), QString::fromLatin1(wav.toBase64()) },
        { QStringLiteral("mime"), QStringLiteral("audio/wav") },
        { QStringLiteral("locale"), locale },
    };
    auto answer = co_await _call(QStringLiteral("whiteboardStt"), std::move(body), kSpeechTimeoutMs, owner);
    if (!answer)
        co_return answer.error();
    const Value text = answer.value().value(QStringLiteral("text"));
    // Unlike tts, an absent text is a success here: the caller gets an empty string and has to
    // test for it.
    co_return text.isNull() ? QString() : textForm(text).trimmed();
}

QCoro::Task<ApiResult<std::vector<SessionSummary>>> WhiteboardApi::sessions(const QObject *owner)
{
    ValueMap body { { QStringLiteral("action"), QStringLiteral("list") } };
    auto answer = co_await _call(QStringLiteral("whiteboardSessions"), std::move(body), kSessionsTimeoutMs, owner);
    if (!answer)
        co_return answer.error();
    std::vector<SessionSummary> out;
    const Value list = answer.value().value(QStringLiteral("sessions"));
    for (const Value &entry : list.toList()) {
        const Value id = entry["id"];
        // A row without an id could only be opened or deleted as "null".
        if (!entry.isMap() || id.isNull())
            continue;
        const Value title = entry["title"];
        // The upper bound on turnCount makes the cast to int fit. A missing count reads as 1 and a
        // negative one as 0; a missing date becomes the start of 1970, shown in local time.
        out.push_back(SessionSummary {
            textForm(id),
            title.isNull() ? QString() : textForm(title),
            int(truncated(entry["turnCount"], 1, 0, std::numeric_limits<int>::max())),
            QDateTime::fromMSecsSinceEpoch(truncated(entry["updatedAt"], 0, -kLatestMs, kLatestMs)).toLocalTime(),
        });
    }
    co_return out;
}

QCoro::Task<ApiResult<std::vector<SavedTurn>>> WhiteboardApi::session(QString id, QString locale, const QObject *owner)
{
    ValueMap body {
        { QStringLiteral("action"), QStringLiteral("get") },
        { QStringLiteral("id"), id },
        { QStringLiteral("figures"), 1 },
        { QStringLiteral("locale"), locale },
    };
    auto answer = co_await _call(QStringLiteral("whiteboardSessions"), std::move(body), kSessionsTimeoutMs, owner);
    if (!answer)
        co_return answer.error();
    std::vector<SavedTurn> out;
    const Value turns = answer.value().value(QStringLiteral("session"))["turns"];
    for (const Value &turn : turns.toList()) {
        if (!turn.isMap())
            continue;
        Lesson lesson = Lesson::fromJson(turn["lesson"]);
        // Turns without a drawable lesson are dropped, so the result can be shorter than the saved
        // board, or empty, and still be a success. An index into it is not the turn's index on the
        // server.
        if (lesson.steps.empty())
            continue;
        const Value question = turn["question"];
        const Value fileName = turn["fileName"];
        out.push_back(SavedTurn {
            question.isNull() ? QString() : textForm(question),
            fileName.isNull() ? QString() : textForm(fileName),
            std::move(lesson),
        });
    }
    co_return out;
}

QCoro::Task<ApiResult<void>> WhiteboardApi::deleteSession(QString id, const QObject *owner)
{
    ValueMap body { { QStringLiteral("action"), QStringLiteral("delete") }, { QStringLiteral("id"), id } };
    auto answer = co_await _call(QStringLiteral("whiteboardSessions"), std::move(body), kSessionsTimeoutMs, owner);
    if (!answer)
        co_return answer.error();
    // The default ApiResult<void> is the success state.
    co_return {};
}

QCoro::Task<ApiResult<WhiteboardIdeas>> WhiteboardApi::suggestions(
    QString locale, std::optional<QString> major, const QObject *owner)
{
    ValueMap body { { QStringLiteral("locale"), locale } };
    // An empty major is treated like none, so the server does not receive a blank one.
    if (major && !major->isEmpty())
        body.insert(QStringLiteral("major"), *major);
    auto answer = co_await _call(QStringLiteral("whiteboardSuggest"), std::move(body), kSuggestTimeoutMs, owner);
    if (!answer)
        co_return answer.error();
    WhiteboardIdeas ideas;
    const Value list = answer.value().value(QStringLiteral("suggestions"));
    for (const Value &entry : list.toList())
        if (const auto text = userText(entry))
            ideas.suggestions << *text;
    co_return ideas;
}

Stream<Lesson> WhiteboardApi::liveLesson(QString liveId)
{
    if (!m_app)
        return {};
    // The user is read once, when the stream is made; the stream keeps following that user's
    // document even if another account signs in later.
    const auto &user = m_app->auth().currentUser();
    if (!user)
        return {};
    // The document has a fixed name for each user, so successive lessons share it; liveId is
    // handed to fromLiveDocument to tell them apart.
    const firebase::DocumentRef document = m_app->firestore()
                                               .collection(QStringLiteral("users"))
                                               .doc(user->uid)
                                               .collection(QStringLiteral("whiteboard_live"))
                                               .doc(QStringLiteral("current"));
    // The stream owns its producer and follows the document only while someone listens.
    struct Live {
        StreamController<Lesson> out;
        Subscription upstream;
    };
    auto live = std::make_shared<Live>();
    // The callbacks are stored inside Live's own controller and subscription. Capturing the shared
    // pointer there would make Live own itself and never be freed, so they hold a weak one and
    // lock it on each use.
    std::weak_ptr<Live> weak = live;
    live->out.setOnFirstListen([weak, document, liveId] {
        auto self = weak.lock();
        if (!self)
            return;
        self->upstream = document.snapshots().listen(
            [weak, liveId](const firebase::DocumentSnapshot &snapshot) {
                // A missing document, or one fromLiveDocument gives no lesson for, is passed over
                // without ending the stream.
                if (auto self = weak.lock())
                    if (auto lesson = snapshot.exists ? Lesson::fromLiveDocument(snapshot.data, liveId) : std::nullopt)
                        self->out.add(*lesson);
            },
            [weak](const Error &error) {
                // The error is logged and not forwarded: listeners simply get no further lessons.
                log(lcWhiteboard(), QStringLiteral("Whiteboard live steps unavailable: ") + error.toString());
                if (auto self = weak.lock())
                    self->upstream.cancel();
            });
    });
    live->out.setOnLastCancel([weak] {
        if (auto self = weak.lock())
            self->upstream.cancel();
    });
    // The returned stream takes over the strong reference. Without it Live would be destroyed on
    // return, as the callbacks hold only weak ones.
    return live->out.streamOwning(live);
}

} // namespace ivra::whiteboard
