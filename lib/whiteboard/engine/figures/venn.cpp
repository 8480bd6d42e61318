// Venn diagrams of two or three sets: circles, names, hatched regions, region labels and an
// optional universe box.
#include "field_readers.h"
#include "fig_geometry.h"
#include "figure_helpers.h"
#include "figure_kinds.h"

#include <whiteboard/engine/render/board_layout.h>

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <bit>
#include <map>

namespace ivra::whiteboard::figures {

namespace {

const QString kCap = QStringLiteral("\u2229");
// Labels one region can collect over all its spellings; each key adds at most six.
constexpr int kMaxRegionLabels = 24;

// Splits at "&", "+", "," and the whole word "and", so a name such as "sand" stays in one piece.
// It matches lower case only; fgVennKey lowers the key before splitting.
const QRegularExpression &vennSplit()
{
    static const QRegularExpression re(QStringLiteral("[&+,]|\\band\\b"));
    return re;
}

// Accepts letters in either case and of any count; fgVennKey checks the length and whether the set
// exists.
const QRegularExpression &vennLetters()
{
    static const QRegularExpression re(QStringLiteral("^[A-Ca-c]+$"));
    return re;
}

struct Circle {
    QPointF centre;
    double r = 0;
};

// Bit i is set when the point lies in circle i or on its rim, so a point in the first and third
// circles gives 1 + 4 = 5, and 0 means outside all of them.
int bitsOf(const std::vector<Circle> &circles, QPointF p)
{
    int mask = 0;
    for (size_t i = 0; i < circles.size(); ++i) {
        const QPointF d = p - circles[i].centre;
        if (d.x() * d.x() + d.y() * d.y() <= circles[i].r * circles[i].r)
            mask |= 1 << i;
    }
    return mask;
}

// A region is named by a mask with one bit per set, in the order of sets; mask 0 is the area
// outside every circle.
struct VennSpec {
    QStringList sets;
    QString caption;
    std::map<int, QStringList> labels; // by mask, in ascending order
    std::vector<int> shade; // distinct masks in the order first named
    QString universe;
};

// Treats a single value as a list of one. Blank texts are skipped without counting towards the
// limit of six.
QStringList labelsOf(const Value &value)
{
    QStringList out;
    const ValueList one { value };
    for (const Value &element : value.isList() ? value.toList() : one) {
        const QString text = textOf(element);
        if (!text.isEmpty())
            out << text;
        if (out.size() == 6)
            break;
    }
    return out;
}

VennSpec readVenn(const Value &params)
{
    VennSpec out;
    // Cut to three before any key is read, since fgVennKey checks its letters against the number
    // of sets.
    out.sets = fgStrs(fgAny(params, { "sets", "circles" })).mid(0, 3);
    out.caption = textOf(fgAny(params, { "text", "caption" }));
    const Value regions = params["regions"];
    for (const auto &[rawKey, value] : regions.toMap()) {
        // Different spellings of a region, such as "AB" and "A&B", give the same mask and add to
        // one list. Keys that name no region are dropped.
        const auto mask = fgVennKey(rawKey, out.sets);
        if (!mask)
            continue;
        QStringList &labels = out.labels[*mask];
        // Takes only as many as still fit: with 20 labels held, 4 more are added, and with 24
        // none.
        labels << labelsOf(value).mid(0, kMaxRegionLabels - labels.size());
    }
    const Value shade = params["shade"];
    const ValueList one { shade };
    // A null shade must become an empty list here, or it would be looked up as a key like any
    // single value.
    for (const Value &entry : shade.isList() ? shade.toList() : shade.isNull() ? ValueList {} : one) {
        const auto mask = fgVennKey(textOf(entry), out.sets);
        // A region named twice is hatched once.
        if (mask && std::find(out.shade.begin(), out.shade.end(), *mask) == out.shade.end())
            out.shade.push_back(*mask);
    }
    const Value universe = params["universe"];
    if (universe.isBool())
        out.universe = universe.toBool() ? QStringLiteral("U") : QString();
    else
        out.universe = textOf(universe);
    return out;
}

// Hatch lines at 45 degrees through the region, one run per stretch inside it.
std::vector<Polyline> hatch(const std::vector<Circle> &circles, int mask, const QRectF &box, bool outerBox)
{
    std::vector<Polyline> runs;
    const double span = box.width() + box.height();
    // Lines start 9 apart along the top edge and run down to the left. Starting points continue
    // past the right edge by the height of the box, so the lines also cover its lower right
    // corner.
    for (int line = 0; 9 * line < span; ++line) {
        const double o = 9 * line;
        std::optional<QPointF> first;
        QPointF last;
        int count = 0;
        // Ends the current run and makes ready for the next, so a line that leaves a region and
        // enters it again gives two runs. A run of one sample has no length and is dropped.
        const auto close = [&] {
            if (count >= 2)
                runs.push_back({ *first, last });
            first.reset();
            count = 0;
        };
        for (int j = 0; 3 * j <= span; ++j) {
            const double t = 3 * j;
            const QPointF p(box.left() + o - t, box.top() + t);
            // The mask must match exactly: hatching the first set alone (mask 1) leaves out its
            // overlap with the second (mask 3). The outside is hatched only when a box bounds it.
            const bool inside = p.x() >= box.left() && p.x() <= box.right() && p.y() >= box.top()
                && p.y() <= box.bottom() && bitsOf(circles, p) == mask && (mask != 0 || outerBox);
            if (!inside) {
                close();
                continue;
            }
            if (!first)
                first = p;
            last = p;
            ++count;
        }
        // A run still open at the last sample would be lost without this.
        close();
    }
    return runs;
}

// Averages the points of a grid with step 5 that have exactly this mask. A region that holds no
// grid point gives nothing.
std::optional<QPointF> centroid(const std::vector<Circle> &circles, int mask, const QRectF &box)
{
    double sx = 0;
    double sy = 0;
    int n = 0;
    for (int i = 0; box.left() + 5 * i <= box.right(); ++i) {
        const double x = box.left() + 5 * i;
        for (int j = 0; box.top() + 5 * j <= box.bottom(); ++j) {
            const double y = box.top() + 5 * j;
            if (bitsOf(circles, { x, y }) == mask) {
                sx += x;
                sy += y;
                ++n;
            }
        }
    }
    if (n == 0)
        return std::nullopt;
    return QPointF(sx / n, sy / n);
}

} // namespace

// Translates a written region into its mask: first the words for the outside, then a run of
// letters such as "AB" (1 + 2 = 3), then set names and letters joined by separators. One unknown
// part makes the whole key invalid.
std::optional<int> fgVennKey(const QString &key, const QStringList &sets)
{
    const QString k = key.trimmed();
    static const QStringList kOutside { "", "none", "outside", "neither", "u", "out", "rest" };
    if (kOutside.contains(k.toLower()))
        return 0;
    // A set's own name wins over the letter reading: with the sets "B" and "A", the key "B" means
    // the first set, mask 1, and not the second circle.
    const bool namesASet = std::any_of(
        sets.begin(), sets.end(), [&](const QString &s) { return s.compare(k, Qt::CaseInsensitive) == 0; });
    if (vennLetters().match(k).hasMatch() && k.size() <= 3 && !namesASet) {
        int mask = 0;
        for (const QChar c : k.toUpper())
            mask |= 1 << (c.unicode() - u'A');
        // Refuses letters beyond the last set: with two sets, "C" gives 4, which is not below 1 <<
        // 2.
        if (mask >= 1 << sets.size())
            return std::nullopt;
        return mask;
    }
    // "∩" separates names like "&", and a lone letter that names no set stands for its
    // circle, so "A∩B" and "A & B" name the same region as "AB".
    int mask = 0;
    // Lower case comes first, so that both the splitter and the comparison with the set names
    // ignore case.
    for (QString piece : k.toLower().replace(kCap, QStringLiteral("&")).split(vennSplit())) {
        piece = piece.trimmed();
        const auto found
            = std::find_if(sets.begin(), sets.end(), [&](const QString &s) { return s.toLower() == piece; });
        if (found != sets.end()) {
            mask |= 1 << (found - sets.begin());
            continue;
        }
        const int letter = piece.size() == 1 ? piece[0].unicode() - u'a' : -1;
        if (letter < 0 || letter >= sets.size())
            return std::nullopt;
        mask |= 1 << letter;
    }
    return mask;
}

// Measures the names first because their height decides where the circles go. Hatching comes after
// the outlines and labels come last, so that the labels stay readable on top.
void fgVenn(Fig &fig, const Value &params)
{
    const VennSpec venn = readVenn(params);
    const int n = int(venn.sets.size());
    if (n < 2) {
        fig.caption(venn.caption, 4);
        return;
    }
    const double W = fig.layout.width;
    const double dir = fig.layout.rtl ? -1 : 1;
    const double w = fgBox(fig, 580).width;
    const double r = n == 3 ? std::min(0.21 * w, 112.0) : std::min(0.25 * w, 128.0);
    const std::array<QColor, 3> colours { fig.layout.palette.brand, kFigOrange, kFigGreen };
    std::vector<std::shared_ptr<const BoardText>> names;
    for (int i = 0; i < n; ++i) {
        const QString &name = venn.sets[i];
        names.push_back(fig.tp(name, WbFonts::body(name, 24, colours[i], true), 200, BoardText::Align::center));
    }
    const auto outside = venn.labels.find(0);
    const bool outsideLabels = outside != venn.labels.end() && !outside->second.isEmpty();
    // The box is needed as soon as something belongs to the outside: a universe name, labels there
    // or shading there.
    const bool outerBox = !venn.universe.isEmpty() || outsideLabels
        || std::find(venn.shade.begin(), venn.shade.end(), 0) != venn.shade.end();

    const double top = fig.y() + (outerBox ? 14 : 0);
    const double cy = top + names[0]->height() + 4 + r;
    const double cx = W / 2;
    std::vector<Circle> circles;
    if (n == 3) {
        // Neighbouring centres are closer than two radii, so every pair overlaps. With r = 100 the
        // upper two are 112 apart here and 120 apart in the two-set case; dir swaps them on
        // right-to-left boards so that the first set stands where reading starts.
        circles
            = { { { cx - 0.56 * r * dir, cy }, r }, { { cx + 0.56 * r * dir, cy }, r }, { { cx, cy + 0.94 * r }, r } };
    } else {
        circles = { { { cx - 0.6 * r * dir, cy }, r }, { { cx + 0.6 * r * dir, cy }, r } };
    }
    const double bottom = n == 3 ? circles[2].centre.y() + r : cy + r;
    double left = cx;
    double right = cx;
    for (const Circle &c : circles) {
        left = std::min(left, c.centre.x() - r - 30);
        right = std::max(right, c.centre.x() + r + 30);
    }
    const double boxTop = top - 4;
    const double boxBottom = bottom + 26 + (n == 3 ? names[2]->height() + 12 : 0);
    // Widens the box on the side where reading ends, the side on which the outside labels are
    // drawn.
    if (outsideLabels)
        (fig.layout.rtl ? left : right) += fig.layout.rtl ? -46 : 46;
    const QRectF box(QPointF(left, boxTop), QPointF(right, boxBottom));

    if (outerBox) {
        fig.strokeParts({ { fgRoughRect(fig, left, boxTop, right - left, boxBottom - boxTop, 1), Fig::ink(), 2 } });
        if (!venn.universe.isEmpty()) {
            const auto label = fig.tp(venn.universe, WbFonts::body(venn.universe, 22, Fig::ink(), true));
            fig.text(label, fig.layout.rtl ? right - 10 - label->width() : left + 10, boxTop + 4);
        }
    }
    for (int i = 0; i < n; ++i) {
        const Circle &c = circles[size_t(i)];
        const int seed = fig.nextSeed();
        fig.strokeParts({ { { fgEllipse(seed, c.centre.x(), c.centre.y(), r, r, 1) }, colours[size_t(i)], 2.8 } });
        const BoardText &name = *names[size_t(i)];
        // The third name goes below its circle, clear of the upper two. The first two are pushed
        // outwards by half a radius so that they keep away from each other.
        if (i == 2) {
            fig.text(names[2], c.centre.x() - name.width() / 2, c.centre.y() + r + 4);
            continue;
        }
        const double push = (i == 0 ? -0.5 : 0.5) * r * dir;
        fig.text(names[size_t(i)], c.centre.x() + push - name.width() / 2, cy - r - name.height() - 2);
    }
    for (const int mask : venn.shade) {
        std::vector<Polyline> runs = hatch(circles, mask, box, outerBox);
        if (runs.empty())
            continue;
        // The outside is grey, an overlap red, and a single set has its own colour: mask 2 has its
        // lowest bit at 1 and takes the second. Zero must be tested first, as it has no set bit
        // and would index past the array.
        const QColor colour = mask == 0          ? kFigGrey
            : std::popcount(unsigned(mask)) >= 2 ? kFigRed
                                                 : colours[size_t(std::countr_zero(unsigned(mask)))];
        fig.fade({ { std::move(runs), fgAlpha(colour, 0.55), 1.7 } });
    }
    for (const auto &[mask, labels] : venn.labels) {
        if (labels.isEmpty())
            continue;
        const double size = std::popcount(unsigned(mask)) >= 2 && n == 3 ? 18 : 21;
        if (mask == 0) {
            // Stacks the outside labels upwards from the bottom corner, going from last to first
            // so that they still read downwards in order.
            double y = boxBottom - 8;
            for (qsizetype i = labels.size() - 1; i >= 0; --i) {
                const auto painter = fig.tp(labels[i], WbFonts::body(labels[i], size, Fig::ink()));
                y -= 0.86 * painter->height();
                fig.text(painter, fig.layout.rtl ? left + 12 : right - 12 - painter->width(), y);
            }
            continue;
        }
        const auto centre = centroid(circles, mask, box);
        if (!centre)
            continue;
        std::vector<std::shared_ptr<const BoardText>> painters;
        double total = 0;
        for (const QString &label : labels) {
            painters.push_back(fig.tp(
                label, WbFonts::body(label, size, Fig::ink()), std::max(1.0, 0.95 * r), BoardText::Align::center));
            // Uses the same factor of 0.86 as the drawing loop below, so the tightened stack is
            // centred on the region.
            total += 0.86 * painters.back()->height();
        }
        double y = centre->y() - total / 2;
        for (const auto &painter : painters) {
            fig.text(painter, centre->x() - painter->width() / 2, y);
            y += 0.86 * painter->height();
        }
    }
    if (outerBox)
        fig.y() = boxBottom + 4;
    else
        fig.y() = n == 3 ? bottom + names[2]->height() + 8 : bottom + 6;
    fig.caption(venn.caption, 4);
}

} // namespace ivra::whiteboard::figures
