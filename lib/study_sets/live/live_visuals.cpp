/*
 * Draws two waiting widgets by hand with QPainter: a round orb that shows either a measured share
 * or a turning arc, and a placeholder of plain shapes under a moving sheen. In both, a repeating
 * AnimationController calls update() on each valueChanged, and paintEvent works out the whole
 * frame from the controller's current value and a few members. The orb paints its layers back to
 * front, from glow to icon; the placeholder goes through an off-screen image first.
 */
#include "live_visuals.h"
#include <study_sets/ui/study_style.h>

#include <ui_kit/kit/colors.h>

#include <ui/animation/animation_controller.h>
#include <ui/text/icon_painter.h>

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>

namespace ivra::study {

namespace {

constexpr QColor kBarLight = kit::kLavender;
constexpr double kPi = 3.14159265358979323846;

// One pill bar of the skeletons: a share of the width, at the start edge.
void bar(QPainter &p, double x, double y, double width, double share, double height, const QColor &color, bool rtl)
{
    const double w = width * share;
    // The start edge is the right one in RTL. With x = 22, width = 356 and share = 0.25 the bar is
    // 89 wide and starts at 22, or at 22 + 356 - 89 = 289 in RTL.
    const QRectF box(rtl ? x + width - w : x, y, w, height);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(box, height / 2, height / 2);
}

} // namespace

LiveOrb::LiveOrb(QWidget *parent, uint icon)
    : QWidget(parent)
    , m_icon(icon)
    , m_t(new ui::AnimationController(this, kLoopMs))
{
    setFixedSize(kSize, kSize);
    m_t->bindTo(this);
    connect(m_t, &ui::AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    m_t->repeat();
}

void LiveOrb::setFraction(std::optional<double> fraction)
{
    if (fraction == m_fraction)
        return;
    m_fraction = fraction;
    update();
}

void LiveOrb::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double t = m_t->value();
    const double pulse = std::sin(2 * kPi * t) / 2 + 0.5;
    const QPointF c = QRectF(rect()).center();
    const double r = width() / 2.0;

    // The glow: a soft radial fall-off stands in for the blur.
    const double glowR = r * (0.78 + 0.06 * pulse) + 13;
    QRadialGradient glow(c, glowR);
    glow.setColorAt(0, kit::withAlpha(kit::kPeriwinkle, 0.3 + 0.15 * pulse));
    glow.setColorAt(0.6, kit::withAlpha(kit::kPeriwinkle, (0.3 + 0.15 * pulse) * 0.6));
    glow.setColorAt(1, kit::withAlpha(kit::kPeriwinkle, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, glowR, glowR);

    QLinearGradient core(c - QPointF(0.56 * r, 0.56 * r), c + QPointF(0.56 * r, 0.56 * r));
    core.setColorAt(0, kit::kPeriwinkle);
    core.setColorAt(1, kViolet);
    p.setBrush(core);
    p.drawEllipse(c, 0.56 * r, 0.56 * r);

    const double ringR = 0.72 * r;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kit::withAlpha(Qt::white, 0.1), 4));
    p.drawEllipse(c, ringR, ringR);
    const QRectF ring(c - QPointF(ringR, ringR), QSizeF(2 * ringR, 2 * ringR));
    // Qt angles: degrees × 16, counter-clockwise from three o'clock.
    if (m_fraction) {
        // The lower bound keeps a 7.2 degree arc visible at fraction 0. A fraction of 0.25 sweeps
        // 90 degrees; the span is negative below, so the arc grows clockwise from twelve o'clock.
        const double sweep = std::clamp(*m_fraction, 0.02, 1.0) * 360;
        p.setPen(QPen(kit::kMint, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(ring, 90 * 16, int(-sweep * 16));
    } else {
        // The gradient and the arc start at the same angle, so the colours travel with the arc. Qt
        // counts both counter-clockwise, hence the minus sign for a clockwise turn.
        QConicalGradient sweep(c, -t * 360);
        sweep.setColorAt(0, kit::withAlpha(kit::kCyan, 0));
        sweep.setColorAt(0.2, kit::kCyan);
        sweep.setColorAt(0.375, kit::kMint);
        sweep.setColorAt(1, kit::withAlpha(kit::kCyan, 0));
        p.setPen(QPen(QBrush(sweep), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(ring, int(-t * 360 * 16), int(-135 * 16));
    }

    for (int i = 0; i < 3; ++i) {
        const double angle = (t + i / 3.0) * 2 * kPi;
        // Widget y grows downwards, so a growing angle also moves the dots clockwise. At r = 75 a
        // dot reaches at most 67.5 + 3.8 = 71.3 from the centre and is not cut off.
        const QPointF dot = c + QPointF(std::cos(angle), std::sin(angle)) * 0.9 * r;
        p.setPen(Qt::NoPen);
        p.setBrush(kit::withAlpha(i == 0 ? kit::kGold : kit::kMint, 0.85));
        const double dotR = 2.6 + 1.2 * pulse;
        p.drawEllipse(dot, dotR, dotR);
    }

    const double iconSize = 46 * (0.96 + 0.06 * pulse);
    ui::drawIcon(p, QRectF(c - QPointF(iconSize / 2, iconSize / 2), QSizeF(iconSize, iconSize)), m_icon, Qt::white);
}

LiveSkeleton::LiveSkeleton(QWidget *parent, bool quiz)
    : QWidget(parent)
    , m_quiz(quiz)
    , m_shine(new ui::AnimationController(this, kShimmerMs))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(sizeHint().height());
    m_shine->bindTo(this);
    connect(m_shine, &ui::AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    m_shine->repeat();
}

// The quiz height is 103 for the question card, 12 of gap, 232 for the rows and 30 between them:
// 377. The paint methods repeat these numbers, and the constructor fixes the height from here, so
// change them together.
QSize LiveSkeleton::sizeHint() const
{
    // Question card (18 + bars + 18) and four option rows of 58 with 10 between; or the card.
    return { 400, m_quiz ? 18 + 20 + 14 + 12 + 9 + 12 + 18 + 12 + 4 * 58 + 3 * 10 : 230 + 30 };
}

void LiveSkeleton::paintQuestion(QPainter &p) const
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double w = width();
    const double cardH = 18 + 20 + 14 + 12 + 9 + 12 + 18;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(0, 0, w, cardH), 22, 22);
    double y = 18;
    bar(p, 18, y, w - 36, 0.28, 20, kBarLight, rtl);
    y += 20 + 14;
    bar(p, 18, y, w - 36, 0.95, 12, kSkeletonBarGrey, rtl);
    y += 12 + 9;
    bar(p, 18, y, w - 36, 0.7, 12, kSkeletonBarGrey, rtl);
    y = cardH + 12;
    constexpr std::array<double, 4> shares { 0.8, 0.55, 0.68, 0.45 };
    for (double share : shares) {
        // Set again for each row, since the square and bar() below leave their own colours in the
        // painter's brush.
        p.setBrush(kit::withAlpha(Qt::white, 0.92));
        p.drawRoundedRect(QRectF(0, y, w, 58), 18, 18);
        const double square = rtl ? w - 14 - 30 : 14;
        p.setBrush(kBarLight);
        p.drawRoundedRect(QRectF(square, y + 14, 30, 30), 10, 10);
        // At w = 400 the bar's track is 330 wide: from 56 to 386, or in RTL from 14 to 344, which
        // leaves the same gap of 12 before the square at 356.
        bar(p, rtl ? 14 : 14 + 30 + 12, y + 23, w - 28 - 42, share, 12, kSkeletonBarGrey, rtl);
        y += 58 + 10;
    }
}

void LiveSkeleton::paintCard(QPainter &p) const
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double w = width();
    const QRectF card(0, 0, w, 230);
    QLinearGradient fill(card.topLeft(), card.bottomRight());
    fill.setColorAt(0, kit::kPeriwinkle);
    fill.setColorAt(1, kViolet);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(card, 28, 28);
    double y = 22;
    bar(p, 22, y, w - 44, 0.25, 20, kit::withAlpha(Qt::white, 0.25), rtl);
    y += 20 + 22;
    bar(p, 22, y, w - 44, 0.9, 16, kit::withAlpha(Qt::white, 0.35), rtl);
    y += 16 + 12;
    bar(p, 22, y, w - 44, 0.65, 16, kit::withAlpha(Qt::white, 0.35), rtl);
}

void LiveSkeleton::paintEvent(QPaintEvent *)
{
    QImage layer(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(devicePixelRatioF());
    layer.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the image is drawn onto the widget.
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        if (m_quiz)
            paintQuestion(p);
        else
            paintCard(p);
        // The sheen sweeps across what is painted only.
        const double v = 3 * m_shine->value() - 1;
        // The band is half the width long and moves left to right in both layout directions: at
        // 400 wide its start runs from -200 to 400 and its end from 0 to 600. The unequal y values
        // tilt it, and beyond its ends the gradient stays transparent.
        const QPointF from((v - 1 + 1) / 2 * width(), (1 - 0.3) / 2 * height());
        const QPointF to((v + 1) / 2 * width(), (1 + 0.3) / 2 * height());
        QLinearGradient sheen(from, to);
        sheen.setColorAt(0, kit::withAlpha(Qt::white, 0));
        sheen.setColorAt(0.5, kit::withAlpha(Qt::white, 0.55));
        sheen.setColorAt(1, kit::withAlpha(Qt::white, 0));
        // SourceAtop keeps the alpha already in the image, so white lands on the shapes and the
        // gaps stay transparent. Painted straight onto the widget, the sheen would also tint the
        // background.
        p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        p.fillRect(rect(), sheen);
    }
    QPainter(this).drawImage(0, 0, layer);
}

} // namespace ivra::study
