/*
 * Paints the whole chip by hand, with no child widgets: a translucent rounded box, a microphone
 * tile at the reading start, and a label above the title. sizeHint() and paintEvent() measure the
 * text with the same style helpers and padding, so change fonts or spacing in those shared
 * definitions, or the reserved height and the painted text will drift apart. Right-to-left layouts
 * are mirrored by choosing the x positions in paintEvent().
 */
#include "lecture_chip.h"

#include <i18n/text_table.h>
#include <i18n/typeface.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/own_line.h>

#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <QFontMetricsF>
#include <QPainter>

namespace ivra::study {

namespace {

constexpr i18n::TextRow kChipRows[] = {
    { u"from",
        { u"From your lecture", u"من محاضرتك", u"De tu clase", u"À partir de ton cours", u"आपके लेक्चर से", u"來自你的講座",
            u"Dersinden", u"Aus deiner Vorlesung" } },
};
const i18n::TextTable kChipTable(u"lecture-chip", kChipRows);

constexpr double kChipTile = 36;
constexpr double kGap = 10;
constexpr QMarginsF kPadding(12, 10, 14, 10); // start, top, end, bottom
constexpr double kChipRadius = 18;

i18n::IvraTextStyle labelStyle()
{
    return i18n::ivraFont(11.5, 700, { .color = kit::withAlpha(Qt::white, 0.62) });
}

i18n::IvraTextStyle chipTitleStyle()
{
    return i18n::ivraFont(14.5, 700);
}

} // namespace

IvraLectureChip::IvraLectureChip(QWidget *parent, QString title)
    : QWidget(parent)
    , m_title(std::move(title))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize IvraLectureChip::sizeHint() const
{
    // The taller of tile and text sets the height. If the two lines measure 14 and 18, the text
    // needs 33 with its gap, so the 36 tile wins and the chip is 36 + 10 + 10 = 56 high.
    const double text = QFontMetricsF(labelStyle().font).height() + 1 + QFontMetricsF(chipTitleStyle().font).height();
    const double height = qMax(kChipTile, text) + kPadding.top() + kPadding.bottom();
    return { 240, int(std::ceil(height)) };
}

void IvraLectureChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The half-pixel inset puts the 1 px outline on whole pixels and keeps its outer half from
    // being cut off at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(kit::withAlpha(Qt::white, 0.12), 1));
    p.setBrush(kit::withAlpha(Qt::white, 0.08));
    p.drawRoundedRect(box, kChipRadius, kChipRadius);

    // kPadding.left() means the start side, so right-to-left counts it from the right edge: at
    // width 240 the tile begins at 192 instead of 12.
    const double start = rtl ? width() - kPadding.left() - kChipTile : kPadding.left();
    const QRectF tile(start, (height() - kChipTile) / 2, kChipTile, kChipTile);
    p.setPen(Qt::NoPen);
    p.setBrush(kit::withAlpha(kit::kMint, 0.18));
    p.drawRoundedRect(tile, 12, 12);
    ui::drawIcon(p, QRectF(tile.center() - QPointF(10, 10), QSizeF(20, 20)), icons::round::kMic, kit::kMint, rtl);

    // At width 240 the text gets 168. It begins at 58 left-to-right, or at 14 right-to-left, where
    // it ends at 182, the gap of 10 before the tile.
    const double textWidth = width() - kPadding.left() - kChipTile - kGap - kPadding.right();
    const double textX = rtl ? kPadding.right() : kPadding.left() + kChipTile + kGap;
    const i18n::IvraTextStyle label = labelStyle();
    const i18n::IvraTextStyle title = chipTitleStyle();
    const QFontMetricsF labelMetrics(label.font);
    const QFontMetricsF titleMetrics(title.font);
    const double textHeight = labelMetrics.height() + 1 + titleMetrics.height();
    double y = (height() - textHeight) / 2;
    // The side is already chosen from rtl; AlignAbsolute stops Qt from swapping left and right
    // again for right-to-left text.
    const Qt::Alignment align = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter;
    p.setFont(label.font);
    p.setPen(label.color);
    p.drawText(QRectF(textX, y, textWidth, labelMetrics.height()), align, kChipTable.text(QStringLiteral("from")));
    y += labelMetrics.height() + 1;
    p.setFont(title.font);
    p.setPen(title.color);
    p.drawText(
        QRectF(textX, y, textWidth, titleMetrics.height()), align, kit::ownLine(titleMetrics, m_title, textWidth));
}

} // namespace ivra::study
