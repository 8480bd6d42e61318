// Reading a graph block: its ranges, flags and item list, leniently and within caps.
#include "field_readers.h"
#include "fig_numbers.h"
#include "graph.h"
#include "number_parse.h"

#include <QRegularExpression>

#include <algorithm>

namespace ivra::whiteboard::figures {

namespace {

// Counts the entries looked at, not those that parse: of 15 entries the last 3 are never read,
// even if some of the first 12 are dropped.
constexpr size_t kMaxItems = 12;
constexpr size_t kMaxPoints = 100;

const Value &none()
{
    // One shared null, so that lookups can return a reference even when there is nothing to refer
    // to.
    static const Value null;
    return null;
}

// The result points into the map, or to the shared null, so it must not outlive the map passed in.
const Value &field(const Value &map, const char *key)
{
    const Value *found = map.toMap().find(QString::fromLatin1(key));
    return found ? *found : none();
}

// A key that is there with a null value counts as absent.
bool present(const Value &map, const char *key)
{
    return !field(map, key).isNull();
}

// The first of the keys that is present and not null; a reference, so an item list of any
// length is never copied.
const Value &first(const Value &map, std::initializer_list<const char *> keys)
{
    // The order of the keys is their priority when a block holds several of them.
    for (const char *key : keys) {
        if (present(map, key))
            return field(map, key);
    }
    return none();
}

std::optional<QPointF> pointOf(const Value &x, const Value &y)
{
    const auto px = fgFiniteNum(x);
    const auto py = fgFiniteNum(y);
    if (!px || !py)
        return std::nullopt;
    return QPointF(*px, *py);
}

// An item of this kind with the fields every kind reads.
template <typename Kind> Kind withCommon(const Value &map)
{
    // Kind needs the members label, color and dashed. The last two may stay unset, which leaves
    // the choice of a default to each kind's layout.
    Kind item;
    item.label = textOf(field(map, "label"));
    item.color = fgColorN(field(map, "color"));
    item.dashed = fgBoolN(field(map, "dashed"));
    return item;
}

void readDomain(std::optional<double> &from, std::optional<double> &to, const Value &map)
{
    // Read with parseNumber, not fgFiniteNum; the area layout checks for itself that a limit is
    // finite.
    from = parseNumber(field(map, "from"));
    to = parseNumber(field(map, "to"));
}

std::optional<GItem> areaItem(GArea item, const Value &map, bool deg)
{
    const Value &value = field(map, "area");
    QStringList texts;
    // Accepts a single expression or a list of two, the second being the other edge. Further list
    // entries are ignored.
    if (value.isList()) {
        for (const Value &element : value.toList())
            texts << textOf(element);
    } else {
        texts << textOf(value);
    }
    if (texts.isEmpty())
        return std::nullopt;
    const auto fn = parseExpr(texts[0], deg);
    if (!fn)
        return std::nullopt;
    item.fn = *fn;
    if (texts.size() >= 2) {
        item.fn2 = parseExpr(texts[1], deg);
        // A second edge that cannot be read drops the whole item; otherwise the area would be
        // filled down to zero, which is a different figure.
        if (!item.fn2)
            return std::nullopt;
    }
    readDomain(item.from, item.to, map);
    return item;
}

// Shared by circles and arcs. The caller has already set the angles and the full flag; this adds
// the centre, the radius and the fill.
std::optional<GItem> arcItem(GArc item, const Value &map, const char *key)
{
    const auto centre = fgPoint(field(map, key));
    const auto r = fgFiniteNum(first(map, { "r", "radius" }));
    // A zero or negative radius drops the item.
    if (!centre || !r || !(*r > 0))
        return std::nullopt;
    item.center = *centre;
    item.r = *r;
    item.fill = fgBool(field(map, "fill"), false);
    return item;
}

} // namespace

std::optional<GRange> fgParseRange(const Value &value)
{
    const ValueList &list = value.toList();
    if (list.size() < 2)
        return std::nullopt;
    const auto a = fgFiniteNum(list[0]);
    const auto b = fgFiniteNum(list[1]);
    // Equal ends would make a range of no width. Reversed ends are accepted and sorted: [5, -5]
    // becomes -5 to 5.
    if (!a || !b || *a == *b)
        return std::nullopt;
    return GRange { std::min(*a, *b), std::max(*a, *b) };
}

// A point may be written as a list [2, 3], a map with x and y, or a text such as "(2, 3)".
std::optional<QPointF> fgPoint(const Value &value)
{
    if (value.isList()) {
        const ValueList &list = value.toList();
        if (list.size() < 2)
            return std::nullopt;
        return pointOf(list[0], list[1]);
    }
    if (value.isMap())
        return pointOf(field(value, "x"), field(value, "y"));
    if (value.isString()) {
        static const QRegularExpression brackets(QStringLiteral("[()\\[\\]]"));
        static const QRegularExpression separators(QStringLiteral("[,;]"));
        // Brackets go first, then the text is split at commas and semicolons: "(2; 3)" gives two
        // parts, while "1,5;2" gives three and is refused, so a decimal comma does not work here.
        const QStringList parts = QString(value.toString()).remove(brackets).split(separators);
        if (parts.size() != 2)
            return std::nullopt;
        return pointOf(Value(parts[0].trimmed()), Value(parts[1].trimmed()));
    }
    return std::nullopt;
}

std::vector<QPointF> fgPoints(const Value &value)
{
    const ValueList &list = value.toList();
    // A list of two that starts with a number is one point, so [2, 3] works where [[2, 3]] is
    // expected. A list of two points starts with a list and goes on to the loop.
    if (list.size() == 2 && list[0].isNumber()) {
        if (const auto p = fgPoint(value))
            return { *p };
    }
    std::vector<QPointF> out;
    // Unreadable entries are skipped but still count towards the cap.
    for (size_t i = 0; i < std::min(list.size(), kMaxPoints); ++i) {
        if (const auto p = fgPoint(list[i]))
            out.push_back(*p);
    }
    return out;
}

// The keys are tested in a fixed order and the first one present decides the kind. If its value
// cannot be read the item is dropped; later keys are not tried. A map with both "fn" and "points"
// is therefore a curve or nothing.
std::optional<GItem> fgParseGraphItem(const Value &value, bool deg)
{
    if (!value.isMap())
        return std::nullopt;
    // Shared by "vline", "hline" and a function text that names a vertical line, so the three give
    // the same item.
    const auto rule = [&value](bool vertical, double at) {
        auto item = withCommon<GRule>(value);
        item.vertical = vertical;
        item.at = at;
        return item;
    };

    if (const Value &fn = first(value, { "fn", "function", "f" }); !fn.isNull()) {
        const QString src = textOf(fn);
        // "2*x" stays an expression; only a text naming "x = c" is a vertical line.
        if (const auto normalized = normalizeExpr(src); normalized && normalized->verticalX)
            return rule(true, *normalized->verticalX);
        const auto parsed = parseExpr(src, deg);
        if (!parsed)
            return std::nullopt;
        auto item = withCommon<GCurve>(value);
        item.fn = *parsed;
        item.src = src;
        readDomain(item.from, item.to, value);
        return item;
    }
    if (present(value, "points") || present(value, "point")) {
        auto item = withCommon<GPoints>(value);
        if (present(value, "points")) {
            item.pts = fgPoints(field(value, "points"));
        } else if (const auto p = fgPoint(field(value, "point"))) {
            item.pts = { *p };
        }
        if (item.pts.empty())
            return std::nullopt;
        // Without a list of labels, the item's single label goes to the first point.
        if (present(value, "labels"))
            item.labels = fgStrs(field(value, "labels"));
        else if (!item.label.isEmpty())
            item.labels = { item.label };
        item.open = fgBool(field(value, "open"), false);
        item.guides = fgBool(field(value, "guides"), false);
        return item;
    }
    if (const Value &line = first(value, { "line", "segment", "path" }); !line.isNull()) {
        auto item = withCommon<GLine>(value);
        item.pts = fgPoints(line);
        if (item.pts.size() < 2)
            return std::nullopt;
        return item;
    }
    if (const Value &arrow = first(value, { "arrow", "vector" }); !arrow.isNull()) {
        auto item = withCommon<GLine>(value);
        item.pts = fgPoints(arrow);
        if (item.pts.size() < 2)
            return std::nullopt;
        // A vector is just a start and an end; further points are cut off.
        item.pts.resize(2);
        item.arrow = true;
        return item;
    }
    if (present(value, "polygon")) {
        auto item = withCommon<GPolygon>(value);
        item.pts = fgPoints(field(value, "polygon"));
        if (item.pts.size() < 3)
            return std::nullopt;
        item.labels = fgStrs(field(value, "labels"));
        item.sides = fgStrs(field(value, "sides"));
        item.fill = fgBool(field(value, "fill"), false);
        return item;
    }
    if (present(value, "circle")) {
        auto item = withCommon<GArc>(value);
        // The full flag is what later fixes the number of steps and keeps the centre out of the
        // filled outline.
        item.a1 = 360;
        item.full = true;
        return arcItem(std::move(item), value, "circle");
    }
    if (present(value, "arc")) {
        // For an arc, "from" and "to" are angles in degrees, not x limits, and both are required.
        const auto a0 = fgFiniteNum(field(value, "from"));
        const auto a1 = fgFiniteNum(field(value, "to"));
        if (!a0 || !a1)
            return std::nullopt;
        auto item = withCommon<GArc>(value);
        item.a0 = *a0;
        item.a1 = *a1;
        return arcItem(std::move(item), value, "arc");
    }
    if (present(value, "angle")) {
        const std::vector<QPointF> pts = fgPoints(field(value, "angle"));
        // Exactly three points, with the vertex in the middle.
        if (pts.size() != 3)
            return std::nullopt;
        auto item = withCommon<GAngle>(value);
        item.p1 = pts[0];
        item.vertex = pts[1];
        item.p3 = pts[2];
        item.right = fgBool(field(value, "right"), false);
        return item;
    }
    if (present(value, "area"))
        return areaItem(withCommon<GArea>(value), value, deg);
    if (present(value, "tangent")) {
        const auto fn = parseExpr(textOf(field(value, "tangent")), deg);
        const auto at = fgFiniteNum(field(value, "at"));
        if (!fn || !at)
            return std::nullopt;
        auto item = withCommon<GTangent>(value);
        item.fn = *fn;
        item.at = *at;
        return item;
    }
    // With both keys in one item, "vline" wins.
    for (const bool vertical : { true, false }) {
        const char *key = vertical ? "vline" : "hline";
        if (present(value, key)) {
            const auto at = fgFiniteNum(field(value, key));
            if (!at)
                return std::nullopt;
            return rule(vertical, *at);
        }
    }
    // Has to stay last: "at" also belongs to tangents and "label" to every kind, so an earlier
    // test would turn labelled tangents into plain texts.
    if (present(value, "at") && (present(value, "label") || present(value, "text"))) {
        const auto pos = fgPoint(field(value, "at"));
        const QString text = textOf(first(value, { "label", "text" }));
        if (!pos || text.isEmpty())
            return std::nullopt;
        auto item = withCommon<GText>(value);
        item.pos = *pos;
        item.text = text;
        return item;
    }
    return std::nullopt;
}

GDesc fgParseGraph(const Value &params)
{
    GDesc desc;
    // Must be known before the items are read, since their expressions are parsed with it.
    desc.deg = fgBool(field(params, "deg"), false) || fgBool(field(params, "degrees"), false);
    const ValueList &items = first(params, { "items", "plots", "draw" }).toList();
    for (size_t i = 0; i < std::min(items.size(), kMaxItems); ++i) {
        if (auto item = fgParseGraphItem(items[i], desc.deg))
            desc.items.push_back(std::move(*item));
    }
    desc.axes = fgBool(field(params, "axes"), true);
    // Without axes there are no numbers and no grid, even if asked for. The grid follows the
    // numbers unless set itself: "numbers": false also hides it, and adding "grid": true brings it
    // back.
    desc.numbers = fgBool(field(params, "numbers"), true) && desc.axes;
    desc.grid = fgBool(field(params, "grid"), desc.numbers) && desc.axes;
    desc.equal = fgBoolN(field(params, "equal"));
    desc.x = fgParseRange(field(params, "x"));
    desc.y = fgParseRange(field(params, "y"));
    const auto axisLabel = [&](const char *key, const char *fallback) {
        const Value &value = field(params, key);
        // The default names x and y appear only together with the numbers; a name that was given
        // is used in either case.
        if (value.isNull())
            return desc.numbers ? QString::fromLatin1(fallback) : QString();
        return textOf(value);
    };
    desc.xLabel = axisLabel("xLabel", "x");
    desc.yLabel = axisLabel("yLabel", "y");
    desc.caption = textOf(first(params, { "text", "caption" }));
    desc.add = fgBool(field(params, "add"), false);
    return desc;
}

} // namespace ivra::whiteboard::figures
