#pragma once

#include "onboarding_steps.h"
#include "pick_lists.h"

#include <core/clock.h>

#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <set>

namespace ivra {
class Preferences;
}

namespace ivra::base {
class FFAppState;
}

namespace ivra {
class Clock;
}
namespace ivra::ui {
class Haptics;
class Permissions;
} // namespace ivra::ui

namespace ivra::onboarding {

// Where the flow keeps the answers and the name, the device's touch feedback, the permissions
// its page asks for, and the clock its scenes time the pointer on.
struct OnboardingServices {
    Preferences &prefs;
    base::FFAppState &state;
    ui::Haptics &haptics;
    ui::Permissions &permissions;
    const Clock &clock;
};

// What the flow asks of the page that shows it: focus, voice and the way out.
class OnboardingHost {
public:
    virtual ~OnboardingHost() = default;
    virtual void dropFocus() = 0;
    virtual void say(Step step) = 0;
    virtual void stopVoice() = 0;
    // The system's notification permission request; its answer does not matter.
    virtual QCoro::Task<> requestNotifications() = 0;
    [[nodiscard]] virtual bool loggedIn() const = 0;
    // Starts saving the answers into the signed-in user's document, not awaited.
    virtual void saveProfile() = 0;
    virtual void goHome() = 0;
    virtual void pushLogin() = 0;
    // Pushes the sign-in page and completes with what it popped with.
    virtual QCoro::Task<QString> pushSignIn() = 0;
};

// The sixteen-step first run without its widgets: the answers, which step shows, when the main
// button may be pressed, the timed moves and locks, what is stored, and the plan's texts.
class OnboardingFlow final : public QObject {
    Q_OBJECT
public:
    static constexpr int kLockMs = 850; // a step change blocks going on for this long
    static constexpr int kPickDelayMs = 600; // an answer moves on by itself after this
    static constexpr int kPickRetryMs = 400; // more when it was picked while the step was locked
    static constexpr int kDeckDoneDelayMs = 1500;
    static constexpr int kTutorWaitSeconds = 5;
    static constexpr int kTutorTickMs = 1000; // the countdown's step
    static constexpr int kWelcomeLineMs = 900;

    // A new run: the answers of an earlier one are dropped from the preferences, and the stored
    // first name fills the name field.
    OnboardingFlow(OnboardingHost &host, OnboardingServices services, QObject *parent = nullptr);

    // What the flow was given; its page's scenes use the same.
    [[nodiscard]] const OnboardingServices &services() const { return m_services; }
    [[nodiscard]] Step step() const { return m_step; }
    [[nodiscard]] int index() const { return static_cast<int>(m_step); }
    // The step the main button goes on to (the university only for a university level); the
    // last step itself on the last step.
    [[nodiscard]] Step nextStep() const;
    [[nodiscard]] bool forward() const { return m_forward; }
    [[nodiscard]] bool busy() const { return m_phase == Phase::asking; }
    [[nodiscard]] bool planReady() const { return m_step == Step::plan && m_phase == Phase::done; }
    // A step change locks going on for a moment.
    [[nodiscard]] bool moving() const { return m_lockTimer.isActive(); }
    [[nodiscard]] int wait() const { return m_wait; }
    [[nodiscard]] bool voiceOn() const { return m_voiceOn; }
    [[nodiscard]] const QString &name() const { return m_name; }
    [[nodiscard]] std::optional<int> hook() const { return m_hook; }
    [[nodiscard]] std::optional<int> level() const { return m_level; }
    [[nodiscard]] std::optional<int> major() const { return m_major; }
    [[nodiscard]] const QString &otherMajor() const { return m_otherMajor; }
    [[nodiscard]] const std::set<int> &pains() const { return m_pains; }
    [[nodiscard]] bool famDone() const { return m_step == Step::familiar && m_phase == Phase::done; }
    [[nodiscard]] const std::optional<QString> &country() const { return m_country; }
    // The chosen university by the name the interface's language shows it by, or "Other".
    [[nodiscard]] std::optional<QString> uni() const;

    // The name field's text as typed.
    void setName(const QString &text);

    [[nodiscard]] bool canContinue() const;
    // Leaves the step forward, storing its answer; on the last step asks for notifications and
    // finishes.
    QCoro::Task<> next();
    void back();
    void goTo(Step step);

    // The first frame is on screen: a run opened with start goes straight to the first question.
    void opened(bool start);

    void pickHook(int answer);
    void pickLevel(int level);
    void pickMajor(int major); // below kMajorOther; the "Other" tile opens a sheet first
    void pickOtherMajor(const QString &typed); // what the "Other" sheet returned
    void pickCountry(const QString &code);
    void pickUni(const University &university); // "Other" has that name alone
    void swipe(int statement, bool yes);
    void deckDone();
    void planDone();

    void speak();
    void toggleVoice();
    QCoro::Task<> signIn();
    void finish();

    // Texts built from the answers.
    [[nodiscard]] QString displayName() const;
    [[nodiscard]] QString majorLabel() const;
    [[nodiscard]] QStringList painNames(const QList<int> &problems) const;
    // "Helps with: ..." for the listed problems the student swiped right; empty when none.
    [[nodiscard]] QString fixesText(const QList<int> &problems) const;
    [[nodiscard]] QString focusText() const;
    [[nodiscard]] QStringList planItems() const;
    [[nodiscard]] QStringList planLines() const;

Q_SIGNALS:
    // Any state the page shows changed.
    void changed();

private:
    // How far the shown step has got with what it waits for.
    enum class Phase {
        open,
        done, // the familiar deck is swiped through, the plan is drawn
        asking, // the last step's notification request runs
    };

    void pickAndGo(const std::function<void()> &change);
    void autoAdvance(Step from, bool retried);
    void remember(const QString &key, const std::optional<QString> &value);
    void onTick();
    // The university step, passed over in both directions unless the level is a university's.
    [[nodiscard]] bool skips(Step step) const;

    OnboardingHost &m_host;
    OnboardingServices m_services;
    Step m_step = Step::welcome;
    Phase m_phase = Phase::open;
    bool m_forward = true; // the last move went on rather than back
    QString m_name;
    std::optional<int> m_hook;
    std::optional<int> m_level;
    std::optional<int> m_major;
    QString m_otherMajor;
    std::set<int> m_pains;
    std::optional<QString> m_country;
    std::optional<University> m_uni; // both its names: the language may change after the pick
    bool m_voiceOn = true;
    int m_wait = 0; // the tutor step's countdown
    Timer m_lockTimer;
    Timer m_tickTimer;
};

} // namespace ivra::onboarding
