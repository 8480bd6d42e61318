#include "backdrop.h"

#include "colors.h"
#include "paint_picture.h"

#include <i18n/text_pick.h>
#include <ui/animation/animation_controller.h>

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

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

// Glyph pictures are drawn at this many times the screen's pixels, so a turned glyph stays sharp.
constexpr double kGlyphOversample = 2;
constexpr int kGlyphMargin = 2; // transparent pixels around a picture, so its turned edges blend

// One glyph as a picture, turned as it is drawn. Each frame turns every glyph by a new angle: text
// drawn turned has the font engine rasterise and hint it again for each angle, and filling its
// outline blends enough spans that Qt hands each glyph to its thread pool.
struct Glyph {
    QImage picture; // white at kGlyphAlpha, box plus kGlyphMargin on every side
    QSizeF size; // the text's box
    QRectF ink; // where the picture holds anything, in the box's coordinates
};

// The picture's pixels that hold anything, in the text box's coordinates.
QRectF inkOf(const QImage &picture)
{
    const QRectF pixels = inkedPixels(picture);
    if (pixels.isEmpty())
        return {};
    return QRectF(
        pixels.topLeft() / kGlyphOversample - QPointF(kGlyphMargin, kGlyphMargin), pixels.size() / kGlyphOversample);
}

// Built once and shared by every backdrop, like the text painters they stand for.
const std::vector<Glyph> &glyphs()
{
    static const std::vector<Glyph> shared = [] {
        const QFont font = i18n::ivraFont(kGlyphSize, kGlyphWeight).font;
        const QFontMetricsF metrics(font);
        const QStringList symbols = { QStringLiteral("π"), QStringLiteral("∑"), QStringLiteral("√"),
            QStringLiteral("∫"), QStringLiteral("x²"), QStringLiteral("Δ"), QStringLiteral("A+"), QStringLiteral("%"),
            QStringLiteral("∞"), QStringLiteral("θ"), QStringLiteral("λ"), QStringLiteral("≈"), QStringLiteral("f(x)"),
            QStringLiteral("+") };
        std::vector<Glyph> list;
        for (const QString &symbol : symbols) {
            Glyph glyph;
            glyph.size = QSizeF(metrics.horizontalAdvance(symbol), metrics.height());
            const QSizeF framed = glyph.size + QSizeF(2 * kGlyphMargin, 2 * kGlyphMargin);
            glyph.picture = QImage((framed * kGlyphOversample).toSize(), QImage::Format_ARGB32_Premultiplied);
            glyph.picture.fill(Qt::transparent);
            QPainterPath outline;
            outline.addText(kGlyphMargin, kGlyphMargin + metrics.ascent(), font, symbol);
            QPainter p(&glyph.picture);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(kGlyphOversample, kGlyphOversample);
            p.fillPath(outline, withAlpha(Qt::white, kGlyphAlpha));
            p.end();
            glyph.ink = inkOf(glyph.picture);
            list.push_back(glyph);
        }
        return list;
    }();
    return shared;
}

double frac(double x)
{
    return x - std::floor(x);
}

// The field is smooth everywhere, so it is drawn at a quarter of the size and smoothed up.
constexpr double kFieldScale = 0.25;
constexpr int kFieldBandRows = 64;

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

// Colour levels the field may change by before it is painted again: two levels of navy are
// below what the eye tells apart, and each new field repaints everything on the page.
constexpr double kFieldLevels = 2;

// How far a glow's colour lies from the gradient under it, in levels of its most different
// channel: a glow only this far from its ground changes the screen by this many levels at most.
double glowContrast(const QColor &color)
{
    double most = 0;
    for (const QColor &ground : { kDeepNavy, kNavy, kIndigo }) {
        most = std::max({ most, double(std::abs(color.red() - ground.red())),
            double(std::abs(color.green() - ground.green())), double(std::abs(color.blue() - ground.blue())) });
    }
    return most;
}

// Whether some glow drifted or grew far enough since `was` to change the screen by kFieldLevels
// colour levels: its alpha falls linearly to 0 over its radius, so one level on screen spans
// radius / (alpha × contrast) pixels.
bool glowsMoved(const std::vector<IvraBackdrop::GlowSpot> &now, const std::vector<IvraBackdrop::GlowSpot> &was)
{
    if (now.size() != was.size())
        return true;
    for (size_t i = 0; i < now.size(); ++i) {
        const QPointF moved = now[i].centre - was[i].centre;
        const double drift = std::max(std::hypot(moved.x(), moved.y()), std::abs(now[i].radius - was[i].radius));
        const Glow &glow = glows()[i];
        if (drift >= kFieldLevels * now[i].radius / (glow.alpha * glowContrast(glow.color)))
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

// Where a glyph's picture changes pixels at its place: its ink turned, with a pixel to spare for
// the smoothing's reach. The text's whole box (its line's height, its advance) is about twice as
// much, and every pixel of a frame's boxes repaints whatever lies over the backdrop there.
QRect glyphBox(const GlyphPlace &place, const Glyph &glyph)
{
    QTransform turn;
    turn.translate(place.centre.x(), place.centre.y());
    turn.rotate(place.degrees);
    const QRectF ink = glyph.ink.translated(-glyph.size.width() / 2, -glyph.size.height() / 2);
    return turn.mapRect(ink).toAlignedRect().adjusted(-2, -2, 2, 2);
}

std::vector<QRect> glyphBoxes(QSize area, double v)
{
    std::vector<QRect> boxes;
    for (int i = 0; i < int(glyphs().size()); ++i)
        boxes.push_back(glyphBox(glyphPlace(i, area, v), glyphs()[size_t(i)]));
    return boxes;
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
    if (m_fieldStale || glowsMoved(glowSpots(size(), m_c->value()), m_fieldSpots)) {
        m_fieldStale = true; // painted again on the next paint
        update();
        return;
    }
    // Each glyph's old and new places as one box: a glyph moves a pixel or two a frame, and the
    // two boxes apart would split into three strips, each copied and clipped on its own.
    std::vector<QRect> boxes = glyphBoxes(size(), m_c->value());
    QRegion changed;
    for (size_t i = 0; i < boxes.size(); ++i)
        changed |= i < m_glyphBoxes.size() ? boxes[i].united(m_glyphBoxes[i]) : boxes[i];
    m_glyphBoxes = std::move(boxes);
    update(changed);
}

void IvraBackdrop::paintField()
{
    m_fieldSpots = glowSpots(size(), m_c->value());
    const QSize small = (QSizeF(size()) * kFieldScale).toSize().expandedTo(QSize(1, 1));
    if (m_smallField.size() != small)
        m_smallField = QImage(small, QImage::Format_RGB32);
    const double w = width();
    const double h = height();
    QLinearGradient base(0, 0, w, h);
    base.setColorAt(0, kDeepNavy);
    base.setColorAt(0.55, kNavy);
    base.setColorAt(1, kIndigo);
    // Band by band, each under Qt's 96 spans (see drawInBands); each glow fades to nothing at its
    // edge, so it needs no antialiasing.
    QPainter p(&m_smallField);
    p.setPen(Qt::NoPen);
    for (int top = 0; top < small.height(); top += kFieldBandRows) {
        p.setClipRect(QRect(0, top, small.width(), kFieldBandRows));
        p.save();
        p.scale(double(small.width()) / w, double(small.height()) / h);
        p.fillRect(rect(), base);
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
        p.restore();
    }
    p.end();
    // Smoothed up into the kept picture, without a new one each time.
    const double ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (m_field.size() != pixels || m_field.devicePixelRatio() != ratio) {
        m_field = QPixmap(pixels);
        m_field.setDevicePixelRatio(ratio);
    }
    QPainter q(&m_field);
    q.setRenderHint(QPainter::SmoothPixmapTransform);
    q.setCompositionMode(QPainter::CompositionMode_Source);
    q.scale(w / small.width(), h / small.height());
    drawInBands(q, QPointF(), m_smallField);
    m_fieldStale = false;
}

void IvraBackdrop::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    paintGround(p, event->region());
}

void IvraBackdrop::paintGround(QPainter &p, const QRegion &region)
{
    if (m_fieldStale || m_field.deviceIndependentSize() != QSizeF(size())
        || m_field.devicePixelRatio() != devicePixelRatioF()) {
        paintField();
        m_glyphBoxes = glyphBoxes(size(), m_c->value());
    }
    copyParts(p, m_field, region);

    // Smoothing only: each picture's edge is transparent, so antialiasing its outline adds nothing.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const std::vector<Glyph> &all = glyphs();
    const double v = m_c->value();
    const QTransform ground = p.transform();
    for (int i = 0; i < int(all.size()); ++i) {
        // Each glyph under only its own box: under the whole region's clip a turned picture is cut
        // into spans against every one of its rectangles. The paint's region stays the painter's
        // own clip, so the box alone cuts nothing more than region does.
        const GlyphPlace place = glyphPlace(i, size(), v);
        const Glyph &glyph = all[size_t(i)];
        const QRect box = glyphBox(place, glyph);
        if (!region.intersects(box))
            continue;
        QTransform turn = ground;
        turn.translate(place.centre.x(), place.centre.y());
        turn.rotate(place.degrees);
        turn.translate(-glyph.size.width() / 2 - kGlyphMargin, -glyph.size.height() / 2 - kGlyphMargin);
        turn.scale(1 / kGlyphOversample, 1 / kGlyphOversample);
        p.setTransform(ground);
        p.setClipRect(box);
        p.setTransform(turn);
        p.drawImage(QPointF(0, 0), glyph.picture);
    }
    p.setTransform(ground);
    p.setClipping(false);
}

} // namespace ivra::kit
