#pragma once

#include <whiteboard/api/whiteboard_api.h>

#include <core/stream.h>

#include <QObject>

#include <qcoro/qcorosignal.h>

#include <functional>
#include <memory>

namespace ivra::whiteboard {

// Opens once; what waits on it resumes then.
class TestGate final : public QObject {
    Q_OBJECT
public:
    void open()
    {
        m_open = true;
        Q_EMIT opened();
    }
    [[nodiscard]] bool isOpen() const { return m_open; }
    QCoro::Task<> wait()
    {
        if (!m_open)
            co_await qCoro(this, &TestGate::opened);
    }

Q_SIGNALS:
    void opened();

private:
    bool m_open = false;
};

// The whiteboard's server as the controller sees it: lesson requests wait until the test answers
// them, speech is made at once from the text, the other calls answer what the test set.
class FakeWhiteboardApi final : public WhiteboardApi {
public:
    struct LessonCall {
        LessonRequest request;
        std::shared_ptr<TestGate> gate = std::make_shared<TestGate>();
        std::optional<ApiResult<Lesson>> answer;
    };
    struct TtsCall {
        QString text;
        QString language;
        QString locale;
        QString voice;
    };

    // Answers the i-th lesson request.
    void answerLesson(size_t i, ApiResult<Lesson> answer)
    {
        lessonCalls[i]->answer = std::move(answer);
        lessonCalls[i]->gate->open();
    }
    // Writes the live document of the latest question.
    void pushLive(const Lesson &lesson) { live.add(lesson); }

    QCoro::Task<ApiResult<Lesson>> lesson(LessonRequest request, const QObject *) override
    {
        auto call = std::make_shared<LessonCall>();
        call->request = std::move(request);
        lessonCalls.push_back(call);
        if (lessonAnswerAtOnce) {
            call->answer = lessonAnswerAtOnce;
            call->gate->open();
        }
        co_await call->gate->wait();
        co_return *call->answer;
    }
    QCoro::Task<ApiResult<QByteArray>> tts(
        QString text, QString language, QString locale, QString voice, const QObject *) override
    {
        ttsCalls.push_back(TtsCall { text, language, locale, voice });
        co_return ttsAnswer ? ttsAnswer(text) : ApiResult<QByteArray>(("mp3:" + text).toUtf8());
    }
    QCoro::Task<ApiResult<QString>> transcribe(QByteArray wav, QString, const QObject *) override
    {
        recordings.push_back(wav);
        ApiResult<QString> answer = transcript; // QCoro moves what co_return names
        co_return answer;
    }
    QCoro::Task<ApiResult<std::vector<SessionSummary>>> sessions(const QObject *) override
    {
        ++sessionsCalls;
        ApiResult<std::vector<SessionSummary>> answer = sessionList;
        co_return answer;
    }
    QCoro::Task<ApiResult<std::vector<SavedTurn>>> session(QString, QString, const QObject *) override
    {
        ApiResult<std::vector<SavedTurn>> answer = savedTurns;
        co_return answer;
    }
    QCoro::Task<ApiResult<void>> deleteSession(QString id, const QObject *) override
    {
        deleted << id;
        co_return ApiResult<void>();
    }
    QCoro::Task<ApiResult<WhiteboardIdeas>> suggestions(
        QString locale, std::optional<QString> major, const QObject *) override
    {
        suggestCalls.push_back({ locale, major });
        const ApiResult<WhiteboardIdeas> answer = ideas; // as it stood when asked
        if (const std::shared_ptr<TestGate> gate = suggestGate)
            co_await gate->wait();
        co_return answer;
    }
    Stream<Lesson> liveLesson(QString liveId) override
    {
        liveIds << liveId;
        return live.stream();
    }

    std::vector<std::shared_ptr<LessonCall>> lessonCalls;
    // When set, every lesson request gets it at once, as from a client with no server to wait on.
    std::optional<ApiResult<Lesson>> lessonAnswerAtOnce;
    std::vector<TtsCall> ttsCalls;
    std::function<ApiResult<QByteArray>(const QString &text)> ttsAnswer;
    ApiResult<QString> transcript = QString();
    ApiResult<std::vector<SessionSummary>> sessionList = std::vector<SessionSummary>();
    ApiResult<std::vector<SavedTurn>> savedTurns = std::vector<SavedTurn>();
    QStringList deleted;
    std::vector<QByteArray> recordings;
    struct SuggestCall {
        QString locale;
        std::optional<QString> major;
    };
    std::vector<SuggestCall> suggestCalls;
    ApiResult<WhiteboardIdeas> ideas = WhiteboardIdeas {};
    // Holds suggestion answers until opened; none answers at once.
    std::shared_ptr<TestGate> suggestGate;
    QStringList liveIds;
    int sessionsCalls = 0;
    StreamController<Lesson> live;
};

} // namespace ivra::whiteboard
