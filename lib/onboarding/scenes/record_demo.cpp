/*
 * Paints a recording card with a blinking dot, a running time and a moving waveform, followed by a
 * spinning badge and a notes card that fills in below. One eight-second clock drives it, and each
 * element's place, size and opacity is computed from the clock's fraction t, so no frame depends
 * on the one before. The notes start at t = 0.5, just as the badge settles, and their last bar is
 * complete at 0.92, before the common fade begins at 0.93.
 */
#include "scene_paint.h"
#include "scene_view.h"
#include "scenes.h"

#include <onboarding/flow/onboarding_texts.h>
#include <onboarding/flow/scene_math.h>
#include <onboarding/ui/onb_style.h>
#include <ui/animation/animation_controller.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>
#include <ui_kit/kit/colors.h>

#include <QPainter>
#include <QtMath>

namespace ivra::onboarding {

namespace {

constexpr QColor kBar = kit::kHairline;

// A lecture being recorded live, then turned into notes with a summary, key concepts and a quiz.
class RecordDemo final : public SceneView {
public:
    explicit RecordDemo(QWidget *parent)
        : SceneView(parent)
        , m_clock(addClock(8000, true))
    {
        // The order matters because the painting code uses indexes: 0 is the recording label, 1
        // the notes title, and 2 to 4 the chips from left to right.
        for (const char *key : { "rec_live", "rec_notes", "chip_sum", "chip_key", "chip_quiz" })
            m_texts.append(_tr(QString::fromLatin1(key)));
    }

protected:
    void paintScene(QPainter &p) override
    {
        const double t = m_clock->value();
        p.setOpacity(1 - style::seg(t, 0.93, 1, ui::Curves::easeIn));
        const QRectF rec(14, 8, kWidth - 28, 118);
        scene_paint::card(p, rec, 20);
        // Eight whole cycles over the clock, so the halo has the same strength at t = 0 and t = 1.
        // The value stays between 0 and 1, giving an alpha of at most 0.25.
        const double pulse = 0.5 + 0.5 * std::sin(2 * M_PI * t * 8);
        p.setPen(Qt::NoPen);
        p.setBrush(style::alpha(kit::kDanger, 0.25 * pulse));
        p.drawEllipse(QPointF(rec.left() + 24, rec.top() + 24), 10, 10);
        p.setBrush(kit::kDanger);
        p.drawEllipse(QPointF(rec.left() + 24, rec.top() + 24), 6, 6);
        style::drawText(p, QRectF(rec.left() + 40, rec.top() + 12, 150, 24), m_texts[0],
            style::typeface(14, 800, kit::kDanger), Qt::AlignVCenter | Qt::AlignLeading);
        style::drawText(p, QRectF(rec.right() - 90, rec.top() + 12, 76, 24), scene_math::recordingTime(t),
            style::digits(15, 700, kit::kInk), Qt::AlignVCenter | Qt::AlignRight | Qt::AlignAbsolute);
        paintWave(p, QRectF(rec.left() + 16, rec.top() + 46, rec.width() - 32, 60), t);

        if (const double badge = style::seg(t, 0.4, 0.5, ui::Curves::easeOutBack); badge > 0) {
            p.save();
            // The centre is (180, 150), so the disc of radius 22 fills y 128 to 172, between the
            // recording card ending at 126 and the notes card resting at 180.
            p.translate(158 + 22, 128 + 22);
            // Turns and grows together: at badge 0.5 it is half size and 180 degrees from upright.
            // easeOutBack goes past 1, so it briefly turns too far and grows too large before
            // settling.
            p.rotate(360 * (1 - badge));
            p.scale(badge, badge);
            QLinearGradient fill(-22, -22, 22, 22);
            fill.setColorAt(0, kit::kPink);
            fill.setColorAt(1, kit::kPeriwinkle);
            p.setBrush(fill);
            // Has no outline because paintWave leaves the painter with no pen; anything drawn
            // between the two must keep it so.
            p.drawEllipse(QPointF(), 22, 22);
            ui::drawIcon(p, QRectF(-12, -12, 24, 24), icons::round::kAutoAwesome, Qt::white);
            p.restore();
        }
        paintNotes(p, t);
    }

private:
    static void paintWave(QPainter &p, const QRectF &box, double t)
    {
        constexpr int kBars = 34;
        const double slot = box.width() / kBars;
        p.setPen(Qt::NoPen);
        for (int i = 0; i < kBars; ++i) {
            // Runs from 0 at the first bar to 1 at the last, hence the division by kBars - 1, and
            // blends the colour from indigo to cyan.
            const double f = double(i) / (kBars - 1);
            // Two waves with 8 and 3 whole cycles over the clock, so the bars stand alike at t = 0
            // and t = 1. The phase added per bar makes the pattern travel along the row. The sum
            // lies between 0 and 1, which in a 60-high box gives bars 21 to 60 high.
            const double level
                = 0.5 + 0.25 * std::sin(2 * M_PI * t * 8 + i * 0.55) + 0.25 * std::sin(2 * M_PI * t * 3 + i * 1.7);
            const double h = box.height() * (0.35 + 0.65 * std::clamp(level, 0.0, 1.0));
            QColor c = QColor::fromRgbF(float(kit::kIndigo.redF() + (kit::kCyan.redF() - kit::kIndigo.redF()) * f),
                float(kit::kIndigo.greenF() + (kit::kCyan.greenF() - kit::kIndigo.greenF()) * f),
                float(kit::kIndigo.blueF() + (kit::kCyan.blueF() - kit::kIndigo.blueF()) * f));
            p.setBrush(c);
            const double w = slot * 0.55;
            p.drawRoundedRect(
                QRectF(box.left() + i * slot + (slot - w) / 2, box.center().y() - h / 2, w, h), w / 2, w / 2);
        }
    }

    void paintNotes(QPainter &p, double t) const
    {
        const double in = style::seg(t, 0.5, 0.6);
        if (in <= 0)
            return;
        p.save();
        // Multiplied, so that the scene's closing fade still applies to the card.
        p.setOpacity(p.opacity() * in);
        // Rises 20 units while fading in: its top is at 200 to begin with, 190 halfway and 180 at
        // rest.
        const QRectF notes(14, 180 + 20 * (1 - in), kWidth - 28, 132);
        scene_paint::card(p, notes, 20);
        style::drawText(p, QRectF(notes.left() + 16, notes.top() + 10, notes.width() - 32, 22), m_texts[1],
            style::typeface(14, 800, kit::kNavy), Qt::AlignVCenter | Qt::AlignLeading);
        const QColor colours[] = { kit::kIndigo, kit::kAmber, kit::kGreen };
        double x = notes.left() + 16;
        for (int i = 0; i < 3; ++i) {
            const double pop = style::seg(t, 0.6 + 0.05 * i, 0.66 + 0.05 * i, ui::Curves::easeOutBack);
            const auto st = style::typeface(11.5, 800, colours[i]);
            // Measured even before the chip is visible, because x must advance past it; the chips
            // therefore keep their places while they pop in one by one.
            const double w = QFontMetricsF(st.font).horizontalAdvance(m_texts[2 + i]) + 18;
            if (pop > 0) {
                p.save();
                const QPointF c(x + w / 2, notes.top() + 48);
                // The origin is moved to the chip's centre so that it scales from its middle,
                // which is why the rectangles below start at -w / 2.
                p.translate(c);
                p.scale(pop, pop);
                p.setPen(Qt::NoPen);
                p.setBrush(style::alpha(colours[i], 0.14));
                p.drawRoundedRect(QRectF(-w / 2, -12, w, 24), 12, 12);
                style::drawText(p, QRectF(-w / 2, -12, w, 24), m_texts[2 + i], st, Qt::AlignCenter);
                p.restore();
            }
            x += w + 8;
        }
        const double widths[] = { 0.92, 0.74, 0.84 };
        p.setPen(Qt::NoPen);
        p.setBrush(kBar);
        for (int i = 0; i < 3; ++i) {
            // The bars grow from their left edge, overlapping in time: the first from 0.68 to 0.8,
            // the third from 0.8 to 0.92.
            const double grow = style::seg(t, 0.68 + 0.06 * i, 0.8 + 0.06 * i);
            const double full = (notes.width() - 32) * widths[i];
            p.drawRoundedRect(QRectF(notes.left() + 16, notes.top() + 76 + i * 16, full * grow, 8), 4, 4);
        }
        p.restore();
    }

    ui::AnimationController *m_clock;
    QStringList m_texts;
};

} // namespace

QWidget *scenes::recordDemo(QWidget *parent)
{
    return new RecordDemo(parent);
}

} // namespace ivra::onboarding
