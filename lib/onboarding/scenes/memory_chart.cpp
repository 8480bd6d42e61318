/*
 * Draws the memory chart and plays it once over 3.6 seconds: the red curve, its emoji, the green
 * curve with its review marks, then the second emoji. The curve points come from scene_math when
 * the widget is built, and the clock decides how many of them a frame shows. paintScene describes
 * the frame as layers, each with a flag for having come to rest, so that finished ones need not be
 * drawn again. The plot's frame and labels use fixed coordinates that have to agree with the
 * mapping in scene_math.
 */
#include "scene_paint.h"
#include "scene_sprite.h"
#include "scene_view.h"
#include "scenes.h"
#include "scenes_style.h"

#include <onboarding/flow/onboarding_texts.h>
#include <onboarding/flow/scene_math.h>
#include <onboarding/ui/onb_style.h>
#include <ui/animation/animation_controller.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>
#include <ui_kit/kit/colors.h>

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace ivra::onboarding {

namespace {

namespace sm = scene_math;

// Two retention curves over a week: without review memory fades to a fifth within a day; each
// review brings it back to the top and slows the next decline.
class MemoryChart final : public SceneView {
public:
    explicit MemoryChart(QWidget *parent)
        : SceneView(parent)
        , m_c(addClock(3600, false))
        , m_red(sm::forgettingCurve())
        , m_green(sm::reviewedCurve())
    {
    }

    // The card's shadow, past the design box the card fills.
    [[nodiscard]] QMarginsF paintReach() const override
    {
        return reachOf(scene_paint::cardBounds(QRectF(0, 0, kWidth, kHeight)));
    }

protected:
    void paintScene(QPainter &p) override
    {
        // The phases are fractions of this one clock. Red runs over 0.04..0.38, about 0.14 s to
        // 1.37 s, and green over 0.48..0.92; each emoji pops in where its curve ends. Moving one
        // bound means checking its neighbours.
        const double t = m_c->value();
        const double red = style::seg(t, 0.04, 0.38, ui::Curves::easeInOut);
        const double green = style::seg(t, 0.48, 0.92, ui::Curves::easeInOut);
        const double sad = style::seg(t, 0.38, 0.46, ui::Curves::easeOutBack);
        const double happy = style::seg(t, 0.92, 1.0, ui::Curves::easeOutBack);
        // What has come to rest from the card on is one picture; only what still moves after it is
        // drawn on every frame.
        const Layer layers[] = {
            { [&](QPainter &q) { paintChart(q); }, true },
            { [&](QPainter &q) { paintCurve(q, m_red, red, kit::kDanger); }, red >= 1 },
            { [&](QPainter &q) { paintReviews(q, green); }, green >= 1 },
            { [&](QPainter &q) { paintCurve(q, m_green, green, kit::kGreen); }, green >= 1 },
            { [&](QPainter &q) { paintPop(q, QStringLiteral("😵"), QPointF(320, 218.4), sad); }, sad >= 1 },
            { [&](QPainter &q) { paintPop(q, QStringLiteral("🤩"), QPointF(320, 66.88), happy); }, happy >= 1 },
        };
        paintLayers(p, m_still, layers);
    }

private:
    // The card with its grid, axes and labels, from one picture.
    void paintChart(QPainter &p)
    {
        // The chart is painted anew only when there is no picture for the present pixel density,
        // for example after a resize.
        if (!m_chart.holds(unitPixels())) {
            m_chart.take(*this, scene_paint::cardBounds(QRectF(0, 0, kWidth, kHeight)), unitPixels(),
                [](QPainter &q) { paintChartParts(q); });
        }
        m_chart.draw(p);
    }

    // The labels lie outside the plot, so the curves drawn after them cover none.
    static void paintChartParts(QPainter &p)
    {
        scene_paint::card(p, QRectF(0, 0, kWidth, kHeight), 24);
        QPen dash(style::kMist, 1.5);
        // Qt counts dash lengths in pen widths, so 5 / 1.5 at a width of 1.5 gives dashes and gaps
        // of 5 units.
        dash.setDashPattern({ 5 / 1.5, 5 / 1.5 });
        p.setPen(dash);
        for (double v : { 100.0, 50.0 })
            p.drawLine(QPointF(54, sm::memoryY(v)), QPointF(336, sm::memoryY(v)));
        p.setPen(QPen(kChartAxis, 1.5));
        // The corner at (54, 246) is day 0 at 0 %, and x = 336 is day 7. The vertical axis starts
        // at 68, 10 units above the 100 % line at y = 78.
        p.drawPolyline(QPolygonF({ QPointF(54, 68), QPointF(54, 246), QPointF(336, 246) }));
        paintLabels(p);
    }

    static void paintCurve(QPainter &p, const std::vector<QPointF> &points, double progress, const QColor &color)
    {
        // Progress becomes a number of points: half of the red curve's 161 gives 81. Since the
        // points are evenly spaced in x within a stretch, the line advances with the eased
        // progress.
        const int n = int(std::round(progress * double(points.size())));
        // With no point there is no line, and the tip below would read before the start of the
        // list.
        if (n < 1)
            return;
        p.setPen(QPen(color, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(points.data(), n);
        // The ringed dot marks the moving tip and goes away once the curve is complete.
        if (progress < 1) {
            const QPointF end = points[n - 1];
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            p.drawEllipse(end, 7, 7);
            p.setBrush(Qt::white);
            p.drawEllipse(end, 3, 3);
        }
    }

    void paintReviews(QPainter &p, double progress) const
    {
        // Rounded just as in paintCurve, so marks and line agree on how far the drawing has come.
        const int n = int(std::round(progress * double(m_green.size())));
        // reviewedCurve gives every review 41 points, 205 in all. Review 0 shows from the first
        // point and review 2 from the 83rd, at a progress of about 0.4. A change of the step count
        // there has to be made here too.
        for (std::size_t k = 0; k < std::size(sm::kReviewDays); ++k) {
            // Review k is reached once the line has drawn the first point of its segment.
            if (n <= int(k * 41))
                break;
            // Marks sit on the 100 % line, where each stretch of the green curve begins.
            const QPointF at(sm::memoryX(sm::kReviewDays[k]), sm::memoryY(100));
            p.setPen(Qt::NoPen);
            p.setBrush(kit::kGreen);
            p.drawEllipse(at, 8.5, 8.5);
            ui::drawIcon(p, QRectF(at.x() - 6, at.y() - 6, 12, 12), icons::round::kCheck, Qt::white);
        }
    }

    void paintPop(QPainter &p, const QString &emoji, QPointF at, double pop) const
    {
        // Before its phase an emoji has no size; returning here also avoids painting with a scale
        // of 0.
        if (pop <= 0)
            return;
        p.save();
        p.translate(at);
        p.scale(pop, pop);
        // Taken at twice the pixels, so the picture stays sharp while it is scaled.
        drawEmoji(p, QRectF(-18, -18, 36, 36), emoji, 24, 2 * unitPixels());
        p.restore();
    }

    static void paintLabels(QPainter &p)
    {
        const auto legend = style::typeface(13, 800, kit::kInk);
        double x = 18;
        for (const auto &[color, key] : { std::pair { kit::kDanger, "mem_l0" }, std::pair { kit::kGreen, "mem_l1" } }) {
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            p.drawEllipse(QRectF(x, 16 + 3, 11, 11));
            const QString text = _tr(QString::fromLatin1(key));
            // The width is measured because translations differ in length: the second entry starts
            // 14 units after the end of the first text.
            const double w = QFontMetricsF(legend.font).horizontalAdvance(text);
            style::drawText(p, QRectF(x + 16, 14, w + 2, 18), text, legend, Qt::AlignLeft | Qt::AlignVCenter);
            x += 16 + w + 14;
        }
        p.save();
        // The origin moves to (18, 162), level with 50 %, and the turn makes the text read
        // upwards. The box's 168 units of length then cover y = 78 to 246, the span from 100 % to
        // 0 %.
        p.translate(6 + 12, 78 + 84);
        p.rotate(-90);
        style::drawText(p, QRectF(-84, -12, 168, 24), _tr(QStringLiteral("mem_y")),
            style::typeface(11, 700, kit::kGrey), Qt::AlignCenter);
        p.restore();
        const auto axis = style::typeface(11.5, 700, kit::kGrey);
        // Days 0, 1 and 7. On the square-root axis day 1 falls at about x = 161, more than a third
        // of the way across.
        const double xs[] = { 54, sm::memoryX(1), 336 };
        const char *keys[] = { "mem_x0", "mem_x1", "mem_x2" };
        for (int i = 0; i < 3; ++i)
            style::drawText(
                p, QRectF(xs[i] - 40, 254, 80, 18), _tr(QString::fromLatin1(keys[i])), axis, Qt::AlignCenter);
        auto source = style::typeface(11, 500, kit::kGrey);
        source.font.setItalic(true);
        style::drawText(p, QRectF(12, 288, kWidth - 24, 24), _tr(QStringLiteral("mem_src")), source, Qt::AlignCenter);
    }

    ui::AnimationController *m_c;
    // Built once in the constructor and constant afterwards, so a frame only picks how much of
    // them to draw.
    const std::vector<QPointF> m_red;
    const std::vector<QPointF> m_green;
    SceneSprite m_chart;
    StillLayers m_still;
};

} // namespace

QWidget *scenes::memoryChart(QWidget *parent)
{
    return new MemoryChart(parent);
}

} // namespace ivra::onboarding
