/*
 * Paints an animated disc that shows the recording phase through its colours, its icon and the
 * motion around it. One controller cycles endlessly and supplies the position t for that motion;
 * the other runs once per phase change and blends the icons. setPhase() records the old and new
 * phase and starts the blend, and both controllers trigger repaints. paintEvent() then derives the
 * picture from this state, back to front: glow, decoration of the phase, core, icon.
 */
#include "recorder_orb.h"
#include "recording_sheet_style.h"

#include <ui/animation/animation_controller.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>
#include <ui_kit/kit/colors.h>

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace ivra::lectures {

namespace {

constexpr double kTau = 2 * std::numbers::pi;

// Scales the colour's own alpha instead of replacing it: a colour at 0.5 with a = 0.5 ends at
// 0.25.
QColor alpha(QColor color, double a)
{
    color.setAlphaF(float(color.alphaF() * a));
    return color;
}

// Moves each channel by the given share of its distance to 1, so 0.2 with a share of 0.5 becomes
// 0.6. The source's alpha is not carried over; the result is opaque.
QColor towardsWhite(const QColor &color, double share)
{
    return QColor::fromRgbF(float(color.redF() + (1 - color.redF()) * share),
        float(color.greenF() + (1 - color.greenF()) * share), float(color.blueF() + (1 - color.blueF()) * share));
}

QPen roundPen(const QColor &color, double width)
{
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// Draws around the origin, so the painter must already be translated to the middle of the widget.
void ring(QPainter &p, double radius, double width, const QColor &color)
{
    p.setPen(QPen(color, width));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0, 0), radius, radius);
}

} // namespace

std::pair<QColor, QColor> orbCoreColors(RecordingPhase phase)
{
    switch (phase) {
    case RecordingPhase::Idle:
        return { kit::kPeriwinkle, kit::kIndigo };
    case RecordingPhase::Listening:
        return { kOrbListeningTop, kit::kDanger };
    case RecordingPhase::Saving:
        return { kit::kGold, kit::kAmber };
    case RecordingPhase::Paused:
    case RecordingPhase::Interrupted:
        break;
    }
    // Paused and Interrupted share this resting pair. Without a default label the compiler can
    // warn when a new phase has no case.
    return { kOrbRestingTop, kOrbRestingBottom };
}

uint orbIcon(RecordingPhase phase)
{
    switch (phase) {
    case RecordingPhase::Idle:
        return icons::round::kMic;
    case RecordingPhase::Listening:
        return icons::round::kGraphicEq;
    case RecordingPhase::Saving:
        return icons::round::kAutoAwesome;
    case RecordingPhase::Paused:
    case RecordingPhase::Interrupted:
        break;
    }
    return icons::round::kPause;
}

RecorderOrb::RecorderOrb(QWidget *parent, const RecorderOrbStyle &st)
    : QWidget(parent)
    , m_st(st)
    , m_cycle(new ui::AnimationController(this, st.cycleMs))
    , m_iconFade(new ui::AnimationController(this, st.iconFadeMs))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(m_cycle, &ui::AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    connect(m_iconFade, &ui::AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    // Starts as a completed blend, so the first icon appears at full opacity.
    m_iconFade->setValue(1);
    m_cycle->repeat();
}

void RecorderOrb::setPhase(RecordingPhase phase)
{
    if (phase == m_phase)
        return;
    // A change during a running blend starts over from 0 with the phase just left as the old one;
    // the icon before that drops out at once.
    m_previousPhase = m_phase;
    m_phase = phase;
    m_iconFade->forward(0);
    update();
}

QSize RecorderOrb::sizeHint() const
{
    return QSize(int(m_st.maxSide), int(m_st.maxSide));
}

void RecorderOrb::paintEvent(QPaintEvent *)
{
    const double side = std::min({ double(width()), double(height()), m_st.maxSide });
    if (side < m_st.minSide)
        return;
    const double t = m_cycle->value();
    const double radius = side / 2;
    const double core = m_st.coreShare * radius;
    // One full sine period per cycle, so the value is the same at both ends and the loop restarts
    // without a jump.
    const double wave = std::sin(kTau * t);

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(width() / 2.0, height() / 2.0);

    const QColor glow = m_phase == RecordingPhase::Listening ? m_st.glowListening : m_st.glowOther;
    QRadialGradient glowFill(QPointF(0, 0), 1.9 * core);
    glowFill.setColorAt(0, alpha(glow, m_st.glowAlpha));
    glowFill.setColorAt(1, kit::blackAt(0));
    // The glow reaches at most 1.75 + 0.08 = 1.83 core radii, which stays inside the gradient's
    // 1.9, so the pulse only uncovers more or less of a fixed gradient.
    const double glowRadius = core * (1.75 + 0.08 * wave);
    p.setPen(Qt::NoPen);
    p.setBrush(glowFill);
    p.drawEllipse(QPointF(0, 0), glowRadius, glowRadius);

    switch (m_phase) {
    case RecordingPhase::Listening:
        paintRings(p, radius, core, t);
        paintBars(p, core, t);
        break;
    case RecordingPhase::Saving: {
        ring(p, 1.28 * core, 5, alpha(Qt::white, 0.12));
        p.setPen(roundPen(m_st.arcColor, 5));
        const double r = 1.28 * core;
        // Qt counts angles anticlockwise in 1/16 degrees; ours run clockwise from the x axis.
        const double startDeg = -(kTau * t) * 180 / std::numbers::pi;
        // The sweep is 1.3 radians, about 74.5 degrees. At t = 0.25 the start is -90 degrees, the
        // bottom of the circle, and is passed to Qt as -1440.
        const double spanDeg = -1.3 * 180 / std::numbers::pi;
        p.drawArc(QRectF(-r, -r, 2 * r, 2 * r), int(startDeg * 16), int(spanDeg * 16));
        break;
    }
    case RecordingPhase::Idle:
    case RecordingPhase::Paused:
    case RecordingPhase::Interrupted:
        ring(p, core * (1.22 + 0.04 * wave), 2, alpha(Qt::white, 0.22));
        break;
    }

    // The core comes after the decoration so that it covers the inner half of a wave ring that has
    // just started on its edge.
    const auto [from, to] = orbCoreColors(m_phase);
    QLinearGradient coreFill(QPointF(-core, -core), QPointF(core, core));
    coreFill.setColorAt(0, from);
    coreFill.setColorAt(1, to);
    p.setPen(Qt::NoPen);
    p.setBrush(coreFill);
    p.drawEllipse(QPointF(0, 0), core, core);
    ring(p, core, 2, alpha(Qt::white, 0.35));

    const double iconSide = m_st.iconShare * side;
    const QRectF iconBox(-iconSide / 2, -iconSide / 2, iconSide, iconSide);
    const double fade = m_iconFade->value();
    // Compares icons, not phases: Paused and Interrupted share one, and blending it with itself
    // would make it dim for no visible change. At fade 0.25 the old icon has opacity 0.75 and the
    // new one 0.25.
    if (fade < 1 && orbIcon(m_previousPhase) != orbIcon(m_phase)) {
        p.setOpacity(1 - fade);
        ui::drawIcon(p, iconBox, orbIcon(m_previousPhase), Qt::white);
    }
    p.setOpacity(orbIcon(m_previousPhase) != orbIcon(m_phase) ? fade : 1);
    ui::drawIcon(p, iconBox, orbIcon(m_phase), Qt::white);
}

void RecorderOrb::paintRings(QPainter &p, double radius, double core, double t) const
{
    for (int i = 0; i < 3; ++i) {
        // The rings run a third of a cycle apart. At t = 0.5 they stand at about 0.5, 0.83 and,
        // wrapped round by fmod, 0.17.
        const double progress = std::fmod(t + i / 3.0, 1.0);
        // Going outwards a ring thins from 6.5 to 1.5 and its alpha falls to 0, so it has faded
        // out at the rim before it starts again at the core.
        ring(p, core + (radius - core) * progress, 1.5 + 5 * (1 - progress), alpha(Qt::white, 0.28 * (1 - progress)));
    }
}

void RecorderOrb::paintBars(QPainter &p, double core, double t) const
{
    for (int j = 0; j < m_st.bars; ++j) {
        const double angle = kTau * j / m_st.bars;
        // The product stays within -1 and 1, so a stays within 0 and 1. Sine and cosine make three
        // and two whole turns per cycle, which lets the bars loop without a jump; the terms with j
        // put neighbouring bars out of step.
        const double a
            = 0.5 + 0.5 * std::sin(6 * std::numbers::pi * t + 0.9 * j) * std::cos(4 * std::numbers::pi * t - 0.37 * j);
        const double inner = 1.16 * core;
        // A bar's length varies from 0.34 * 0.35 = 0.119 to 0.34 core radii, so it never shrinks
        // to nothing and ends at 1.5 core radii at most.
        const double outer = inner + 0.34 * core * (0.35 + 0.65 * a);
        const QPointF direction(std::cos(angle), std::sin(angle));
        // The shade repeats every four bars, moving 0, 0.25, 0.5 and 0.75 of the way to white.
        p.setPen(roundPen(alpha(towardsWhite(m_st.barColor, (j % 4) / 4.0), m_st.barAlpha), m_st.barWidth));
        p.drawLine(direction * inner, direction * outer);
    }
}

} // namespace ivra::lectures
