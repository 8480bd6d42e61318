#pragma once

#include "legacy_page.h"

namespace ivra::kit {
class LottieView;
}

namespace ivra::legacy {

// A page between question blocks: a looping animation, a title, a line below and one button
// that pushes the next page (a light haptic, no transition).
struct InterstitialPage {
    const char *route;
    const char *animation; // among the app's assets
    const char *titleKey;
    const char *bodyKey;
    const char *buttonKey;
    const char *next;
};

// "extra1", "extra10" and "postwelcomes".
[[nodiscard]] const std::vector<InterstitialPage> &interstitialPages();
[[nodiscard]] const InterstitialPage *interstitialPage(const QString &route);

class LottieInterstitial final : public LegacyPage {
    Q_OBJECT
public:
    static constexpr double kAnimationSize = 280;

    LottieInterstitial(const InterstitialPage &page, ui::Haptics &haptics, QWidget *parent = nullptr);

    [[nodiscard]] const InterstitialPage &page() const { return m_page; }
    [[nodiscard]] kit::LottieView *animation() const { return m_animation; }
    [[nodiscard]] kit::FFButtonWidget *button() const { return m_button; }

protected:
    void rebuild() override;

private:
    const InterstitialPage &m_page;
    kit::LottieView *m_animation;
    QLabel *m_title;
    QLabel *m_body;
    kit::FFButtonWidget *m_button;
};

} // namespace ivra::legacy
