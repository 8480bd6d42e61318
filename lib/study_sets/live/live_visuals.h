#pragma once

#include <QWidget>

#include <optional>

namespace ivra::ui {
class AnimationController;
}

namespace ivra::study {

// The waiting view's pulsing orb: glow, core, a ring with the upload's arc (or a turning arc
// while the server works) and three circling dots around the source icon.
class LiveOrb final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 150;
    static constexpr int kLoopMs = 2400;

    LiveOrb(QWidget *parent, uint icon);
    void setFraction(std::optional<double> fraction);
    [[nodiscard]] std::optional<double> fraction() const { return m_fraction; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    uint m_icon;
    std::optional<double> m_fraction;
    ui::AnimationController *m_t;
};

// The shape of what is coming — a question with four options or a card — under a moving sheen.
class LiveSkeleton final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShimmerMs = 1500;

    LiveSkeleton(QWidget *parent, bool quiz);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintQuestion(QPainter &p) const;
    void paintCard(QPainter &p) const;

    bool m_quiz;
    ui::AnimationController *m_shine;
};

} // namespace ivra::study
