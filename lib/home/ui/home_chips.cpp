/*
 * Lays out rounded chips in rows and paints them all in one widget. place() is the single source
 * of geometry for both the height queries and the painting, so the reserved height matches what is
 * drawn. One controller, started in the constructor, times the whole row, and paintEvent() works
 * out each chip's own progress from it.
 */
#include "home_chips.h"

#include <i18n/typeface.h>

#include <ui/animation/animation_controller.h>
#include <ui/animation/curves.h>

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace ivra::home {

namespace {

constexpr int kPopMs = 300;
constexpr int kStaggerMs = 90;

QString chipText(const HomeChip &chip)
{
    return chip.emoji.isEmpty() ? chip.label : chip.emoji + u' ' + chip.label;
}

} // namespace

HomeChips::HomeChips(QWidget *parent, std::vector<HomeChip> chips, HomeChipsStyle style)
    : QWidget(parent)
    , m_chips(std::move(chips))
    , m_style(style)
    , m_pop(new ui::AnimationController(this, kPopMs + kStaggerMs * int(m_chips.size())))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The chips take no taps; mouse events go to what lies beneath them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_pop, &ui::AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    m_pop->forward();
}

std::vector<QRectF> HomeChips::place(double width, double *height) const
{
    const QFontMetricsF metrics(i18n::ivraFont(m_style.fontSize, 700).font);
    const double chipHeight = metrics.height() + 2 * m_style.padY;
    std::vector<QRectF> boxes;
    double x = 0;
    double y = 0;
    for (const HomeChip &chip : m_chips) {
        // Capped at the full width, so an overlong label gets a line of its own and is elided when
        // painted.
        const double w = std::min(width, metrics.horizontalAdvance(chipText(chip)) + 2 * m_style.padX + 1);
        // `x > 0` keeps a chip at the start of a line from wrapping again. At width 200 and gap 8,
        // chips of 120 and 90 break: the second would end at 128 + 90 = 218.
        if (x > 0 && x + w > width) {
            x = 0;
            y += chipHeight + m_style.gap;
        }
        boxes.emplace_back(x, y, w, chipHeight);
        x += w + m_style.gap;
    }
    *height = boxes.empty() ? 0 : y + chipHeight;
    return boxes;
}

int HomeChips::heightForWidth(int width) const
{
    double height = 0;
    (void)place(width, &height);
    return int(std::ceil(height));
}

QSize HomeChips::sizeHint() const
{
    return { 320, heightForWidth(320) };
}

QSize HomeChips::minimumSizeHint() const
{
    return { 80, heightForWidth(80) };
}

void HomeChips::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    double height = 0;
    const std::vector<QRectF> boxes = place(width(), &height);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const i18n::IvraTextStyle style = i18n::ivraFont(m_style.fontSize, 700, { .color = m_style.text });
    // With three chips the run is 300 + 3 * 90 = 570 ms; the last starts at 180 ms and is done at
    // 480.
    const double elapsed = m_pop->value() * m_pop->duration();
    for (size_t i = 0; i < boxes.size(); ++i) {
        const double t = std::clamp((elapsed - double(i) * kStaggerMs) / kPopMs, 0.0, 1.0);
        if (t <= 0)
            continue;
        QRectF box = boxes[i];
        // Mirrors the box: at width 320, one spanning 0 to 100 moves to 220.
        if (rtl)
            box.moveLeft(width() - box.right());
        const double scale = 0.85 + 0.15 * ui::Curves::easeOutBack.transform(t);
        p.save();
        // Fully opaque halfway through, while the scale is still settling.
        p.setOpacity(std::min(1.0, t * 2));
        p.translate(box.center());
        p.scale(scale, scale);
        p.translate(-box.center());
        const double radius = box.height() / 2;
        p.setPen(m_style.border.isValid() ? QPen(m_style.border, 1) : Qt::NoPen);
        p.setBrush(m_chips[i].fill);
        p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        p.setFont(style.font);
        p.setPen(style.color);
        const QRectF inner = box.adjusted(m_style.padX, 0, -m_style.padX, 0);
        p.drawText(inner, Qt::AlignCenter,
            QFontMetricsF(style.font).elidedText(chipText(m_chips[i]), Qt::ElideRight, inner.width() + 1));
        p.restore();
    }
}

} // namespace ivra::home
