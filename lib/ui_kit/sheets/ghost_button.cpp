#include "ghost_button.h"

#include "sheet_style.h"

#include <i18n/typeface.h>

#include <ui/text/icon_painter.h>

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

namespace ivra::kit {

namespace {

constexpr double kGhostRadius = 19;
constexpr double kGhostIconSize = 20;
constexpr double kGhostIconGap = 8;
constexpr double kGhostPadding = 16;
constexpr IvraPressStyle kGhostPress = { .haptic = ui::HapticKind::LightImpact, .ringRadius = kGhostRadius };

i18n::IvraTextStyle ghostLabelStyle()
{
    return i18n::ivraFont(16.5, 800);
}

} // namespace

IvraGhostButton::IvraGhostButton(QWidget *parent, Options options)
    : IvraPressable(parent, kGhostPress, options.label, options.haptics)
    , m_options(std::move(options))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(qRound(m_options.height));
    setOnTap(std::move(m_options.onTap));
}

QSize IvraGhostButton::sizeHint() const
{
    const double text = QFontMetricsF(ghostLabelStyle().font).horizontalAdvance(m_options.label);
    const double icon = m_options.icon ? kGhostIconSize + kGhostIconGap : 0;
    return { qCeil(text + icon + 2 * kGhostPadding), qRound(m_options.height) };
}

QSize IvraGhostButton::minimumSizeHint() const
{
    return { qRound(2 * kGhostPadding), qRound(m_options.height) };
}

void IvraGhostButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(withAlpha(Qt::white, 0.25), 1));
    p.setBrush(withAlpha(Qt::white, 0.10));
    p.drawRoundedRect(box, kGhostRadius, kGhostRadius);

    const i18n::IvraTextStyle style = ghostLabelStyle();
    const double icon = m_options.icon ? kGhostIconSize + kGhostIconGap : 0;
    const double room = width() - 2 * kGhostPadding - icon;
    const QString text = sheets::elided(this, m_options.label, style, int(room));
    const double textWidth = QFontMetricsF(style.font).horizontalAdvance(text);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    double x = (width() - textWidth - icon) / 2;
    if (m_options.icon) {
        const double iconX = rtl ? x + textWidth + kGhostIconGap : x;
        ui::drawIcon(p, QRectF(iconX, (height() - kGhostIconSize) / 2, kGhostIconSize, kGhostIconSize), *m_options.icon,
            Qt::white, rtl);
        if (!rtl)
            x += icon;
    }
    p.setFont(style.font);
    p.setPen(Qt::white);
    p.drawText(QRectF(x, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft | Qt::AlignAbsolute, text);
}

} // namespace ivra::kit
