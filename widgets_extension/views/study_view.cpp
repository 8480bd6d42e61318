/*
 * Paints a medium view with a greeting, streak number, labelled dots and phase line in one column,
 * and four tappable tiles in the other. The streak is made once and shared by the first column's
 * parts. The tiles come from a fixed table; each is painted in its own box and, if the canvas
 * collects targets, adds its link there.
 */
#include "views.h"

#include <model/link.h>
#include <model/palette.h>

#include <core/bidi.h>

#include <QPainterPath>

namespace ivra::widgets {

namespace {

// Two tiles and their spacing fill this width, so each is (152 - 7) / 2 = 72.5 wide.
constexpr qreal kTilesWidth = 152;
constexpr qreal kColumnSpacing = 12;
constexpr qreal kTileSpacing = 7;

// The colour is a function called at painting time, so the table holds no colour itself. Title key
// and action are separate because they can differ, as for the cards tile.
struct Tile {
    IvraSymbol symbol;
    const QColor &(*color)();
    const char *titleKey;
    const char *action;
};

// Two rows of two, in reading order.
const Tile kTiles[] = {
    { IvraSymbol::docViewfinder, &IvraPalette::cyan, "solve", "solve" },
    { IvraSymbol::mic, &IvraPalette::pink, "record", "record" },
    { IvraSymbol::rectangleStack, &IvraPalette::amber, "cards", "newcards" },
    { IvraSymbol::scribble, &IvraPalette::blue, "tutor", "tutor" },
};

void paintTile(const IvraCanvas &canvas, const Tile &tile, const IvraText &text)
{
    QPainter &painter = canvas.painter;
    const QRectF &r = canvas.rect;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 15, 15);
    painter.fillPath(shape, ivraWithOpacity(Qt::white, 0.09));
    painter.strokePath(shape, QPen(ivraWithOpacity(Qt::white, 0.16), 1));

    const QColor color = tile.color();
    const QRectF inner = r.adjusted(9, 8, -8, -7);
    // The tile's box is already flipped as a whole; this flips the badge within it.
    const IvraMirror mirror { inner, canvas.rtl };
    const QRectF badge = mirror(QRectF(inner.left(), inner.top(), 26, 26));
    QPainterPath badgeShape;
    badgeShape.addRoundedRect(badge, 8, 8);
    painter.fillPath(badgeShape, ivraWithOpacity(color, 0.22));
    ivraDrawSymbol(painter, badge, tile.symbol, 13, color);

    const IvraTextBlock title(text.text(QString::fromLatin1(tile.titleKey)),
        { .size = 11.5, .weight = QFont::Bold, .minScale = 0.7 }, inner.width());
    // The title sits at the bottom but stays 4 below the badge. In a tile 66 high the inner bottom
    // is 59 and the badge ends at 34: a title of 14 starts at 45, one of 24 at 38 rather than 35.
    const qreal titleTop = std::max(inner.bottom() - title.size().height(), badge.bottom() + 4);
    title.paint(painter, QRectF(inner.left(), titleTop, inner.width(), title.size().height()), canvas.rtl);
    painter.restore();

    // The box is the mirrored one, so a click matches what is on screen.
    if (canvas.targets)
        canvas.targets->append({ r, ivraLink(QString::fromLatin1(tile.action)) });
}

QString greeting(const IvraViewInput &input, const IvraText &text)
{
    // A missing payload, a missing name and an empty name all fall through to the nameless
    // greeting.
    if (input.payload && input.payload->name && !input.payload->name->isEmpty())
        return fillIsolated(text.text(QStringLiteral("hi")), u"{n}", *input.payload->name);
    return text.text(QStringLiteral("hi0"));
}

} // namespace

void IvraStudyMediumView::paint(const IvraCanvas &canvas) const
{
    const IvraText text = input.text();
    const IvraStreak streak = input.streak();
    const IvraPhaseLine line = text.phaseLine(streak.phase);
    const QRectF &r = canvas.rect;
    const IvraMirror mirror = canvas.mirror();

    // Once flipped, this box is final, so the texts below use its left edge directly.
    const QRectF left = mirror(QRectF(r.left(), r.top(), r.width() - kTilesWidth - kColumnSpacing, r.height()));
    const IvraTextBlock hello(greeting(input, text),
        { .size = 13, .weight = QFont::Bold, .color = ivraWithOpacity(Qt::white, 0.85) }, left.width());
    const IvraStreakNumber number { streak, text, 32 };
    const IvraDots dots { streak, 12, true };
    const IvraTextBlock phase(
        line.title, { .size = 11, .weight = QFont::Bold, .color = line.color, .minScale = 0.7 }, left.width());
    const QList<qreal> tops
        = ivraStackTops({ hello.size().height(), number.height(), dots.height(), phase.size().height() },
            { { 0, 2 }, { 1, 6 }, { 2, 6 } }, left.top(), left.height());
    hello.paint(canvas.painter, QRectF(left.left(), tops[0], left.width(), hello.size().height()), canvas.rtl);
    number.paint(canvas.within(QRectF(left.left(), tops[1], left.width(), number.height())));
    dots.paint(canvas.within(QRectF(left.left(), tops[2], left.width(), dots.height())));
    phase.paint(canvas.painter, QRectF(left.left(), tops[3], left.width(), phase.size().height()), canvas.rtl);

    const QRectF tiles = mirror(QRectF(r.right() - kTilesWidth, r.top(), kTilesWidth, r.height()));
    const QSizeF tileSize((kTilesWidth - kTileSpacing) / 2, (r.height() - kTileSpacing) / 2);
    // The column is flipped within the view, then the tiles within the column. In a view 300 wide
    // the first tile spans 148 to 220.5, or 79.5 to 152 when right-to-left.
    const IvraMirror tileMirror { tiles, canvas.rtl };
    for (int i = 0; i < 4; ++i) {
        const int column = i % 2, row = i / 2;
        const QRectF logical(QPointF(tiles.left() + column * (tileSize.width() + kTileSpacing),
                                 tiles.top() + row * (tileSize.height() + kTileSpacing)),
            tileSize);
        paintTile(canvas.within(tileMirror(logical)), kTiles[i], text);
    }
}

} // namespace ivra::widgets
