#include "option_grid.h"

#include <ui/animation/entrance_effect.h>

#include <QStyle>

#include <cmath>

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

void OptionGrid::setSelected(std::optional<int> index)
{
    for (int i = 0; i < m_tiles.size(); ++i)
        m_tiles[i]->setSelected(index == i);
}

void OptionGrid::setLabel(int index, const QString &label)
{
    m_tiles[index]->setLabel(label);
}

double OptionGrid::tileWidth(int width) const
{
    return (width - gap() * (m_columns - 1)) / m_columns;
}

bool OptionGrid::dense(int width) const
{
    return !m_compact && m_columns > 1 && tileWidth(width) < 230;
}

int OptionGrid::heightForWidth(int width) const
{
    if (m_tiles.isEmpty())
        return 0;
    const int rows = int(std::ceil(double(m_tiles.size()) / m_columns));
    const int tileH = dense(width) ? 112 : m_compact ? 58 : 66;
    return int(rows * tileH + (rows - 1) * gap());
}

QSize OptionGrid::sizeHint() const
{
    return { 360, heightForWidth(360) };
}

void OptionGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const double w = tileWidth(width());
    const int tileH = dense(width()) ? 112 : m_compact ? 58 : 66;
    // Narrow tiles in several columns stack their emoji over the label.
    const TileKind kind = m_compact ? TileKind::Compact : dense(width()) ? TileKind::Dense : TileKind::Plain;
    for (int i = 0; i < m_tiles.size(); ++i) {
        m_tiles[i]->setKind(kind);
        const int row = i / m_columns;
        const int col = i % m_columns;
        const QRect box(int(col * (w + gap())), int(row * (tileH + gap())), int(w), tileH);
        m_tiles[i]->setFixedWidth(box.width());
        m_tiles[i]->setGeometry(QStyle::visualRect(layoutDirection(), rect(), box));
    }
}

} // namespace ivra::onboarding
