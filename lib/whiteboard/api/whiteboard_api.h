#pragma once

#include <whiteboard/api/lesson.h>

#include <backend/app_handle.h>

#include <core/stream.h>
#include <core/value.h>

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>
#include <variant>
#include <vector>

namespace ivra::whiteboard {

// The server's error codes the whiteboard acts on; any other code is `other`.
enum class ServiceError {
    other,
    topicBlocked,
    topicCare,
    dailyLimit,
    unsupportedFile,
    fileFailed,
    audioTooShort,
    ttsBlocked,
};

// Every failure of the whiteboard's service calls: the server's "error" code, or the platform's
// code and message for a call that did not get through.
struct WhiteboardApiException {
    QString code;
    std::optional<QString> message; // for the student, trimmed; none when absent or blank
    std::optional<QString> title;

    [[nodiscard]] QString toString() const { return QStringLiteral("WhiteboardApiException: ") + code; }
    [[nodiscard]] ServiceError kind() const;
};

// A value or the call's failure.
template <typename T> class [[nodiscard]] ApiResult {
public:
    ApiResult(T value)
        : m_data(std::in_place_index<0>, std::move(value))
    {
    }
    ApiResult(WhiteboardApiException error)
        : m_data(std::in_place_index<1>, std::move(error))
    {
    }
    [[nodiscard]] bool ok() const { return m_data.index() == 0; }
    explicit operator bool() const { return ok(); }
    [[nodiscard]] const T &value() const & { return std::get<0>(m_data); }
    [[nodiscard]] T &&value() && { return std::get<0>(std::move(m_data)); }
    [[nodiscard]] const WhiteboardApiException &error() const { return std::get<1>(m_data); }

private:
    std::variant<T, WhiteboardApiException> m_data;
};

template <> class [[nodiscard]] ApiResult<void> {
public:
    ApiResult() = default;
    ApiResult(WhiteboardApiException error)
        : m_data(std::in_place_index<1>, std::move(error))
    {
    }
    [[nodiscard]] bool ok() const { return m_data.index() == 0; }
    explicit operator bool() const { return ok(); }
    // Like ApiResult<T>'s: a success asked for its error throws instead of reading nothing.
    [[nodiscard]] const WhiteboardApiException &error() const { return std::get<1>(m_data); }

private:
    std::variant<std::monostate, WhiteboardApiException> m_data;
};

// One earlier question of the session, sent as context with the next.
struct LessonTurn {
    QString question;
    QString title;
    QString spoken;

    [[nodiscard]] ValueMap toJson() const;
    friend bool operator==(const LessonTurn &, const LessonTurn &) = default;
};

// A saved board as the history lists it.
struct SessionSummary {
    QString id;
    QString title;
    int turnCount = 1;
    QDateTime updatedAt; // local time
};

// One question of a saved board with its lesson.
struct SavedTurn {
    QString question;
    QString fileName;
    Lesson lesson;
};

struct WhiteboardIdeas {
    QStringList suggestions;
};

struct LessonRequest {
    QString question; // empty when asked only with a picture or a file
    std::optional<QString> imageBase64;
    std::optional<QString> fileUrl;
    std::optional<QString> fileName;
    std::optional<QString> sessionId;
    QString locale; // "ar" or "en"
    std::vector<LessonTurn> history; // oldest first
    QString liveId;
};

// The client of the whiteboard's callable functions (region us-central1) and of the live-lesson
// document the server fills while it writes a lesson, in app's document store for app's
// signed-in student. Virtual so that tests of its users can answer in their place.
class WhiteboardApi {
public:
    static constexpr int kLessonTimeoutMs = 175'000;
    static constexpr int kSpeechTimeoutMs = 50'000; // speech and transcription
    static constexpr int kSessionsTimeoutMs = 25'000;
    static constexpr int kSuggestTimeoutMs = 20'000;

    explicit WhiteboardApi(backend::AppHandle app)
        : m_app(std::move(app))
    {
    }
    virtual ~WhiteboardApi() = default;

    // Each call's request is aborted the moment its owner (the object awaiting it) is destroyed,
    // and the call fails with "cancelled": the caller checks that it still exists afterwards.
    [[nodiscard]] virtual QCoro::Task<ApiResult<Lesson>> lesson(LessonRequest request, const QObject *owner = nullptr);
    // The narration's MP3 bytes; voice is "male" or "female".
    [[nodiscard]] virtual QCoro::Task<ApiResult<QByteArray>> tts(
        QString text, QString language, QString locale, QString voice, const QObject *owner = nullptr);
    // The recording's words, trimmed; empty when nothing was heard.
    [[nodiscard]] virtual QCoro::Task<ApiResult<QString>> transcribe(
        QByteArray wav, QString locale, const QObject *owner = nullptr);
    [[nodiscard]] virtual QCoro::Task<ApiResult<std::vector<SessionSummary>>> sessions(const QObject *owner = nullptr);
    [[nodiscard]] virtual QCoro::Task<ApiResult<std::vector<SavedTurn>>> session(
        QString id, QString locale, const QObject *owner = nullptr);
    [[nodiscard]] virtual QCoro::Task<ApiResult<void>> deleteSession(QString id, const QObject *owner = nullptr);
    [[nodiscard]] virtual QCoro::Task<ApiResult<WhiteboardIdeas>> suggestions(
        QString locale, std::optional<QString> major, const QObject *owner = nullptr);
    // The lesson as the server writes it for this live id; nothing while signed out, once the app
    // has closed or when the document cannot be followed (logged).
    [[nodiscard]] virtual Stream<Lesson> liveLesson(QString liveId);

protected:
    // A stand-in that answers in the client's place: it follows no app.
    WhiteboardApi() = default;

    // Calls one of app's functions; an answer whose "ok" is not true fails with its "error" code.
    [[nodiscard]] static QCoro::Task<ApiResult<ValueMap>> _call(
        backend::AppHandle app, QString name, ValueMap request, int timeoutMs, const QObject *owner);

private:
    backend::AppHandle m_app;
};

} // namespace ivra::whiteboard
