#include "progress_bar.h"

#include "onb_style.h"

#include <ui/animation/animated_value.h>
#include <ui_kit/kit/box_decoration.h>
#include <ui_kit/kit/colors.h>

#include <QPainter>

#include <algorithm>

namespace ivra::onboarding {

namespace {

constexpr int kGlowRoom = 12; // the box's room above and below the track
constexpr int kBoxHeight = ProgressBar::kHeight + 2 * kGlowRoom;

kit::BoxShadow glow()
{
    return { style::alpha(kit::kCyan, 0.55), {}, 10, 0 };
}

// The track in a box.
QRectF trackIn(const QRect &box)
{
    return { double(box.x()), double(box.y() + kGlowRoom), double(box.width()), double(ProgressBar::kHeight) };
}

} // namespace

ProgressBar::ProgressBar(QWidget *parent, double value)
    : RoomWidget(parent)
    , m_value(new ui::AnimatedValue(this, 650, std::clamp(value, 0.0, 1.0), ui::Curves::easeOutCubic))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ProgressBar::setValue(double value)
{
    m_value->animateTo(std::clamp(value, 0.0, 1.0));
}

double ProgressBar::target() const
{
    return m_value->target();
}

double ProgressBar::shown() const
{
    return std::max(0.04, m_value->value());
}

QSize ProgressBar::sizeHint() const
{
    return { 0, kBoxHeight };
}

QSize ProgressBar::minimumSizeHint() const
{
    return sizeHint();
}

QMarginsF ProgressBar::reachPast(QSize) const
{
    const QMarginsF reach = kit::shadowExtent({ glow() });
    return { reach.left(), std::max(0.0, reach.top() - kGlowRoom), reach.right(),
        std::max(0.0, reach.bottom() - kGlowRoom) };
}

QRect ProgressBar::paintedArea() const
{
    return trackIn(boxRect()).marginsAdded(kit::shadowExtent({ glow() })).toAlignedRect() | boxRect();
}

void ProgressBar::paintEvent(QPaintEvent *)
{
    using namespace style;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = trackIn(boxRect());
    p.setPen(Qt::NoPen);
    p.setBrush(alpha(Qt::white, 0.14));
    p.drawRoundedRect(track, 9, 9);
    const double w = track.width() * shown();
    QRectF fill(track.left(), track.top(), w, kHeight);
    if (layoutDirection() == Qt::RightToLeft)
        fill.moveRight(track.right());
    kit::paintBoxShadows(p, fill, 9, { glow() });
    QLinearGradient gradient(fill.topLeft(), fill.topRight());
    gradient.setColorAt(layoutDirection() == Qt::RightToLeft ? 1 : 0, kit::kCyan);
    gradient.setColorAt(layoutDirection() == Qt::RightToLeft ? 0 : 1, Qt::white);
    p.setBrush(gradient);
    p.drawRoundedRect(fill, 9, 9);
}

} // namespace ivra::onboarding
