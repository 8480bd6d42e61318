#include "backdrop.h"

#include "colors.h"

#include <i18n/text_pick.h>
#include <ui/animation/animation_controller.h>

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QStaticText>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace ivra::kit {

namespace {

struct Glow {
    QColor color;
    double alpha;
    QPointF anchor; // as fractions of the area
    double phase;
};

const std::array<Glow, 3> &glows()
{
    static const std::array<Glow, 3> list { {
        { kPeriwinkle, 0.38, { 0.22, 0.3 }, 1 },
        { kCyan, 0.18, { 0.78, 0.7 }, 2 },
        { kPink, 0.13, { 0.15, 0.85 }, 3 },
    } };
    return list;
}

constexpr double kGlowRadius = 0.55; // of the shorter side
constexpr double kGlyphAlpha = 0.1;
constexpr double kGlyphSize = 18;
constexpr int kGlyphWeight = 700;
constexpr double kGolden = 0.618;

struct Glyphs {
    QFont font;
    std::vector<QStaticText> texts;
};

// Built once and shared by every backdrop, like the text painters they stand for.
const Glyphs &glyphs()
{
    static const Glyphs shared = [] {
        Glyphs g;
        g.font = ivraFont(kGlyphSize, kGlyphWeight).font;
        const QStringList symbols = { QStringLiteral("π"), QStringLiteral("∑"), QStringLiteral("√"),
            QStringLiteral("∫"), QStringLiteral("x²"), QStringLiteral("Δ"), QStringLiteral("A+"), QStringLiteral("%"),
            QStringLiteral("∞"), QStringLiteral("θ"), QStringLiteral("λ"), QStringLiteral("≈"), QStringLiteral("f(x)"),
            QStringLiteral("+") };
        for (const QString &symbol : symbols) {
            QStaticText text(symbol);
            QTextOption option;
            option.setTextDirection(Qt::LeftToRight);
            text.setTextOption(option);
            text.prepare(QTransform(), g.font);
            g.texts.push_back(text);
        }
        return g;
    }();
    return shared;
}

double frac(double x)
{
    return x - std::floor(x);
}

// The field is smooth everywhere, so it is drawn at a quarter of the size and smoothed up.
constexpr double kFieldScale = 0.25;

std::vector<IvraBackdrop::GlowSpot> glowSpots(QSize area, double v)
{
    const double w = area.width();
    const double h = area.height();
    const double theta = 2 * std::numbers::pi * v;
    std::vector<IvraBackdrop::GlowSpot> spots;
    for (const Glow &glow : glows()) {
        const double s = theta + glow.phase;
        const QPointF centre(
            w * (glow.anchor.x() + 0.08 * std::sin(s)), h * (glow.anchor.y() + 0.06 * std::cos(2 * s)));
        spots.push_back({ centre, kGlowRadius * std::min(w, h) * (0.9 + 0.1 * std::sin(3 * s)) });
    }
    return spots;
}

// Colour levels a glow may drift by before the field is painted again: two levels of navy are
// below what the eye tells apart, and each new field repaints everything on the page.
constexpr double kGlowLevels = 2;

// Whether some glow drifted or grew far enough since `was` to change kGlowLevels colour levels:
// its alpha falls linearly to 0 over its radius, so a level spans radius / (alpha × 255) pixels.
bool glowsMoved(const std::vector<IvraBackdrop::GlowSpot> &now, const std::vector<IvraBackdrop::GlowSpot> &was)
{
    if (now.size() != was.size())
        return true;
    for (size_t i = 0; i < now.size(); ++i) {
        const QPointF moved = now[i].centre - was[i].centre;
        const double drift = std::max(std::hypot(moved.x(), moved.y()), std::abs(now[i].radius - was[i].radius));
        if (drift >= kGlowLevels * now[i].radius / (glows()[i].alpha * 255))
            return true;
    }
    return false;
}

struct GlyphPlace {
    QPointF centre;
    double degrees;
};

GlyphPlace glyphPlace(int i, QSize area, double v)
{
    const double theta = 2 * std::numbers::pi * v;
    const double b = frac(i * kGolden);
    const int k = i % 3 + 1;
    const QPointF centre(area.width() * (0.92 * b + 0.04 + 0.02 * std::sin(theta * k + i)),
        area.height() * (1.1 - 1.25 * frac(b + v * k)));
    return { centre, 0.3 * std::sin(theta + i) * 180 / std::numbers::pi };
}

// Everything the glyphs cover at a moment, each as its turned box with a pixel to spare.
QRegion glyphArea(QSize area, double v)
{
    const Glyphs &g = glyphs();
    QRegion covered;
    for (int i = 0; i < int(g.texts.size()); ++i) {
        const GlyphPlace place = glyphPlace(i, area, v);
        const QSizeF size = g.texts[size_t(i)].size();
        QTransform turn;
        turn.translate(place.centre.x(), place.centre.y());
        turn.rotate(place.degrees);
        const QRectF box(-size.width() / 2, -size.height() / 2, size.width(), size.height());
        covered |= turn.mapRect(box).toAlignedRect().adjusted(-2, -2, 2, 2);
    }
    return covered;
}

} // namespace

IvraBackdrop::IvraBackdrop(QWidget *parent)
    : QWidget(parent)
    , m_c(new ui::AnimationController(this, kLoopMs))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(m_c, &ui::AnimationController::valueChanged, this, &IvraBackdrop::onFrame);
    m_c->repeat();
}

double IvraBackdrop::value() const
{
    return m_c->value();
}

void IvraBackdrop::onFrame()
{
    if (!isVisible())
        return;
    if (m_field.isNull() || glowsMoved(glowSpots(size(), m_c->value()), m_fieldSpots)) {
        m_field = QPixmap(); // painted again on the next paint
        update();
        return;
    }
    const QRegion glyphs = glyphArea(size(), m_c->value());
    update(glyphs | m_glyphArea);
    m_glyphArea = glyphs;
}

void IvraBackdrop::paintField()
{
    m_fieldSpots = glowSpots(size(), m_c->value());
    QImage small((QSizeF(size()) * kFieldScale).toSize().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    QPainter p(&small);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kFieldScale, kFieldScale);
    const double w = width();
    const double h = height();
    QLinearGradient base(0, 0, w, h);
    base.setColorAt(0, kDeepNavy);
    base.setColorAt(0.55, kNavy);
    base.setColorAt(1, kIndigo);
    p.fillRect(rect(), base);

    p.setPen(Qt::NoPen);
    for (size_t i = 0; i < glows().size(); ++i) {
        const Glow &glow = glows()[i];
        const GlowSpot &spot = m_fieldSpots[i];
        if (spot.radius <= 0)
            continue;
        QRadialGradient fill(spot.centre, spot.radius);
        fill.setColorAt(0, withAlpha(glow.color, glow.alpha));
        fill.setColorAt(1, withAlpha(glow.color, 0));
        p.setBrush(fill);
        p.drawEllipse(spot.centre, spot.radius, spot.radius);
    }
    p.end();
    const double ratio = devicePixelRatioF();
    m_field = QPixmap::fromImage(small.scaled(size() * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    m_field.setDevicePixelRatio(ratio);
}

void IvraBackdrop::paintEvent(QPaintEvent *event)
{
    if (m_field.isNull() || m_field.deviceIndependentSize() != QSizeF(size())) {
        paintField();
        m_glyphArea = glyphArea(size(), m_c->value());
    }
    QPainter p(this);
    // Only the parts asked for: blending the whole picture under a clip of small pieces would
    // cost as much as a full repaint.
    const double ratio = m_field.devicePixelRatio();
    for (const QRect &part : event->region())
        p.drawPixmap(part, m_field, QRectF(part.topLeft() * ratio, part.size() * ratio));

    p.setRenderHint(QPainter::Antialiasing);
    const Glyphs &g = glyphs();
    p.setFont(g.font);
    p.setPen(withAlpha(Qt::white, kGlyphAlpha));
    const double v = m_c->value();
    for (int i = 0; i < int(g.texts.size()); ++i) {
        const GlyphPlace place = glyphPlace(i, size(), v);
        const QSizeF size = g.texts[size_t(i)].size();
        const QRectF box(-size.width() / 2, -size.height() / 2, size.width(), size.height());
        if (!event->region().intersects(box.translated(place.centre).toAlignedRect().adjusted(-4, -4, 4, 4)))
            continue;
        p.save();
        p.translate(place.centre);
        p.rotate(place.degrees);
        p.drawStaticText(box.topLeft(), g.texts[size_t(i)]);
        p.restore();
    }
}

} // namespace ivra::kit
