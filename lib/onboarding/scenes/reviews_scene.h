#pragma once

#include "scene_view.h"

namespace ivra::ui {
class AnimationController;
}

namespace ivra::onboarding {

// The rating counting up to 4.7 between two laurels, and three testimonials taking turns every
// 4.6 s, with hearts and stars floating up.
class ReviewsScene final : public SceneView {
    Q_OBJECT
public:
    static constexpr int kTurnMs = 4600;

    explicit ReviewsScene(QWidget *parent);

    [[nodiscard]] int shown() const { return m_shown; }
    // The rating as it reads now, with one decimal.
    [[nodiscard]] QString ratingText() const;

protected:
    void paintScene(QPainter &p) override;

private:
    void paintReview(QPainter &p, int i, double opacity, double shift) const;
    void paintFloaters(QPainter &p, double loop) const;

    ui::AnimationController *m_loop;
    ui::AnimationController *m_in;
    ui::AnimationController *m_cardIn;
    ui::AnimationController *m_swap;
    int m_shown = 0;
    int m_previous = -1;
};

} // namespace ivra::onboarding
