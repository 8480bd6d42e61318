#pragma once

#include "scene_sprite.h"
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
    // Review i's card from its picture of its own, faded and moved down by shift.
    void paintReview(QPainter &p, int i, double opacity, double shift);
    void paintCard(QPainter &p, int i) const;
    // The rating over its glow and the stars under it, as far as the count-up has come.
    void paintRating(QPainter &p, double in) const;
    void paintFloaters(QPainter &p, double loop) const;

    ui::AnimationController *m_loop;
    ui::AnimationController *m_in;
    ui::AnimationController *m_cardIn;
    ui::AnimationController *m_swap;
    int m_shown = 0;
    int m_previous = -1;
    kit::PaintPicture m_crown; // the laurels, the count and, once counted up, the rating
    bool m_crownFinal = false;
    kit::PaintPicture m_card; // the shown card at rest
    SceneSprite m_reviews[3]; // each card, for its fades and moves
};

} // namespace ivra::onboarding
