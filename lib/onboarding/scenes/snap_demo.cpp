#include "scene_paint.h"
#include "scene_view.h"
#include "scenes.h"
#include "scenes_style.h"

#include <onboarding/flow/onboarding_texts.h>
#include <onboarding/ui/onb_style.h>
#include <ui/animation/animation_controller.h>
#include <ui/text/icon_painter.h>
#include <ui_kit/kit/colors.h>

#include <QPainter>
#include <QtMath>

namespace ivra::onboarding {

namespace {

using namespace style;

const QRectF kNote(58, 44, 244, 140);

// White L-shaped corners around a box.
void corners(QPainter &p, const QRectF &box, double opacity)
{
    if (opacity <= 0)
        return;
    p.setPen(QPen(alpha(Qt::white, opacity), 4, Qt::SolidLine, Qt::RoundCap));
    constexpr double arm = 26;
    const QPointF c[] = { box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft() };
    const QPointF d[] = { { 1, 1 }, { -1, 1 }, { -1, -1 }, { 1, -1 } };
    for (int i = 0; i < 4; ++i) {
        p.drawLine(c[i], c[i] + QPointF(d[i].x() * arm, 0));
        p.drawLine(c[i], c[i] + QPointF(0, d[i].y() * arm));
    }
}

// A photo of a handwritten equation is scanned, shot and answered with a step-by-step sheet.
class SnapDemo final : public SceneView {
public:
    explicit SnapDemo(QWidget *parent)
        : SceneView(parent)
        , m_clock(addClock(7600, true))
        , m_solve(_tr(QStringLiteral("snap_solve")))
        , m_solution(_tr(QStringLiteral("snap_sol")))
    {
    }

protected:
    void paintScene(QPainter &p) override
    {
        const double t = m_clock->value();
        p.setOpacity(1 - seg(t, 0.94, 1, ui::Curves::easeIn));
        QRadialGradient camera(QPointF(180, 160), 240);
        camera.setColorAt(0, kCameraVignette);
        camera.setColorAt(1, kCameraDark);
        p.setPen(Qt::NoPen);
        p.setBrush(camera);
        p.drawRoundedRect(QRectF(0, 0, kWidth, kHeight), 24, 24);

        const double lift = seg(t, 0.42, 0.54);
        p.save();
        p.translate(kNote.center() + QPointF(0, -34 * lift));
        p.scale(1 - 0.18 * lift, 1 - 0.18 * lift);
        p.rotate(qRadiansToDegrees(-0.05));
        const QRectF note(-kNote.width() / 2, -kNote.height() / 2, kNote.width(), kNote.height());
        scene_paint::card(p, note, 10, kNotePaper);
        auto label = hand(17);
        label.color = kit::kGrey;
        drawText(p, note.adjusted(16, 10, -16, -90), m_solve, label, Qt::AlignCenter);
        drawText(p, note.adjusted(10, 40, -10, -10), QStringLiteral("2x + 6 = 14"), handLatin(36, kit::kInk),
            Qt::AlignCenter | Qt::AlignAbsolute);
        p.restore();
        corners(p, kNote.adjusted(-16, -16, 16, 16), 1 - lift);

        if (const double scan = seg(t, 0.08, 0.38, ui::Curves::easeInOut); scan > 0 && scan < 1) {
            const double y = 48 + (264 - 48) * scan;
            QLinearGradient glow(0, y - 12, 0, y + 12);
            glow.setColorAt(0, alpha(kit::kCyan, 0));
            glow.setColorAt(0.5, alpha(kit::kCyan, 0.55));
            glow.setColorAt(1, alpha(kit::kCyan, 0));
            p.fillRect(QRectF(40, y - 12, 280, 24), glow);
            p.setPen(QPen(kit::kCyan, 2));
            p.drawLine(QPointF(40, y), QPointF(320, y));
        }

        paintShutter(p, t);
        if (const double flash = seg(t, 0.4, 0.47); flash > 0 && flash < 1) {
            p.setPen(Qt::NoPen);
            p.setBrush(alpha(Qt::white, 1 - flash));
            p.drawRoundedRect(QRectF(0, 0, kWidth, kHeight), 24, 24);
        }
        paintSheet(p, t);
    }

private:
    void paintShutter(QPainter &p, double t) const
    {
        // Pressed for 90 ms around the shot.
        const double pressMs = (t - 0.36) * 7600;
        const double press = pressMs > 0 && pressMs < 90 ? 0.84 : 1;
        p.save();
        p.translate(149 + 31, 236 + 31);
        p.scale(press, press);
        p.setPen(QPen(Qt::white, 4));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(), 29, 29);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(), 23, 23);
        p.restore();
    }

    void paintSheet(QPainter &p, double t) const
    {
        const double rise = seg(t, 0.42, 0.55, ui::Curves::easeOutBack);
        if (rise <= 0)
            return;
        const double top = 176 + 200 * (1 - rise);
        const QRectF sheet(14, top, kWidth - 28, kHeight - 176 + 20);
        scene_paint::card(p, sheet, 20);
        drawText(p, QRectF(sheet.left() + 16, top + 10, sheet.width() - 32, 22), m_solution,
            typeface(14, 800, kit::kNavy), Qt::AlignVCenter | Qt::AlignLeading);
        const QString steps[]
            = { QStringLiteral("2x + 6 − 6 = 14 − 6"), QStringLiteral("2x = 8"), QStringLiteral("x = 4") };
        for (int i = 0; i < 3; ++i) {
            const double in = seg(t, 0.58 + 0.1 * i, 0.66 + 0.1 * i);
            if (in <= 0)
                continue;
            p.save();
            p.setOpacity(p.opacity() * in);
            const double y = top + 38 + i * 30 + 10 * (1 - in);
            const QPointF badge(sheet.left() + 28, y + 11);
            p.setPen(Qt::NoPen);
            p.setBrush(i < 2 ? alpha(kit::kIndigo, 0.14) : kit::kGreen);
            p.drawEllipse(badge, 11, 11);
            if (i < 2)
                drawText(p, QRectF(badge.x() - 11, badge.y() - 11, 22, 22), QString::number(i + 1),
                    digits(13, 800, kit::kIndigo), Qt::AlignCenter);
            else
                ui::drawIcon(p, QRectF(badge.x() - 7, badge.y() - 7, 14, 14), kIconCheck, Qt::white);
            drawText(p, QRectF(sheet.left() + 48, y, sheet.width() - 60, 22), steps[i],
                i < 2 ? digits(18, 600, kit::kInk) : digits(21, 800, kit::kGreen),
                Qt::AlignVCenter | Qt::AlignLeft | Qt::AlignAbsolute);
            p.restore();
        }
    }

    ui::AnimationController *m_clock;
    QString m_solve;
    QString m_solution;
};

} // namespace

QWidget *scenes::snapDemo(QWidget *parent)
{
    return new SnapDemo(parent);
}

} // namespace ivra::onboarding
