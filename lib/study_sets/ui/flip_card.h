#pragma once

#include <QPixmap>
#include <QPointF>
#include <QTransform>
#include <QWidget>

#include <functional>
#include <vector>

namespace ivra::ui {
class AnimatedValue;
}

namespace ivra {
class Clock;
}

namespace ivra::study {

// The transform of a card turned by turn × π about its vertical axis through the centre of a
// box of that width, seen with the perspective 0.0012 (one over the viewing distance).
[[nodiscard]] QTransform flipTransform(double turn, double width, double height);

// A flashcard that turns over in 3-D: the front below half a turn, the back (itself turned by
// π, so it reads correctly) from half a turn on. At rest the face that is up is a child like any
// other, so it always shows its current content at its current size; only while turning are the
// two faces drawn from images taken when the turn began. A tap flips it; a horizontal drag
// reports its end velocity (px/s, positive to the right) instead.
class FlipCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTurnMs = 520;

    // clock times the drags a swipe's velocity is measured from.
    FlipCard(QWidget *parent, QWidget *front, QWidget *back, std::function<void()> onTap,
        std::function<void(double)> onSwipe, const Clock &clock);

    // Turns to the answer side (true) or back; the turn animates.
    void setFlipped(bool flipped);
    [[nodiscard]] double turn() const;
    [[nodiscard]] QWidget *front() const { return m_front; }
    [[nodiscard]] QWidget *back() const { return m_back; }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override { return { 360, heightForWidth(360) }; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    [[nodiscard]] QPixmap faceImage(QWidget *face) const;
    void takeFaceImages();
    void settle();
    [[nodiscard]] double releaseVelocity() const;

    const Clock &m_clock;
    QWidget *m_front;
    QWidget *m_back;
    std::function<void()> m_onTap;
    std::function<void(double)> m_onSwipe;
    ui::AnimatedValue *m_turn;
    QPixmap m_frontImage;
    QPixmap m_backImage;
    // Recent pointer positions (x, time in ms) of the drag under way.
    std::vector<std::pair<double, qint64>> m_track;
    QPointF m_pressAt;
    bool m_dragging = false;
};

} // namespace ivra::study
