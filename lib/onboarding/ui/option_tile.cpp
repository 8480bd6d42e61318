/*
 * Measures, paints and animates one answer tile. setSelected sends three animated values to their
 * new ends and restarts the burst, and paintEvent draws from whatever those values are at that
 * moment. The sizes come from metricsOf, and heightFor measures a row tile's label with the same
 * font and labelWidth that paintEvent uses, so a change to one has to be made in the other. The
 * shadow is not painted here: it is handed to a HeldShadows and renewed as the look changes.
 */
#include "option_tile.h"

#include "onb_style.h"

#include <ui/animation/animated_value.h>
#include <ui/animation/animation_controller.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/held_shadows.h>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QStyle>
#include <QtMath>

#include <algorithm>

namespace ivra::onboarding {

namespace {

const kit::IvraPressStyle kPress = { .pressMs = 110, .ringRadius = 20 };
constexpr double kRadius = 20;

struct Metrics {
    int height;
    double padX;
    double padY;
    double badge; // emoji disc
    double emoji; // emoji size
    double check; // check badge
    double checkIcon;
    double label;
};

Metrics metricsOf(TileKind kind)
{
    // The values are matched to the fields of Metrics by position, so the two orders must change
    // together.
    switch (kind) {
    case TileKind::Dense:
        return { 112, 14, 10, 44, 22, 24, 16, 14.5 };
    case TileKind::Compact:
        return { 58, 10, 6, 34, 17, 18, 12, 16 };
    case TileKind::Plain:
        break;
    }
    return { 66, 14, 10, 44, 22, 24, 16, 16 };
}

// A row tile's label starts after the emoji.
double labelStart(const Metrics &m)
{
    return m.padX + m.badge + 12;
}

// Where a row tile's label ends: clear of the corner's check badge, or at the inner inset.
double labelEnd(const Metrics &m, bool clearOfBadge)
{
    // For a plain tile this is 14 + 24 + 4 = 42 with the badge and 14 without. The badge itself
    // takes up the 8 to 32 nearest the edge, so the label stays 10 away from it.
    return clearOfBadge ? m.padX + m.check + 4 : m.padX;
}

QColor mix(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
        float(a.greenF() + (b.greenF() - a.greenF()) * t), float(a.blueF() + (b.blueF() - a.blueF()) * t),
        float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

} // namespace

// A tile built as chosen starts with its look, emoji scale and check at their end values, so these
// have no change to play; the burst is started by setSelected alone.
OptionTile::OptionTile(QWidget *parent, QString emoji, QString label, bool selected, TileKind kind)
    : kit::IvraPressable(parent, kPress, label, nullptr)
    , m_emoji(std::move(emoji))
    , m_label(std::move(label))
    , m_selected(selected)
    , m_kind(kind)
    , m_look(new ui::AnimatedValue(this, 260, selected ? 1 : 0))
    , m_grow(new ui::AnimatedValue(this, 300, selected ? 1.15 : 1))
    , m_badge(new ui::AnimatedValue(this, 280, selected ? 1 : 0, ui::Curves::easeOutBack))
    , m_burst(new ui::AnimationController(this, kBurstMs))
{
    setFixedHeight(metricsOf(kind).height);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(m_burst, &ui::AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    // The holder keeps a shadow of its own for this tile, so each step of the look has to pass it
    // the new colour.
    connect(m_look, &ui::AnimatedValue::changed, this, [this] {
        if (m_shadows)
            m_shadows->setShadows(this, { shadow() });
    });
}

void OptionTile::castShadowOn(kit::HeldShadows &shadows)
{
    // Only the address is kept, so shadows must stay alive for as long as m_look can still change.
    m_shadows = &shadows;
    shadows.cast(this, kRadius, { shadow() });
}

kit::BoxShadow OptionTile::shadow() const
{
    kit::BoxShadow shadow = style::kChosenTileShadow;
    shadow.color = style::alpha(shadow.color, m_look->value());
    return shadow;
}

void OptionTile::setKind(TileKind kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    // Drops any taller height set from outside; whoever wants one must set it again after this
    // call.
    setFixedHeight(metricsOf(kind).height);
    update();
}

int OptionTile::tileHeight() const
{
    // The base height of the kind, which can be less than the height a tall row has given the
    // tile.
    return metricsOf(m_kind).height;
}

QSize OptionTile::sizeHint() const
{
    return { 200, tileHeight() };
}

void OptionTile::setSelected(bool selected)
{
    // The grid calls this on all its tiles for each choice; without the early return a tile that
    // stays chosen would play its burst again.
    if (selected == m_selected)
        return;
    m_selected = selected;
    m_look->animateTo(selected ? 1 : 0);
    m_grow->animateTo(selected ? 1.15 : 1);
    m_badge->animateTo(selected ? 1 : 0);
    if (selected) {
        // Back to the start first, so that a tile chosen again plays the whole burst.
        m_burst->reset();
        m_burst->forward();
    }
    setAccessibleName(m_label);
}

void OptionTile::setLabel(const QString &label)
{
    if (label == m_label)
        return;
    m_label = label;
    // The kept result is keyed by kind and width but not by the label, so a new label has to drop
    // it.
    m_wordsFit.reset();
    setAccessibleName(label);
    update();
}

double OptionTile::labelWidth(TileKind kind, int width) const
{
    const Metrics m = metricsOf(kind);
    const double clear = width - labelStart(m) - labelEnd(m, true);
    // The label keeps clear of the check badge's corner unless one of its words would not fit
    // there: the badge shows only on the chosen tile, and a word broken in two reads worse. Kept
    // for the label, kind and width: every paint of the tile's animations asks again.
    if (!m_wordsFit || m_wordsFit->kind != kind || m_wordsFit->width != width) {
        const i18n::IvraTextStyle font = style::typeface(m.label, 700);
        const QStringList words = m_label.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        m_wordsFit = WordsFit { kind, width, std::all_of(words.begin(), words.end(), [&](const QString &w) {
                                   return style::fitsOneLine(w, font, clear);
                               }) };
    }
    // A compact tile 175 wide starts its label at 56, which leaves 87 beside the badge's corner;
    // if a single word is wider than that, the label gets 109 and may run under the badge.
    return m_wordsFit->fit ? clear : width - labelStart(m) - labelEnd(m, false);
}

int OptionTile::heightFor(TileKind kind, int width) const
{
    const Metrics m = metricsOf(kind);
    // A dense tile never grows: labelSize makes its text smaller instead.
    if (kind == TileKind::Dense)
        return m.height;
    // A label of more lines than the tile holds makes the tile taller.
    const double label = style::wrappedHeight(m_label, style::typeface(m.label, 700), labelWidth(kind, width));
    // A plain tile has 66 - 20 = 46 for its label; a label 60 high makes the tile 80. Rounding up
    // keeps a fraction of the last line from being lost.
    return std::max(m.height, int(std::ceil(label + 2 * m.padY)));
}

double OptionTile::labelSize(double width) const
{
    const Metrics m = metricsOf(m_kind);
    if (m_kind != TileKind::Dense)
        return m.label;
    // A dense label shrinks (down to 11) until its longest word fits.
    for (int step = 0; m.label - 0.5 * step > 11; ++step) {
        const double size = m.label - 0.5 * step;
        const QFontMetricsF fm(style::typeface(size, 700).font);
        bool fits = true;
        for (const QString &word : m_label.split(QLatin1Char(' ')))
            fits = fits && fm.horizontalAdvance(word) <= width;
        if (fits)
            return size;
    }
    return 11;
}

void OptionTile::paintBurst(QPainter &p, const QPointF &centre) const
{
    // Nothing is drawn at either end of the run, so a resting tile shows no dots.
    const double v = m_burst->value();
    if (v <= 0 || v >= 1)
        return;
    const double e = ui::Curves::easeOutCubic.transform(v);
    p.setPen(Qt::NoPen);
    // Twelve dots, 30 degrees apart, travel from 8 to 42 from the centre while they shrink to 0.4
    // of their size and fade out. Large and small ones alternate, and the six colours repeat, so
    // opposite dots share one.
    for (int i = 0; i < 12; ++i) {
        const double angle = 2 * M_PI * i / 12 + 0.3;
        const double distance = 8 + 34 * e;
        const double radius = (i % 2 ? 2.6 : 3.6) * (1 - 0.6 * e);
        p.setBrush(style::alpha(style::kBurstPalette[i % 6], 1 - e));
        p.drawEllipse(centre + QPointF(std::cos(angle), std::sin(angle)) * distance, radius, radius);
    }
}

void OptionTile::paintEvent(QPaintEvent *)
{
    using namespace style;
    const Metrics m = metricsOf(m_kind);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double scale = 1 - 0.04 * press();
    // Moves the origin to the middle so that the tile shrinks evenly, down to 0.96 when fully
    // pressed, while its geometry stays the same.
    p.translate(rect().center());
    p.scale(scale, scale);
    p.translate(-QPointF(rect().center()));

    // Keeps mix between its two colours even if the animated value leaves the range.
    const double look = std::clamp(m_look->value(), 0.0, 1.0);
    // Half of the 1.5 pen lies outside the path; the inset keeps the border within the widget.
    const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    QPainterPath shape;
    shape.addRoundedRect(box, kRadius, kRadius);
    p.fillPath(shape, mix(alpha(Qt::white, 0.09), Qt::white, look));
    p.strokePath(shape, QPen(mix(alpha(Qt::white, 0.2), Qt::white, look), 1.5));

    const QColor text = mix(Qt::white, kit::kNavy, look);
    QPointF badgeCentre;
    QRectF labelBox;
    Qt::Alignment align;
    if (m_kind == TileKind::Dense) {
        // At the base height of 112 the disc's centre is at 10 + 6 + 22 = 38, the label begins at
        // 66 and has 36 left above the bottom inset.
        badgeCentre = QPointF(width() / 2.0, m.padY + 6 + m.badge / 2);
        labelBox = QRectF(m.padX - 6, badgeCentre.y() + m.badge / 2 + 6, width() - 2 * (m.padX - 6),
            height() - badgeCentre.y() - m.badge / 2 - 6 - m.padY);
        align = Qt::AlignHCenter | Qt::AlignTop;
    } else {
        const QRectF badgeRect = QStyle::visualRect(
            layoutDirection(), rect(), QRect(int(m.padX), int((height() - m.badge) / 2), int(m.badge), int(m.badge)));
        badgeCentre = badgeRect.center();
        const double x = labelStart(m);
        labelBox = QStyle::visualRect(
            layoutDirection(), rect(), QRectF(x, 0, labelWidth(m_kind, width()), height()).toRect());
        // The box is already mirrored for right-to-left, so the side is named outright and
        // AlignAbsolute keeps Qt from swapping it again.
        align = Qt::AlignVCenter | (isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
    }
    // Before the disc, since the dots start inside its radius and should come out from beneath it.
    paintBurst(p, badgeCentre);
    p.setPen(Qt::NoPen);
    p.setBrush(mix(alpha(Qt::white, 0.12), alpha(kit::kIndigo, 0.1), look));
    p.drawEllipse(badgeCentre, m.badge / 2, m.badge / 2);
    p.save();
    p.translate(badgeCentre);
    p.scale(m_grow->value(), m_grow->value());
    drawText(p, QRectF(-m.badge / 2, -m.badge / 2, m.badge, m.badge), m_emoji, typeface(m.emoji, 400), Qt::AlignCenter);
    p.restore();

    const double size = labelSize(labelBox.width());
    drawLines(p, labelBox, m_label, typeface(size, 700, text), wrappedLines(align, layoutDirection()));

    // easeOutBack runs past its end before settling, so the check can briefly be larger than its
    // final size; it is left unclamped for that pop.
    if (const double pop = m_badge->value(); pop > 0.01) {
        const QRectF corner = QStyle::visualRect(
            layoutDirection(), rect(), QRect(int(width() - m.check - 8), 8, int(m.check), int(m.check)));
        p.save();
        p.translate(corner.center());
        p.scale(pop, pop);
        p.setBrush(kit::kGreen);
        p.drawEllipse(QPointF(), m.check / 2, m.check / 2);
        ui::drawIcon(
            p, QRectF(-m.checkIcon / 2, -m.checkIcon / 2, m.checkIcon, m.checkIcon), icons::round::kCheck, Qt::white);
        p.restore();
    }
}

} // namespace ivra::onboarding
