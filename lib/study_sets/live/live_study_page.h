#pragma once

#include <study_sets/engine/live_session.h>

#include <study_sets/study_services.h>

#include <ui_kit/progress/background_hold.h>

#include <ui/device/wake_lock_hold.h>

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;

namespace ivra {
class Timer;
}

namespace ivra::ui {
class CrossFadeSwitcher;
}

namespace ivra::shell {
class FFParameters;
}

namespace ivra::study {

class LiveOrb;

// "ivraLive": shows a live session: a waiting view, a failure view with retry, or the player as
// soon as items exist. The page holds what the session asks of the device (the screen awake, the
// background hold) and plays what it reports: feedback and toasts.
class IvraLiveStudyPage final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTickMs = 2800;
    static constexpr int kSwitchMs = 520;

    enum class View { Waiting, Failed, Player };

    // The session takes the request parked for id, if any; services are the player's.
    IvraLiveStudyPage(QWidget *parent, bool quiz, QString id, LiveSessionContext context, StudyServices services);
    ~IvraLiveStudyPage() override;

    // The route's page: "kind" ("cards" for flashcards, anything else a quiz) and "id".
    [[nodiscard]] static QWidget *build(
        const shell::FFParameters &params, LiveSessionContext context, StudyServices services);
    [[nodiscard]] static bool isOnScreen(const QString &id);

    [[nodiscard]] IvraLiveSession &session() const { return *m_session; }
    [[nodiscard]] View view() const;
    [[nodiscard]] QString statusLine() const;
    [[nodiscard]] QWidget *currentView() const;

    // The failure view's buttons.
    QCoro::Task<> retry();
    void close();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void onUploaded();
    void onFailed();
    void onHoldingChanged(bool holding);
    void render();
    [[nodiscard]] QString key() const;
    [[nodiscard]] QWidget *buildWaiting();
    [[nodiscard]] QWidget *buildFailure();
    [[nodiscard]] QWidget *buildPlayer();
    void updatePlayer();
    void updateWaiting();

    StudyServices m_services;
    QString m_id;
    IvraLiveSession *m_session;
    ui::WakeLockHold m_awake;
    std::optional<kit::IvraBackgroundHold> m_background;
    Timer *m_ticker;
    int m_tick = 0;

    QWidget *m_backdrop;
    ui::CrossFadeSwitcher *m_switcher;
    QPointer<LiveOrb> m_orb;
    QPointer<QLabel> m_status;
    QPointer<QWidget> m_departure;
    QPointer<QWidget> m_player;
    QPointer<QWidget> m_leftToast;
};

} // namespace ivra::study
