#include "backdrop.h"

#include "colors.h"

#include <i18n/text_pick.h>
#include <ui/animation/animation_controller.h>

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QStaticText>

#include <array>
#include <cmath>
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

} // namespace

IvraBackdrop::IvraBackdrop(QWidget *parent)
    : QWidget(parent)
    , m_c(new ui::AnimationController(this, kLoopMs))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(m_c, &ui::AnimationController::valueChanged, this, [this] { update(); });
    m_c->repeat();
}

double IvraBackdrop::value() const
{
    return m_c->value();
}

void IvraBackdrop::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();
    const double shorter = std::min(w, h);
    const double v = m_c->value();
    const double theta = 2 * std::numbers::pi * v;

    QLinearGradient base(0, 0, w, h);
    base.setColorAt(0, kDeepNavy);
    base.setColorAt(0.55, kNavy);
    base.setColorAt(1, kIndigo);
    p.fillRect(rect(), base);

    p.setPen(Qt::NoPen);
    for (const Glow &glow : glows()) {
        const double s = theta + glow.phase;
        const QPointF centre(
            w * (glow.anchor.x() + 0.08 * std::sin(s)), h * (glow.anchor.y() + 0.06 * std::cos(2 * s)));
        const double radius = kGlowRadius * shorter * (0.9 + 0.1 * std::sin(3 * s));
        if (radius <= 0)
            continue;
        QRadialGradient fill(centre, radius);
        fill.setColorAt(0, withAlpha(glow.color, glow.alpha));
        fill.setColorAt(1, withAlpha(glow.color, 0));
        p.setBrush(fill);
        p.drawEllipse(centre, radius, radius);
    }

    const Glyphs &g = glyphs();
    p.setFont(g.font);
    p.setPen(withAlpha(Qt::white, kGlyphAlpha));
    for (int i = 0; i < int(g.texts.size()); ++i) {
        const double b = frac(i * kGolden);
        const int k = i % 3 + 1;
        const QPointF centre(
            w * (0.92 * b + 0.04 + 0.02 * std::sin(theta * k + i)), h * (1.1 - 1.25 * frac(b + v * k)));
        const QSizeF size = g.texts[size_t(i)].size();
        p.save();
        p.translate(centre);
        p.rotate(0.3 * std::sin(theta + i) * 180 / std::numbers::pi);
        p.drawStaticText(QPointF(-size.width() / 2, -size.height() / 2), g.texts[size_t(i)]);
        p.restore();
    }
}

} // namespace ivra::kit
