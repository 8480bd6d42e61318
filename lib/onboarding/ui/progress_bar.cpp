/*
 * Draws a track and a glowing fill whose width follows an animated value. setValue starts the
 * animation, and each change it reports calls castChanged(). One routine paints the bar in two
 * turns, clipped differently: paintEvent for what lies inside the widget, paintCast for what
 * reaches past it.
 */
#include "progress_bar.h"

#include "onb_style.h"

#include <ui/animation/animated_value.h>
#include <ui_kit/kit/box_decoration.h>
#include <ui_kit/kit/colors.h>

#include <QPainter>

#include <algorithm>

namespace ivra::onboarding {

namespace {

constexpr int kTrackMargin = 12; // above and below the track, where the glow shows
// 9 + 2 * 12 = 33 high, the track in the middle.
constexpr int kBoxHeight = ProgressBar::kHeight + 2 * kTrackMargin;

kit::BoxShadow glow()
{
    return { style::alpha(kit::kCyan, 0.55), {}, 10, 0 };
}

// The track in a box.
QRectF trackIn(const QRect &box)
{
    return { double(box.x()), double(box.y() + kTrackMargin), double(box.width()), double(ProgressBar::kHeight) };
}

} // namespace

ProgressBar::ProgressBar(QWidget *parent, double value)
    : QWidget(parent)
    , Casting(static_cast<QWidget &>(*this))
    , m_value(new ui::AnimatedValue(this, 650, std::clamp(value, 0.0, 1.0), ui::Curves::easeOutCubic))
{
    connect(m_value, &ui::AnimatedValue::changed, this, [this] { castChanged(); });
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
    // The floor applies only to what is drawn, 12 px on a track of 300; target() still gives the
    // value that was set.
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

QRect ProgressBar::castArea() const
{
    // Counts the glow of a full track, not of the present fill, so the area does not change while
    // the value runs.
    return trackIn(rect()).marginsAdded(kit::shadowExtent({ glow() })).toAlignedRect() | rect();
}

void ProgressBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintBar(p);
}

void ProgressBar::paintCast(QPainter &p, const QRegion &region)
{
    // paintEvent already draws the part inside; drawing it again would lay the translucent colours
    // on twice.
    const QRegion past = region - rect();
    if (past.isEmpty())
        return;
    p.save();
    p.setClipRegion(past, Qt::IntersectClip);
    paintBar(p);
    p.restore();
}

void ProgressBar::paintBar(QPainter &p) const
{
    using namespace style;
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = trackIn(rect());
    p.setPen(Qt::NoPen);
    p.setBrush(alpha(Qt::white, 0.14));
    p.drawRoundedRect(track, 9, 9);
    const double w = track.width() * shown();
    QRectF fill(track.left(), track.top(), w, kHeight);
    // Right-to-left, the fill keeps its width and grows from the right edge.
    if (layoutDirection() == Qt::RightToLeft)
        fill.moveRight(track.right());
    kit::paintBoxShadows(p, fill, 9, { glow() });
    QLinearGradient gradient(fill.topLeft(), fill.topRight());
    // The stops swap with the direction, so cyan stays at the start and white at the growing end.
    gradient.setColorAt(layoutDirection() == Qt::RightToLeft ? 1 : 0, kit::kCyan);
    gradient.setColorAt(layoutDirection() == Qt::RightToLeft ? 0 : 1, Qt::white);
    p.setBrush(gradient);
    p.drawRoundedRect(fill, 9, 9);
}

} // namespace ivra::onboarding
