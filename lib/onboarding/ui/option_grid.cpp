/*
 * Builds a question's answer tiles and places them by hand, without a Qt layout. The grid's width
 * decides the tile width and the tile kind; rowHeights then asks the tiles for their heights at
 * that width. heightForWidth and layOutTiles both build on rowHeights, so the height asked for and
 * the rows laid out agree. Taps leave by index through onTap, and the choice comes back in through
 * setSelected.
 */
#include "option_grid.h"

#include <ui/animation/entrance_effect.h>

#include <QStyle>

#include <algorithm>
#include <numeric>

namespace ivra::onboarding {

OptionGrid::OptionGrid(
    QWidget *parent, int columns, const QList<Option> &options, bool compact, std::function<void(int)> onTap)
    : QWidget(parent)
    , m_columns(columns)
    , m_compact(compact)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Provisional for a grid that is not compact: layOutTiles switches to Dense once the real
    // width calls for it.
    const TileKind kind = compact ? TileKind::Compact : TileKind::Plain;
    for (int i = 0; i < options.size(); ++i) {
        auto *tile = new OptionTile(this, options[i].emoji, options[i].label, false, kind);
        tile->setOnTap([onTap, i] { onTap(i); });
        const int delay = compact ? i * 28 : 140 + i * 55;
        auto *entrance = new ui::EntranceEffect(tile);
        entrance->fade(0, 1, { 380, ui::Curves::linear, delay })
            .move({ 0, 22 }, {}, { 520, ui::Curves::easeOutBack, delay });
        entrance->start();
        m_tiles.append(tile);
    }
}

void OptionGrid::castShadowsOn(kit::HeldShadows &shadows)
{
    for (OptionTile *tile : m_tiles)
        tile->castShadowOn(shadows);
}

void OptionGrid::setSelected(std::optional<int> index)
{
    // An empty index equals no i, so it clears the choice on every tile.
    for (int i = 0; i < m_tiles.size(); ++i)
        m_tiles[i]->setSelected(index == i);
}

void OptionGrid::setLabel(int index, const QString &label)
{
    m_tiles[index]->setLabel(label);
    // A longer label may need a taller row.
    updateGeometry();
    // When the grid keeps its size no resizeEvent follows, so the tiles are placed again here.
    layOutTiles();
}

double OptionGrid::tileWidth(int width) const
{
    return (width - gap() * (m_columns - 1)) / m_columns;
}

bool OptionGrid::dense(int width) const
{
    // Two columns at 360 give (360 - 12) / 2 = 174 and are dense; from a width of 472 each tile
    // has 230 and stays plain.
    return !m_compact && m_columns > 1 && tileWidth(width) < 230;
}

TileKind OptionGrid::kindAt(int width) const
{
    // Narrow tiles in several columns stack their emoji over the label.
    return m_compact ? TileKind::Compact : dense(width) ? TileKind::Dense : TileKind::Plain;
}

QList<int> OptionGrid::rowHeights(int width) const
{
    const TileKind kind = kindAt(width);
    const int w = int(tileWidth(width));
    QList<int> rows;
    for (int i = 0; i < m_tiles.size(); ++i) {
        const int h = m_tiles[i]->heightFor(kind, w);
        if (i % m_columns == 0)
            rows.append(h);
        else
            rows.last() = std::max(rows.last(), h);
    }
    return rows;
}

int OptionGrid::heightForWidth(int width) const
{
    const QList<int> rows = rowHeights(width);
    if (rows.isEmpty())
        return 0;
    // Three rows of 66 in a plain grid make 198 + 2 * 12 = 222.
    return int(std::accumulate(rows.begin(), rows.end(), 0) + (rows.size() - 1) * gap());
}

QSize OptionGrid::sizeHint() const
{
    return { 360, heightForWidth(360) };
}

void OptionGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOutTiles();
}

void OptionGrid::layOutTiles()
{
    const double w = tileWidth(width());
    const TileKind kind = kindAt(width());
    const QList<int> rows = rowHeights(width());
    double top = 0;
    for (int i = 0; i < m_tiles.size(); ++i) {
        const int row = i / m_columns;
        const int col = i % m_columns;
        // Must come before setFixedSize: a change of kind resets the tile to that kind's base
        // height, which would undo a taller row.
        m_tiles[i]->setKind(kind);
        // A row is as tall as its tallest tile.
        const QRect box(int(col * (w + gap())), int(top), int(w), rows[row]);
        m_tiles[i]->setFixedSize(box.size());
        m_tiles[i]->setGeometry(QStyle::visualRect(layoutDirection(), rect(), box));
        if (col == m_columns - 1)
            top += rows[row] + gap();
    }
}

} // namespace ivra::onboarding
