#include "familiar_art.h"

#include <onboarding/ui/onb_style.h>
#include <ui_kit/kit/colors.h>

#include <QPainter>
#include <QtMath>

#include <cmath>

namespace ivra::onboarding {

namespace {

using namespace style;

void emoji(QPainter &p, QPointF centre, const QString &text, double size, double opacity = 1)
{
    p.save();
    p.setOpacity(p.opacity() * opacity);
    drawText(p, QRectF(centre.x() - size, centre.y() - size, 2 * size, 2 * size), text, typeface(size, 400),
        Qt::AlignCenter);
    p.restore();
}

void turned(QPainter &p, QPointF centre, double radians, const QString &text, double size)
{
    p.save();
    p.translate(centre);
    p.rotate(qRadiansToDegrees(radians));
    emoji(p, {}, text, size);
    p.restore();
}

} // namespace

void paintFamiliarArt(QPainter &p, int card, double t)
{
    const double a = 2 * M_PI * t;
    switch (card) {
    case 0: // a sleepy face with z's drifting up
        emoji(p, { 0, 3 * std::sin(a) }, QStringLiteral("😴"), 54);
        for (int i = 0; i < 3; ++i) {
            const double f = std::fmod(t + i / 3.0, 1.0);
            drawText(p, QRectF(24 + 14 * f + 6 * i, -20 - 46 * f - 8, 20, 20), QStringLiteral("z"),
                typeface(14 + 4 * i, 800, alpha(Qt::white, 1 - f)), Qt::AlignCenter);
        }
        break;
    case 1: { // a rocking book with question marks popping out
        turned(p, {}, 0.06 * std::sin(a), QStringLiteral("📖"), 54);
        const QColor colours[] = { kit::kPeriwinkle, kit::kPink, kit::kAmber };
        for (int i = 0; i < 3; ++i) {
            const double f = std::fmod(t + i / 3.0, 1.0);
            const double pop = ui::Curves::easeOutBack.transform(std::min(1.0, f * 3));
            p.save();
            p.translate(-30 + 30 * i, -30 - 26 * f);
            p.scale(pop, pop);
            drawText(p, QRectF(-10, -10, 20, 20), QStringLiteral("?"), typeface(20, 900, alpha(colours[i], 1 - f)),
                Qt::AlignCenter);
            p.restore();
        }
        break;
    }
    case 2: // a hard integral over a weary face, a scribbling pencil and a falling drop
        drawText(p, QRectF(-80, -62, 160, 34), QStringLiteral("∫ x² dx = ?"), handLatin(24, kit::kInk),
            Qt::AlignCenter | Qt::AlignAbsolute);
        emoji(p, { 0, 12 }, QStringLiteral("😩"), 40);
        turned(p, { 44 + 6 * std::sin(4 * a), 2 + 3 * std::cos(4 * a) }, -0.3, QStringLiteral("✏️"), 22);
        emoji(p, { -34, -4 + 40 * t }, QStringLiteral("💦"), 16, 1 - t);
        break;
    case 3: { // a brain with sparkles and a question mark popping in
        emoji(p, { 0, 4 }, QStringLiteral("🧠"), 50);
        const QColor colours[] = { kit::kGold, kit::kCyan, kit::kPink };
        for (int i = 0; i < 3; ++i) {
            const double o = 0.4 + 0.6 * (0.5 + 0.5 * std::sin(2 * a + 2.1 * i));
            const double angle = a / 3 + 2.1 * i;
            drawText(p, QRectF(-10 + 52 * std::cos(angle), -10 + 40 * std::sin(angle), 20, 20), QStringLiteral("✦"),
                typeface(14, 700, alpha(colours[i], o)), Qt::AlignCenter);
        }
        if (const double pop = seg(t, 0.78, 0.88, ui::Curves::easeOutBack); pop > 0) {
            p.save();
            p.translate(40, -26);
            p.scale(pop, pop);
            emoji(p, {}, QStringLiteral("❓"), 20);
            p.restore();
        }
        break;
    }
    default: { // a shaking calendar, a rattling alarm clock and a pulsing alert
        const double shake = t < 0.5 ? 0.08 * std::sin(8 * a) : 0;
        turned(p, { -20, 4 }, shake, QStringLiteral("📅"), 46);
        turned(p, { 36, 18 }, 0.12 * std::sin(12 * a), QStringLiteral("⏰"), 26);
        const double pulse = 1 + 0.15 * std::sin(2 * a);
        p.save();
        p.translate(54, -34);
        p.scale(pulse, pulse);
        p.setPen(Qt::NoPen);
        p.setBrush(kit::kDanger);
        p.drawEllipse(QPointF(), 11, 11);
        drawText(p, QRectF(-11, -11, 22, 22), QStringLiteral("!"), digits(15, 900), Qt::AlignCenter);
        p.restore();
        break;
    }
    }
}

} // namespace ivra::onboarding
