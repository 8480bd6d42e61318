// Placing a graph's labels in free space, greedily in item order, and emitting its items.
#include "fig_geometry.h"
#include "graph.h"

#include <algorithm>
#include <array>

namespace ivra::whiteboard::figures {

namespace {

constexpr double kLabelWidth = 240;
constexpr double kSmallLabel = 0.84;
constexpr std::array<Compass, 8> kCompass { Compass::ne, Compass::nw, Compass::se, Compass::sw, Compass::n, Compass::s,
    Compass::e, Compass::w };
// Spots are tried from near the far end backwards, then at fractions in between, so the label
// tends to sit towards the end of its path.
constexpr std::array<double, 11> kPathFractions { 0.9, 0.75, 0.6, 0.45, 0.3, 0.12, 0.82, 0.68, 0.52, 0.38, 0.2 };

// The top-left corner of a w × h box relative to its anchor, gap g away.
QPointF compassOffset(Compass key, double g, double w, double h)
{
    switch (key) {
    case Compass::ne:
        // Screen y grows downwards. With a gap of 10 and a 40 × 20 box this is (10, -30): the left
        // edge is 10 to the right of the anchor and the bottom edge 10 above it.
        return { g, -g - h };
    case Compass::nw:
        return { -g - w, -g - h };
    case Compass::se:
        return { g, g };
    case Compass::sw:
        return { -g - w, g };
    case Compass::n:
        return { -w / 2, -g - h - 2 };
    case Compass::s:
        return { -w / 2, g + 2 };
    case Compass::e:
        return { g + 2, -h / 2 };
    case Compass::w:
        return { -g - w - 2, -h / 2 };
    case Compass::c:
        break;
    }
    // The centre direction ignores the gap and puts the middle of the box on the anchor.
    return { -w / 2, -h / 2 };
}

double sign(double v)
{
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

// The rectangle a text at (x, y) claims: a little wider than the text, a little shorter.
QRectF claimed(const BoardText &text, QPointF at)
{
    const double w = text.width();
    const double h = text.height();
    return QRectF(QPointF(at.x() - 4, at.y() + 0.08 * h), QPointF(at.x() + w + 4, at.y() + 0.92 * h));
}

// Testing and reserving are one step: success changes the frame, so call it only for a spot that
// will be used at once.
bool claim(GFrame &frame, const QRectF &r)
{
    if (!fgRectFree(frame, r))
        return false;
    frame.rects.push_back(r);
    return true;
}

// Beside the path, below or above it at points along its length.
std::optional<QPointF> nextTo(GFrame &frame, const BoardText &text, const Polyline &path, double length)
{
    const double w = text.width();
    const double h = text.height();
    for (const double f : kPathFractions) {
        const FgAt p = fgPolyAt(path, length * f);
        const QPointF normal(-p.ty, p.tx);
        // Half the box's extent across the path, plus 9 of air. For a 60 × 20 text this is 17.8
        // beside a horizontal path and 43 beside a vertical one, so wide texts move further from
        // steep lines.
        const double dist = (w / 2 + 4) * std::abs(p.ty) + 0.44 * h * std::abs(p.tx) + 9;
        // The normal of a path running right points down the screen, so the first side tried there
        // is below.
        for (const double s : { 1.0, -1.0 }) {
            const QPointF c = QPointF(p.x, p.y) + s * dist * normal;
            if (claim(frame,
                    QRectF(QPointF(c.x() - w / 2 - 5, c.y() - 0.44 * h), QPointF(c.x() + w / 2 + 5, c.y() + 0.44 * h))))
                return QPointF(c.x() - w / 2, c.y() - h / 2);
        }
    }
    return std::nullopt;
}

// In a corner of the plot: top right, top left, bottom right, bottom left.
std::optional<QPointF> corner(GFrame &frame, const BoardText &text)
{
    const double w = text.width();
    const double h = text.height();
    const double right = frame.left + frame.w - w - 10;
    const double left = frame.left + 10;
    const double top = frame.top + 6;
    const double bottom = frame.top + frame.h - h - 6;
    // The corner positions are inset by 10 at the sides and 6 at the top and bottom.
    for (const QPointF at :
        { QPointF(right, top), QPointF(left, top), QPointF(right, bottom), QPointF(left, bottom) }) {
        if (claim(frame, claimed(text, at)))
            return at;
    }
    return std::nullopt;
}

// Tries full size along the path, then smaller along the path, then the corners in both sizes. The
// painter is in and out: it is replaced when the smaller text wins, so the caller draws the text
// whose space was claimed.
QPointF placePathLabel(GFrame &frame, const GLabel &label, std::shared_ptr<const BoardText> &painter, Fig &fig)
{
    const Polyline &path = *label.path;
    const double length = fgPolyLength(path);
    if (const auto at = nextTo(frame, *painter, path, length))
        return *at;
    const auto small = fig.tp(label.text, WbFonts::body(label.text, kSmallLabel * label.size, label.color), kLabelWidth,
        BoardText::Align::center);
    if (const auto at = nextTo(frame, *small, path, length)) {
        painter = small;
        return *at;
    }
    if (const auto at = corner(frame, *painter))
        return *at;
    if (const auto at = corner(frame, *small)) {
        painter = small;
        return *at;
    }
    // Last resort, at full size: fgPlaceLabel always returns a position, so a path label is placed
    // even in a crowded plot.
    const FgAt p = fgPolyAt(path, 0.8 * length);
    return fgPlaceLabel(frame, *painter, { p.x, p.y }, 10,
        { Compass::ne, Compass::nw, Compass::se, Compass::sw, Compass::n, Compass::s });
}

} // namespace

bool fgRectFree(const GFrame &frame, const QRectF &r)
{
    // A box may stick out of the figure box by up to 2 units on each side.
    if (r.left() < frame.boxL - 2 || r.right() > frame.boxR + 2 || r.top() < frame.boxT - 2
        || r.bottom() > frame.boxB + 2)
        return false;
    const bool covered = std::any_of(frame.rects.begin(), frame.rects.end(), [&r](const QRectF &o) {
        // Strict comparisons, so boxes that merely share an edge do not count as overlapping.
        return o.left() < r.right() && r.left() < o.right() && o.top() < r.bottom() && r.top() < o.bottom();
    });
    if (covered)
        return false;
    return std::none_of(frame.dots.begin(), frame.dots.end(),
        [&r](QPointF p) { return r.left() < p.x() && p.x() < r.right() && r.top() < p.y() && p.y() < r.bottom(); });
}

QPointF fgPlaceLabel(
    GFrame &frame, const BoardText &painter, QPointF anchor, double gap, const std::vector<Compass> &dirs)
{
    const double w = painter.width();
    const double h = painter.height();
    std::optional<QPointF> firstTried;
    // Tries one direction, pushed out by extra. The sign of the box centre relative to the anchor
    // gives the way out: for ne both x and y move, for e only x, for n only y, and for c nothing.
    const auto tryAt = [&](Compass key, double extra) -> std::optional<QPointF> {
        const QPointF o = compassOffset(key, gap, w, h);
        QPointF at = anchor + o;
        if (key != Compass::c) {
            if (key != Compass::n && key != Compass::s)
                at.rx() += sign(o.x() + w / 2) * extra;
            if (key != Compass::e && key != Compass::w)
                at.ry() += sign(o.y() + h / 2) * extra;
        }
        // Remembers the very first position, before any check, for the fallback at the end.
        if (!firstTried)
            firstTried = at;
        if (claim(frame, claimed(painter, at)))
            return at;
        return std::nullopt;
    };
    // Distance is the outer loop, so every preferred direction is tried close by before any of
    // them is tried further out.
    for (const double extra : { 0.0, 10.0, 22.0 }) {
        for (const Compass key : dirs) {
            if (const auto at = tryAt(key, extra))
                return *at;
        }
    }
    for (const double extra : { 0.0, 12.0, 26.0, 42.0 }) {
        for (const Compass key : kCompass) {
            // The first loop has already tried the preferred directions at up to 22, so they are
            // skipped at 0 and 12 and join in again at 26 and 42.
            if (extra <= 22 && std::find(dirs.begin(), dirs.end(), key) != dirs.end())
                continue;
            if (const auto at = tryAt(key, extra))
                return *at;
        }
    }
    // Never dropped: the first spot, kept inside the figure box, over whatever is there.
    const QPointF f = firstTried.value_or(anchor);
    // The lower bound is applied last, so a label wider than the box starts at its left edge and
    // runs over on the right.
    const double x = std::max(frame.boxL, std::min(frame.boxR - w, f.x()));
    const double y = std::max(frame.boxT, std::min(frame.boxB - h, f.y()));
    // The forced spot is reserved as well, so that later labels keep away from it.
    frame.rects.emplace_back(QPointF(x - 2, y + 0.12 * h), QPointF(x + w + 2, y + 0.88 * h));
    return { x, y };
}

void fgEmitGraphItems(Fig &fig, GFrame &frame, const std::vector<GItem> &items)
{
    // Three passes. All items are laid out before any label is placed, because layouts add to the
    // space taken in the frame; a label placed earlier could land on a later item's line.
    std::vector<GRes> results;
    results.reserve(items.size());
    for (const GItem &item : items)
        results.push_back(fgLayoutGraphItem(fig, frame, item));

    for (GRes &res : results) {
        for (const GLabel &label : res.labels) {
            // Not const, because placePathLabel may swap in a smaller text.
            auto painter = fig.tp(
                label.text, WbFonts::body(label.text, label.size, label.color), kLabelWidth, BoardText::Align::center);
            QPointF at;
            // A centre goes before a path, and a path before the anchor. With a centre the text is
            // tried right on the point, then to its sides.
            if (label.centre)
                at = fgPlaceLabel(
                    frame, *painter, *label.centre, 0, { Compass::c, Compass::n, Compass::s, Compass::e, Compass::w });
            else if (label.path)
                at = placePathLabel(frame, label, painter, fig);
            else
                at = fgPlaceLabel(frame, *painter, label.anchor, label.gap, label.dirs);
            res.texts.push_back({ std::move(painter), at.x(), at.y() });
        }
    }

    // Within an item, fills are emitted first, then strokes, then texts; the items follow one
    // another in list order.
    for (const GRes &res : results) {
        if (!res.fills.empty())
            fig.fade(res.fills);
        for (const FigPart &part : res.parts)
            fig.strokeParts({ part });
        for (const FigText &text : res.texts)
            fig.text(text.painter, text.x, text.y);
    }
}

} // namespace ivra::whiteboard::figures
