/*
 * Builds one row of a sheet from a tinted icon, a column of texts and a trailing widget, and
 * paints the rounded background behind them. The constructor lays out the children once from the
 * options; after that the press state inherited from the pressable base decides the background
 * colour. The tap action is handed to that base as well.
 */
#include "sheet_tile.h"

#include "sheet_style.h"

#include <i18n/typeface.h>

#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace ivra::kit {

namespace {

constexpr int kTileSide = 42;
constexpr double kTileRadius = 20;
// The ring shares kTileRadius with the painted background, so the two outlines keep the same
// corners.
constexpr IvraPressStyle kTilePress = { .haptic = ui::HapticKind::LightImpact, .ringRadius = kTileRadius };

// The icon on a rounded square of its own colour at 12 %.
class TileIcon final : public QWidget {
public:
    TileIcon(QWidget *parent, uint icon, QColor color)
        : QWidget(parent)
        , m_icon(icon)
        , m_color(color)
    {
        setFixedSize(kTileSide, kTileSide);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(m_color, 0.12));
        p.drawRoundedRect(rect(), 14, 14);
        // The 22-pixel icon sits centred in the 42-pixel tile: 10 + 22 + 10 = 42.
        ui::drawIcon(p, QRectF(10, 10, 22, 22), m_icon, m_color, layoutDirection() == Qt::RightToLeft);
    }

private:
    uint m_icon;
    QColor m_color;
};

} // namespace

IvraSheetTile::IvraSheetTile(QWidget *parent, Options options)
    : IvraPressable(parent, kTilePress, options.title, options.haptics)
{
    // Danger wins over the accent given in the options, and it recolours the title below too.
    const QColor tint = options.danger ? sheets::kDanger : options.accent;
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    row->addWidget(new TileIcon(this, options.icon, tint));

    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    // This stretch and the one after the texts centre them vertically, whether or not there is a
    // subtitle.
    texts->addStretch();
    texts->addWidget(sheets::styledLabel(options.title,
        i18n::ivraFont(16, 800, { .color = options.danger ? sheets::kDanger : sheets::kTileTitle }), this));
    if (!options.subtitle.isEmpty())
        texts->addWidget(sheets::styledLabel(
            options.subtitle, i18n::ivraFont(12.5, 500, { .color = sheets::kTileGrey, .height = 1.3 }), this));
    texts->addStretch();
    // The stretch factor of 1 gives the texts the spare width and pushes the trailing widget to
    // the far edge.
    row->addLayout(texts, 1);

    QWidget *trailing
        = options.trailing ? options.trailing : sheets::iconLabel(icons::round::kChevronRight, 24, sheets::kTileGrey);
    // Makes the tile the owner of the caller's widget, and of the chevron, which was created
    // without a parent.
    trailing->setParent(this);
    row->addWidget(trailing);
    setOnTap(std::move(options.onTap));
}

void IvraSheetTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The colour switches as soon as press() rises above 0; it is not blended.
    p.setBrush(press() > 0 ? sheets::kTilePressed : QColor(Qt::white));
    p.drawRoundedRect(rect(), kTileRadius, kTileRadius);
}

} // namespace ivra::kit
