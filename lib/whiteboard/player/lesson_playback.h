#pragma once

#include "board_content.h"
#include "speech_cache.h"
#include "stopwatch.h"

#include <whiteboard/api/wb_audio.h>
#include <whiteboard/api/wb_devices.h>
#include <whiteboard/engine/render/board_source.h>

#include <core/change_notifier.h>

#include <QObject>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace ivra {
class Preferences;
}

namespace ivra::ui {
class Device;
class Ticker;
} // namespace ivra::ui

namespace ivra::whiteboard {

class LiveLesson;

// Speech a step could not get, told to the student once.
struct VoiceTrouble {
    bool happened = false;
    std::optional<QString> message; // the server's, of the first time
};

// Plays the board one step at a time: each step's ink is drawn as its narration is heard, the
// board rests between steps and, while a live lesson is still written, waits at the end of the
// steps received so far. A step without speech is timed by an estimate from its text.
//
// Every interruption starts a new generation; a continuation of an older one does nothing.
class LessonPlayback final : public QObject {
    Q_OBJECT
public:
    static constexpr int kStepRestMs = 380;
    static constexpr int kReviewDelayMs = 2000;
    // A playing step whose audio position has not moved for this long ends.
    static constexpr int kStallMs = 2000;
    static constexpr char kVoicePreference[] = "wb_voice";

    // board, live, api, prefs (where the chosen voice is kept), devices and listeners outlive the
    // playback; audio is taken over. The ticker follows the ticker mode of the nearest widget up
    // from parent.
    LessonPlayback(BoardContent &board, const LiveLesson &live, WhiteboardApi &api, Preferences &prefs,
        const WbDevices &devices, ChangeNotifier &listeners, WbAudio *audio, QObject *parent);
    ~LessonPlayback() override;

    // Plays from step index on while generation is still the current one.
    QCoro::Task<> play(int index, int generation);
    // Stops what plays and shows the board whole; with dropUnplayed, steps after the playing one
    // leave the board. Returns the new generation.
    int interrupt(bool dropUnplayed = false);
    // Plays on when live steps arrived (or no more will come) while waiting for them.
    void resumeIfWaiting();
    void stopWaiting() { m_waitingAt.reset(); }
    // Shows the board whole and still, as an opened session does.
    void showWhole();
    // Forgets the board's speech and what went wrong with it.
    void reset();
    // Lays the board out again, the current step keeping its timing.
    void relayout();

    void togglePause();
    void toggleMute();
    void setVoice(const QString &voice);
    void replayFrom(int part);
    // Screen y of the lowest ink drawn so far in the current step.
    [[nodiscard]] double focusY() const;

    // playing or paused while a run shows; none while the board is still.
    [[nodiscard]] std::optional<BoardStatus> status() const;
    [[nodiscard]] int currentStep() const { return m_currentStep; }
    [[nodiscard]] double progress() const { return m_progress; }
    [[nodiscard]] std::chrono::milliseconds stepDuration() const { return m_stepDuration; }
    [[nodiscard]] std::optional<int> waitingAt() const { return m_waitingAt; } // waits here for live steps
    [[nodiscard]] bool isWaiting() const { return m_waitingAt.has_value(); }
    [[nodiscard]] int stepSerial() const { return m_stepSerial; }
    [[nodiscard]] bool muted() const { return m_muted; }
    [[nodiscard]] const QString &voice() const { return m_voice; }
    [[nodiscard]] const VoiceTrouble &voiceFailed() const { return m_voiceFailed; }
    [[nodiscard]] const VoiceTrouble &voiceBlocked() const { return m_voiceBlocked; }

    // A step's length without audio: 68 ms per grapheme cluster, at least 2.2 s.
    [[nodiscard]] static std::chrono::milliseconds estimate(const QString &narration);

Q_SIGNALS:
    // A step started, or the board was played to its end: the run shows on the board now.
    void shown();

private:
    enum class Phase {
        // Nothing plays: the board shows whole, the question's answer is awaited or the first step
        // of a run waits for its speech.
        still,
        playing, // a step is drawn as it is heard
        ending, // the step is drawn whole; the next one follows after a rest
        paused,
    };

    // What times the current step.
    enum class Timing {
        clock, // no audio plays
        audio,
        audioEnded, // the player reported its end, whatever position it reads afterwards
    };

    void onTick();
    void finish();
    std::shared_ptr<PendingSpeech> audioFor(int index);
    QCoro::Task<> fetchSpeech(std::shared_ptr<PendingSpeech> entry, int index, QString narration, QString language);
    void speechFailed(int index, const WhiteboardApiException *error, const QString &errorText);
    void startStep(int index, std::chrono::milliseconds duration, bool withAudio);
    void watchStall();
    void endAudio();

    BoardContent &m_board;
    const LiveLesson &m_live;
    WhiteboardApi &m_api;
    Preferences &m_prefs;
    ChangeNotifier &m_listeners;
    ui::Ticker *m_ticker;
    WbAudio *m_audio;
    SpeechCache m_audioCache;

    Phase m_phase = Phase::still;
    Phase m_resumeTo = Phase::playing; // what a pause goes back to
    Timing m_timing = Timing::clock;
    int m_playGen = 0;
    int m_currentStep = -1;
    double m_progress = 0;
    std::chrono::milliseconds m_stepDuration { 0 };
    std::optional<int> m_waitingAt;
    int m_stepSerial = 0;
    Stopwatch m_clock;
    const Clock &m_time;
    ui::Device &m_device;
    // Where the audio stood when it last moved, to end a step whose player hangs.
    std::chrono::milliseconds m_lastPosition { -1 };
    qint64 m_lastMoveMs = 0;

    bool m_muted = false;
    QString m_voice = QStringLiteral("male");
    VoiceTrouble m_voiceFailed;
    VoiceTrouble m_voiceBlocked;
};

} // namespace ivra::whiteboard
