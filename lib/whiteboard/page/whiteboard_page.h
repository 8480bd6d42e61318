#pragma once

#include "ask/attachment.h"

#include <whiteboard/api/open_request.h>
#include <whiteboard/api/wb_devices.h>
#include <whiteboard/api/whiteboard_api.h>
#include <whiteboard/engine/render/wb_palette.h>

#include <backend/app_handle.h>

#include <core/change_notifier.h>
#include <core/clock.h>

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace ivra {
class Preferences;
}

namespace ivra::backend {
class Session;
}

namespace ivra::whiteboard {

class WhiteboardController;
struct AskAttachments;
class WbAskPill;
class WbAttachmentChip;
class WbBoardView;
class WbMicButton;
class WbPillIcon;
class WbRecordingPill;
class WbRoundIcon;
class WbStartView;
class WbThinkingDots;
class WbVoiceRecorder;

// The whiteboard screen: the student asks by typing, by voice, with a photo or a file; the
// controller fetches a lesson and plays it while the board draws its ink. The page owns the
// controller for its whole life and turns its state into the board with its following scroll,
// the ask bar, the playback pill, toasts, the replay sheet and the PDF export; while the board is
// empty it shows the start view with ideas and the newest saved lessons.
//
// Hidden (another tab in front), a playing lesson is paused and picks up again when the page
// shows, so leaving the tab never loses a lesson.
class WhiteboardPage final : public QWidget {
    Q_OBJECT
public:
    using MajorSource = std::function<std::optional<QString>()>;

    static constexpr int kRecordTickMs = 250;
    static constexpr int kMaxRecordSeconds = 60;
    static constexpr int kMinRecordMs = 700;
    static constexpr qint64 kMinRecordBytes = 4000;
    static constexpr double kQuietestDb = -55.0;
    static constexpr int kMaxLevels = 60;
    static constexpr int kMinIdeas = 3;

    // api, prefs (where ideas and the voice are kept), devices and session (whose student the
    // ideas and attached files are) outlive the page; app stores the files the student attaches;
    // major is read whenever ideas are asked for.
    WhiteboardPage(QWidget *parent, WhiteboardApi &api, Preferences &prefs, const WbDevices &devices,
        backend::AppHandle app, const backend::Session &session, const QColor &brand, MajorSource major);
    ~WhiteboardPage() override;

    // The saved session another screen asks this page to open.
    [[nodiscard]] static OpenRequest &openRequest();

    // ---- what the student does (public for the shell's tests and the start view)
    void send(std::optional<QString> text = std::nullopt);
    [[nodiscard]] bool canSend() const;
    QCoro::Task<> toggleRecording();
    QCoro::Task<> stopRecording(bool send);
    QCoro::Task<> pickImage(bool camera);
    QCoro::Task<> pickFile();
    QCoro::Task<> showAttachMenu();
    QCoro::Task<> replay();
    void replayFrom(int part);
    QCoro::Task<> sharePdf();
    QCoro::Task<> openHistory();
    QCoro::Task<> open(QString id);
    QCoro::Task<> confirmDelete(SessionSummary session);
    QCoro::Task<> loadIdeas();

    // ---- state
    [[nodiscard]] WhiteboardController &controller() const { return *m_c; }
    [[nodiscard]] bool isAr() const;
    [[nodiscard]] const std::optional<WbAttachment> &attachment() const { return m_attachment; }
    // Also while a recording stops.
    [[nodiscard]] bool recording() const { return m_recording != Recording::off; }
    [[nodiscard]] bool sharing() const { return m_sharing; }
    [[nodiscard]] bool following() const;
    [[nodiscard]] const std::optional<QStringList> &ideas() const { return m_ideas; }
    [[nodiscard]] bool wakeLockHeld() const { return m_awake; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The voice question; a second tap while one stops does nothing.
    enum class Recording { off, on, stopping };
    // Ideas asked for again while they load are loaded once more after.
    enum class IdeasLoad { idle, loading, loadingThenAgain };
    // The playback's voice troubles, each told once.
    enum class VoiceNotice { failed = 0x1, blocked = 0x2 };
    using VoiceNotices = QFlags<VoiceNotice>;

    void buildHeader(QWidget *host);
    void buildBoardArea(QWidget *host);
    void buildBottomArea(QWidget *host);
    void buildPlaybackPill(QWidget *host);

    void onLocale();
    void onController();
    void syncWakelock();
    void showErrors();
    void sync();
    void placeOverlays();
    void toast(const QString &text, uint icon, bool error = false, bool longer = false);
    QCoro::Task<> showCare(QString title, QString body);
    void toggleVoice();
    void clearBoard();
    void pauseOffstage();

    void onOpenRequest();
    void recordTick();
    void onAmplitude(double dbfs);
    [[nodiscard]] qint64 recordedMs() const;
    QCoro::Task<> upload(int serial, QString name, QByteArray bytes);
    // typed: what the field held, given back to it when the question fails.
    QCoro::Task<> ask(QString question, AskAttachments attachments, QString typed);
    void setAttachment(std::optional<WbAttachment> attachment);

    WhiteboardApi &m_api;
    Preferences &m_prefs;
    WbDevices m_devices;
    backend::AppHandle m_app;
    const backend::Session &m_session;
    MajorSource m_major;
    WbPalette m_pal;
    WhiteboardController *m_c;

    // Widgets.
    WbRoundIcon *m_historyButton = nullptr;
    WbRoundIcon *m_newBoard = nullptr;
    QLabel *m_title = nullptr;
    QWidget *m_boardArea = nullptr;
    WbBoardView *m_board = nullptr;
    WbStartView *m_start = nullptr;
    QWidget *m_pill = nullptr;
    WbPillIcon *m_replayIcon = nullptr;
    WbPillIcon *m_pdfIcon = nullptr;
    WbPillIcon *m_playIcon = nullptr;
    WbPillIcon *m_muteIcon = nullptr;
    WbPillIcon *m_voiceIcon = nullptr;
    QWidget *m_cover = nullptr;
    WbThinkingDots *m_thinking = nullptr;
    QLabel *m_hint = nullptr;
    WbAttachmentChip *m_chip = nullptr;
    QWidget *m_share = nullptr;
    QLabel *m_shareLabel = nullptr;
    WbAskPill *m_ask = nullptr;
    WbRecordingPill *m_recordingPill = nullptr;
    WbMicButton *m_mic = nullptr;

    // Page state.
    int m_seenStep = -1;
    VoiceNotices m_voiceNoticesShown;
    std::optional<WbAttachment> m_attachment;
    // Counts attachments, so an upload finds out whether its own is still the one attached.
    int m_attachmentSerial = 0;
    bool m_sharing = false;
    std::optional<QStringList> m_ideas;
    IdeasLoad m_ideasLoad = IdeasLoad::idle;
    std::optional<QString> m_ideasLang;
    std::optional<QString> m_recentKey;
    bool m_awake = false; // the device's wake lock is held
    bool m_pausedOffstage = false; // the lesson was paused when the tab went away

    // Voice questions.
    WbVoiceRecorder *m_recorder;
    Recording m_recording = Recording::off;
    qint64 m_recordStartMs = 0; // on the elapsed clock, while recording
    Timer m_recordTicker;
    QMetaObject::Connection m_ampSub;
    QList<double> m_levels;
    double m_peakDb = -160.0;
};

} // namespace ivra::whiteboard
