/*
 * Paints a phone whose lock screen receives two message banners while a bell swings, all driven by
 * one eight-second clock. Each repaint reads that clock once as t, a fraction of the run, and cuts
 * it into phases with style::seg, so the only thing kept between frames is pictures. The phone,
 * each banner and the bell sit in sprites that are taken again when unitPixels() no longer
 * matches. Movement and fading are applied to the painter around those pictures, never painted
 * into them.
 */
#include "scene_sprite.h"
#include "scene_view.h"
#include "scenes.h"
#include "scenes_style.h"

#include <onboarding/flow/onboarding_texts.h>
#include <onboarding/ui/onb_style.h>
#include <ui/animation/animation_controller.h>
#include <ui/text/elide.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>
#include <ui_kit/kit/asset_path.h>
#include <ui_kit/kit/colors.h>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QtMath>

#include <cmath>

namespace ivra::onboarding {

namespace {

// Scene coordinates: x 70 to 290, y 4 to 316. The screen is this rectangle inset by 7, worked out
// separately in paintScene, paintPhone and paintBanner, so a new inset has to be changed in all
// three.
const QRectF kPhone(70, 4, 220, 312);

// A phone's lock screen receiving two reminders while a bell rings.
class NotifyDemo final : public SceneView {
public:
    NotifyDemo(QWidget *parent, const QString &name)
        : SceneView(parent)
        , m_clock(addClock(8000, true))
        , m_icon(kit::ivraAssetPath(QStringLiteral("assets/images/28D48B39-A8A0-4B45-97E1-5E49EDF10E43_2.jpg")))
        , m_first(_tr(QStringLiteral("notif_1"), { { QStringLiteral("name"), name } }))
        , m_second(_tr(QStringLiteral("notif_2")))
        , m_now(_tr(QStringLiteral("now")))
    {
    }

    [[nodiscard]] const QString &firstBanner() const { return m_first; }

protected:
    void paintScene(QPainter &p) override
    {
        const double t = m_clock->value();
        // From 7.44 s to 8 s the whole scene fades, reaching opacity 0 at t = 1. paintBanner
        // multiplies into this opacity instead of replacing it; otherwise the banners would stay
        // bright during the fade.
        p.setOpacity(1 - style::seg(t, 0.93, 1, ui::Curves::easeIn));
        // The phone, the banners and the bell are pictures: the frame, the wallpaper's gradient and
        // the texts are not filled and shaped again on every frame.
        if (!m_phone.holds(unitPixels()))
            m_phone.take(*this, kPhone.adjusted(-1, -1, 1, 1), unitPixels(), [this](QPainter &q) { paintPhone(q); });
        m_phone.draw(p);
        const QRectF screen = kPhone.adjusted(7, 7, -7, -7);
        paintBanner(p, 0, screen.top() + 100, style::seg(t, 0.08, 0.2, ui::Curves::easeOutBack));
        paintBanner(p, 1, screen.top() + 172, style::seg(t, 0.45, 0.57, ui::Curves::easeOutBack));
        // The bell goes last because it overlaps the second banner: that banner rests at y 183 to
        // 247, while the bell's disc, centred at y 259, begins at 230.
        paintBell(p, QPointF(kPhone.center().x(), screen.bottom() - 50), t);
    }

private:
    // paintBanner's test for the straight middle uses the same 32 as this corner radius, so the
    // two must change together.
    static QPainterPath glassOf(const QRectF &screen)
    {
        QPainterPath glass;
        glass.addRoundedRect(screen, 32, 32);
        return glass;
    }

    void paintPhone(QPainter &p) const
    {
        QPainterPath frame;
        frame.addRoundedRect(kPhone, 38, 38);
        p.fillPath(frame, kPhoneFrame);
        const QRectF screen = kPhone.adjusted(7, 7, -7, -7);
        QLinearGradient wall(screen.topLeft(), screen.bottomRight());
        wall.setColorAt(0, kWallpaperTop);
        wall.setColorAt(0.55, kWallpaperMiddle);
        wall.setColorAt(1, kWallpaperBottom);
        p.fillPath(glassOf(screen), wall);
        p.setPen(Qt::NoPen);
        p.setBrush(kPhoneFrame);
        p.drawRoundedRect(QRectF(kPhone.center().x() - 40, screen.top(), 80, 20), 10, 10);
        style::drawText(p, QRectF(screen.left(), screen.top() + 26, screen.width(), 64), QStringLiteral("9:41"),
            style::digits(52, 300), Qt::AlignCenter);
    }

    [[nodiscard]] static QRectF bannerBox(double top) { return { kPhone.left() + 14, top, kPhone.width() - 28, 64 }; }

    void paintBanner(QPainter &p, int banner, double top, double drop)
    {
        if (drop <= 0)
            return;
        const QRectF rest = bannerBox(top);
        // The picture is taken at the resting place and reused for each later frame. Only
        // unitPixels() is checked, so whatever paintBannerFace draws must not depend on t or drop.
        SceneSprite &sprite = m_banners[banner];
        if (!sprite.holds(unitPixels())) {
            sprite.take(*this, rest.adjusted(-1, -1, 1, 1), unitPixels(),
                [&](QPainter &q) { paintBannerFace(q, banner ? m_second : m_first, rest); });
        }
        const QRectF screen = kPhone.adjusted(7, 7, -7, -7);
        // The banner starts 90 units high and falls to rest: drop 0.5 gives -45. easeOutBack
        // passes 1 before settling, which makes the shift briefly positive and the banner dip
        // below its place; the opacity is clamped because of that same overshoot.
        const double shift = -90 * (1 - drop);
        p.save();
        p.setOpacity(p.opacity() * std::clamp(drop, 0.0, 1.0));
        // Kept to the glass while it drops in past its top; inside the glass's straight middle
        // no clip is needed.
        if (!screen.adjusted(0, 32, 0, -32).contains(rest.translated(0, shift)))
            p.setClipPath(glassOf(screen));
        // This has to follow the clip, which is set in unshifted coordinates: the glass stays put
        // while the banner moves. The first banner, resting at y 111, needs the clip until the
        // shift reaches -68, as the straight middle starts at y 43.
        p.translate(0, shift);
        sprite.draw(p);
        p.restore();
    }

    void paintBannerFace(QPainter &p, const QString &message, const QRectF &box) const
    {
        p.setPen(Qt::NoPen);
        p.setBrush(style::alpha(Qt::white, 0.94));
        p.drawRoundedRect(box, 16, 16);
        // Laid out from the start edge and mirrored on a right-to-left screen: the icon, the app's
        // name and the message at the start, the time at the end.
        const auto place = [&](const QRectF &r) {
            // Reflects a rectangle about the middle of the box. With the box spanning x 84 to 276,
            // the icon at 94 to 124 moves to 236 to 266.
            return rtl() ? QRectF(box.left() + box.right() - r.right(), r.top(), r.width(), r.height()) : r;
        };
        const QRectF icon = place(QRectF(box.left() + 10, box.top() + 10, 30, 30));
        QPainterPath round;
        round.addRoundedRect(icon, 8, 8);
        p.setClipPath(round, Qt::IntersectClip);
        p.drawPixmap(icon, m_icon, m_icon.rect());
        // Switches clipping off altogether, so that the texts below are not cut to the icon. Any
        // clip the painter came with would be lost too, which is why the face must be drawn on a
        // painter without one.
        p.setClipping(false);
        const double x = box.left() + 10 + 30 + 8;
        // The time's box is fixed first because the app name's width is what remains: the name
        // runs from x 132 to 4 units short of 216, which is 80 units.
        const QRectF now(box.right() - 60, box.top() + 6, 50, 16);
        style::drawText(p, place(QRectF(x, box.top() + 6, now.left() - 4 - x, 16)), QStringLiteral("IvraAI"),
            style::digits(11, 800, kit::kInk), Qt::AlignVCenter | Qt::AlignLeading);
        style::drawText(
            p, place(now), m_now, style::typeface(10, 500, kit::kGrey), Qt::AlignVCenter | Qt::AlignTrailing);
        const auto text = style::typeface(10.5, 600, kit::kInk);
        style::drawText(p, place(QRectF(x, box.top() + 22, box.right() - x - 10, 36)),
            twoLines(message, text, box.right() - x - 10), text, Qt::AlignTop | Qt::AlignLeading | Qt::TextWordWrap);
    }

    // The message cut to two lines, the second ending in an ellipsis when it is cut.
    [[nodiscard]] QString twoLines(const QString &message, const i18n::IvraTextStyle &st, double width) const
    {
        // Wraps with the font and width that paintBannerFace then draws with; if they differed,
        // the drawn text could break elsewhere and need a third line.
        QTextLayout layout(message, st.font);
        layout.beginLayout();
        QStringList lines;
        int end = 0;
        while (lines.size() < 2) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(width);
            lines.append(message.mid(line.textStart(), line.textLength()));
            end = line.textStart() + line.textLength();
        }
        layout.endLayout();
        // end is the index just after the last laid-out character, so reaching the message's size
        // means nothing was left over. An empty message also returns here, with 0 >= 0.
        if (end >= message.size() || lines.size() < 2)
            return message;
        // The second line is joined with all the remaining text before eliding, so the ellipsis
        // falls where the width runs out. If two lines cover 50 of 60 characters, the last 10 are
        // appended to line two and the result is cut to width.
        return lines[0]
            + ui::elidedText(this, QFontMetricsF(st.font), lines[1] + message.mid(end), width, ui::Elision::Expected);
    }

    void paintBell(QPainter &p, QPointF centre, double t)
    {
        // A decaying swing about the bell's top in each of its two rings.
        double swing = 0;
        for (const auto &[a, b] : { std::pair { 0.06, 0.3 }, std::pair { 0.43, 0.62 } }) {
            if (t >= a && t <= b) {
                const double f = (t - a) / (b - a);
                // In radians: three full swings per ring, dying away by e^-3. The first peak, at f
                // = 1/12, is about 0.39 or 22 degrees, and the sine is 0 at f = 1, so the bell
                // stops upright without a jump. Each ring starts 0.02 of the clock before its
                // banner.
                swing = 0.5 * std::exp(-3 * f) * std::sin(6 * M_PI * f);
            }
        }
        if (!m_bell.holds(unitPixels())) {
            m_bell.take(*this, QRectF(-30, -30, 60, 60), unitPixels(), [](QPainter &q) {
                q.setPen(Qt::NoPen);
                q.setBrush(kit::kGold);
                q.drawEllipse(QPointF(), 29, 29);
                ui::drawIcon(q, QRectF(-16, -16, 32, 32), icons::round::kNotifications, kit::kNavy);
            });
        }
        p.save();
        // Moves the origin to the top of the disc, whose radius is 29, so that the rotation pivots
        // there; the second translate brings the origin back to the centre, around which the
        // sprite was taken.
        p.translate(centre.x(), centre.y() - 29);
        p.rotate(qRadiansToDegrees(swing));
        p.translate(0, 29);
        m_bell.draw(p);
        p.restore();
    }

    ui::AnimationController *m_clock;
    QPixmap m_icon;
    QString m_first;
    QString m_second;
    QString m_now;
    SceneSprite m_phone;
    SceneSprite m_banners[2];
    SceneSprite m_bell;
};

} // namespace

QWidget *scenes::notifyDemo(QWidget *parent, QString displayName)
{
    return new NotifyDemo(parent, displayName);
}

} // namespace ivra::onboarding
