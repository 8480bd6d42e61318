#pragma once

#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QWidget>

#include <vector>

namespace ivra::ui {
class AnimationController;
}

namespace ivra::kit {

// The dark navy animated background of the full-screen pages: a diagonal gradient, three
// drifting glows and faint maths glyphs rising through it, one loop every 26 s. Pages put
// their content on top of it as children or siblings.
//
// It is on screen for as long as a page is, so it repaints little: the gradient and glows are
// kept in a picture that is redrawn only once a glow has drifted far enough to change colour
// levels the eye could tell apart, and each frame repaints only where the glyphs were and now are.
class IvraBackdrop final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLoopMs = 26000;

    explicit IvraBackdrop(QWidget *parent = nullptr);

    // The loop's progress, 0..1.
    [[nodiscard]] double value() const;

    // One glow's place and size at a moment.
    struct GlowSpot {
        QPointF centre;
        double radius = 0;
    };

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onFrame();
    void paintField();
    void paintGround(QPainter &p, const QRegion &region);

    ui::AnimationController *m_c;
    QImage m_smallField; // gradient and glows at a quarter of the size
    QPixmap m_field; // and smoothed up to the backdrop's pixels
    bool m_fieldStale = true;
    std::vector<GlowSpot> m_fieldSpots; // where the glows were when m_field was painted
    std::vector<QRect> m_glyphBoxes; // where the glyphs were last asked to paint
};

} // namespace ivra::kit
