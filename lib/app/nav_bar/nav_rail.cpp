/*
 * Paints a gradient column with a logo and title above one row per label, with buttons lying over
 * the row boxes. Sizes run in one chain: contentTop measures the header, entryHeight the label
 * font, and entryRect combines both for painting and button placement alike. setTabs supplies the
 * labels and the choice; no rows are drawn before it. A tap emits tabSelected and leaves the
 * selection alone until the owner calls setTabs again.
 */
#include "nav_rail.h"

#include "nav_tabs.h"

#include <ui_kit/kit/asset_path.h>
#include <ui_kit/kit/pressable.h>

#include <ui/text/elide.h>
#include <ui/text/icon_painter.h>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace ivra::app {

namespace {
// The ring follows the selected entry's rounded box.
const kit::IvraPressStyle kEntryPress { .ringRadius = nav::RailStyle().entryRadius };

// Font pixel sizes must be whole and above zero, so 15.5 becomes 16 and smaller values stop at 1.
QFont makeFont(const QString &family, double size, int weight)
{
    QFont font(family);
    font.setPixelSize(std::max(1, qRound(size)));
    font.setWeight(QFont::Weight(weight));
    return font;
}
} // namespace

// The logo path is read from m_st, so the style has to stay declared before m_logo in the class.
NavRail::NavRail(QWidget *parent)
    : QWidget(parent)
    , m_logo(kit::ivraAssetPath(m_st.logoAsset))
    , m_buttons(this, kEntryPress, [this](int index) { Q_EMIT tabSelected(index); })
{
    // It fills its whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    placeButtons();
}

void NavRail::setTabs(const QStringList &labels, int currentIndex)
{
    m_labels = labels;
    m_current = currentIndex;
    m_buttons.name(m_labels);
    update();
}

// entryRect is the same in both reading directions, so a change of direction does not move the
// buttons.
void NavRail::placeButtons()
{
    m_buttons.place([this](int index) { return entryRect(index); });
}

void NavRail::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeButtons();
}

// The header is as tall as the larger of logo and title line. With a title line of at most 40 the
// result is 20 + 40 + 28 = 88.
double NavRail::contentTop() const
{
    const double headerHeight = std::max(
        m_st.logoSize, double(QFontMetricsF(makeFont(m_st.titleFamily, m_st.titleSize, m_st.titleWeight)).height()));
    return m_st.topSpace + headerHeight + m_st.headerGap;
}

// Measured with the selected weight for every row, so a row keeps its height when the choice
// moves. With a label line of at most 24 it is 8 + 26 + 24 = 58.
double NavRail::entryHeight() const
{
    const double line = std::max(m_st.iconSize, QFontMetricsF(labelFont(true)).height());
    return 2 * m_st.entryVerticalPadding + 2 * m_st.entryVerticalInset + line;
}

QFont NavRail::labelFont(bool selected) const
{
    return makeFont(m_st.labelFamily, m_st.labelSize, selected ? m_st.labelSelectedWeight : m_st.labelWeight);
}

// The vertical padding stays outside the box as the gap between rows. In a rail 200 wide, with
// rows of 58 and a content top of 88, entry 1 starts at y 150 and is 172 by 50.
QRectF NavRail::entryRect(int index) const
{
    const double top = contentTop() + index * entryHeight() + m_st.entryVerticalPadding;
    return QRectF(m_st.horizontalPadding, top, width() - 2 * m_st.horizontalPadding,
        entryHeight() - 2 * m_st.entryVerticalPadding);
}

void NavRail::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, m_st.gradientTop);
    gradient.setColorAt(1, m_st.gradientBottom);
    painter.fillRect(rect(), gradient);
    // The border sits on the side that faces the page.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    painter.fillRect(QRectF(rtl ? 0 : width() - 1, 0, 1, height()), nav::kEdgeColor);

    paintHeader(painter, m_st.topSpace);
    // paintEntry looks up navTabs with the same index, so there must be no more than four labels.
    for (int i = 0; i < m_labels.size(); ++i)
        paintEntry(painter, i);
}

void NavRail::paintHeader(QPainter &painter, double top) const
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Works the header height back out of contentTop: 88 - 28 - 20 gives 40, and logo and title
    // share one centre line.
    const double rowHeight = contentTop() - m_st.headerGap - top;
    QRectF logo(0, top + (rowHeight - m_st.logoSize) / 2, m_st.logoSize, m_st.logoSize);
    logo.moveLeft(rtl ? width() - m_st.horizontalPadding - m_st.logoSize : m_st.horizontalPadding);
    if (!m_logo.isNull()) {
        painter.save();
        QPainterPath clip;
        clip.addRoundedRect(logo, m_st.logoRadius, m_st.logoRadius);
        painter.setClipPath(clip);
        // Cover: fill the box, cropping the longer side around the centre.
        const QSizeF scaled = QSizeF(m_logo.size()).scaled(logo.size(), Qt::KeepAspectRatioByExpanding);
        // A picture of 200 by 100 becomes 80 by 40 here, so 20 is cut from either side.
        QRectF target(QPointF(), scaled);
        target.moveCenter(logo.center());
        painter.drawPixmap(target, m_logo, QRectF(m_logo.rect()));
        painter.restore();
    }
    const double textStart = m_st.horizontalPadding + m_st.logoSize + m_st.logoGap;
    QRectF text(0, top, width() - textStart - m_st.horizontalPadding, rowHeight);
    text.moveLeft(rtl ? m_st.horizontalPadding : textStart);
    painter.setFont(makeFont(m_st.titleFamily, m_st.titleSize, m_st.titleWeight));
    painter.setPen(Qt::white);
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, m_st.titleText);
}

void NavRail::paintEntry(QPainter &painter, int index) const
{
    const bool selected = index == m_current;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF box = entryRect(index);
    if (selected) {
        painter.setPen(QPen(m_st.entrySelectedFill, 1));
        painter.setBrush(m_st.entrySelectedFill);
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), m_st.entryRadius, m_st.entryRadius);
    }
    const QRectF inner = box.adjusted(
        m_st.entryHorizontalInset, m_st.entryVerticalInset, -m_st.entryHorizontalInset, -m_st.entryVerticalInset);
    QRectF icon(0, inner.center().y() - m_st.iconSize / 2, m_st.iconSize, m_st.iconSize);
    icon.moveLeft(rtl ? inner.right() - m_st.iconSize : inner.left());
    const NavTab &tab = navTabs()[size_t(index)];
    ui::drawIcon(painter, icon, selected ? tab.railSelectedIcon : tab.railIcon,
        selected ? nav::kSelectedIconColor : m_st.iconColor, rtl);

    // A box of 172 leaves an inner width of 144, and the label gets 108 after the icon and its
    // gap. Right to left it keeps the left edge, since the icon sits on the right.
    QRectF label = inner.adjusted(0, 0, -(m_st.iconSize + m_st.iconGap), 0);
    if (!rtl)
        label.moveLeft(inner.left() + m_st.iconSize + m_st.iconGap);
    const QFont font = labelFont(selected);
    painter.setFont(font);
    painter.setPen(selected ? QColor(Qt::white) : m_st.labelColor);
    const QString text = ui::elidedText(this, QFontMetricsF(font), m_labels[index], label.width());
    // AlignLeft is the leading edge: the painter mirrors it in right-to-left layouts.
    painter.drawText(label, Qt::AlignVCenter | Qt::AlignLeft, text);
}

} // namespace ivra::app
