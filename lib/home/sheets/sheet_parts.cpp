/*
 * Paints the small parts that the home sheets are put together from: a close button, an option
 * tile, a stat card and a progress ring, along with a helper for wrapping labels. The widgets draw
 * themselves in paintEvent from values set beforehand, so a setter has to call update for its
 * change to show. The tile and the stat card are laid out for left to right and turned round while
 * painting when the widget's direction is right to left.
 */
#include "sheet_parts.h"
#include "sheets_style.h"

#include <i18n/typeface.h>
#include <ui_kit/kit/box_decoration.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/sheets/sheet_style.h>

#include <ui/animation/animation_controller.h>
#include <ui/animation/curves.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>

namespace ivra::home {

namespace {

constexpr QColor kDone = kit::kGreen;
constexpr QColor kBadge = kit::kGold;
constexpr QColor kTileBorder = kit::kHairline;
const kit::IvraPressStyle kClosePress = { .pressMs = 150, .ringRadius = kit::IvraPressStyle::kRound };
const kit::IvraPressStyle kTilePress = { .pressMs = 150, .ringRadius = 18 };
constexpr double kTileHeight = 72;
constexpr double kChip = 44;

// Moves each channel 35% of the way to navy, so an icon stands out on a pale tint of its own
// accent. A channel of 1.0 with an ink value of 0.2 ends at 1.0 - 0.8 * 0.35 = 0.72. The accent's
// alpha is dropped and the result is opaque.
QColor darker(const QColor &accent)
{
    const double t = 0.35;
    const QColor ink = kit::kNavy;
    return QColor::fromRgbF(accent.redF() + (ink.redF() - accent.redF()) * t,
        accent.greenF() + (ink.greenF() - accent.greenF()) * t, accent.blueF() + (ink.blueF() - accent.blueF()) * t);
}

// Flips a box within the given width and keeps its size. In a width of 320, a box from 14 to 58
// moves to 262 to 306, so its margin of 14 is now on the right.
QRectF mirrored(const QRectF &box, double width, bool rtl)
{
    return rtl ? QRectF(width - box.right(), box.top(), box.width(), box.height()) : box;
}

} // namespace

QLabel *sheetLabel(const QString &text, const i18n::IvraTextStyle &style, QWidget *parent)
{
    QLabel *label = kit::sheets::styledLabel(text, style, parent);
    label->setWordWrap(true);
    return label;
}

SheetCloseButton::SheetCloseButton(QWidget *parent, std::function<void()> onTap)
    : IvraPressable(parent, kClosePress, kit::iconName(icons::round::kClose), nullptr)
{
    setFixedSize(36, 36);
    setOnTap(std::move(onTap));
}

void SheetCloseButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The disc's alpha goes from 0.07 at rest to 0.15 at a press of 1.
    p.setBrush(kit::withAlpha(kit::kNavy, 0.07 + 0.08 * press()));
    p.drawEllipse(QRectF(rect()));
    ui::drawIcon(p, QRectF(rect()).adjusted(9, 9, -9, -9), icons::round::kClose, kit::kNavy);
}

SheetOptionTile::SheetOptionTile(QWidget *parent, Options options)
    : IvraPressable(parent, kTilePress, options.title, nullptr)
    , m_options(std::move(options))
{
    setFixedHeight(int(kTileHeight));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The callback is taken from m_options, because options has been moved from by now.
    setOnTap(m_options.onTap);
}

QSize SheetOptionTile::sizeHint() const
{
    return { 320, int(kTileHeight) };
}

void SheetOptionTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double w = width();
    // Half a pixel of inset puts the 1-pixel border fully inside the widget; centred on the edge,
    // its outer half would be cut off.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(kTileBorder, 1));
    p.setBrush(press() > 0 ? kit::withAlpha(m_options.accent, 0.08 * press()) : QColor(Qt::white));
    p.drawRoundedRect(box, 18, 18);

    // With a height of 72 and a chip of 44 the top margin is 14, the same as at the side.
    const QRectF chip = mirrored(QRectF(14, (height() - kChip) / 2, kChip, kChip), w, rtl);
    p.setPen(Qt::NoPen);
    p.setBrush(kit::withAlpha(m_options.accent, 0.18));
    p.drawRoundedRect(chip, 14, 14);
    ui::drawIcon(p, QRectF(chip.center() - QPointF(12, 12), QSizeF(24, 24)), m_options.icon, darker(m_options.accent));

    const double x = 14 + kChip + 12;
    // The text starts at 70 and leaves 14 free at the far end, so a tile 320 wide has 236 for it.
    // The lower bound of 0 covers tiles too narrow for any text.
    const double textW = std::max(0.0, w - x - 14);
    const i18n::IvraTextStyle title = i18n::ivraFont(16, 800, { .color = kit::kNavy });
    const i18n::IvraTextStyle line = i18n::ivraFont(13, 500, { .color = kSheetGrey, .height = 1.25 });
    const i18n::IvraTextStyle badge = i18n::ivraFont(10.5, 900, { .color = kit::kNavy });
    const QFontMetricsF titleMetrics(title.font);
    const QFontMetricsF lineMetrics(line.font);
    // Centres the title, a gap of 2 and the second line as one block.
    const double top = (height() - titleMetrics.height() - 2 - lineMetrics.height()) / 2;
    double badgeW = 0;
    // Counts the badge text, 14 of padding inside the pill and the gap of 8 before it. A text 30
    // wide reserves 52, so the title is cut at 184 of the 236, and the pill itself is 44 wide.
    if (!m_options.badge.isEmpty())
        badgeW = QFontMetricsF(badge.font).horizontalAdvance(m_options.badge) + 14 + 8;
    const QString titleText = titleMetrics.elidedText(m_options.title, Qt::ElideRight, textW - badgeW);
    const double titleW = titleMetrics.horizontalAdvance(titleText);
    // The side is already chosen by hand, and AlignAbsolute stops Qt from swapping left and right
    // a second time.
    const Qt::Alignment side = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
    p.setFont(title.font);
    p.setPen(title.color);
    // The spare pixel keeps the last glyph from being clipped when the measured width falls
    // slightly short.
    p.drawText(mirrored(QRectF(x, top, titleW + 1, titleMetrics.height()), w, rtl), side | Qt::AlignVCenter, titleText);
    if (badgeW > 0) {
        const QFontMetricsF badgeMetrics(badge.font);
        const QRectF pill
            = mirrored(QRectF(x + titleW + 8, top + (titleMetrics.height() - badgeMetrics.height() - 6) / 2, badgeW - 8,
                           badgeMetrics.height() + 6),
                w, rtl);
        p.setPen(Qt::NoPen);
        p.setBrush(kBadge);
        p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
        p.setFont(badge.font);
        p.setPen(badge.color);
        p.drawText(pill, Qt::AlignCenter, m_options.badge);
    }
    p.setFont(line.font);
    p.setPen(line.color);
    p.drawText(mirrored(QRectF(x, top + titleMetrics.height() + 2, textW, lineMetrics.height()), w, rtl),
        side | Qt::AlignVCenter, lineMetrics.elidedText(m_options.line, Qt::ElideRight, textW));
}

SheetStat::SheetStat(QWidget *parent, uint icon, QColor accent, qint64 value, QString label)
    : QWidget(parent)
    , m_icon(icon)
    , m_accent(std::move(accent))
    , m_value(value)
    , m_label(std::move(label))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(sizeHint().height());
    setAccessibleName(m_label);
}

void SheetStat::setValue(qint64 value)
{
    m_value = value;
    update();
}

// Adds up the rows from top to bottom: margin, chip, gap, number, gap, label, margin, 146 in all.
// paintEvent repeats these figures as offsets, so a change here has to be made there too.
QSize SheetStat::sizeHint() const
{
    return { 150, 16 + 42 + 8 + 40 + 4 + 20 + 16 };
}

void SheetStat::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kStatCard.color);
    p.drawRoundedRect(QRectF(rect()), kStatCard.radius, kStatCard.radius);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double w = width();
    const QRectF chip = mirrored(QRectF(16, 16, 42, 42), w, rtl);
    p.setBrush(kit::withAlpha(m_accent, 0.16));
    p.drawRoundedRect(chip, 13, 13);
    ui::drawIcon(p, chip.adjusted(10, 10, -10, -10), m_icon, m_accent);
    const Qt::Alignment side = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
    const i18n::IvraTextStyle number = i18n::ivraFont(34, 800, { .color = kit::kNavy });
    const i18n::IvraTextStyle label = i18n::ivraFont(13.5, 600, { .color = kSheetGrey });
    p.setFont(number.font);
    p.setPen(number.color);
    // The box has a margin of 16 on both sides, so it needs no mirroring; the alignment alone
    // moves the number across.
    p.drawText(QRectF(16, 16 + 42 + 8, w - 32, 40), side | Qt::AlignVCenter, QString::number(m_value));
    p.setFont(label.font);
    p.setPen(label.color);
    p.drawText(QRectF(16, 16 + 42 + 8 + 40 + 4, w - 32, 20), side | Qt::AlignVCenter,
        QFontMetricsF(label.font).elidedText(m_label, Qt::ElideRight, w - 32));
}

SheetRing::SheetRing(QWidget *parent, int size)
    : QWidget(parent)
    , m_run(new ui::AnimationController(this, 900))
{
    setFixedSize(size, size);
    // Every step of the animation asks for a repaint. qOverload picks the update that takes no
    // arguments, and the signal's value is read back from m_run while painting.
    connect(m_run, &ui::AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

// Only a new target starts the sweep again, from the beginning rather than from the old arc. A
// refresh with the same progress leaves a running sweep alone, yet the centre text is still
// replaced and repainted.
void SheetRing::setProgress(double progress, QString centre)
{
    m_centre = std::move(centre);
    setAccessibleName(m_centre);
    if (progress != m_target) {
        m_target = progress;
        m_run->reset();
        m_run->animateTo(1.0, 900, ui::Curves::easeOutCubic);
    }
    update();
}

void SheetRing::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset of 4 is half the pen's width of 8, so the stroke stays inside the widget.
    const QRectF circle = QRectF(rect()).adjusted(4, 4, -4, -4);
    p.setPen(QPen(kSheetTrack, 8, Qt::SolidLine, Qt::RoundCap));
    p.drawEllipse(circle);
    const double progress = std::max(0.0, m_target) * m_run->value();
    if (progress > 0) {
        // The colour follows the target and not the animated value, so a goal that is met sweeps
        // in green from the start.
        p.setPen(QPen(m_target >= 1 ? kDone : kSheetBlue, 8, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arcs in sixteenths of a degree, from three o'clock and counterclockwise.
        // Starting at 90 * 16 puts the beginning at the top, and the negative span runs clockwise:
        // a progress of 0.25 gives -1440, a quarter turn.
        p.drawArc(circle, 90 * 16, -int(std::round(360 * 16 * progress)));
    }
    const i18n::IvraTextStyle centre = i18n::ivraFont(17, 800, { .color = kit::kNavy });
    p.setFont(centre.font);
    p.setPen(centre.color);
    p.drawText(QRectF(rect()), Qt::AlignCenter, m_centre);
}

} // namespace ivra::home
