#pragma once

#include <onboarding/flow/onboarding_flow.h>

#include <QPointer>
#include <QWidget>

#include <optional>

namespace ivra {
class Clock;
}
namespace ivra::backend {
class Session;
}
namespace ivra::kit {
class IvraBackdrop;
class IvraRoundIcon;
class ShadowHolder;
} // namespace ivra::kit
namespace ivra::media {
class Media;
}

namespace ivra::shell {
class AppStateNotifier;
} // namespace ivra::shell

namespace ivra::ui {
class AnimatedValue;
} // namespace ivra::ui

namespace ivra::onboarding {

class CtaBlock;
class ProgressBar;
class StepView;
class VoiceGuide;

// The first run: sixteen full-screen steps from the welcome to the reminder request, with the
// spoken guide, a progress bar and a language switch in the top bar. It ends at the sign-in page
// (signed out) or the home tab (signed in). start opens it on the first question.
class IvraOnboardingWidget final : public QWidget, private OnboardingHost {
    Q_OBJECT
public:
    static constexpr int kStepInMs = 480;
    static constexpr int kStepOutMs = 220;
    static constexpr int kBackFadeMs = 200;
    static constexpr int kMiddleFadeMs = 300;

    // The way home defers to the location notifier keeps for after a sign-in; session tells whether
    // the student is signed in and takes the answers into their document. The voice guide plays
    // on media's players, its files named by clock's time.
    IvraOnboardingWidget(OnboardingServices services, media::Media &media, shell::AppStateNotifier &notifier,
        const backend::Session &session, bool start = false, QWidget *parent = nullptr);
    ~IvraOnboardingWidget() override;

    [[nodiscard]] OnboardingFlow &flow() { return *m_flow; }
    [[nodiscard]] StepView *stepView() const { return m_view; }
    [[nodiscard]] VoiceGuide *voice() const { return m_voice; }
    [[nodiscard]] bool isWide() const { return m_wide; }
    // The main-button block that is on screen: the page's own (narrow) or the step's (wide).
    [[nodiscard]] CtaBlock *cta() const;
    [[nodiscard]] kit::IvraRoundIcon *backButton() const { return m_back; }
    [[nodiscard]] kit::IvraRoundIcon *voiceButton() const { return m_voiceButton; }
    [[nodiscard]] kit::IvraRoundIcon *languageButton() const { return m_language; }
    [[nodiscard]] ProgressBar *progress() const { return m_progress; }
    [[nodiscard]] QWidget *brandRow() const { return m_brand; }

    QCoro::Task<> pickLanguage();
    QCoro::Task<> askOtherMajor();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // OnboardingHost.
    void dropFocus() override;
    void say(Step step) override;
    void stopVoice() override;
    QCoro::Task<> requestNotifications() override;
    [[nodiscard]] bool loggedIn() const override;
    void saveProfile() override;
    void goHome() override;
    void pushLogin() override;
    QCoro::Task<QString> pushSignIn() override;

    [[nodiscard]] bool wantsWide() const;
    void onChanged();
    // A new view of the current step; slid in when the step changed.
    void showStep(bool animate);
    void refreshChrome();
    // A step has come (by itself, on the main button or back): the keys go where the student goes
    // on from it, now or once that opens.
    void arrive();
    // Gives the step the keys when they are still to place and it can take them; arriving: the
    // step has just come (else it changed within itself).
    void placeKeys(bool arriving);
    // Where the keys go on this step now: its own part that must be answered first (the deck, the
    // name field), else the main button while it is enabled; nullptr while nothing takes them.
    [[nodiscard]] QWidget *keysTarget() const;
    // The back button's fade and the cross-fade of the brand row and the progress bar.
    void showBack(double shown);
    void showMiddle(double progressShown);
    void secondary();
    // The main button: nothing until the step has been on screen.
    void goOn();
    // Lays out and paints the next step once, off screen, while this step shows.
    void prepareNextStep();
    void placeViews();

    bool m_start;
    VoiceGuide *m_voice;
    OnboardingServices m_services;
    shell::AppStateNotifier &m_notifier;
    const backend::Session &m_session;
    std::unique_ptr<OnboardingFlow> m_flow;
    kit::IvraBackdrop *m_backdrop;
    // Over the backdrop, all the page shows: it paints the progress bar's and the main button's
    // glows under it all.
    kit::ShadowHolder *m_content;
    kit::IvraRoundIcon *m_back;
    kit::IvraRoundIcon *m_voiceButton;
    kit::IvraRoundIcon *m_language;
    QWidget *m_brand;
    ProgressBar *m_progress;
    ui::AnimatedValue *m_backFade;
    ui::AnimatedValue *m_middleFade; // 0: the brand row, 1: the progress bar
    QWidget *m_stage;
    QWidget *m_ctaBox;
    CtaBlock *m_cta;
    StepView *m_view = nullptr;
    QList<QPointer<StepView>> m_leaving;
    std::optional<Step> m_shownStep;
    bool m_keysToPlace = false; // the step came and its keys are not placed yet
    bool m_viewDrawn = false; // m_view has been painted where it shows
    bool m_wide = false;
    bool m_opened = false;
};

} // namespace ivra::onboarding
