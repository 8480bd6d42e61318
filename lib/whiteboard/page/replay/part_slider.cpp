/*
 * Turns taps, drags, keys and assistive actions into requests for a part, and paints the track,
 * the part numbers and the thumb. The widget does not change m_value on its own: it emits
 * changed(), and the owner answers with setValue(), which moves the thumb through glide().
 * Positions live in two spaces, distance along the track as partStops() returns it and widget x,
 * and xOf() and alongOf() convert between them, mirrored for right-to-left. While m_dragX holds a
 * value the thumb follows the pointer; otherwise it shows the animated position.
 */
#include "part_slider.h"

#include "part_stops.h"

#include <ui/animation/animated_value.h>
#include <ui/animation/curves.h>
#include <whiteboard/engine/render/wb_palette.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ivra::whiteboard {

namespace {

// The thumb's disc of radius 15 around kTrackY spans 4 to 34, so numbers that begin at 37 stay
// clear of it.
constexpr double kTrackTop = 15;
constexpr double kTrackBottom = 23;
constexpr double kTrackY = 19;
constexpr double kGap = 2.5;
constexpr double kNumberTop = 37;
constexpr double kNumberEndRoom = 16;
constexpr int kMaxNumbers = 10;

// The slider as assistive technology sees it: a slider whose value is the selected part's
// spoken text, moved one part at a time by the increase and decrease actions.
class SliderAccessible final : public QAccessibleWidget {
public:
    explicit SliderAccessible(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::Slider)
    {
    }
    [[nodiscard]] QStringList actionNames() const override
    {
        return { QAccessibleActionInterface::increaseAction(), QAccessibleActionInterface::decreaseAction() };
    }
    void doAction(const QString &name) override
    {
        auto *slider = static_cast<WbPartSlider *>(widget());
        const int step = name == QAccessibleActionInterface::increaseAction() ? 1 : -1;
        // The action is replayed as a key press and so shares the range check and the signal of
        // keyPressEvent. Up and Down are used because, unlike Left and Right, they mean the same
        // in both reading directions.
        QKeyEvent key(QEvent::KeyPress, step > 0 ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(slider, &key);
    }
};

QAccessibleInterface *sliderFactory(const QString &, QObject *object)
{
    if (auto *slider = qobject_cast<WbPartSlider *>(object))
        return new SliderAccessible(slider);
    return nullptr;
}

} // namespace

WbPartSlider::WbPartSlider(QWidget *parent, const WbPalette &pal, std::function<QString(int)> valueLabel)
    : QWidget(parent)
    , m_pal(pal)
    , m_valueLabel(std::move(valueLabel))
    , m_thumb(new ui::AnimatedValue(this, kGlideMs, kPad, ui::Curves::easeOutCubic))
{
    // One factory serves every slider, so the static initialiser installs it once per process.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(sliderFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setFixedHeight(kHeight);
    setFocusPolicy(Qt::StrongFocus);
    connect(m_thumb, &ui::AnimatedValue::changed, this, qOverload<>(&QWidget::update));
}

void WbPartSlider::setCounts(const QList<int> &counts)
{
    m_counts = counts;
    glide();
}

void WbPartSlider::setValue(int value)
{
    // Stored as given and clamped where it is used, so a value may arrive before the counts.
    m_value = value;
    glide();
}

double WbPartSlider::trackLength() const
{
    return std::max(0.0, width() - 2 * kPad);
}

QList<double> WbPartSlider::stops() const
{
    return partStops(m_counts, trackLength());
}

double WbPartSlider::xOf(double along) const
{
    // In a widget 330 px wide, 100 along the track is x 115 left-to-right and x 215 right-to-left.
    return rtl() ? width() - kPad - along : along + kPad;
}

double WbPartSlider::alongOf(double dx) const
{
    return std::clamp(rtl() ? width() - kPad - dx : dx - kPad, 0.0, trackLength());
}

double WbPartSlider::xOfPart(int part) const
{
    const QList<double> s = stops();
    return xOf(s.value(std::clamp(part, 0, int(s.size()) - 1)));
}

double WbPartSlider::thumbX() const
{
    return m_dragX ? *m_dragX : m_thumb->value();
}

void WbPartSlider::glide()
{
    const int n = int(m_counts.size());
    const int current = std::clamp(m_value, 0, std::max(0, n - 1));
    const double target = xOfPart(current);
    // During a drag thumbX() returns the pointer's position, and a hidden slider shows no motion,
    // so in both cases the animated value can go straight to its target.
    if (dragging() || !isVisible())
        m_thumb->jumpTo(target);
    else
        m_thumb->animateTo(target);
    syncAccessibility();
    update();
}

void WbPartSlider::syncAccessibility()
{
    const int n = int(m_counts.size());
    if (n == 0 || !m_valueLabel)
        return;
    setAccessibleDescription(m_valueLabel(std::clamp(m_value, 0, n - 1)));
}

void WbPartSlider::moveTo(double dx, bool held)
{
    const double along = alongOf(dx);
    const int i = nearestStop(stops(), along);
    // m_dragX is settled before changed() goes out, because an owner that calls setValue() in
    // response reaches glide(), which jumps or animates depending on it.
    if (held)
        m_dragX = xOf(along);
    else
        m_dragX.reset();
    update();
    if (i != m_value)
        Q_EMIT changed(i);
    // m_value is read after the signal: if the owner accepted the part this is its start, and if
    // not the thumb returns to the old one.
    if (!held)
        m_thumb->animateTo(xOfPart(m_value));
}

void WbPartSlider::release()
{
    if (!dragging())
        return;
    // The animated value is first moved to where the pointer left the thumb, so the glide starts
    // there instead of snapping once m_dragX is gone.
    m_thumb->jumpTo(*m_dragX);
    m_dragX.reset();
    m_thumb->animateTo(xOfPart(m_value));
}

void WbPartSlider::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    m_dragging = false;
    m_pressX = event->position().x();
}

void WbPartSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    // Movement under 4 px still counts as a tap. Once a drag has begun the threshold no longer
    // applies, even back near the press point.
    if (!m_dragging && std::abs(event->position().x() - m_pressX) < 4)
        return;
    m_dragging = true;
    moveTo(event->position().x(), true);
}

void WbPartSlider::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    // A drag has already reported its part through moveTo(), so it only has to settle; a tap picks
    // its part here.
    if (m_dragging)
        release();
    else
        moveTo(event->position().x(), false);
    m_dragging = false;
}

void WbPartSlider::keyPressEvent(QKeyEvent *event)
{
    const int n = int(m_counts.size());
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Up:
        step = 1;
        break;
    case Qt::Key_Down:
        step = -1;
        break;
    case Qt::Key_Right:
        step = rtl() ? -1 : 1;
        break;
    case Qt::Key_Left:
        step = rtl() ? 1 : -1;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    const int next = m_value + step;
    if (next >= 0 && next < n)
        Q_EMIT changed(next);
}

void WbPartSlider::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The stops depend on the width, so the thumb goes to its new place at once instead of gliding
    // during a resize.
    m_thumb->jumpTo(xOfPart(m_value));
}

void WbPartSlider::paintEvent(QPaintEvent *)
{
    const QList<double> s = stops();
    const int n = int(s.size()) - 1;
    if (n <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int current = std::clamp(m_value, 0, n - 1);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < n; ++i) {
        // Trimming 2.5 px from each inner end leaves 5 px between neighbours, while the two ends
        // of the track stay flush. A segment too narrow for its trimming is skipped.
        const double a = s[i] + (i == 0 ? 0 : kGap);
        const double b = s[i + 1] - (i == n - 1 ? 0 : kGap);
        if (a >= b)
            continue;
        const double x0 = std::min(xOf(a), xOf(b));
        const double x1 = std::max(xOf(a), xOf(b));
        p.setBrush(i < current ? withAlpha(kWbInk, 0.1) : m_pal.brand);
        p.drawRoundedRect(QRectF(x0, kTrackTop, x1 - x0, kTrackBottom - kTrackTop), 4, 4);
    }
    // Limits the regular numbers to ten: 25 parts give a step of 3, so 1, 4, 7 and so on up to 25
    // are candidates. The selected part's number is drawn regardless.
    const int every = std::max(1, int(std::ceil(double(n) / kMaxNumbers)));
    for (int i = 0; i < n; ++i) {
        const bool isCurrent = i == current;
        if (!isCurrent && (i % every != 0 || s[n] - s[i] < kNumberEndRoom))
            continue;
        QFont font(QStringLiteral("Tajawal"));
        font.setPixelSize(12);
        font.setWeight(QFont::Weight(isCurrent ? 800 : 500));
        p.setFont(font);
        p.setPen(isCurrent ? m_pal.brand : kWbMuted);
        const QString number = QString::number(i + 1);
        const double w = QFontMetricsF(font).horizontalAdvance(number);
        p.drawText(QRectF(xOf(s[i]) - w / 2 - 1, kNumberTop, w + 2, 16), Qt::AlignCenter, number);
    }
    const double x = thumbX();
    if (dragging()) {
        p.setBrush(withAlpha(m_pal.brand, 0.14));
        p.drawEllipse(QPointF(x, kTrackY), 24, 24);
    }
    for (int i = 4; i >= 1; --i) {
        p.setBrush(withAlpha(Qt::black, 0.05));
        p.drawEllipse(QPointF(x, kTrackY + 2), 15 + i * 0.8, 15 + i * 0.8);
    }
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(x, kTrackY), 15, 15);
    p.setBrush(m_pal.brand);
    p.drawEllipse(QPointF(x, kTrackY), 11, 11);
}

} // namespace ivra::whiteboard
