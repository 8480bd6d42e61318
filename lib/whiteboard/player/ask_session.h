#pragma once

#include "live_lesson.h"

#include <whiteboard/api/whiteboard_api.h>
#include <whiteboard/engine/render/board_source.h>

#include <core/change_notifier.h>

#include <QObject>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

namespace ivra::ui {
class MethodChannel;
}

namespace ivra::whiteboard {

class BoardContent;
class LessonPlayback;

// What a question may carry besides its words.
struct AskAttachments {
    std::optional<QString> fileName;
    std::optional<QString> fileUrl;
    std::optional<QString> imageBase64;
};

// What went wrong, as the page tells it: its error code and the server's words, if any.
struct BoardError {
    QString code;
    std::optional<QString> message;
    std::optional<QString> title;
};

// One board's conversation with the server: the questions asked by text or voice with the
// lesson each brings (shown step by step while the server writes it), the session they belong
// to, the saved sessions and the error the last of them left.
//
// An answer that comes after a newer question, an opened or cleared session or a stop is
// dropped: every question carries a generation.
class AskSession final : public QObject {
    Q_OBJECT
public:
    static constexpr int kHistoryTurns = 4;

    // All of them outlive the session; backgroundTime is the host that keeps the app running
    // while a question is out.
    AskSession(WhiteboardApi &api, BoardContent &board, LiveLesson &live, LessonPlayback &playback,
        ChangeNotifier &listeners, ui::MethodChannel &backgroundTime, QObject *parent);
    ~AskSession() override;

    // Asks for a lesson and plays it; nothing without words, a picture or a file URL. False when
    // the question failed (its error is set): not when it was answered, dropped or overtaken.
    QCoro::Task<bool> ask(QString question, AskAttachments attachments = {});
    // Transcribes the recording, then asks with its words.
    QCoro::Task<> askWithAudio(QByteArray wav, AskAttachments attachments = {});
    // Shows a saved session, complete and still; false when it has no lesson or failed.
    QCoro::Task<bool> openSession(QString id);
    QCoro::Task<> deleteSession(QString id);
    QCoro::Task<> refreshRecent();
    // Stops playing and drops the answer awaited; the steps received so far stay.
    void stopPlayback();
    // Empties the board and starts a new session.
    void clear();
    void clearError();

    // listening or thinking while they show; otherwise the board rests.
    [[nodiscard]] BoardStatus status() const;
    [[nodiscard]] const std::optional<QString> &sessionId() const { return m_sessionId; }
    [[nodiscard]] const std::vector<SessionSummary> &recent() const { return m_recent; }
    [[nodiscard]] bool recentLoaded() const { return m_recentLoaded; }
    [[nodiscard]] const std::optional<QString> &openingId() const { return m_openingId; }
    [[nodiscard]] bool isOpening() const { return m_openingId.has_value(); }
    [[nodiscard]] const std::optional<BoardError> &error() const { return m_error; }

private:
    enum class Phase {
        idle,
        listening, // a recording is transcribed
        thinking, // a question is out and none of its steps shows yet
    };

    int interrupt(bool dropUnplayed);
    void stopLive();
    void onLiveLesson(const Lesson &lesson);
    void lessonArrived(const Lesson &lesson, const QString &question);
    // False when the live steps received stand for the lesson.
    bool lessonFailed(const WhiteboardApiException &error);
    bool finishLive();
    void fail(QString code, const WhiteboardApiException *cause = nullptr);

    WhiteboardApi &m_api;
    BoardContent &m_board;
    LiveLesson &m_live;
    LessonPlayback &m_playback;
    ChangeNotifier &m_listeners;
    ui::MethodChannel &m_backgroundTime;
    Phase m_phase = Phase::idle;
    int m_askGen = 0;
    std::optional<QString> m_sessionId;
    std::vector<SessionSummary> m_recent;
    bool m_recentLoaded = false;
    std::optional<QString> m_openingId;
    std::optional<BoardError> m_error;
};

} // namespace ivra::whiteboard
