#include "glow_button.h"

#include "colors.h"
#include "shadow.h"
#include "spinner.h"

#include <i18n/text_pick.h>
#include <ui/animation/animated_value.h>
#include <ui/animation/animation_controller.h>
#include <ui/animation/curves.h>
#include <ui/text/elide.h>
#include <ui/text/icon_painter.h>

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>

namespace ivra::kit {

namespace {

constexpr double kSheenShare = 0.55; // of the shine cycle spent crossing
// Room around the label's advance for glyphs that reach past it.
constexpr double kInkRoom = 4;

} // namespace

double ivraSeg(double value)
{
    return ui::Curves::easeInOut.transform(std::clamp(value / kSheenShare, 0.0, 1.0));
}

IvraGlowButton::IvraGlowButton(QWidget *parent, const IvraGlowButtonStyle &st, IvraGlowButtonOptions options)
    : IvraPressable(parent, st.press, options.label)
    , m_st(st)
    , m_options(std::move(options))
    , m_glow(new Shadow(this, m_st.radius, {}))
    , m_opacity(new ui::AnimatedValue(this, m_st.fadeMs, m_options.enabled ? 1.0 : m_st.disabledOpacity))
    , m_shine(new ui::AnimationController(this, m_st.shineMs))
    , m_spinner(new SpinnerAnimation(this))
{
    setEnabled(m_options.enabled);
    setFixedHeight(int(std::lround(m_options.height)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setOnTap(std::move(m_options.onTap));
    connect(this, &IvraPressable::pressChanged, this, [this](double press) {
        m_glow->setScale(1 + (m_st.pressedScale - 1) * press);
        update();
    });
    connect(m_opacity, &ui::AnimatedValue::changed, this, [this](double opacity) {
        m_glow->setOpacity(opacity);
        update();
    });
    m_glow->setOpacity(m_opacity->value());
    // The sheen crosses in the first part of each cycle and rests out of sight for the rest:
    // only the strip it leaves and the strip it enters are painted again.
    connect(m_shine, &ui::AnimationController::valueChanged, this, [this](double value) {
        const double progress = ivraSeg(value);
        const QRect area = (progress > 0 && progress < 1) ? sheenArea(progress) : QRect();
        if (isEnabled() && !(area | m_sheenArea).isEmpty())
            update(area | m_sheenArea);
        m_sheenArea = area;
    });
    m_shine->repeat();
    m_spinner->setRunning(m_options.loading);
    refreshGlow();
}

void IvraGlowButton::setLabel(const QString &label)
{
    m_contentBox = QRectF();
    m_options.label = label;
    setAccessibleName(label);
    updateGeometry();
    update();
}

void IvraGlowButton::setLoading(bool loading)
{
    if (loading == m_options.loading)
        return;
    m_options.loading = loading;
    m_contentBox = QRectF();
    m_spinner->setRunning(loading);
    if (loading)
        cancelPress();
    update();
}

void IvraGlowButton::setIcon(std::optional<uint> icon)
{
    m_contentBox = QRectF();
    m_options.icon = icon;
    updateGeometry();
    update();
}

void IvraGlowButton::setColor(const QColor &color)
{
    m_options.color = color;
    refreshGlow();
    update();
}

void IvraGlowButton::setTextColor(const QColor &color)
{
    m_options.textColor = color;
    update();
}

bool IvraGlowButton::acceptsTaps() const
{
    return !m_options.loading && IvraPressable::acceptsTaps();
}

QColor IvraGlowButton::textColor() const
{
    return m_options.textColor.isValid() ? m_options.textColor : kNavy;
}

QSize IvraGlowButton::sizeHint() const
{
    const QFontMetricsF metrics(i18n::ivraFont(m_st.labelSize, m_st.labelWeight).font);
    double content = metrics.horizontalAdvance(m_options.label);
    if (m_options.icon)
        content += m_st.iconSize + m_st.iconGap;
    return { int(std::ceil(content + 2 * m_st.paddingX)), int(std::lround(m_options.height)) };
}

void IvraGlowButton::refreshGlow()
{
    if (!isEnabled()) {
        m_glow->setShadows({});
        return;
    }
    const QColor base = m_options.color.isValid() ? m_options.color : QColor(Qt::white);
    m_glow->setShadows(
        { { .color = withAlpha(base, m_st.glowAlpha), .blur = m_st.glowBlur, .spread = m_st.glowSpread } });
}

void IvraGlowButton::resizeEvent(QResizeEvent *event)
{
    m_contentBox = QRectF();
    IvraPressable::resizeEvent(event);
}

void IvraGlowButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LanguageChange
        || event->type() == QEvent::LayoutDirectionChange)
        m_contentBox = QRectF();
    if (event->type() == QEvent::EnabledChange) {
        m_options.enabled = isEnabled();
        m_opacity->animateTo(isEnabled() ? 1.0 : m_st.disabledOpacity);
        refreshGlow();
        update();
    }
    IvraPressable::changeEvent(event);
}

void IvraGlowButton::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    // Pressed, it shrinks about its centre; its glow shrinks with it.
    const double scale = m_glow->scale();
    const double opacity = m_opacity->value();
    m_painting = (scale == 1.0 && opacity >= 1.0) ? event->region() : QRegion(rect());
    if (scale != 1.0) {
        const QPointF centre = QRectF(rect()).center();
        p.translate(centre);
        p.scale(scale, scale);
        p.translate(-centre);
    }
    if (opacity >= 1.0) {
        paintButton(p);
        return;
    }
    // Faded as one picture, so the face does not show through the label.
    const double ratio = devicePixelRatioF();
    QPixmap picture(size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter inner(&picture);
    paintButton(inner);
    inner.end();
    p.setOpacity(opacity);
    p.drawPixmap(0, 0, picture);
}

void IvraGlowButton::paintButton(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face = rect();
    QPainterPath shape;
    shape.addRoundedRect(face, m_st.radius, m_st.radius);
    if (m_options.color.isValid()) {
        p.fillPath(shape, m_options.color);
    } else {
        QLinearGradient fill(face.topLeft(), face.topRight());
        fill.setColorAt(0, Qt::white);
        fill.setColorAt(1, m_st.gradientEnd);
        p.fillPath(shape, fill);
    }
    // The band spans the full height, so along the straight middle the shape clips nothing off it:
    // a paint that stays there (the sheen's strips) needs no clip to the rounded outline.
    const QRectF straight = face.adjusted(m_st.radius, 0, -m_st.radius, 0);
    const bool onlyStraight = straight.contains(QRectF(m_painting.boundingRect()));
    if (isEnabled()) {
        p.save();
        const double progress = ivraSeg(m_shine->value());
        if (!onlyStraight && progress > 0 && progress < 1 && !straight.contains(sheenArea(progress)))
            p.setClipPath(shape);
        paintSheen(p);
        p.restore();
    }
    const QRect content = m_contentBox.toAlignedRect().adjusted(-kInkRoom, -kInkRoom, kInkRoom, kInkRoom);
    if (m_contentBox.isNull() || m_painting.intersects(content))
        paintContent(p, face);
}

QRectF IvraGlowButton::sheenBand(double progress) const
{
    const double w = width();
    return { w * (m_st.sheenStart + progress * m_st.sheenTravel), 0, w * m_st.sheenWidth, double(height()) };
}

QTransform IvraGlowButton::sheenSkew(const QRectF &band) const
{
    const QPointF centre = band.center();
    return QTransform::fromTranslate(-centre.x(), -centre.y()) * QTransform().shear(m_st.sheenSkew, 0)
        * QTransform::fromTranslate(centre.x(), centre.y());
}

QRect IvraGlowButton::sheenArea(double progress) const
{
    const QRectF band = sheenBand(progress);
    return sheenSkew(band).mapRect(band).toAlignedRect().adjusted(-1, -1, 1, 1) & rect();
}

void IvraGlowButton::paintSheen(QPainter &p)
{
    const double progress = ivraSeg(m_shine->value());
    if (progress <= 0 || progress >= 1)
        return;
    const QRectF band = sheenBand(progress);
    QLinearGradient fill(band.topLeft(), band.topRight());
    fill.setColorAt(0, withAlpha(kPeriwinkle, 0));
    fill.setColorAt(0.5, withAlpha(kPeriwinkle, m_st.sheenAlpha));
    fill.setColorAt(1, withAlpha(kPeriwinkle, 0));
    p.setTransform(sheenSkew(band), true);
    p.fillRect(band, fill);
}

void IvraGlowButton::paintContent(QPainter &p, const QRectF &face)
{
    const QColor color = textColor();
    const QRectF area = face.adjusted(m_st.paddingX, 0, -m_st.paddingX, 0);
    if (m_options.loading) {
        const QRectF box(area.center() - QPointF(m_st.spinnerSize / 2, m_st.spinnerSize / 2),
            QSizeF(m_st.spinnerSize, m_st.spinnerSize));
        paintSpinner(p, box, color, m_st.spinnerStroke, m_spinner->phase());
        m_contentBox = box;
        return;
    }
    const i18n::IvraTextStyle style = i18n::ivraFont(m_st.labelSize, m_st.labelWeight);
    const QFontMetricsF metrics(style.font);
    const double iconRoom = m_options.icon ? m_st.iconSize + m_st.iconGap : 0;
    const QString label = ui::elidedText(this, metrics, m_options.label, std::max(0.0, area.width() - iconRoom));
    const double rowWidth = iconRoom + metrics.horizontalAdvance(label);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The row starts at the reading side: icon first, then the label.
    double x = area.center().x() - rowWidth / 2;
    QRectF iconBox;
    QRectF textBox;
    if (!rtl) {
        iconBox = QRectF(x, area.center().y() - m_st.iconSize / 2, m_st.iconSize, m_st.iconSize);
        textBox = QRectF(x + iconRoom, area.top(), rowWidth - iconRoom, area.height());
    } else {
        textBox = QRectF(x, area.top(), rowWidth - iconRoom, area.height());
        iconBox
            = QRectF(x + rowWidth - m_st.iconSize, area.center().y() - m_st.iconSize / 2, m_st.iconSize, m_st.iconSize);
    }
    m_contentBox = m_options.icon ? (iconBox | textBox) : textBox;
    // A sheen strip reaches the icon and the label one at a time; each is drawn only where it does.
    const auto reached = [this](const QRectF &box) {
        return m_painting.intersects(box.toAlignedRect().adjusted(-kInkRoom, -kInkRoom, kInkRoom, kInkRoom));
    };
    if (m_options.icon && reached(iconBox))
        ui::drawIcon(p, iconBox, *m_options.icon, color, rtl);
    if (!reached(textBox))
        return;
    p.setFont(style.font);
    p.setPen(color);
    p.drawText(textBox, Qt::AlignCenter | Qt::TextSingleLine, label);
}

} // namespace ivra::kit
