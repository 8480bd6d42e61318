#include "plus_button.h"
#include "pulse_paint.h"

#include <ui_kit/kit/box_decoration.h>
#include <ui_kit/kit/colors.h>

#include <ui/animation/animation_controller.h>
#include <ui/animation/curves.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <QPainter>

#include <algorithm>

namespace ivra::home {

namespace {

constexpr double kRoom = 14; // around the circle in the layout, for its pulse
constexpr double kPulseMost = 1.07;
constexpr double kPressedScale = 0.95;
constexpr double kIcon = 40;

const kit::IvraPressStyle kPlusPress
    = { .pressMs = 150, .haptic = ui::HapticKind::LightImpact, .ringRadius = kit::IvraPressStyle::kRound };

const std::vector<kit::BoxShadow> &plusGlow()
{
    static const std::vector<kit::BoxShadow> glow { { kit::withAlpha(kit::kPeriwinkle, 0.55), QPointF(0, 4), 14, 0 } };
    return glow;
}

// The circle about centre.
QRectF circleAt(QPointF centre)
{
    return { centre.x() - HomePlusButton::kSize / 2.0, centre.y() - HomePlusButton::kSize / 2.0,
        double(HomePlusButton::kSize), double(HomePlusButton::kSize) };
}

// How far past the circle the glow shows. The blur reaches 26 px, but past 20 px it changes the
// white card by a level of brightness at most: each pulse step repaints it, and the whole reach
// would be a quarter more pixels, reaching into the texts and chips beside it.
constexpr double kGlowShown = 20;

// The circle about centre grown by margins, at the pulse's largest.
QRectF pulsedAbout(QPointF centre, const QMarginsF &margins)
{
    const QRectF grown = circleAt(centre).marginsAdded(margins);
    return { centre + (grown.topLeft() - centre) * kPulseMost, grown.size() * kPulseMost };
}

// All the glow covers with the circle about centre.
QRectF paintedAbout(QPointF centre)
{
    return pulsedAbout(centre, kit::shadowExtent(plusGlow()));
}

// What shows of the button and its glow with the circle about centre.
QRectF shownAbout(QPointF centre)
{
    const QPointF offset = plusGlow().front().offset;
    return pulsedAbout(centre,
        QMarginsF(kGlowShown - offset.x(), kGlowShown - offset.y(), kGlowShown + offset.x(), kGlowShown + offset.y()));
}

} // namespace

HomePlusButton::HomePlusButton(QWidget *parent, ui::Haptics *haptics, std::function<void()> onTap)
    : IvraPressable(parent, kPlusPress, QStringLiteral("+"), haptics)
    , Casting(static_cast<QWidget &>(*this))
    , m_pulse(new ui::AnimationController(this, 1100))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    const auto repaint = [this] {
        update();
        castChanged();
    };
    repaintOnSteps(
        this, m_pulse, [this] { return pulseScale(); }, repaint);
    connect(this, &kit::IvraPressable::pressChanged, this, repaint);
    m_pulse->repeat(true);
    // Taken (and felt) even without an action.
    setOnTap([onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
}

QSize HomePlusButton::sizeHint() const
{
    const int side = kSize + int(2 * kRoom);
    return { side, side };
}

QRect HomePlusButton::castArea() const
{
    return shownAbout(QRectF(rect()).center()).toAlignedRect() | rect();
}

double HomePlusButton::pulseScale() const
{
    // The circle's sharp edge shows the steps; the glow's soft one does not.
    return steppedScale(*this, HomePlusButton::kSize / 2.0, 1,
        1.0 + (kPulseMost - 1) * ui::Curves::easeInOut.transform(m_pulse->value()));
}

void HomePlusButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintPulse(p);
}

void HomePlusButton::paintCast(QPainter &p, const QRegion &)
{
    p.save();
    p.setClipRegion(QRegion(castArea()) - rect(), Qt::IntersectClip);
    paintPulse(p);
    p.restore();
}

void HomePlusButton::paintPulse(QPainter &p)
{
    if (!pulsePictureFits(m_picture, *this)) {
        // All the glow about the circle, at scale 1.
        const QRectF painted = paintedAbout({});
        const double half
            = std::max({ -painted.left(), -painted.top(), painted.right(), painted.bottom() }) / kPulseMost;
        m_picture = pulsePicture(*this, QSizeF(2 * half, 2 * half), [](QPainter &q, QRectF box) {
            const QRectF circle = circleAt(box.center());
            kit::paintBoxShadows(q, circle, HomePlusButton::kSize / 2.0, plusGlow());
            QLinearGradient fill(circle.topLeft(), circle.bottomRight());
            fill.setColorAt(0, kit::kPeriwinkle);
            fill.setColorAt(1, kit::kNavy);
            q.setPen(Qt::NoPen);
            q.setBrush(fill);
            q.drawEllipse(circle);
            ui::drawIcon(q, QRectF(box.center() - QPointF(kIcon / 2, kIcon / 2), QSizeF(kIcon, kIcon)),
                icons::round::kAdd, Qt::white);
        });
    }
    drawPulse(p, QRectF(rect()).center(), m_picture, pulseScale() * (1.0 - (1 - kPressedScale) * press()));
}

} // namespace ivra::home
