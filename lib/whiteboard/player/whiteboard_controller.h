#pragma once

#include "speech_cache.h"
#include "stopwatch.h"

#include <whiteboard/api/wb_audio.h>
#include <whiteboard/api/whiteboard_api.h>
#include <whiteboard/render/board_layout.h>
#include <whiteboard/render/board_source.h>
#include <whiteboard/render/board_tiles.h>

#include <core/change_notifier.h>
#include <core/subscription.h>

#include <QList>
#include <QPointer>
#include <QRectF>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace ivra::ui {
class Ticker;
}
namespace ivra::pdf {
class PdfBoard;
}

namespace ivra::whiteboard {

// One lesson of the board as the replay sheet lists it.
struct BoardPart {
    QString title;
    QString question;
    int stepCount = 0;
};

// What a question may carry besides its words.
struct AskAttachments {
    std::optional<QString> fileName;
    std::optional<QString> fileUrl;
    std::optional<QString> imageBase64;
};

// How playback is interrupted: dropping the steps not played yet, keeping a live lesson going.
struct InterruptOptions {
    bool dropUnplayed = false;
    bool keepLive = false;
};

// The model behind the whiteboard screen: one board collecting every lesson of a session. A
// question goes to the server, the lesson's steps arrive (live, one by one, or all at once),
// are laid out as ink on one tall board and played step by step, each step's ink drawn in
// proportion to how much of its narration has been heard.
//
// changed() fires on every state change the page shows; repaint() fires on every frame whose
// drawn ink changed, so the board repaints without the page rebuilding. Work that finishes late
// is dropped, not cancelled: questions and playback each carry a generation.
class WhiteboardController final : public ChangeNotifier, public BoardSource {
    Q_OBJECT
public:
    static constexpr int kStepRestMs = 380;
    static constexpr int kReviewDelayMs = 2000;
    // A playing step whose audio position has not moved for this long ends.
    static constexpr int kStallMs = 2000;
    static constexpr int kHistoryTurns = 4;
    static constexpr int kSpokenGraphemes = 1200;
    static constexpr char kVoicePreference[] = "wb_voice";

    // api outlives the controller. audio: the narration player (taken over), or null for
    // createWbAudio. The ticker follows the ticker mode of the nearest widget up from parent.
    WhiteboardController(
        WhiteboardApi &api, WbPalette palette, QObject *parent, WbAudio *audio = nullptr, FigureEngine figures = {});
    ~WhiteboardController() override;

    // ---- asking
    // Asks for a lesson and plays it; nothing without words, a picture or a file URL.
    QCoro::Task<> ask(QString question, AskAttachments attachments = {});
    // Transcribes the recording, then asks with its words.
    QCoro::Task<> askWithAudio(QByteArray wav, AskAttachments attachments = {});

    // ---- board and sessions
    // The view's width in logical pixels; the board is 640 units wide below 600, else 1000.
    void setWidth(double width);
    void setLocale(const QString &locale) { m_locale = locale; } // "ar" or "en"
    // Shows a saved session, complete and still; false when it has no lesson or failed.
    QCoro::Task<bool> openSession(QString id);
    QCoro::Task<> deleteSession(QString id);
    QCoro::Task<> refreshRecent();
    // Empties the board and starts a new session.
    void clear();
    void clearError();

    // ---- playback
    void stopPlayback();
    void togglePause();
    void toggleMute();
    void setVoice(const QString &voice);
    void replayFrom(int part);
    // Screen y of the lowest ink drawn so far in the current step.
    [[nodiscard]] double focusY() const;

    // ---- parts and measurements
    [[nodiscard]] std::vector<BoardPart> parts() const;
    [[nodiscard]] double partTop(int part) const; // screen units
    [[nodiscard]] QList<QRectF> itemBounds() const; // board units
    [[nodiscard]] double boardLogicalHeight() const; // board units
    [[nodiscard]] double boardHeight() const; // up to the current step, screen units
    [[nodiscard]] QString boardTitle() const;
    [[nodiscard]] bool hasContent() const { return !m_steps.empty(); }
    // Every item of the board fully drawn, in board units: what the PDF export draws.
    void paintAllInk(QPainter &painter) const;
    // The board as it is now, for the PDF export: stays valid after the controller is gone.
    [[nodiscard]] std::shared_ptr<const pdf::PdfBoard> exportBoard() const;

    // ---- state the page reads
    [[nodiscard]] ChangeNotifier &repaint() const { return *m_repaint; }
    [[nodiscard]] qint64 repaintCount() const { return m_repaintCount; }
    [[nodiscard]] const BoardLayout *layout() const { return m_layout.get(); }
    [[nodiscard]] double width() const { return m_width; }
    [[nodiscard]] double scale() const { return m_scale; }
    [[nodiscard]] const std::vector<LessonStep> &steps() const { return m_steps; }
    [[nodiscard]] double progress() const { return m_progress; }
    [[nodiscard]] std::optional<int> waitingAt() const { return m_waitingAt; } // waits here for live steps
    [[nodiscard]] const std::optional<QString> &sessionId() const { return m_sessionId; }
    [[nodiscard]] const std::vector<SessionSummary> &recent() const { return m_recent; }
    [[nodiscard]] bool recentLoaded() const { return m_recentLoaded; }
    [[nodiscard]] const std::optional<QString> &openingId() const { return m_openingId; }
    [[nodiscard]] const std::optional<QString> &errorCode() const { return m_errorCode; }
    [[nodiscard]] const std::optional<QString> &errorMessage() const { return m_errorMessage; }
    [[nodiscard]] const std::optional<QString> &errorTitle() const { return m_errorTitle; }
    [[nodiscard]] bool muted() const { return m_muted; }
    [[nodiscard]] const QString &voice() const { return m_voice; }
    [[nodiscard]] bool voiceFailed() const { return m_voiceFailed; }
    [[nodiscard]] bool voiceBlocked() const { return m_voiceBlocked; }
    [[nodiscard]] const std::optional<QString> &voiceFailedMessage() const { return m_voiceFailedMessage; }
    [[nodiscard]] const std::optional<QString> &voiceBlockedMessage() const { return m_voiceBlockedMessage; }
    [[nodiscard]] const QString &locale() const { return m_locale; }
    [[nodiscard]] int stepSerial() const { return m_stepSerial; }
    [[nodiscard]] std::chrono::milliseconds stepDuration() const { return m_stepDuration; }
    [[nodiscard]] const std::vector<LessonTurn> &turns() const { return m_turns; }

    // BoardSource: what the board painter reads.
    [[nodiscard]] int currentStep() const override { return m_currentStep; }
    [[nodiscard]] double stepProgress() const override { return m_progress; }
    [[nodiscard]] double boardScale() const override { return m_scale; }
    [[nodiscard]] const BoardLayout *boardLayout() const override { return m_layout.get(); }
    [[nodiscard]] BoardStatus status() const override { return m_status; }
    [[nodiscard]] const WbPalette &palette() const override { return m_palette; }
    [[nodiscard]] BoardTiles *boardTiles() const override { return &m_tiles; }

    // A step's length without audio: 68 ms per grapheme cluster, at least 2.2 s.
    [[nodiscard]] static std::chrono::milliseconds _estimate(const QString &narration);

private:
    struct LessonRange {
        int start = 0;
        int end = 0;
        Lesson lesson;
        QString question;
    };
    using RangePtr = std::shared_ptr<LessonRange>;

    // Board, lessons and live steps.
    void followLive(const QString &liveId, const QString &question, int generation);
    void onLiveLesson(const Lesson &lesson);
    void appendLive(const Lesson &lesson);
    void lessonArrived(const Lesson &lesson, const QString &question);
    bool finishLive();
    void stopLive();
    void dropLive();
    void addLesson(const Lesson &lesson, const QString &question, bool layoutNow);
    void rememberTurn(const QString &question, const QString &title, int start, int end);
    void rememberTurn(const QString &question, const QString &title, const std::vector<LessonStep> &steps);
    void relayout();
    void layOutLesson(BoardLayout &layout, const LessonRange &range, bool withSeparator) const;
    void lessonFailed(const WhiteboardApiException &error);
    void setError(std::optional<QString> code, const WhiteboardApiException *cause = nullptr);
    void emptyBoard();
    [[nodiscard]] BoardStatus restingStatus() const;
    [[nodiscard]] QString partTitle(const LessonRange &range) const;
    void bumpRepaint();

    // Playback.
    QCoro::Task<> _play(int index, int generation);
    void _onTick();
    int _interrupt(InterruptOptions options = {});
    void _resumeIfWaiting();
    std::shared_ptr<PendingSpeech> _audioFor(int index);
    QCoro::Task<> fetchSpeech(std::shared_ptr<PendingSpeech> entry, int index, QString narration, QString language);
    void speechFailed(int index, const QString &errorText, const std::optional<QString> &message);
    [[nodiscard]] const LessonRange *_lessonOf(int index) const;
    void watchStall();

    WhiteboardApi &m_api;
    WbPalette m_palette;
    FigureEngine m_figures;
    ui::Ticker *m_ticker;
    WbAudio *m_audio;
    ChangeNotifier *m_repaint;
    qint64 m_repaintCount = 0;

    std::unique_ptr<BoardLayout> m_layout;
    mutable BoardTiles m_tiles; // painting state: the finished ink of m_layout
    double m_width = 0;
    double m_scale = 1.0;
    std::vector<LessonStep> m_steps;
    std::vector<RangePtr> m_lessons;
    std::vector<LessonTurn> m_turns;
    SpeechCache m_audioCache;

    Subscription m_liveSub;
    RangePtr m_liveRange;
    QString m_liveQuestion;
    bool m_liveActive = false;
    bool m_livePlaying = false;
    std::optional<int> m_waitingAt;
    int m_askGen = 0;

    Stopwatch m_clock;
    int m_currentStep = -1;
    double m_progress = 0;
    std::chrono::milliseconds m_stepDuration { 0 };
    bool m_silent = false;
    bool m_audioDone = false;
    bool m_advancing = false;
    int m_playGen = 0;
    // Where the audio stood when it last moved, to end a step whose player hangs.
    std::chrono::milliseconds m_lastPosition { -1 };
    qint64 m_lastMoveMs = 0;

    BoardStatus m_status = BoardStatus::empty;
    std::optional<QString> m_sessionId;
    std::vector<SessionSummary> m_recent;
    bool m_recentLoaded = false;
    std::optional<QString> m_openingId;
    std::optional<QString> m_errorCode;
    std::optional<QString> m_errorMessage;
    std::optional<QString> m_errorTitle;
    bool m_muted = false;
    QString m_voice = QStringLiteral("male");
    bool m_voiceFailed = false;
    bool m_voiceBlocked = false;
    std::optional<QString> m_voiceFailedMessage;
    std::optional<QString> m_voiceBlockedMessage;
    QString m_locale = QStringLiteral("ar");
    int m_stepSerial = 0;
};

} // namespace ivra::whiteboard
