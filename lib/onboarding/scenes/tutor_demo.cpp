/*
 * Paints a looping whiteboard lesson driven by one 9000 ms clock. Each frame turns the clock's
 * value into a share from 0 to 1 for each part, and those shares decide how much of a path, text
 * or label is drawn. The parts go through an ordered list of layers, each with a flag saying it is
 * finished, so that finished writing can come from a kept picture. Helpers that write with the pen
 * return its place while unfinished. The layer that draws the pen reads that place, so it has to
 * follow them in the list.
 */
#include "scene_paint.h"
#include "scene_view.h"
#include "scenes.h"
#include "scenes_style.h"

#include <onboarding/flow/onboarding_texts.h>
#include <onboarding/ui/onb_style.h>
#include <ui/animation/animation_controller.h>
#include <ui/paint/path_measure.h>
#include <ui_kit/kit/colors.h>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cmath>
#include <optional>

namespace ivra::onboarding {

namespace {

constexpr double kPen = 3.6;
// In a 9000 ms loop this is 8460 ms, which leaves 540 ms for the fade. The clock's slot and
// paintScene both read it, so whole repaints start together with the fade.
constexpr double kFadeFrom = 0.94; // where in the loop the board starts fading out

// Draws the first share of a path; the pen's place while unfinished.
std::optional<QPointF> stroke(QPainter &p, const ui::PathMeasure &measure, double share, const QPen &pen)
{
    // A stroke that has not begun draws nothing and reports no pen, which leaves the place
    // reported by another part untouched.
    if (share <= 0)
        return std::nullopt;
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The cap keeps a share above 1 from asking for more than the whole path. At a share of 0.5
    // the path is cut at half its length, and that same length gives the pen's place below.
    const double length = measure.length() * std::min(share, 1.0);
    p.drawPath(measure.extractPath(0, length));
    if (share >= 1)
        return std::nullopt;
    return measure.pointAt(length);
}

// The whiteboard lesson: a title, a right triangle with its sides named and the theorem,
// drawn stroke by stroke with the pen shown at its tip, and a caption typed under it.
class TutorDemo final : public SceneView {
public:
    // ByScene leaves repainting to the slot connected below. The texts and measured paths are
    // prepared once here, so a frame has only to cut them to length.
    explicit TutorDemo(QWidget *parent)
        : SceneView(parent)
        , m_clock(addClock(9000, true, Repaint::ByScene))
        , m_title(_tr(QStringLiteral("tutor_board")))
        , m_badge(_tr(QStringLiteral("tutor_badge")))
        , m_caption(_tr(QStringLiteral("tutor_cap")))
        , m_underline(underline())
        , m_triangle(triangle())
        , m_loop(loop())
    {
        // The card's shadow past the scene changes only as the board fades out and back in.
        connect(m_clock, &ui::AnimationController::valueChanged, this, [this] {
            // The frame after the fade needs a whole repaint too. When the loop wraps from 0.99 to
            // 0.01, fading is already false but m_fading is still true, so the shadow outside the
            // scene comes back at full strength. That is why m_fading is updated after the choice.
            const bool fading = m_clock->value() >= kFadeFrom;
            if (fading || m_fading)
                repaintWhole();
            else
                update();
            m_fading = fading;
        });
    }

    // The card's shadow, past the design box the card fills.
    [[nodiscard]] QMarginsF paintReach() const override
    {
        return reachOf(scene_paint::cardBounds(QRectF(0, 0, kWidth, kHeight)));
    }

protected:
    void paintScene(QPainter &p) override
    {
        const double t = m_clock->value();
        std::optional<QPointF> tip;
        // An empty result is ignored, so parts that are finished or not yet begun cannot erase the
        // place given by the one being written.
        const auto keep = [&tip](std::optional<QPointF> at) {
            if (at)
                tip = at;
        };
        const double title = style::seg(t, 0.02, 0.14, ui::Curves::linear);
        const double underline = style::seg(t, 0.14, 0.19, ui::Curves::linear);
        const double sides = style::seg(t, 0.2, 0.44, ui::Curves::easeInOut);
        const double mark = style::seg(t, 0.44, 0.47, ui::Curves::linear);
        double pops[3];
        // The three names start 0.03 of the loop (270 ms) apart and take 0.06 each, so each begins
        // when the one before is halfway through its time: 0.46, 0.49 and 0.52.
        for (int i = 0; i < 3; ++i)
            pops[i] = style::seg(t, 0.46 + 0.03 * i, 0.52 + 0.03 * i, ui::Curves::easeOutBack);
        const double formula = style::seg(t, 0.58, 0.74, ui::Curves::linear);
        const double circle = style::seg(t, 0.76, 0.86, ui::Curves::easeInOut);
        const double caption = style::seg(t, 0.3, 0.62, ui::Curves::linear);
        // The board fades out as a whole at the end of the loop, drawn part by part as it is. Until
        // then what has been written is one picture, taken again as another part is done.
        const double shown = 1 - style::seg(t, kFadeFrom, 1, ui::Curves::easeIn);
        // In the order they are drawn; the pen's tip is where the last unfinished stroke stopped.
        const Layer layers[] = {
            { [&](QPainter &q) {
                 // The lambdas capture this call's locals by reference, so they may run only while
                 // paintScene is still running.
                 scene_paint::card(q, QRectF(0, 0, kWidth, kHeight), 22, kBoardPaper);
                 paintHeader(q);
             },
                shown >= 1 },
            { [&](QPainter &q) { keep(reveal(q, QRectF(186, 58, 166, 40), m_title, style::hand(30), title)); },
                title >= 1 },
            { [&](QPainter &q) {
                 keep(stroke(q, m_underline, underline, QPen(kit::kInk, kPen, Qt::SolidLine, Qt::RoundCap)));
             },
                underline >= 1 },
            { [&](QPainter &q) {
                 keep(stroke(q, m_triangle, sides, QPen(kit::kIndigo, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)));
             },
                sides >= 1 },
            { [&](QPainter &q) { keep(paintRightAngle(q, mark)); }, mark >= 1 },
            { [&](QPainter &q) { paintSide(q, 0, pops[0]); }, pops[0] >= 1 },
            { [&](QPainter &q) { paintSide(q, 1, pops[1]); }, pops[1] >= 1 },
            { [&](QPainter &q) { paintSide(q, 2, pops[2]); }, pops[2] >= 1 },
            { [&](QPainter &q) { keep(paintFormula(q, formula)); }, formula >= 1 },
            { [&](QPainter &q) { keep(stroke(q, m_loop, circle, QPen(kit::kAmber, 3, Qt::SolidLine, Qt::RoundCap))); },
                circle >= 1 },
            { [&](QPainter &q) { paintTip(q, tip); }, circle >= 1 },
            { [&](QPainter &q) { paintCaption(q, caption); }, caption >= 1 },
        };
        // Opacity affects what is painted after it, so it is set ahead of the layers.
        p.setOpacity(shown);
        paintLayers(p, m_still, layers);
        // The bars move from frame to frame, so they stay out of the layers, where a kept picture
        // would freeze them.
        paintTalking(p, t);
    }

private:
    static QPainterPath underline()
    {
        QPainterPath path;
        path.moveTo(188, 100);
        path.cubicTo(240, 94, 290, 104, 336, 97);
        return path;
    }

    static QPainterPath triangle()
    {
        // The pen goes down the left leg, along the base and back up the slanted side, which
        // closeSubpath adds. The lengths are 106, 142 and about 177, so the left leg is done at a
        // share of about 0.25. The right-angle mark and the side names use fixed places around
        // these corners and must move with them.
        QPainterPath path;
        path.moveTo(46, 76);
        path.lineTo(46, 182);
        path.lineTo(188, 182);
        path.closeSubpath();
        return path;
    }

    // A hand-drawn loop around the "c²" of the formula: just over one turn of an oval.
    static QPainterPath loop()
    {
        // The right edge, 322, is where paintFormula ends its text, so the two have to change
        // together. With the margins added the oval is centred on (304, 221) with radii 33 and 26.
        const QRectF glyphs(286, 206, 36, 30);
        const QPointF c = glyphs.center();
        const double rx = (glyphs.width() + 30) / 2;
        const double ry = (glyphs.height() + 22) / 2;
        QPainterPath path;
        for (int i = 0; i <= 64; ++i) {
            // The angle runs from -2.98 to 3.62 radians, about 0.32 more than a full turn, so the
            // end passes over the start. It starts at the left, a little above the centre, and
            // goes clockwise because y grows downwards.
            const double a = -2.98 + 6.60 * i / 64;
            const QPointF at = c + QPointF(rx * std::cos(a), ry * std::sin(a));
            if (i == 0)
                path.moveTo(at);
            else
                path.lineTo(at);
        }
        return path;
    }

    // The text clipped to a growing share of its width (from the right in right-to-left text).
    std::optional<QPointF> reveal(
        QPainter &p, const QRectF &box, const QString &text, const i18n::IvraTextStyle &st, double share) const
    {
        if (share <= 0)
            return std::nullopt;
        // Sharing out the text's own width, not the box's, keeps the pen at the edge of the
        // writing. For a text 120 wide in a box starting at 186, a share of 0.25 puts the edge at
        // 216, or at 276 from the right.
        const double w = std::min(box.width(), QFontMetricsF(st.font).horizontalAdvance(text));
        const bool fromRight = rtl();
        const double edge = fromRight ? box.left() + w * (1 - share) : box.left() + w * share;
        // The clip is undone by the restore below, or it would also cut whatever is painted next.
        p.save();
        p.setClipRect(fromRight ? QRectF(edge, box.top(), box.left() + w - edge, box.height())
                                : QRectF(box.left(), box.top(), edge - box.left(), box.height()));
        style::drawText(
            p, QRectF(box.left(), box.top(), w + 2, box.height()), text, st, Qt::AlignVCenter | Qt::AlignLeft);
        p.restore();
        if (share >= 1)
            return std::nullopt;
        return QPointF(edge, box.top() + 0.62 * box.height());
    }

    std::optional<QPointF> paintFormula(QPainter &p, double share) const
    {
        if (share <= 0)
            return std::nullopt;
        const auto base = style::handLatin(26, kit::kInk);
        const std::pair<QString, QColor> parts[] = { { QStringLiteral("a²"), kBoardBlue },
            { QStringLiteral(" + "), kit::kInk }, { QStringLiteral("b²"), kit::kGreen },
            { QStringLiteral(" = "), kit::kInk }, { QStringLiteral("c²"), kit::kDanger } };
        const QFontMetricsF fm(base.font);
        double total = 0;
        for (const auto &[text, color] : parts)
            total += fm.horizontalAdvance(text);
        // The formula is set back from a fixed right edge, so "c²" stays inside the loop whatever
        // the font's widths are. A total of 120 starts at 202, and at half share the edge is at
        // 262.
        const double left = 322 - total;
        const double edge = left + total * share;
        p.save();
        p.setClipRect(QRectF(left, 200, edge - left, 44));
        double x = left;
        for (const auto &[text, color] : parts) {
            const double w = fm.horizontalAdvance(text);
            auto st = base;
            st.color = color;
            // AlignAbsolute keeps each piece at its left edge in right-to-left layouts too, since
            // x advances from left to right.
            style::drawText(
                p, QRectF(x, 200, w + 2, 42), text, st, Qt::AlignVCenter | Qt::AlignLeft | Qt::AlignAbsolute);
            x += w;
        }
        p.restore();
        if (share >= 1)
            return std::nullopt;
        return QPointF(edge, 200 + 0.62 * 42);
    }

    void paintHeader(QPainter &p) const
    {
        QPainterPath bar;
        // The bar is 70 high but clipped to 48, exactly where its lower corners of radius 22
        // begin. That leaves the top rounded like the card and the bottom straight.
        bar.addRoundedRect(QRectF(0, 0, kWidth, 70), 22, 22);
        p.save();
        p.setClipRect(QRectF(0, 0, kWidth, 48));
        p.fillPath(bar, kBoardDark);
        p.restore();
        // A row: the avatar at the start edge, the name beside it, the bars at the end.
        const QRectF avatar = inRow(QRectF(13, 9, 30, 30));
        scene_paint::letterDisc(p, avatar.center(), 15, kit::kPeriwinkle, QStringLiteral("N"));
        style::drawText(
            p, inRow(QRectF(52, 0, 220, 48)), m_badge, style::typeface(14, 700), Qt::AlignVCenter | Qt::AlignLeading);
    }

    // The tutor talks while she writes: the bars at the header's end.
    void paintTalking(QPainter &p, double t) const
    {
        const bool talking = t < 0.9;
        p.setPen(Qt::NoPen);
        p.setBrush(kit::kCyan);
        for (int i = 0; i < 4; ++i) {
            // A bar is 6 to 16 high while talking and 4 at rest. Nine sine cycles a loop give 18
            // swells through abs, two a second, and the 1.3 radian shift keeps neighbours out of
            // step. At t = 0 the first bar is 6 high and the second about 15.6.
            const double h = talking ? 6 + 10 * std::abs(std::sin(2 * M_PI * t * 9 + i * 1.3)) : 4;
            p.drawRoundedRect(inRow(QRectF(312 + i * 8, 24 - h / 2, 4, h)), 2, 2);
        }
    }

    // The header's items pass through here to follow the writing direction, while the drawing on
    // the board keeps its places in both.
    [[nodiscard]] QRectF inRow(const QRectF &r) const { return scene_paint::inRow(r, kWidth / 2, rtl()); }

    static std::optional<QPointF> paintRightAngle(QPainter &p, double share)
    {
        if (share <= 0)
            return std::nullopt;
        QPainterPath square;
        // With the triangle's corner at (46, 182) these two lines complete a square of side 16.
        // The pen turns at (62, 166), at a share of 0.5.
        square.moveTo(46, 166);
        square.lineTo(62, 166);
        square.lineTo(62, 182);
        return stroke(p, ui::PathMeasure(square), share, QPen(style::alpha(kit::kInk, 0.55), 2.4));
    }

    // Side i's name popping in beside it.
    static void paintSide(QPainter &p, int i, double pop)
    {
        if (pop <= 0)
            return;
        const QPointF labels[] = { { 22, 112 }, { 108, 184 + 14 }, { 124, 100 } };
        const char *names[] = { "a", "b", "c" };
        p.save();
        // Moving to the label's place before scaling makes the name grow about its own centre, as
        // its text box is centred on the origin.
        p.translate(labels[i]);
        p.scale(pop, pop);
        style::drawText(p, QRectF(-15, -18, 30, 36), QString::fromLatin1(names[i]), style::handLatin(27, kit::kIndigo),
            Qt::AlignCenter);
        p.restore();
    }

    static void paintTip(QPainter &p, std::optional<QPointF> tip)
    {
        // There is no pen in the pauses between strokes, such as from 0.74 to 0.76, between the
        // formula and the loop.
        if (!tip)
            return;
        p.setPen(Qt::NoPen);
        p.setBrush(style::alpha(kit::kIndigo, 0.18));
        p.drawEllipse(*tip, 9, 9);
        p.setBrush(kit::kIndigo);
        p.drawEllipse(*tip, 4.5, 4.5);
    }

    void paintCaption(QPainter &p, double share) const
    {
        if (share <= 0)
            return;
        const QRectF bubble(16, 252, kWidth - 32, 54);
        p.setPen(Qt::NoPen);
        p.setBrush(style::alpha(kBoardDark, 0.86));
        p.drawRoundedRect(bubble, 16, 16);
        // The bubble appears at full size and the text fills it: at half share a caption of 40
        // characters shows its first 20.
        const QString typed = m_caption.left(int(std::round(m_caption.size() * share)));
        style::drawText(p, bubble.adjusted(14, 4, -14, -4), typed, style::typeface(13, 600),
            Qt::AlignVCenter | Qt::AlignLeading | Qt::TextWordWrap);
    }

    ui::AnimationController *m_clock;
    bool m_fading = false; // the board was fading at the last frame
    QString m_title;
    QString m_badge;
    QString m_caption;
    ui::PathMeasure m_underline;
    ui::PathMeasure m_triangle;
    ui::PathMeasure m_loop;
    // Kept between frames for paintLayers, so it has to outlive a single paintScene call.
    StillLayers m_still;
};

} // namespace

QWidget *scenes::tutorDemo(QWidget *parent)
{
    // With a parent given, Qt's parent-child ownership deletes the scene along with it.
    return new TutorDemo(parent);
}

} // namespace ivra::onboarding
