#include "scene_view.h"
#include "scenes.h"
#include "scenes_style.h"

#include <onboarding/flow/onboarding_texts.h>
#include <onboarding/ui/onb_style.h>
#include <ui/animation/animation_controller.h>
#include <ui/text/elide.h>
#include <ui/text/icon_painter.h>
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

using namespace style;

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
        p.setOpacity(1 - seg(t, 0.93, 1, ui::Curves::easeIn));
        QPainterPath frame;
        frame.addRoundedRect(kPhone, 38, 38);
        p.fillPath(frame, kPhoneFrame);
        const QRectF screen = kPhone.adjusted(7, 7, -7, -7);
        QPainterPath glass;
        glass.addRoundedRect(screen, 32, 32);
        QLinearGradient wall(screen.topLeft(), screen.bottomRight());
        wall.setColorAt(0, kWallpaperTop);
        wall.setColorAt(0.55, kWallpaperMiddle);
        wall.setColorAt(1, kWallpaperBottom);
        p.fillPath(glass, wall);
        p.setPen(Qt::NoPen);
        p.setBrush(kPhoneFrame);
        p.drawRoundedRect(QRectF(kPhone.center().x() - 40, screen.top(), 80, 20), 10, 10);
        drawText(p, QRectF(screen.left(), screen.top() + 26, screen.width(), 64), QStringLiteral("9:41"),
            digits(52, 300), Qt::AlignCenter);

        p.save();
        p.setClipPath(glass);
        paintBanner(p, m_first, screen.top() + 100, seg(t, 0.08, 0.2, ui::Curves::easeOutBack));
        paintBanner(p, m_second, screen.top() + 172, seg(t, 0.45, 0.57, ui::Curves::easeOutBack));
        p.restore();
        paintBell(p, QPointF(kPhone.center().x(), screen.bottom() - 50), t);
    }

private:
    void paintBanner(QPainter &p, const QString &message, double top, double drop) const
    {
        if (drop <= 0)
            return;
        const QRectF box(kPhone.left() + 14, top - 90 * (1 - drop), kPhone.width() - 28, 64);
        p.save();
        p.setOpacity(p.opacity() * std::clamp(drop, 0.0, 1.0));
        p.setPen(Qt::NoPen);
        p.setBrush(alpha(Qt::white, 0.94));
        p.drawRoundedRect(box, 16, 16);
        // Laid out from the start edge and mirrored on a right-to-left screen: the icon, the app's
        // name and the message at the start, the time at the end.
        const auto place = [&](const QRectF &r) {
            return rtl() ? QRectF(box.left() + box.right() - r.right(), r.top(), r.width(), r.height()) : r;
        };
        const QRectF icon = place(QRectF(box.left() + 10, box.top() + 10, 30, 30));
        QPainterPath round;
        round.addRoundedRect(icon, 8, 8);
        p.setClipPath(round, Qt::IntersectClip);
        p.drawPixmap(icon, m_icon, m_icon.rect());
        p.setClipping(false);
        const double x = box.left() + 10 + 30 + 8;
        const QRectF now(box.right() - 60, box.top() + 6, 50, 16);
        drawText(p, place(QRectF(x, box.top() + 6, now.left() - 4 - x, 16)), QStringLiteral("IvraAI"),
            digits(11, 800, kit::kInk), Qt::AlignVCenter | Qt::AlignLeading);
        drawText(p, place(now), m_now, typeface(10, 500, kit::kGrey), Qt::AlignVCenter | Qt::AlignTrailing);
        const auto text = typeface(10.5, 600, kit::kInk);
        drawText(p, place(QRectF(x, box.top() + 22, box.right() - x - 10, 36)),
            twoLines(message, text, box.right() - x - 10), text, Qt::AlignTop | Qt::AlignLeading | Qt::TextWordWrap);
        p.restore();
    }

    // The message cut to two lines, the second ending in an ellipsis when it is cut.
    [[nodiscard]] QString twoLines(const QString &message, const i18n::IvraTextStyle &st, double width) const
    {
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
        if (end >= message.size() || lines.size() < 2)
            return message;
        return lines[0]
            + ui::elidedText(this, QFontMetricsF(st.font), lines[1] + message.mid(end), width, ui::Elision::Expected);
    }

    static void paintBell(QPainter &p, QPointF centre, double t)
    {
        // A decaying swing about the bell's top in each of its two rings.
        double swing = 0;
        for (const auto &[a, b] : { std::pair { 0.06, 0.3 }, std::pair { 0.43, 0.62 } }) {
            if (t >= a && t <= b) {
                const double f = (t - a) / (b - a);
                swing = 0.5 * std::exp(-3 * f) * std::sin(6 * M_PI * f);
            }
        }
        p.save();
        p.translate(centre.x(), centre.y() - 29);
        p.rotate(qRadiansToDegrees(swing));
        p.translate(0, 29);
        p.setPen(Qt::NoPen);
        p.setBrush(kit::kGold);
        p.drawEllipse(QPointF(), 29, 29);
        ui::drawIcon(p, QRectF(-16, -16, 32, 32), kIconBell, kit::kNavy);
        p.restore();
    }

    ui::AnimationController *m_clock;
    QPixmap m_icon;
    QString m_first;
    QString m_second;
    QString m_now;
};

} // namespace

QWidget *scenes::notifyDemo(QWidget *parent, QString displayName)
{
    return new NotifyDemo(parent, displayName);
}

} // namespace ivra::onboarding
