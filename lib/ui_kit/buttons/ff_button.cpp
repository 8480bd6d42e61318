/*
 * Sizes and paints a rounded button with an optional icon and a label that shrinks, wraps or is
 * elided to fit. Measuring and painting share the same helpers for padding, icon room and text
 * style, so both reckon with the same space. fitLabel keeps its result in m_labelFont and
 * m_labelText, which paintEvent draws as they are, so a change of text or size has to refit before
 * the next paint. Hover, press and loading come from the base and are read at paint time. The
 * shadow lies outside the widget's own rectangle and is painted through paintCast instead of
 * paintEvent.
 */
#include "ff_button.h"

#include <ui/text/elide.h>
#include <ui/text/icon_painter.h>
#include <ui_kit/kit/box_decoration.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/spinner.h>
#include <ui_kit/theme/theme.h>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace ivra::kit {

namespace {

const QMarginsF kDefaultPadding(16, 0, 16, 0);
constexpr double kDefaultIconSize = 18;
constexpr double kIconGap = 8;
constexpr double kMinHeight = 40;
constexpr double kDisabledBackgroundAlpha = 0.12;
constexpr double kDisabledTextAlpha = 0.38;
constexpr double kSplashAlpha = 0.1;
constexpr double kShadowAlpha = 0.25;

QColor firstValid(const QColor &preferred, const QColor &fallback)
{
    return preferred.isValid() ? preferred : fallback;
}

// Offset and blur follow the elevation: 4 gives a shadow 2 px down with a blur of 8, while 0 or
// less gives none.
std::vector<kit::BoxShadow> elevationShadows(double elevation)
{
    if (elevation <= 0)
        return {};
    return {
        { .color = kit::withAlpha(Qt::black, kShadowAlpha), .offset = QPointF(0, elevation / 2), .blur = elevation * 2 }
    };
}

} // namespace

FFButtonWidget::FFButtonWidget(QWidget *parent, QString text, AsyncAction action, FFButtonOptions options,
    std::optional<uint> icon, bool showLoadingIndicator)
    : FFPressable(parent, options.borderRadius.value_or(0), text, std::move(action), showLoadingIndicator)
    , Casting(static_cast<QWidget &>(*this))
    , m_text(std::move(text))
    , m_options(std::move(options))
    , m_icon(icon)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Reckoned once for the higher elevation, so the reach still holds when hovering raises the
    // shadow.
    m_reach = roundedOut(shadowExtent(
        elevationShadows(std::max(m_options.elevation.value_or(0), m_options.hoverElevation.value_or(0)))));
    if (m_options.width)
        setFixedWidth(int(std::lround(*m_options.width)));
    if (m_options.height)
        setFixedHeight(int(std::lround(*m_options.height)));
    fitLabel();
}

void FFButtonWidget::setText(const QString &text)
{
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    // A new text need not change the button's size, so no resizeEvent can be counted on to refit
    // it.
    fitLabel();
    update();
}

i18n::IvraTextStyle FFButtonWidget::textStyle() const
{
    return m_options.textStyle ? *m_options.textStyle : FlutterFlowTheme::of().titleSmall();
}

QMarginsF FFButtonWidget::padding() const
{
    return m_options.padding.value_or(kDefaultPadding);
}

double FFButtonWidget::iconRoom() const
{
    if (!m_icon)
        return 0;
    // Only the horizontal icon padding takes room here: the default 18 px icon without padding
    // needs 26 with the gap.
    const QMarginsF iconPadding = m_options.iconPadding.value_or(QMarginsF());
    return m_options.iconSize.value_or(kDefaultIconSize) + iconPadding.left() + iconPadding.right() + kIconGap;
}

double FFButtonWidget::radius() const
{
    return m_options.borderRadius.value_or(0);
}

QColor FFButtonWidget::foregroundColor() const
{
    const QColor text = firstValid(textStyle().color, Qt::white);
    // Disabled is tested before hover, so a pointer over a disabled button does not change its
    // colour.
    if (!isEnabled())
        return firstValid(m_options.disabledTextColor, kit::withAlpha(Qt::black, kDisabledTextAlpha));
    if (isHovered())
        return firstValid(m_options.hoverTextColor, text);
    return text;
}

QColor FFButtonWidget::backgroundColor() const
{
    const QColor base = firstValid(m_options.color, FlutterFlowTheme::of().primary());
    if (!isEnabled())
        return firstValid(m_options.disabledColor, kit::withAlpha(Qt::black, kDisabledBackgroundAlpha));
    if (isHovered())
        return firstValid(m_options.hoverColor, base);
    return base;
}

QSize FFButtonWidget::sizeHint() const
{
    // Measured from the text even while loading: the spinner takes the label's place.
    const i18n::IvraTextStyle style = textStyle();
    const QFontMetricsF metrics(style.font);
    const QMarginsF pad = padding();
    // A size given is rounded as its fixed size is; one measured, up.
    const int width = m_options.width
        ? int(std::lround(*m_options.width))
        : int(std::ceil(pad.left() + iconRoom() + metrics.horizontalAdvance(m_text) + pad.right()));
    const int height = m_options.height
        ? int(std::lround(*m_options.height))
        : int(std::ceil(std::max(kMinHeight, metrics.height() + pad.top() + pad.bottom())));
    return { width, height };
}

// Tries the style's font size, then one pixel less each time down to kMinFontSize, and keeps the
// first at which the wrapped text fits the width, the line count and the height. From 15 that is
// 15, 14, 13 and 12. If none fits, the text is elided in the last font tried; a style already
// below the minimum skips the loop and is elided at its own size.
void FFButtonWidget::fitLabel()
{
    const i18n::IvraTextStyle style = textStyle();
    const QMarginsF pad = padding();
    const QRect box = rect();
    const double available = std::max(0.0, box.width() - pad.left() - pad.right() - iconRoom());
    const double availableHeight = std::max(0.0, box.height() - pad.top() - pad.bottom());
    const int maxLines = m_options.maxLines.value_or(1);
    QFont font = style.font;
    for (int smaller = 0; style.fontSize - smaller >= kMinFontSize; ++smaller) {
        font.setPixelSize(int(style.fontSize - smaller));
        const QFontMetricsF metrics(font);
        // The height is left practically open so that only the width forces a wrap. A single word
        // too long to break comes back wider than available and fails the width test.
        const QRectF needed = metrics.boundingRect(QRectF(0, 0, available, 1e6), Qt::TextWordWrap, m_text);
        // The 0.01 absorbs rounding: 40.1 px of text at a spacing of 20 is 2.005 lines, which
        // would otherwise count as 3.
        const int lines = int(std::ceil(needed.height() / metrics.lineSpacing() - 0.01));
        if (needed.width() <= available + 0.5 && lines <= maxLines && needed.height() <= availableHeight + 0.5) {
            m_labelFont = font;
            m_labelText = m_text;
            return;
        }
    }
    m_labelFont = font;
    // The result is wrapped when drawn, so the budget is the width of the lines together: 2 lines
    // of 100 px allow 200.
    m_labelText = ui::elidedText(this, QFontMetricsF(font), m_text, available * maxLines);
}

double FFButtonWidget::elevation() const
{
    return isHovered() && m_options.hoverElevation ? *m_options.hoverElevation : m_options.elevation.value_or(0);
}

void FFButtonWidget::resizeEvent(QResizeEvent *event)
{
    FFPressable::resizeEvent(event);
    fitLabel();
}

void FFButtonWidget::enterEvent(QEnterEvent *event)
{
    // The base records the hover first, so elevation() already gives the new value when
    // castChanged runs.
    FFPressable::enterEvent(event);
    update();
    // Only a hover elevation changes the shadow its holder paints.
    if (m_options.hoverElevation)
        castChanged();
}

void FFButtonWidget::leaveEvent(QEvent *event)
{
    FFPressable::leaveEvent(event);
    update();
    if (m_options.hoverElevation)
        castChanged();
}

QRect FFButtonWidget::castArea() const
{
    return elevation() > 0 ? rect().marginsAdded(m_reach) : QRect();
}

void FFButtonWidget::paintCast(QPainter &p, const QRegion &)
{
    p.setRenderHint(QPainter::Antialiasing);
    paintBoxShadows(p, QRectF(rect()), radius(), elevationShadows(elevation()));
}

void FFButtonWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    const std::optional<BorderSide> side
        = isHovered() && m_options.hoverBorderSide ? m_options.hoverBorderSide : m_options.borderSide;
    const double borderWidth = side ? side->width : 0;
    // A stroke is centred on its path, so insetting by half its width keeps the border inside the
    // widget: a 2 px border insets by 1.
    const QRectF face = box.adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2);
    QPainterPath shape;
    shape.addRoundedRect(face, radius(), radius());
    p.fillPath(shape, backgroundColor());
    if (press() > 0 && isEnabled())
        p.fillPath(shape, firstValid(m_options.splashColor, kit::withAlpha(foregroundColor(), kSplashAlpha)));
    if (side && borderWidth > 0)
        p.strokePath(shape, QPen(side->color, borderWidth));

    const QMarginsF pad = padding();
    const QRectF area = box.marginsRemoved(pad);
    const QFontMetricsF metrics(m_labelFont);
    // Measured as one line in the fitted font and capped at the room left, so a label that wraps
    // takes all of that room.
    const double labelWidth = std::min(metrics.horizontalAdvance(m_text), std::max(0.0, area.width() - iconRoom()));
    const double groupWidth = iconRoom() + labelWidth;
    double x = area.left();
    // With 100 px of content, 26 for the icon and a 50 px label, the group is 76 wide and starts
    // 12 from the left when centred, 24 when right-aligned.
    if (m_options.textAlign & Qt::AlignHCenter)
        x = area.center().x() - groupWidth / 2;
    else if (m_options.textAlign & Qt::AlignRight)
        x = area.right() - groupWidth;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    QRectF iconBox;
    QRectF labelBox(x + iconRoom(), area.top(), labelWidth, area.height());
    if (m_icon) {
        const QMarginsF iconPadding = m_options.iconPadding.value_or(QMarginsF());
        const double size = m_options.iconSize.value_or(kDefaultIconSize);
        iconBox = QRectF(x + iconPadding.left(), area.center().y() - size / 2, size, size);
    }
    if (rtl) {
        // The row starts at the right: mirror both boxes within the content area.
        const auto mirror = [&](const QRectF &r) {
            // In an area from 16 to 116, an icon at 16 to 34 lands at 98 to 116.
            return QRectF(area.left() + area.right() - r.right(), r.top(), r.width(), r.height());
        };
        iconBox = mirror(iconBox);
        labelBox = mirror(labelBox);
    }
    if (m_icon) {
        const QColor iconColor = isEnabled() ? firstValid(m_options.iconColor, foregroundColor()) : foregroundColor();
        ui::drawIcon(p, iconBox, *m_icon, iconColor, rtl);
    }
    // The icon is already drawn and stays; only the label gives way. The spinner keeps the text
    // style's colour, whatever the hover or disabled colours are.
    if (isLoading()) {
        const QRectF spinner(
            labelBox.center() - QPointF(kSpinnerSize / 2, kSpinnerSize / 2), QSizeF(kSpinnerSize, kSpinnerSize));
        kit::paintSpinner(p, spinner, firstValid(textStyle().color, Qt::white), kSpinnerStroke, spinnerPhase());
        return;
    }
    p.setFont(m_labelFont);
    p.setPen(foregroundColor());
    p.drawText(labelBox, Qt::AlignCenter | Qt::TextWordWrap, m_labelText);
}

} // namespace ivra::kit
