#include "chip.h"

#include <i18n/typeface.h>
#include <ui_kit/kit/colors.h>

#include <ui/animation/tween.h>
#include <ui/text/elide.h>
#include <ui/text/icon_painter.h>

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

namespace ivra::kit {

namespace {

constexpr double kPadX = 9;
constexpr double kPadY = 4;
constexpr double kRadius = 20;
constexpr double kIconSize = 13;
constexpr double kChipIconGap = 4;
constexpr double kDarken = 0.3;

i18n::IvraTextStyle labelStyle()
{
    return i18n::ivraFont(12.5, 800);
}

} // namespace

IvraChip::IvraChip(QWidget *parent, QString label, QColor color, std::optional<uint> icon)
    : QWidget(parent)
    , m_label(std::move(label))
    , m_color(std::move(color))
    , m_icon(icon)
{
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QColor IvraChip::inkColor() const
{
    return ui::lerp(m_color, QColor(Qt::black), kDarken);
}

QSize IvraChip::sizeHint() const
{
    const QFontMetricsF metrics(labelStyle().font);
    const double icon = m_icon ? kIconSize + kChipIconGap : 0;
    const double height = qMax(metrics.height(), m_icon ? kIconSize : 0.0) + 2 * kPadY;
    return { qCeil(2 * kPadX + icon + metrics.horizontalAdvance(m_label)), qCeil(height) };
}

QSize IvraChip::minimumSizeHint() const
{
    const double icon = m_icon ? kIconSize + kChipIconGap : 0;
    return { qCeil(2 * kPadX + icon), sizeHint().height() };
}

void IvraChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(m_color, 0.14));
    p.drawRoundedRect(rect(), kRadius, kRadius);

    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QColor ink = inkColor();
    QRectF content = QRectF(rect()).adjusted(kPadX, kPadY, -kPadX, -kPadY);
    if (m_icon) {
        const double x = rtl ? content.right() - kIconSize : content.left();
        ui::drawIcon(p, QRectF(x, content.center().y() - kIconSize / 2, kIconSize, kIconSize), *m_icon, ink, rtl);
        content.adjust(rtl ? 0 : kIconSize + kChipIconGap, 0, rtl ? -(kIconSize + kChipIconGap) : 0, 0);
    }
    const i18n::IvraTextStyle style = labelStyle();
    p.setFont(style.font);
    p.setPen(ink);
    const QString text = ui::elidedText(this, QFontMetricsF(style.font), m_label, content.width());
    p.drawText(content, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute, text);
}

} // namespace ivra::kit
