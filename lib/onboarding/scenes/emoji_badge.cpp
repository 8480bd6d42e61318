/*
 * Draws an animated emoji badge in a 180 × 150 design box fitted into the widget. Two clocks drive
 * it: a looping one for the sparkles and the emoji's motion, and a single run for the pop that
 * scales halo and emoji together. paintEvent sets up the scaling and records the pixel density,
 * which paintScene then needs for its cached pictures. The halo is kept as a sprite, while the
 * emoji and the sparkles are placed anew on every frame.
 */
#include "scene_sprite.h"
#include "scene_view.h"
#include "scenes.h"

#include <onboarding/ui/onb_style.h>
#include <ui/animation/animation_controller.h>
#include <ui_kit/kit/colors.h>

#include <QPainter>
#include <QtMath>

namespace ivra::onboarding {

namespace {

// The side badge of a question step: an emoji moving by its motion in a glowing disc, with
// three twinkling sparkles, popping in when first shown.
class EmojiBadge final : public SceneView {
public:
    static constexpr int kPeriodMs = 2600;

    EmojiBadge(QWidget *parent, QString emoji, Motion motion)
        : SceneView(parent)
        , m_emoji(std::move(emoji))
        , m_motion(motion)
        , m_clock(addClock(kPeriodMs, true))
        , m_pop(addClock(600, false))
    {
        // Half the design box, so the badge keeps its proportions at the smallest size.
        setMinimumSize(90, 75);
        // Clicks and drags go through the badge to whatever lies beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    // Scaled as a 180 × 150 box rather than the scenes' 360 × 320.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        // The smaller ratio fits the whole box, and the translation centres what is left over: 360
        // × 150 gives scale 1 and a shift of 90 to the right.
        const double scale = std::min(width() / 180.0, height() / 150.0);
        p.translate((width() - 180 * scale) / 2, (height() - 150 * scale) / 2);
        p.scale(scale, scale);
        // Has to come after the scaling and before paintScene, as the density is read from the
        // finished transform.
        setUnitPixels(p.deviceTransform().m11());
        paintScene(p);
    }

    void paintScene(QPainter &p) override
    {
        const double t = m_clock->value();
        // Grows from 0.6 to 1 and goes a little past 1 on the way, as easeOutBack overshoots.
        const double pop = 0.6 + 0.4 * ui::Curves::easeOutBack.transform(m_pop->value());
        const QPointF centre(90, 75);
        // The glow and the disc rest once popped: one picture, copied straight from then on.
        if (!m_halo.holds(unitPixels())) {
            m_halo.take(*this, QRectF(-81, -81, 162, 162), unitPixels(), [](QPainter &q) {
                QRadialGradient glow(QPointF(), 80);
                glow.setColorAt(0.6, style::alpha(kit::kPeriwinkle, 0.45));
                glow.setColorAt(1, style::alpha(kit::kPeriwinkle, 0));
                q.setPen(Qt::NoPen);
                q.setBrush(glow);
                q.drawEllipse(QPointF(), 80, 80);
                q.setBrush(style::alpha(Qt::white, 0.1));
                q.setPen(QPen(style::alpha(Qt::white, 0.25), 1.5));
                q.drawEllipse(QPointF(), 56, 56);
            });
        }
        p.save();
        p.translate(centre);
        p.scale(pop, pop);
        m_halo.draw(p);
        p.restore();

        const double sparkles[3][2] = { { 16, 24 }, { 150, 16 }, { 138, 112 } };
        const QColor colours[3] = { kit::kGold, Qt::white, kit::kCyan };
        for (int i = 0; i < 3; ++i) {
            // Opacity swings between 0.35 and 1 twice a loop. The shift of 2.1 radians, about a
            // third of a turn, keeps the three sparkles out of step.
            const double o = 0.35 + 0.65 * (0.5 + 0.5 * std::sin(4 * M_PI * t + 2.1 * i));
            p.save();
            p.setOpacity(o);
            drawTextPicture(p, QRectF(sparkles[i][0] - 10, sparkles[i][1] - 10, 20, 20), QStringLiteral("✦"),
                style::typeface(16, 700, colours[i]), Qt::AlignCenter, unitPixels());
            p.restore();
        }

        // One full turn per loop. The motions below use whole multiples of it or are back at rest
        // by the end, so the loop restarts without a jump.
        const double a = 2 * M_PI * t;
        p.save();
        p.translate(centre);
        p.scale(pop, pop);
        switch (m_motion) {
        case Motion::wave:
            // Moves the pivot 29 units below the centre, so the emoji swings from its lower part
            // like a waving hand, by up to 0.35 radians (20°) either way.
            p.translate(0, 29);
            p.rotate(qRadiansToDegrees(0.35 * std::sin(2 * a)));
            p.translate(0, -29);
            break;
        case Motion::pulse: {
            const double s = 1 + 0.08 * std::sin(2 * a);
            p.scale(s, s);
            break;
        }
        case Motion::toss: {
            // The rise ends at 0.42, where the fall begins, so up - down goes from 0 to 1 and back
            // to 0 at 0.8; the peak is 40 units high.
            const double up = style::seg(t, 0, 0.42, ui::Curves::easeOut);
            const double down = style::seg(t, 0.42, 0.8, ui::Curves::easeIn);
            p.translate(0, -40 * (up - down));
            p.rotate(360 * style::seg(t, 0, 0.8, ui::Curves::easeInOut));
            // After landing, the height dips to 0.9 halfway through 0.8..0.95 and recovers; the
            // emoji then rests until the loop ends.
            const double squash = 1 - 0.1 * std::sin(M_PI * style::seg(t, 0.8, 0.95, ui::Curves::linear));
            p.scale(1, squash);
            break;
        }
        case Motion::wobble:
            // The product of a slow and a fast wave gives an uneven rocking that stays within 0.55
            // radians, about 32°.
            p.rotate(qRadiansToDegrees(0.55 * std::sin(a) * std::cos(3 * a)));
            break;
        }
        // Turned and scaled all the time: taken at twice the pixels, so its edges stay sharp.
        drawEmoji(p, QRectF(-40, -40, 80, 80), m_emoji, 58, 2 * unitPixels());
        p.restore();
    }

private:
    QString m_emoji;
    Motion m_motion;
    ui::AnimationController *m_clock;
    ui::AnimationController *m_pop;
    SceneSprite m_halo;
};

} // namespace

QWidget *scenes::emojiBadge(QWidget *parent, QString emoji, Motion motion)
{
    return new EmojiBadge(parent, std::move(emoji), motion);
}

} // namespace ivra::onboarding
