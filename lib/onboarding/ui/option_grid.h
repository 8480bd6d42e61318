#pragma once

#include "option_tile.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace ivra::kit {
class HeldShadows;
}

namespace ivra::onboarding {

// The answers of a question as tiles in a wrapping grid of equal columns; each tile comes in a
// little after the one before.
class OptionGrid final : public QWidget {
    Q_OBJECT
public:
    struct Option {
        QString emoji;
        QString label;
    };

    OptionGrid(
        QWidget *parent, int columns, const QList<Option> &options, bool compact, std::function<void(int)> onTap);

    // The tiles sit closer together than a chosen one's shadow reaches, and it reaches past the
    // grid: what holds the grid, with room below it, paints them under every tile.
    void castShadowsOn(kit::HeldShadows &shadows);
    void setSelected(std::optional<int> index);
    void setLabel(int index, const QString &label);
    [[nodiscard]] const QList<OptionTile *> &tiles() const { return m_tiles; }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] double gap() const { return m_compact ? 10 : 12; }
    [[nodiscard]] double tileWidth(int width) const;
    [[nodiscard]] bool dense(int width) const;
    [[nodiscard]] TileKind kindAt(int width) const;
    [[nodiscard]] QList<int> rowHeights(int width) const;
    void layOutTiles();

    int m_columns;
    bool m_compact;
    QList<OptionTile *> m_tiles;
};

} // namespace ivra::onboarding
