// Formula boxes: text pieces, rows with their spacing classes, fractions, roots and scripts;
// the ink a laid-out box leaves on the board.
#include "math_layout.h"

#include "fig.h"
#include "fig_geometry.h"

#include <whiteboard/engine/render/board_layout.h>
#include <whiteboard/engine/render/wb_fonts.h>
#include <whiteboard/engine/render/wb_palette.h>
#include <whiteboard/engine/render/wb_script.h>

#include <algorithm>

namespace ivra::whiteboard {

using figures::fgLine;
using figures::fgWobble;

namespace {

// Wide enough never to wrap a formula piece, small enough for the text layout's fixed point.
constexpr double kUnbounded = 100000;

// The em that gaps and offsets are measured in: 43.2 at size 40. It has to be worked out again for
// each new size, as script() does for its smaller pieces.
double unitOf(double size)
{
    return 1.08 * size;
}

QString trimmedRight(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.left(end);
}

} // namespace

MOp MOp::shifted(double x, double y) const
{
    MOp out = *this;
    out.dx += x;
    out.dy += y;
    return out;
}

// The offset reaches the points only here. A text piece has no strokes and gives an empty list.
std::vector<MLine> MOp::lines() const
{
    std::vector<MLine> out;
    if (!strokes)
        return out;
    out.reserve(strokes->size());
    for (const MLine &l : *strokes) {
        MLine moved;
        moved.reserve(l.size());
        for (const QPointF &p : l)
            moved.emplace_back(p.x() + dx, p.y() + dy);
        out.push_back(std::move(moved));
    }
    return out;
}

// Leaves w, asc and desc as they are, so the caller has to grow them itself. part must be another
// box, because ops grows while part.ops is being read.
void MBox::place(const MBox &part, double x, double y)
{
    for (const MOp &op : part.ops)
        ops.push_back(op.shifted(x, y));
}

std::vector<MOp> MBox::shifted(double x, double y) const
{
    std::vector<MOp> out;
    out.reserve(ops.size());
    for (const MOp &op : ops)
        out.push_back(op.shifted(x, y));
    return out;
}

MathLayout::MathLayout(Fig &fig)
    : fig(fig)
    , seed(fig.layout.nextSeed())
{
}

// Steps before it returns, so the first stroke gets the board's seed plus 13. Seeds are handed out
// in call order: adding or reordering strokes changes the seeds of those that follow.
int MathLayout::nextSeed()
{
    seed += 13;
    return seed;
}

MLine MathLayout::line(QPointF a, QPointF b, double amp)
{
    return fgLine(a, b, nextSeed(), amp);
}

MLine MathLayout::wobble(const MLine &points, double amp, double step)
{
    return fgWobble(points, nextSeed(), amp, step);
}

double MathLayout::textW(const QString &text, double size)
{
    // Sizes are told apart to one decimal only, so 27.2 and 27.24 share one cached width.
    const QString key = QString::number(size, 'f', 1) + u'|' + text;
    if (const auto cached = widths.constFind(key); cached != widths.cend())
        return *cached;
    const QString trimmed = trimmedRight(text);
    double width = 0;
    if (!trimmed.isEmpty()) {
        const auto measure = [this, size](const QString &t, const QString &styleOf) {
            return fig.layout.tp(t, WbFonts::hand(styleOf, size, kWbInk), BoardText::Align::start, kUnbounded)->width();
        };
        width = measure(trimmed, trimmed);
        // Spaces at the end are counted apart from the trimmed text. One space is worth the
        // difference between "n n" and "nn", never less than zero.
        if (const qsizetype spaces = text.size() - trimmed.size(); spaces > 0) {
            const QString n = QStringLiteral("n");
            width
                += double(spaces) * std::max(0.0, measure(QStringLiteral("n n"), n) - measure(QStringLiteral("nn"), n));
        }
    }
    widths.insert(key, width);
    return width;
}

// The height is the same whatever the letters are, so pieces of one size line up: at size 40 the
// ascent is 30.24 and the descent 9.5.
MBox MathLayout::textBox(const QString &text, double size)
{
    const double u = unitOf(size);
    MBox box { textW(text, size), 0.7 * u, 0.22 * u, {} };
    box.ops.push_back(MOp { 0, 0, text, size, nullptr, 0 });
    return box;
}

// Calls itself through the box builders, each of which picks the size for its own children. A null
// node takes no room.
MBox MathLayout::layout(const MNodePtr &node, double s)
{
    if (!node)
        return MBox::empty();
    const double u = unitOf(s);
    using K = MNode::Kind;
    switch (node->kind) {
    case K::row:
        return row(*node, s, u);
    case K::sym:
    case K::fn:
    case K::text:
        return textBox(node->text, s);
    case K::space:
        // Only width, with nothing to draw. A negative space gives a negative width and pulls the
        // next item back.
        return MBox { node->space * u, 0, 0, {} };
    case K::arrow:
        return arrow(*node, s, u);
    case K::script:
        return script(*node, s, u);
    case K::frac:
        return frac(*node, s, u);
    case K::sqrt:
        return sqrt(*node, s, u);
    case K::delim:
        return delim(*node, s, u);
    case K::matrix:
        return matrix(*node, s, u);
    case K::accent:
        return accent(*node, s, u);
    case K::op:
        return op(*node, s, u);
    }
    return MBox::empty();
}

namespace {

MClass spacingClassOf(const MNode &node)
{
    switch (node.kind) {
    case MNode::Kind::sym:
        return node.cls;
    case MNode::Kind::arrow:
        return MClass::rel;
    case MNode::Kind::fn:
    case MNode::Kind::op:
        return MClass::fn;
    case MNode::Kind::space:
        return MClass::space;
    default:
        return MClass::ord;
    }
}

} // namespace

// Sets the children side by side on one baseline. The gap before an item is what the previous one
// asks for after itself plus what this one asks for before itself; the two are added, not merged.
MBox MathLayout::row(const MNode &node, double s, double u)
{
    // The starting ascent gives an empty row some height, so an empty numerator still holds its
    // place.
    MBox box { 0, 0.4 * u, 0, {} };
    std::optional<MClass> previous;
    double pen = 0;
    double afterPrevious = 0;
    bool first = true;
    for (const MNodePtr &child : node.children) {
        MClass cls = spacingClassOf(*child);
        // A sign with nothing to its left to combine with belongs to what follows and gets no gaps
        // of its own. In "a = −b" the minus follows a relation, so only the 0.26 em of "=" stands
        // before it and nothing after it.
        const bool unary = cls == MClass::bin
            && (!previous || *previous == MClass::bin || *previous == MClass::rel || *previous == MClass::open
                || *previous == MClass::punct || *previous == MClass::fn);
        double before = 0;
        double after = 0;
        switch (cls) {
        case MClass::rel:
            before = after = 0.26 * u;
            break;
        case MClass::bin:
            before = after = unary ? 0 : 0.19 * u;
            break;
        case MClass::punct:
            after = 0.2 * u;
            break;
        case MClass::fn:
            // In "2 sin x" the 2 is ordinary, so 0.14 em goes before "sin"; at the start of a row
            // or after an operator no extra gap is added.
            before = previous && (*previous == MClass::ord || *previous == MClass::close) ? 0.14 * u : 0;
            after = 0.12 * u;
            break;
        default:
            break;
        }
        const MBox b = layout(child, s);
        const double x = first ? 0 : pen + afterPrevious + before;
        box.place(b, x, 0);
        pen = x + b.w;
        afterPrevious = after;
        box.asc = std::max(box.asc, b.asc);
        box.desc = std::max(box.desc, b.desc);
        first = false;
        // Once placed, a unary sign counts as an ordinary item, so a second sign right after it is
        // spaced as binary.
        if (unary)
            cls = MClass::ord;
        // Spaces are passed over, so a minus after "=" and a thin space is still unary.
        if (cls != MClass::space)
            previous = cls;
    }
    // The gap wanted after the last item is left out, which keeps centred parts centred.
    box.w = pen;
    return box;
}

// Stacks both parts around a bar 0.3 em above the baseline, each g away from it.
MBox MathLayout::frac(const MNode &node, double s, double u)
{
    const double inner = std::max(15.0, 0.9 * s);
    const MBox num = layout(node.num, inner);
    const MBox den = layout(node.den, inner);
    const double W = std::max(num.w, den.w) + 0.34 * u;
    const double a = 0.3 * u;
    const double g = 0.13 * u;
    // For "1" over "2" at size 40 the parts are set at 36, the ascent is 12.96 + 5.62 + 8.55 +
    // 27.22 = 54.35 and the descent 5.62 + 27.22 + 8.55 − 12.96 = 28.43.
    MBox box { W + 0.06 * u, a + g + num.desc + num.asc, g + den.asc + den.desc - a, {} };
    box.place(num, (W - num.w) / 2, -(a + g + num.desc));
    box.place(den, (W - den.w) / 2, -a + g + den.asc);
    const double sw1 = std::max(1.8, 0.06 * s);
    auto bar = std::make_shared<std::vector<MLine>>();
    bar->push_back(line({ 0.05 * u, -a }, { W - 0.05 * u, -a }, 0.5));
    box.ops.push_back(MOp { 0, 0, std::nullopt, 0, std::move(bar), sw1 });
    return box;
}

MBox MathLayout::sqrt(const MNode &node, double s, double u)
{
    const MBox body = layout(node.body, s);
    const double top = body.asc + 0.17 * u;
    // The tip of the tick dips a little below the baseline even when the body has no descent.
    const double d = std::max(body.desc, 0.05 * u);
    const double e = 0.5 * u + body.w + 0.1 * u;
    // p0 to p3 make the tick, p3 to p4 the bar over the body, and p4 to p5 the short hook at its
    // end. The body starts at 0.5 em, just right of p3.
    const QPointF p0(0.03 * u, -0.26 * u), p1(0.14 * u, -0.34 * u), p2(0.27 * u, d), p3(0.45 * u, -top), p4(e, -top),
        p5(e, -top + 0.1 * u);
    MBox box { e + 0.04 * u, top + 0.06 * u, d, {} };
    box.place(body, 0.5 * u, 0);
    auto radical = std::make_shared<std::vector<MLine>>();
    radical->push_back(wobble({ p0, p1, p2, p3 }, 0.35, 9));
    radical->push_back(line(p3, p4, 0.5));
    radical->push_back({ p4, p5 });
    box.ops.push_back(MOp { 0, 0, std::nullopt, 0, std::move(radical), std::max(1.8, 0.06 * s) });
    if (node.index && !node.index->isEmpty())
        box.place(textBox(*node.index, std::max(12.0, 0.5 * s)), 0.02 * u, -0.5 * u);
    return box;
}

// Sum, prod and lim carry their scripts centred above and below; an integral and all other bases
// carry them at the right.
MBox MathLayout::script(const MNode &node, double s, double u)
{
    const MBox b = layout(node.base, s);
    const double ss = std::max(13.0, 0.68 * s);
    const double su = unitOf(ss);
    const std::optional<MBox> sup = node.sup ? std::optional(layout(node.sup, ss)) : std::nullopt;
    const std::optional<MBox> sub = node.sub ? std::optional(layout(node.sub, ss)) : std::nullopt;
    MBox box;
    const bool isOp = node.base && node.base->kind == MNode::Kind::op;
    if (isOp && node.base->op != u"int") {
        const double W = std::max({ b.w, sup ? sup->w : 0.0, sub ? sub->w : 0.0 });
        box = MBox { W, b.asc, b.desc, {} };
        box.place(b, (W - b.w) / 2, 0);
        if (sup) {
            box.place(*sup, (W - sup->w) / 2, -(b.asc + 0.12 * u + sup->desc));
            box.asc += 0.12 * u + sup->desc + sup->asc;
        }
        if (sub) {
            box.place(*sub, (W - sub->w) / 2, b.desc + 0.1 * u + sub->asc);
            box.desc += 0.1 * u + sub->asc + sub->desc;
        }
        return box;
    }
    const bool integral = isOp;
    // A letter at size 40 has its superscript raised by 30.24 − 8.23 = 22.02. The floor of 0.42 em
    // is for low bases: an empty row would give 9.05, so 18.14 is used.
    const double r = integral ? b.asc - 0.25 * su : std::max(0.42 * u, b.asc - 0.28 * su);
    const double q = integral ? b.desc - 0.1 * su : std::max(0.17 * u, b.desc + 0.02 * u);
    const double supX = b.w + (integral ? 0.02 : 0.03) * u;
    // The lower limit of an integral is drawn back under the right edge of the sign.
    const double subX = b.w + (integral ? -0.14 : 0.02) * u;
    double right = b.w;
    box = MBox { 0, b.asc, b.desc, {} };
    box.place(b, 0, 0);
    if (sup) {
        box.place(*sup, supX, -r);
        right = std::max(right, b.w + 0.03 * u + sup->w);
        box.asc = std::max(box.asc, r + sup->asc);
    }
    if (sub) {
        box.place(*sub, subX, q);
        right = std::max(right, subX + sub->w);
        box.desc = std::max(box.desc, q + sub->desc);
    }
    box.w = right + 0.04 * u;
    return box;
}

void MathLayout::emit(const MBox &box, double x, double y, const QColor &color)
{
    // Neighbouring text pieces gathered into one item; end is where the next piece has to start to
    // join it.
    struct Run {
        QString text;
        double dx = 0;
        double dy = 0;
        double size = 0;
        double end = 0;
        bool arabic = false;
    };
    std::optional<Run> run;
    const auto flush = [&] {
        if (!run)
            return;
        auto painter
            = fig.layout.tp(run->text, WbFonts::hand(run->text, run->size, color), BoardText::Align::start, kUnbounded);
        // The text is placed by its top, so the first line's baseline is taken off to bring it
        // onto the formula's baseline.
        const double baseline = painter->lines().empty() ? 0 : painter->lines().front().baseline;
        fig.text(std::move(painter), x + run->dx, y + run->dy - baseline);
        run.reset();
    };
    std::vector<FigPart> parts;
    for (const MOp &op : box.ops) {
        // Strokes are only collected here and don't break a run of text.
        if (op.strokes) {
            parts.push_back(FigPart { op.lines(), color, op.width });
            continue;
        }
        if (!op.text || op.text->isEmpty())
            continue;
        const bool arabic = hasArabic(*op.text);
        const double w = textW(*op.text, op.size);
        // The digits of "12" are separate pieces without a gap and join into one text. In "a+b"
        // the 0.19 em around the plus is far more than 0.6, so three texts are drawn.
        if (run && std::abs(op.dy - run->dy) <= 0.01 && std::abs(op.size - run->size) <= 0.01
            && std::abs(op.dx - run->end) <= 0.6 && arabic == run->arabic) {
            run->text += *op.text;
            run->end = op.dx + w;
            continue;
        }
        flush();
        run = Run { *op.text, op.dx, op.dy, op.size, op.dx + w, arabic };
    }
    flush();
    for (FigPart &part : parts)
        for (MLine &l : part.lines)
            for (QPointF &p : l)
                p += QPointF(x, y);
    if (!parts.empty())
        fig.strokeParts(parts);
}

MBox MathLayout::fit(const MNodePtr &node, double maxWidth)
{
    double size = 40;
    MBox box = layout(node, size);
    // The lower limits on part sizes and stroke widths keep the width from shrinking in step with
    // the size, hence the 2% extra and the repeats. A box 1200 wide for a limit of 900 is tried
    // next at 40 × 0.75 × 0.98 = 29.4. The last box is returned even if it is still too wide.
    for (int i = 0; i < 3 && box.w > maxWidth && size > 20; ++i) {
        size = std::max(20.0, size * maxWidth / box.w * 0.98);
        box = layout(node, size);
    }
    return box;
}

void fgMathBlock(Fig &fig, const QString &tex, const QColor &color)
{
    MathLayout math(fig);
    const MBox box = math.fit(fgMathParse(tex), fig.layout.width - 72);
    const double y = fig.layout.y;
    // Leaves 4 above the box and, with the 8 added to the cursor below, 4 under it. A box that
    // fits has at least 36 free on each side.
    math.emit(box, (fig.layout.width - box.w) / 2, y + box.asc + 4, color);
    fig.layout.y = y + box.asc + box.desc + 8;
}

} // namespace ivra::whiteboard
