/*
 * Loops a 7.6 second scene in which a handwritten equation is scanned, photographed and solved on
 * a sheet that slides up. paintScene works everything out from one clock value t between 0 and 1,
 * giving each step its own slice of t, so no member records how far the story has got. Parts that
 * stand still or move as a whole are kept as sprites, which are retaken when they no longer hold
 * for the current unitPixels(). Drawing order matters: the camera and note come first, then the
 * scan line, shutter and flash, and the sheet goes on top.
 */
#include "scene_paint.h"
#include "scene_sprite.h"
#include "scene_view.h"
#include "scenes.h"
#include "scenes_style.h"

#include <onboarding/flow/onboarding_texts.h>
#include <onboarding/ui/onb_style.h>
#include <ui/animation/animation_controller.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>
#include <ui_kit/kit/colors.h>

#include <QPainter>
#include <QtMath>

namespace ivra::onboarding {

namespace {

// The note's box before it is lifted, in design units, with its centre at (180, 114). The white
// corners stand 16 units outside it.
const QRectF kNote(58, 44, 244, 140);

// White L-shaped corners around a box.
void corners(QPainter &p, const QRectF &box, double opacity)
{
    if (opacity <= 0)
        return;
    p.setPen(QPen(style::alpha(Qt::white, opacity), 4, Qt::SolidLine, Qt::RoundCap));
    constexpr double arm = 26;
    const QPointF c[] = { box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft() };
    // Each entry points from the corner of the same index into the box, so both arrays must keep
    // one order: the top right corner, for instance, draws its arms to the left and down.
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
        // Fades the scene out over the last 6 percent of the loop, which hides the jump back to
        // the unsolved note. Steps that set an opacity later multiply by this one, because
        // setOpacity replaces the value and does not combine it.
        p.setOpacity(1 - style::seg(t, 0.94, 1, ui::Curves::easeIn));
        // The camera with the note at rest, before and after it is lifted, is one picture each;
        // while it lifts, the camera and the note are pictures of their own.
        const double lift = style::seg(t, 0.42, 0.54);
        const QRectF whole(0, 0, kWidth, kHeight);
        if (lift <= 0 || lift >= 1) {
            // Index 0 has the note in place with full corners. Index 1 has it raised, where 1 -
            // lift is 0 and corners() returns without drawing.
            SceneSprite &ground = m_ground[lift >= 1 ? 1 : 0];
            if (!ground.holds(unitPixels())) {
                ground.take(*this, whole, unitPixels(), [&](QPainter &q) {
                    paintCamera(q);
                    paintNote(q, lift);
                    corners(q, kNote.adjusted(-16, -16, 16, 16), 1 - lift);
                });
            }
            ground.draw(p);
        } else {
            if (!m_camera.holds(unitPixels()))
                m_camera.take(*this, whole, unitPixels(), [](QPainter &q) { paintCamera(q); });
            m_camera.draw(p);
            paintNote(p, lift);
            corners(p, kNote.adjusted(-16, -16, 16, 16), 1 - lift);
        }

        if (const double scan = style::seg(t, 0.08, 0.38, ui::Curves::easeInOut); scan > 0 && scan < 1) {
            // The line travels from y 48 to 264 and is at 156 when scan is 0.5. The filled strip
            // spans the same 24 units as the gradient, so the glow fades out at both edges.
            const double y = 48 + (264 - 48) * scan;
            QLinearGradient glow(0, y - 12, 0, y + 12);
            glow.setColorAt(0, style::alpha(kit::kCyan, 0));
            glow.setColorAt(0.5, style::alpha(kit::kCyan, 0.55));
            glow.setColorAt(1, style::alpha(kit::kCyan, 0));
            p.fillRect(QRectF(40, y - 12, 280, 24), glow);
            p.setPen(QPen(kit::kCyan, 2));
            p.drawLine(QPointF(40, y), QPointF(320, y));
        }

        paintShutter(p, t);
        // Starts as nearly full white and fades. It goes under the sheet because the two overlap
        // in time: the sheet begins to rise at 0.42 while the flash lasts until 0.47.
        if (const double flash = style::seg(t, 0.4, 0.47); flash > 0 && flash < 1) {
            p.setPen(Qt::NoPen);
            p.setBrush(style::alpha(Qt::white, 1 - flash));
            p.drawRoundedRect(whole, 24, 24);
        }
        paintSheet(p, t);
    }

private:
    static void paintCamera(QPainter &p)
    {
        QRadialGradient camera(QPointF(180, 160), 240);
        camera.setColorAt(0, kCameraVignette);
        camera.setColorAt(1, kCameraDark);
        p.setPen(Qt::NoPen);
        p.setBrush(camera);
        p.drawRoundedRect(QRectF(0, 0, kWidth, kHeight), 24, 24);
    }

    void paintNote(QPainter &p, double lift)
    {
        // The box is centred on the origin so that the move, the shrinking and the tilt all work
        // about the note's middle. At lift 1 the centre is 34 units higher, at y 80, and the note
        // is 0.82 of its size, about 200 by 115 units.
        const QRectF note(-kNote.width() / 2, -kNote.height() / 2, kNote.width(), kNote.height());
        p.save();
        p.translate(kNote.center() + QPointF(0, -34 * lift));
        p.scale(1 - 0.18 * lift, 1 - 0.18 * lift);
        p.rotate(qRadiansToDegrees(-0.05));
        if (!m_note.holds(2 * unitPixels())) {
            // Turned and scaled when drawn: taken at twice the pixels.
            m_note.take(*this, scene_paint::cardBounds(note), 2 * unitPixels(), [&](QPainter &q) {
                scene_paint::card(q, note, 10, kNotePaper);
                auto label = style::hand(17);
                label.color = kit::kGrey;
                style::drawText(q, note.adjusted(16, 10, -16, -90), m_solve, label, Qt::AlignCenter);
                style::drawText(q, note.adjusted(10, 40, -10, -10), QStringLiteral("2x + 6 = 14"),
                    style::handLatin(36, kit::kInk), Qt::AlignCenter | Qt::AlignAbsolute);
            });
        }
        m_note.draw(p);
        p.restore();
    }

    void paintShutter(QPainter &p, double t) const
    {
        // Pressed for 90 ms around the shot.
        const double pressMs = (t - 0.36) * 7600;
        // The press covers t from 0.36 to about 0.372, so the button is released before the flash
        // begins at 0.4.
        const double press = pressMs > 0 && pressMs < 90 ? 0.84 : 1;
        p.save();
        // The ring's radius of 29 and half of its 4 unit pen make 31, so the button fills a 62
        // unit square whose top left corner is (149, 236).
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

    void paintSheet(QPainter &p, double t)
    {
        const double rise = style::seg(t, 0.42, 0.55, ui::Curves::easeOutBack);
        if (rise <= 0)
            return;
        constexpr double kRestTop = 176;
        // A rise of 0 puts the top at 376, below the 320 unit box. easeOutBack passes 1 before it
        // settles: a rise of 1.05 gives a top of 166, and the 20 units added to the sheet's height
        // then keep its bottom edge at 330, still out of sight.
        const double top = kRestTop + 200 * (1 - rise);
        const QRectF rest(14, kRestTop, kWidth - 28, kHeight - kRestTop + 20);
        // Taken at the resting place and shifted when drawn, so sliding needs no new picture. The
        // steps are left out of it because they appear one at a time.
        if (!m_sheet.holds(unitPixels())) {
            m_sheet.take(*this, scene_paint::cardBounds(rest), unitPixels(), [&](QPainter &q) {
                scene_paint::card(q, rest, 20);
                style::drawText(q, QRectF(rest.left() + 16, kRestTop + 10, rest.width() - 32, 22), m_solution,
                    style::typeface(14, 800, kit::kNavy), Qt::AlignVCenter | Qt::AlignLeading);
            });
        }
        p.save();
        p.translate(0, top - kRestTop);
        m_sheet.draw(p);
        p.restore();
        const QRectF sheet = rest.translated(0, top - kRestTop);
        const QString steps[]
            = { QStringLiteral("2x + 6 − 6 = 14 − 6"), QStringLiteral("2x = 8"), QStringLiteral("x = 4") };
        for (int i = 0; i < 3; ++i) {
            // The steps fade in over 0.58 to 0.66, 0.68 to 0.76 and 0.78 to 0.86, so each is
            // complete before the next begins.
            const double in = style::seg(t, 0.58 + 0.1 * i, 0.66 + 0.1 * i);
            if (in <= 0)
                continue;
            p.save();
            p.setOpacity(p.opacity() * in);
            const double y = top + 38 + i * 30 + 10 * (1 - in);
            const QPointF badge(sheet.left() + 28, y + 11);
            p.setPen(Qt::NoPen);
            p.setBrush(i < 2 ? style::alpha(kit::kIndigo, 0.14) : kit::kGreen);
            p.drawEllipse(badge, 11, 11);
            if (i < 2)
                drawTextPicture(p, QRectF(badge.x() - 11, badge.y() - 11, 22, 22), QString::number(i + 1),
                    style::digits(13, 800, kit::kIndigo), Qt::AlignCenter, unitPixels());
            else
                ui::drawIcon(p, QRectF(badge.x() - 7, badge.y() - 7, 14, 14), icons::round::kCheck, Qt::white);
            // AlignAbsolute keeps Qt from mirroring AlignLeft in a right-to-left layout, since
            // equations read left to right. The title uses AlignLeading and does follow the
            // language.
            drawTextPicture(p, QRectF(sheet.left() + 48, y, sheet.width() - 60, 22), steps[i],
                i < 2 ? style::digits(18, 600, kit::kInk) : style::digits(21, 800, kit::kGreen),
                Qt::AlignVCenter | Qt::AlignLeft | Qt::AlignAbsolute, unitPixels());
            p.restore();
        }
    }

    ui::AnimationController *m_clock;
    QString m_solve;
    QString m_solution;
    SceneSprite m_ground[2]; // the camera with the note at rest, then lifted
    SceneSprite m_camera;
    SceneSprite m_note;
    SceneSprite m_sheet;
};

} // namespace

QWidget *scenes::snapDemo(QWidget *parent)
{
    return new SnapDemo(parent);
}

} // namespace ivra::onboarding
