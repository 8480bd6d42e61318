#include "familiar_art.h"

#include "scene_sprite.h"

#include <onboarding/ui/onb_style.h>
#include <ui_kit/kit/colors.h>

#include <core/bidi.h>

#include <QPainter>
#include <QtMath>

#include <cmath>

namespace ivra::onboarding {

namespace {

// The art turns, scales and fades its parts on every frame: each is a picture taken at twice the
// pixels, so that it stays sharp however it is drawn.
struct Art {
    QPainter &p;
    double pixels;

    void emoji(QPointF centre, const QString &text, double size, double opacity = 1) const
    {
        p.save();
        p.setOpacity(p.opacity() * opacity);
        drawEmoji(p, QRectF(centre.x() - size, centre.y() - size, 2 * size, 2 * size), text, size, 2 * pixels);
        p.restore();
    }

    void turned(QPointF centre, double radians, const QString &text, double size) const
    {
        p.save();
        p.translate(centre);
        p.rotate(qRadiansToDegrees(radians));
        emoji({}, text, size);
        p.restore();
    }

    // A sign in its colour, faded by opacity.
    void sign(const QRectF &box, const QString &text, const i18n::IvraTextStyle &st, double opacity = 1) const
    {
        p.save();
        p.setOpacity(p.opacity() * opacity);
        drawTextPicture(p, box, text, st, Qt::AlignCenter, 2 * pixels);
        p.restore();
    }
};

} // namespace

void paintFamiliarArt(QPainter &p, int card, double t, double pixels)
{
    const Art art { p, pixels };
    const double a = 2 * M_PI * t;
    switch (card) {
    case 0: // a sleepy face with z's drifting up
        art.emoji({ 0, 3 * std::sin(a) }, QStringLiteral("😴"), 54);
        for (int i = 0; i < 3; ++i) {
            const double f = std::fmod(t + i / 3.0, 1.0);
            art.sign(QRectF(24 + 14 * f + 6 * i, -20 - 46 * f - 8, 20, 20), QStringLiteral("z"),
                style::typeface(14 + 4 * i, 800), 1 - f);
        }
        break;
    case 1: { // a rocking book with question marks popping out
        art.turned({}, 0.06 * std::sin(a), QStringLiteral("📖"), 54);
        const QColor colours[] = { kit::kPeriwinkle, kit::kPink, kit::kAmber };
        for (int i = 0; i < 3; ++i) {
            const double f = std::fmod(t + i / 3.0, 1.0);
            const double pop = ui::Curves::easeOutBack.transform(std::min(1.0, f * 3));
            p.save();
            p.translate(-30 + 30 * i, -30 - 26 * f);
            p.scale(pop, pop);
            art.sign(QRectF(-10, -10, 20, 20), QStringLiteral("?"), style::typeface(20, 900, colours[i]), 1 - f);
            p.restore();
        }
        break;
    }
    case 2: // a hard integral over a weary face, a scribbling pencil and a falling drop
        drawTextPicture(p, QRectF(-80, -62, 160, 34), isolatedLtr(QStringLiteral("∫ x² dx = ?")),
            style::handLatin(24, kit::kInk), Qt::AlignCenter | Qt::AlignAbsolute, pixels);
        art.emoji({ 0, 12 }, QStringLiteral("😩"), 40);
        art.turned({ 44 + 6 * std::sin(4 * a), 2 + 3 * std::cos(4 * a) }, -0.3, QStringLiteral("✏️"), 22);
        art.emoji({ -34, -4 + 40 * t }, QStringLiteral("💦"), 16, 1 - t);
        break;
    case 3: { // a brain with sparkles and a question mark popping in
        art.emoji({ 0, 4 }, QStringLiteral("🧠"), 50);
        const QColor colours[] = { kit::kGold, kit::kCyan, kit::kPink };
        for (int i = 0; i < 3; ++i) {
            const double o = 0.4 + 0.6 * (0.5 + 0.5 * std::sin(2 * a + 2.1 * i));
            const double angle = a / 3 + 2.1 * i;
            art.sign(QRectF(-10 + 52 * std::cos(angle), -10 + 40 * std::sin(angle), 20, 20), QStringLiteral("✦"),
                style::typeface(14, 700, colours[i]), o);
        }
        if (const double pop = style::seg(t, 0.78, 0.88, ui::Curves::easeOutBack); pop > 0) {
            p.save();
            p.translate(40, -26);
            p.scale(pop, pop);
            art.emoji({}, QStringLiteral("❓"), 20);
            p.restore();
        }
        break;
    }
    default: { // a shaking calendar, a rattling alarm clock and a pulsing alert
        const double shake = t < 0.5 ? 0.08 * std::sin(8 * a) : 0;
        art.turned({ -20, 4 }, shake, QStringLiteral("📅"), 46);
        art.turned({ 36, 18 }, 0.12 * std::sin(12 * a), QStringLiteral("⏰"), 26);
        const double pulse = 1 + 0.15 * std::sin(2 * a);
        p.save();
        p.translate(54, -34);
        p.scale(pulse, pulse);
        p.setPen(Qt::NoPen);
        p.setBrush(kit::kDanger);
        p.drawEllipse(QPointF(), 11, 11);
        art.sign(QRectF(-11, -11, 22, 22), QStringLiteral("!"), style::digits(15, 900));
        p.restore();
        break;
    }
    }
}

} // namespace ivra::onboarding
