// The icon library: one row per icon with its alias words and its parts in drawing order, all
// in a 100 × 100 box.
#include "doodles.h"

#include <QTransform>

#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace ivra::whiteboard {

namespace {

using Parts = std::vector<DoodlePart>;
using P = QPointF;

QColor hex(QRgb rgb)
{
    // fromRgb ignores the alpha byte and makes the colour opaque, so six-digit values such as
    // 0x34B08A work without a leading FF.
    return QColor::fromRgb(rgb);
}

// Corner list x0, y0, x1, y1, ...: a polygon, or an open polyline.
QPainterPath poly(std::initializer_list<double> xy, bool closed = true)
{
    QPainterPath path;
    // The list must hold an even count of numbers: the loop steps by two and stops only when it
    // lands exactly on the end.
    for (auto it = xy.begin(); it != xy.end(); it += 2) {
        if (it == xy.begin())
            path.moveTo(it[0], it[1]);
        else
            path.lineTo(it[0], it[1]);
    }
    if (closed)
        path.closeSubpath();
    return path;
}

// Separate straight strokes, each x0, y0, x1, y1.
QPainterPath lines(std::initializer_list<std::array<double, 4>> segments)
{
    QPainterPath path;
    for (const auto &s : segments) {
        // The move before each segment keeps the strokes apart as sub-paths; without it they would
        // join into one polyline.
        path.moveTo(s[0], s[1]);
        path.lineTo(s[2], s[3]);
    }
    return path;
}

QPainterPath circle(double cx, double cy, double r)
{
    QPainterPath path;
    path.addEllipse(P(cx, cy), r, r);
    return path;
}

QPainterPath circles(std::initializer_list<std::array<double, 3>> list)
{
    QPainterPath path;
    // The circles become sub-paths of one path, so a single part with one set of colours covers
    // them.
    for (const auto &c : list)
        path.addEllipse(P(c[0], c[1]), c[2], c[2]);
    return path;
}

QPainterPath rect(double x0, double y0, double x1, double y1)
{
    QPainterPath path;
    // The last two arguments are the opposite corner, not a width and height: rect(28, 54, 80, 92)
    // is 52 wide and 38 high.
    path.addRect(QRectF(P(x0, y0), P(x1, y1)));
    return path;
}

QPainterPath roundRect(double x0, double y0, double x1, double y1, double r)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(P(x0, y0), P(x1, y1)), r, r);
    return path;
}

QPainterPath rotated(const QPainterPath &path, double degrees)
{
    // The calls compose so that the last one acts on a point first: move the box centre to the
    // origin, turn, move back. For 90 degrees, (50, 6) becomes (0, -44), then (44, 0), then (94,
    // 50). In another order the path would swing away from the centre.
    QTransform t;
    t.translate(50, 50);
    t.rotate(degrees);
    t.translate(-50, -50);
    return t.map(path);
}

P polar(double cx, double cy, double r, double degrees)
{
    // y grows downwards, so angles run clockwise from the right and -90 points up: polar(50, 50,
    // 42, -90) is (50, 8).
    const double a = degrees * std::numbers::pi / 180;
    return { cx + r * std::cos(a), cy + r * std::sin(a) };
}

// Spokes from r0 to r1 around (50, 50), `count` of them evenly from 0°.
QPainterPath spokes(int count, double r0, double r1)
{
    QPainterPath path;
    for (int k = 0; k < count; ++k) {
        path.moveTo(polar(50, 50, r0, k * 360.0 / count));
        path.lineTo(polar(50, 50, r1, k * 360.0 / count));
    }
    return path;
}

QPainterPath starPath()
{
    QPainterPath path;
    // Ten corners 36° apart, even ones on radius 42 and odd ones on 18, starting from the top. The
    // centre sits at y 54 because a five-pointed star reaches further up than down: its top tip is
    // at 54 - 42 = 12 and its lowest tips at about 54 + 34 = 88, which centres it in the box.
    for (int k = 0; k < 10; ++k) {
        const P p = polar(50, 54, k % 2 == 0 ? 42 : 18, k * 36.0 - 90);
        if (k == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

// build is a plain function pointer, so the lambdas in the table cannot capture anything; paths
// are made when an icon is asked for, not when the table is set up.
struct Icon {
    const char *name;
    std::initializer_list<const char *> aliases;
    Parts (*build)();
};

// The builders read these colours when they run, so an icon should not be built from another
// file's static initialiser, which may run before they are set.
const QColor kGreen = hex(0x34B08A);
const QColor kStem = hex(0x2E8B57);
const QColor kGold = hex(0xF6C343);
const QColor kAmber = hex(0xF59E0B);
const QColor kRed = hex(0xEF5350);
const QColor kBlue = hex(0x4C8DF6);
const QColor kDark = hex(0x1F2937);
const QColor kWhite = hex(0xFFFFFF);
const QColor kBrown = hex(0x9A6B45);
const QColor kSlate = hex(0x94A3B8);
const QColor kSky = hex(0xBFD9FF);
const QColor kSteel = hex(0xCBD5E1);

// The size has to match the rows: one row too many does not compile, but too large a size leaves
// blank rows with null pointers at the end. Names and aliases must be written the way build()
// normalises its input, in lower case with underscores for spaces and hyphens, or they can never
// match. Within a row, later parts cover earlier ones.
const std::array<Icon, 43> kIcons { {
    { "leaf", {},
        [] {
            QPainterPath blade(P(14, 86));
            blade.quadTo(6, 22, 86, 14);
            blade.quadTo(92, 80, 14, 86);
            blade.closeSubpath();
            QPainterPath midrib(P(16, 84));
            midrib.quadTo(48, 54, 80, 20);
            return Parts { { blade, kGreen }, { midrib },
                { lines({ { 36, 62, 30, 44 }, { 50, 48, 46, 30 }, { 36, 62, 56, 66 }, { 50, 48, 70, 52 } }), {}, {},
                    0.8 } };
        } },
    { "tree", {},
        [] {
            QPainterPath crown(P(30, 60));
            crown.cubicTo(10, 60, 10, 34, 28, 32);
            crown.cubicTo(28, 12, 58, 6, 64, 24);
            crown.cubicTo(84, 20, 94, 44, 78, 54);
            crown.cubicTo(80, 66, 60, 70, 52, 62);
            crown.cubicTo(46, 68, 34, 66, 30, 60);
            crown.closeSubpath();
            // The trunk comes first so that the crown covers its top edge at y 58; the crown's
            // outline runs lower than that there.
            return Parts { { poly({ 44, 58, 56, 58, 58, 94, 42, 94 }), kBrown }, { crown, kGreen } };
        } },
    { "flower", {},
        [] {
            QPainterPath stem(P(50, 50));
            stem.quadTo(46, 72, 50, 96);
            QPainterPath leaf(P(49, 78));
            leaf.quadTo(30, 62, 26, 74);
            leaf.quadTo(34, 84, 49, 78);
            leaf.closeSubpath();
            QPainterPath petals;
            // The -90 puts the first petal straight up, at (50, 17). Petals reach inward to 15 -
            // 11 = 4 units from the centre, and the circle of radius 8 drawn last hides those
            // inner ends.
            for (int k = 0; k < 5; ++k)
                petals.addEllipse(polar(50, 32, 15, k * 72.0 - 90), 11, 11);
            return Parts { { stem, {}, kStem, 1.2 }, { leaf, kGreen, kStem }, { petals, hex(0xF28AB2) },
                { circle(50, 32, 8), kGold } };
        } },
    { "sprout", { "plant", "seedling" },
        [] {
            QPainterPath stem(P(50, 90));
            stem.quadTo(52, 66, 50, 44);
            QPainterPath leaves(P(50, 56));
            leaves.quadTo(22, 56, 18, 34);
            leaves.quadTo(44, 30, 50, 56);
            leaves.closeSubpath();
            // The second leaf is another sub-path of the same part, so both share their colours.
            // It leaves the stem 10 units higher than the first.
            leaves.moveTo(50, 46);
            leaves.quadTo(76, 46, 84, 22);
            leaves.quadTo(56, 20, 50, 46);
            leaves.closeSubpath();
            QPainterPath ground(P(18, 92));
            ground.quadTo(50, 84, 82, 92);
            return Parts { { stem, {}, kStem, 1.2 }, { leaves, kGreen }, { ground, {}, kBrown } };
        } },
    { "sun", {},
        [] {
            // Rays start at 28, which leaves a gap of 8 units around the disc of radius 20.
            return Parts { { circle(50, 50, 20), kGold }, { spokes(8, 28, 42), {}, kAmber } };
        } },
    { "cloud", { "gas", "steam" },
        [] {
            QPainterPath cloud(P(24, 74));
            cloud.cubicTo(6, 74, 6, 50, 24, 50);
            cloud.cubicTo(24, 30, 48, 26, 54, 40);
            cloud.cubicTo(60, 24, 86, 28, 82, 50);
            cloud.cubicTo(98, 50, 98, 74, 80, 74);
            cloud.closeSubpath();
            return Parts { { cloud, hex(0xF8FAFC) } };
        } },
    { "drop", { "water", "liquid", "raindrop" },
        [] {
            QPainterPath drop(P(50, 8));
            // The outline is mirrored about x = 50: 44 answers to 56, 20 to 80 and 34 to 66. A
            // change to one side needs the same change on the other.
            drop.cubicTo(44, 26, 20, 48, 20, 66);
            drop.cubicTo(20, 84, 34, 94, 50, 94);
            drop.cubicTo(66, 94, 80, 84, 80, 66);
            drop.cubicTo(80, 48, 56, 26, 50, 8);
            drop.closeSubpath();
            QPainterPath shine(P(34, 66));
            shine.quadTo(34, 78, 44, 82);
            return Parts { { drop, kBlue }, { shine, {}, kWhite, 1.2 } };
        } },
    { "fire", { "flame", "heat" },
        [] {
            QPainterPath outer(P(50, 94));
            outer.cubicTo(24, 94, 16, 70, 26, 52);
            outer.cubicTo(30, 62, 36, 64, 38, 60);
            outer.cubicTo(32, 40, 44, 22, 56, 8);
            outer.cubicTo(58, 28, 80, 40, 80, 66);
            outer.cubicTo(80, 84, 68, 94, 50, 94);
            outer.closeSubpath();
            QPainterPath inner(P(50, 90));
            inner.cubicTo(38, 90, 34, 78, 40, 68);
            inner.cubicTo(46, 72, 50, 60, 52, 50);
            inner.cubicTo(60, 60, 66, 70, 62, 80);
            inner.cubicTo(60, 88, 56, 90, 50, 90);
            inner.closeSubpath();
            // The inner flame lies inside the outer one, so it has to come second or it would be
            // covered.
            return Parts { { outer, kAmber }, { inner, kGold, {}, 1, false } };
        } },
    { "bolt", { "electricity", "lightning", "energy" },
        [] {
            return Parts { { poly({ 58, 6, 24, 56, 48, 56, 40, 94, 76, 40, 52, 40, 64, 6 }), kGold } };
        } },
    { "person", { "human", "man", "woman", "student", "animal" },
        [] {
            // The head ends at y 18 + 11 = 29, one unit above the top of the body line.
            return Parts { { circle(50, 18, 11), kGold },
                { lines({ { 50, 30, 50, 64 }, { 30, 44, 70, 44 }, { 50, 64, 34, 92 }, { 50, 64, 66, 92 } }) } };
        } },
    { "heart", { "love", "blood" },
        [] {
            QPainterPath heart(P(50, 88));
            // Both halves meet in the notch at (50, 36) and at the tip (50, 88). They mirror each
            // other about x = 50, so 10 pairs with 90 and 32 with 68.
            heart.cubicTo(10, 62, 8, 22, 32, 20);
            heart.cubicTo(42, 20, 50, 28, 50, 36);
            heart.cubicTo(50, 28, 58, 20, 68, 20);
            heart.cubicTo(92, 22, 90, 62, 50, 88);
            heart.closeSubpath();
            return Parts { { heart, kRed } };
        } },
    { "lightbulb", { "idea", "bulb", "light" },
        [] {
            QPainterPath glass(P(40, 70));
            glass.cubicTo(40, 58, 24, 52, 24, 38);
            glass.cubicTo(24, 22, 36, 12, 50, 12);
            glass.cubicTo(64, 12, 76, 22, 76, 38);
            glass.cubicTo(76, 52, 60, 58, 60, 70);
            glass.closeSubpath();
            // The zigzag is left open; closing it would draw a straight line from (58, 50) back to
            // (42, 50) under the filament.
            return Parts { { glass, hex(0xFFE58A) },
                { lines({ { 40, 76, 60, 76 }, { 42, 82, 58, 82 }, { 45, 88, 55, 88 } }) },
                { poly({ 42, 50, 46, 42, 50, 50, 54, 42, 58, 50 }, false), {}, kAmber, 0.8 },
                { lines({ { 10, 30, 16, 32 }, { 90, 30, 84, 32 }, { 50, 2, 50, 6 } }), {}, kAmber } };
        } },
    { "book", {},
        [] {
            QPainterPath pages(P(50, 30));
            pages.quadTo(30, 20, 8, 26);
            pages.lineTo(8, 80);
            pages.quadTo(30, 74, 50, 84);
            // Closing adds the straight edge from (50, 84) up to (50, 30). The second page closes
            // along the same edge, which makes it the spine.
            pages.closeSubpath();
            pages.moveTo(50, 30);
            pages.quadTo(70, 20, 92, 26);
            pages.lineTo(92, 80);
            pages.quadTo(70, 74, 50, 84);
            pages.closeSubpath();
            QPainterPath text;
            // The text lines slope with the pages, falling towards the spine on the left and
            // rising away from it on the right. For y = 42 they run from (16, 40) to (42, 43) and
            // from (58, 43) to (84, 40).
            for (const double y : { 42.0, 52.0, 62.0 }) {
                text.moveTo(16, y - 2);
                text.lineTo(42, y + 1);
                text.moveTo(58, y + 1);
                text.lineTo(84, y - 2);
            }
            return Parts { { pages, hex(0xFFF7E6) }, { text, {}, kSlate, 0.7 } };
        } },
    { "flask", { "chemistry", "erlenmeyer", "lab" },
        [] {
            QPainterPath glass = poly({ 40, 10, 40, 40, 16, 86 }, false);
            glass.quadTo(14, 94, 24, 94);
            glass.lineTo(76, 94);
            glass.quadTo(86, 94, 84, 86);
            glass.lineTo(60, 40);
            glass.lineTo(60, 10);
            // The liquid goes first so that the glass outline is drawn over it. Its corners follow
            // the slanted walls a little inside: at y 64 the left wall is at about x 27.5 and the
            // liquid starts at 30. The glass stays open at the neck, and a separate line from 34
            // to 66 forms the lip, 6 units wider on either side.
            return Parts { { poly({ 30, 64, 70, 64, 82, 88, 78, 92, 22, 92, 18, 88 }), hex(0x2BB3A3), {}, 1, false },
                { glass }, { lines({ { 34, 10, 66, 10 } }) },
                { circles({ { 42, 78, 2.5 }, { 56, 72, 2 }, { 60, 84, 2.5 } }), kDark, {}, 1, false } };
        } },
    { "beaker", {},
        [] {
            // The liquid shares the walls at x 28 and 80 and the base at y 92 with the outline,
            // which is drawn over it. Moving a wall means moving both.
            return Parts { { rect(28, 54, 80, 92), kSky, {}, 1, false },
                { poly({ 20, 12, 28, 18, 28, 92, 80, 92, 80, 12 }, false) },
                { lines({ { 28, 34, 38, 34 }, { 28, 46, 36, 46 }, { 28, 66, 38, 66 } }), {}, {}, 0.8 } };
        } },
    { "testtube", { "tube", "test_tube" },
        [] {
            // The rounded end for both paths: a circle of radius 12 around (50, 78), as wide as
            // the tube.
            const QRectF bottom(38, 66, 24, 24);
            QPainterPath liquid = poly({ 38, 52, 62, 52, 62, 78 }, false);
            // arcTo counts angles counter-clockwise, the opposite of polar(). Angle 0 is (62, 78),
            // where the polyline ends, so no joining line appears; sweeping -180 passes the bottom
            // (50, 90) and ends at (38, 78). A positive sweep would bulge upwards.
            liquid.arcTo(bottom, 0, -180);
            liquid.closeSubpath();
            QPainterPath tube = poly({ 38, 8, 38, 78 }, false);
            // Same half circle walked the other way: from 180, the left end at (38, 78), through
            // the bottom to (62, 78).
            tube.arcTo(bottom, 180, 180);
            tube.lineTo(62, 8);
            return Parts { { liquid, hex(0xA78BFA), {}, 1, false }, { tube }, { lines({ { 32, 8, 68, 8 } }) } };
        } },
    { "atom", {},
        [] {
            QPainterPath orbit;
            // The ellipse is centred on (50, 50), the point rotated() turns about, so the three
            // orbits share a centre. Steps of 60° spread them evenly, since a half turn maps an
            // ellipse onto itself.
            orbit.addEllipse(QRectF(35, 6, 30, 88));
            QPainterPath orbits = orbit;
            orbits.addPath(rotated(orbit, 60));
            orbits.addPath(rotated(orbit, 120));
            return Parts { { orbits, {}, kBlue }, { circle(50, 50, 7), kRed } };
        } },
    { "molecule", {},
        [] {
            // The bonds come first and run into the atoms, whose discs hide the ends: (40, 58) is
            // about 15.6 units from the centre of the large atom, inside its radius of 16.
            return Parts { { lines({ { 40, 58, 26, 72 }, { 60, 58, 74, 72 } }) }, { circle(50, 46, 16), kRed },
                { circles({ { 22, 76, 10 }, { 78, 76, 10 } }), hex(0xF1F5F9) } };
        } },
    { "cell", {},
        [] {
            QPainterPath membrane;
            membrane.addEllipse(QRectF(P(6, 16), P(94, 84)));
            return Parts { { membrane, hex(0xD9F7E6) }, { circle(52, 48, 14), hex(0xA78BFA) },
                { circles({ { 24, 40, 3 }, { 72, 64, 3 }, { 30, 66, 2.5 }, { 76, 36, 2.5 } }), kStem, {}, 1, false } };
        } },
    { "bacteria", { "germ", "microbe" },
        [] {
            QPainterPath tail(P(76, 49));
            // The sine is zero at x 76, so the wave leaves the body at the middle of its right
            // edge, y 49. One full wave takes about 18.8 units, so the tail shows just over one.
            for (int x = 78; x <= 96; x += 2)
                tail.lineTo(x, 49 + 4 * std::sin((x - 76) / 3.0));
            return Parts { { roundRect(18, 36, 76, 62, 13), hex(0x9BE7B4) }, { tail },
                { circles({ { 34, 49, 2.5 }, { 50, 45, 2.5 }, { 60, 53, 2.5 } }), kStem, {}, 1, false } };
        } },
    { "virus", {},
        [] {
            QPainterPath knobs;
            // Knobs use the same 36° steps as the ten spokes. Each reaches inward to 39 - 3.5 =
            // 35.5, just over the spoke's end at 36; changing one count means changing the other.
            for (int k = 0; k < 10; ++k)
                knobs.addEllipse(polar(50, 50, 39, k * 36.0), 3.5, 3.5);
            return Parts { { spokes(10, 24, 36) }, { knobs, kRed }, { circle(50, 50, 24), hex(0xFCA5A5) } };
        } },
    { "dna", {},
        [] {
            const auto strand = [](double sign) {
                QPainterPath path;
                for (int y = 6; y <= 94; y += 2) {
                    // The sine runs through one and a half waves between y 6 and 94 and is zero at
                    // both ends, so the strands meet there at x 50. sign = -1 gives the mirrored
                    // strand. The step of 2 divides the height of 88, so the loop does reach 94.
                    const P p(50 + sign * 20 * std::sin(3 * std::numbers::pi * (y - 6) / 88), y);
                    if (y == 6)
                        path.moveTo(p);
                    else
                        path.lineTo(p);
                }
                return path;
            };
            QPainterPath rungs;
            for (const int y : { 26, 46, 66, 86 }) {
                // Same formula as the strands, so each rung ends exactly on them: at y 26, dx is
                // about 16.8 and the rung spans 33.2 to 66.8. A negative dx only swaps the ends.
                const double dx = 20 * std::sin(3 * std::numbers::pi * (y - 6) / 88);
                rungs.moveTo(50 + dx, y);
                rungs.lineTo(50 - dx, y);
            }
            return Parts { { strand(1), {}, kBlue, 1.2 }, { strand(-1), {}, kRed, 1.2 }, { rungs, {}, {}, 0.7 } };
        } },
    { "fish", {},
        [] {
            QPainterPath body(P(14, 50));
            body.quadTo(40, 20, 70, 50);
            body.quadTo(40, 80, 14, 50);
            body.closeSubpath();
            return Parts { { poly({ 70, 50, 92, 32, 88, 50, 92, 68 }), kAmber }, { body, kAmber },
                { circle(28, 46, 3), kDark, {}, 1, false } };
        } },
    { "mushroom", { "fungus", "fungi" },
        [] {
            QPainterPath stem = poly({ 38, 52, 36, 90 }, false);
            stem.quadTo(50, 94, 64, 90);
            stem.lineTo(62, 52);
            stem.closeSubpath();
            QPainterPath cap(P(10, 52));
            cap.cubicTo(10, 10, 90, 10, 90, 52);
            // Closing draws the flat underside from (90, 52) back to (10, 52), over the top of the
            // stem.
            cap.closeSubpath();
            return Parts { { stem, hex(0xF3E3C3) }, { cap, kRed },
                { circles({ { 32, 36, 5 }, { 56, 28, 6 }, { 74, 42, 4 } }), kWhite, {}, 1, false } };
        } },
    { "earth", { "globe", "planet", "world" },
        [] {
            QPainterPath land(P(30, 28));
            land.cubicTo(40, 20, 52, 30, 46, 40);
            land.cubicTo(40, 50, 26, 46, 30, 28);
            land.closeSubpath();
            land.moveTo(56, 56);
            land.cubicTo(70, 50, 80, 62, 70, 74);
            land.cubicTo(62, 82, 50, 70, 56, 56);
            land.closeSubpath();
            return Parts { { circle(50, 50, 40), hex(0x7DB8FF) }, { land, kGreen } };
        } },
    { "moon", {},
        [] {
            // The circle cut away is shifted up and to the right and reaches past the disc there,
            // so the crescent stays open on that side. It is thickest at the lower left, about
            // 24.6 units.
            return Parts { { circle(46, 50, 36).subtracted(circle(64, 40, 32)), hex(0xFDE68A) } };
        } },
    { "star", {},
        [] {
            return Parts { { starPath(), kGold } };
        } },
    { "magnet", {},
        [] {
            // One outline for the whole U: down the outer left side, around and up the right, then
            // back along the inner curve; closing caps the left arm. Both arms are 20 wide, and
            // the coloured tips must keep the same x ranges, 18 to 38 and 62 to 82.
            QPainterPath u = poly({ 18, 14, 18, 54 }, false);
            u.cubicTo(18, 90, 82, 90, 82, 54);
            u.lineTo(82, 14);
            u.lineTo(62, 14);
            u.lineTo(62, 54);
            u.cubicTo(62, 74, 38, 74, 38, 54);
            u.lineTo(38, 14);
            u.closeSubpath();
            return Parts { { u, hex(0xE2E8F0) }, { rect(18, 14, 38, 30), kRed }, { rect(62, 14, 82, 30), kBlue } };
        } },
    { "battery", {},
        [] {
            return Parts { { rect(16, 36, 56, 64), kGreen, {}, 1, false }, { roundRect(10, 30, 84, 70, 6) },
                { rect(84, 42, 92, 58), kSlate } };
        } },
    { "clock", { "time" },
        [] {
            // Twelve spokes give a mark every 30°. The long hand points straight up and the short
            // one, towards (68, 60), about 119° clockwise from the top, so the clock shows roughly
            // four.
            return Parts { { circle(50, 50, 42), kWhite }, { spokes(12, 34, 39), {}, {}, 0.8 },
                { lines({ { 50, 50, 50, 24 }, { 50, 50, 68, 60 } }), {}, {}, 1.3 } };
        } },
    { "coin", { "money" },
        [] {
            return Parts { { circle(50, 50, 40), kGold }, { circle(50, 50, 30), {}, kAmber },
                { lines({ { 50, 32, 50, 68 } }), {}, kAmber, 1.3 } };
        } },
    { "house", { "home" },
        [] {
            // The roof's base at y 50 overlaps the walls by 2 units and hides their top edge. The
            // door is left open at the foot, where the wall's own bottom edge already runs.
            return Parts { { rect(20, 48, 80, 92), hex(0xFFF1D6) }, { poly({ 12, 50, 50, 14, 88, 50 }), kRed },
                { poly({ 42, 92, 42, 68, 58, 68, 58, 92 }, false) } };
        } },
    { "magnifier", { "search", "magnifying_glass" },
        [] {
            return Parts { { circle(40, 40, 26), hex(0xE0F2FE) }, { lines({ { 60, 60, 90, 90 } }), {}, {}, 2.2 } };
        } },
    { "check", { "correct", "tick", "yes" },
        [] {
            return Parts { { poly({ 14, 52, 38, 78, 88, 20 }, false), {}, kStem, 2 } };
        } },
    { "cross", { "wrong", "no", "x" },
        [] {
            return Parts { { lines({ { 18, 18, 82, 82 }, { 82, 18, 18, 82 } }), {}, kRed, 2 } };
        } },
    { "question", {},
        [] {
            QPainterPath hook(P(32, 32));
            hook.cubicTo(32, 8, 70, 8, 70, 32);
            hook.cubicTo(70, 50, 50, 48, 50, 66);
            return Parts { { hook, {}, {}, 1.8 }, { circle(50, 84, 4), kDark } };
        } },
    { "gear", { "settings", "machine" },
        [] {
            QPainterPath teeth;
            for (int k = 0; k < 32; ++k) {
                // Four corners make a tooth: radius 32, 42, 42, 32. With 32 corners 11.25° apart
                // that gives 8 teeth with slanted sides; the corner count must stay a multiple of
                // 4 and the angle step 360 divided by it.
                const P p = polar(50, 50, k % 4 == 1 || k % 4 == 2 ? 42 : 32, k * 11.25);
                if (k == 0)
                    teeth.moveTo(p);
                else
                    teeth.lineTo(p);
            }
            teeth.closeSubpath();
            return Parts { { teeth, kSteel }, { circle(50, 50, 12), kWhite } };
        } },
    { "rocket", { "space" },
        [] {
            QPainterPath flame(P(42, 74));
            flame.quadTo(50, 100, 58, 74);
            flame.closeSubpath();
            QPainterPath fins = poly({ 38, 56, 24, 76, 38, 72 });
            fins.addPath(poly({ 62, 56, 76, 76, 62, 72 }));
            QPainterPath body(P(50, 6));
            body.cubicTo(68, 20, 68, 56, 62, 72);
            body.lineTo(38, 72);
            body.cubicTo(32, 56, 32, 20, 50, 6);
            body.closeSubpath();
            // The body follows the fins to cover their inner edges at x 38 and 62; its sides bulge
            // beyond those lines above the base.
            return Parts { { flame, kAmber }, { fins, kRed }, { body, hex(0xF1F5F9) }, { circle(50, 36, 7), kSky } };
        } },
    { "mountain", {},
        [] {
            // The snow cap follows the peak's slopes: at y 45 the left slope is at x = 4 + 32 × 45
            // / 60 = 28, the cap's corner, and the right one at 45, a unit outside the cap.
            return Parts { { poly({ 4, 90, 36, 30, 60, 70, 70, 52, 96, 90 }), hex(0xA3B18A) },
                { poly({ 28, 45, 36, 30, 44, 45, 36, 41 }), kWhite } };
        } },
    { "eye", { "vision", "see" },
        [] {
            QPainterPath almond(P(8, 50));
            // A quadratic curve goes only halfway to its control point: with 10 and 90 the lids
            // reach y 30 and 70, which leaves room for the iris of radius 15, from 35 to 65.
            almond.quadTo(50, 10, 92, 50);
            almond.quadTo(50, 90, 8, 50);
            almond.closeSubpath();
            return Parts { { almond, kWhite }, { circle(50, 50, 15), kBrown },
                { circle(50, 50, 6), kDark, {}, 1, false } };
        } },
    { "laptop", { "computer" },
        [] {
            return Parts { { rect(20, 20, 80, 64), kSky }, { poly({ 10, 72, 90, 72, 96, 82, 4, 82 }), kSteel } };
        } },
    { "pencil", { "write", "note" },
        [] {
            // Shaft and tip share the edge from (20, 70) to (34, 84), so these two corners have to
            // move together.
            return Parts { { poly({ 20, 70, 66, 24, 80, 38, 34, 84 }), kGold },
                { poly({ 20, 70, 34, 84, 12, 92 }), hex(0xF3E3C3) } };
        } },
    { "barchart", { "chart", "graph", "statistics" },
        [] {
            // The bars stand on the axis at y 90, so the height is 90 minus the top: 30, 50 and
            // 70.
            return Parts { { poly({ 12, 8, 12, 90, 94, 90 }, false) }, { rect(22, 60, 36, 90), kBlue },
                { rect(46, 40, 60, 90), hex(0x2BB3A3) }, { rect(70, 20, 84, 90), kAmber } };
        } },
} };

// Matches whole words exactly and takes the first row that fits, testing its name before its
// aliases. A word used in two rows therefore goes to the earlier one, even if it is the later
// row's name. The pointer leads into the static table, so nobody has to free it.
const Icon *findIcon(const QString &name)
{
    for (const Icon &icon : kIcons) {
        if (name == QLatin1String(icon.name))
            return &icon;
        for (const char *alias : icon.aliases) {
            if (name == QLatin1String(alias))
                return &icon;
        }
    }
    return nullptr;
}

} // namespace

std::optional<std::vector<DoodlePart>> Doodles::build(const QString &name)
{
    // Trimming comes before the replacement, or outer spaces would turn into underscores and spoil
    // the match. " Test-Tube " becomes "test_tube" and finds the testtube row. Two spaces inside a
    // name give two underscores, which match nothing.
    QString key = name.toLower().trimmed();
    key.replace(u' ', u'_').replace(u'-', u'_');
    if (const Icon *icon = findIcon(key))
        return icon->build();
    // Unknown and empty names end here; no star is substituted, that choice is left to the caller.
    return std::nullopt;
}

std::vector<DoodlePart> Doodles::fallbackStar(const QColor &fill)
{
    // The same outline as the "star" icon, but in the caller's colour instead of gold.
    return { { starPath(), fill } };
}

// Names come in table order and already in normalised form, so each can be passed to build()
// unchanged.
QStringList Doodles::iconNames()
{
    QStringList out;
    for (const Icon &icon : kIcons)
        out << QLatin1String(icon.name);
    return out;
}

// Holds only the alternative words; the full set that build() accepts is this list together with
// iconNames(). The words follow row order and do not say which icon they belong to.
QStringList Doodles::aliases()
{
    QStringList out;
    for (const Icon &icon : kIcons) {
        for (const char *alias : icon.aliases)
            out << QLatin1String(alias);
    }
    return out;
}

} // namespace ivra::whiteboard
