#include "glow_button.h"

#include "colors.h"
#include "label_fit.h"
#include "paint_picture.h"
#include "spinner.h"

#include <i18n/text_pick.h>
#include <ui/animation/animated_value.h>
#include <ui/animation/animation_controller.h>
#include <ui/animation/curves.h>
#include <ui/text/icon_painter.h>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRegion>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace ivra::kit {

namespace {

constexpr double kSheenShare = 0.55; // of the shine cycle spent crossing
// Room around the label's advance for glyphs that reach past it.
constexpr int kInkRoom = 4;
constexpr int kEdgeBandRows = 16; // device pixels, a few spans a row
constexpr int kBandRows = 64; // device pixels, one span a row
// A label with too little room steps down the type scale to this, then takes a second line.
constexpr double kMinLabelSize = 14;
constexpr int kMaxLabelLines = 2;

QRect inkBox(const QRectF &box)
{
    return box.toAlignedRect().adjusted(-kInkRoom, -kInkRoom, kInkRoom, kInkRoom);
}

// The logical pixels whose device pixels (ratio to each) picture covers completely, row by row:
// on a convex shape each row's opaque pixels are one run.
QRegion opaquePixels(const QImage &picture, int ratio)
{
    QRegion opaque;
    for (int y = 0; y < picture.height() / ratio; ++y) {
        int left = 0;
        int right = picture.width() / ratio - 1;
        for (int row = y * ratio; row < (y + 1) * ratio; ++row) {
            const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(row));
            int first = 0;
            while (first < picture.width() && qAlpha(line[first]) < 255)
                ++first;
            int last = picture.width() - 1;
            while (last >= first && qAlpha(line[last]) < 255)
                --last;
            left = std::max(left, (first + ratio - 1) / ratio);
            right = std::min(right, (last + 1) / ratio - 1);
        }
        if (left <= right)
            opaque += QRect(left, y, right - left + 1, 1);
    }
    return opaque;
}

// Whether p lays each logical pixel on whole device pixels.
bool onWholePixels(const QPainter &p)
{
    const QTransform device = p.deviceTransform();
    const double ratio = p.device()->devicePixelRatioF();
    const auto whole = [](double v) { return v == std::round(v); };
    return device.type() <= QTransform::TxScale && device.m11() == ratio && device.m22() == ratio && whole(ratio)
        && whole(device.dx()) && whole(device.dy());
}

} // namespace

// Where the label (or icon) goes: the label fitted to the room there is, shaped once.
struct IvraGlowButton::Content {
    QRectF iconBox; // null without an icon
    QRectF textBox;
    std::shared_ptr<QTextLayout> text;
    QPointF textAt; // where the text's line is drawn
    bool clipText = false; // its line is wider than textBox
};

// The button at rest at one pixel ratio: its fill, the fill with the content on it, which
// pixels the fill covers completely, and the content's place. A frame of the sheen copies these
// instead of filling the rounded outline and laying out the label again.
struct IvraGlowButton::Face {
    struct Key {
        QSize size;
        double ratio = 1;
        QColor color;
        QColor textColor;
        QString label;
        std::optional<uint> icon;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        QFont font;
        bool operator==(const Key &) const = default;
    };
    Key key;
    QPixmap fill;
    QPixmap rest;
    QRegion opaque;
    Content content;
};

// Covers the button's straight middle while the sheen crosses and the face there is opaque: Qt
// then repaints the sheen's strips there alone, without the backdrop, the glow and the parents
// under it. At rest it is hidden, so the button and what lies under it paint as one.
class IvraGlowButton::Pane final : public QWidget {
public:
    explicit Pane(IvraGlowButton *button)
        : QWidget(button)
        , m_button(button)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        // Scaled, its edges are not whole pixels, so it is not opaque.
        if (!onWholePixels(p)) {
            m_button->m_paneFits = false;
            QMetaObject::invokeMethod(m_button, &IvraGlowButton::refreshPane, Qt::QueuedConnection);
        }
        p.translate(-pos());
        m_button->paintRegion(p, event->region().translated(pos()));
    }

private:
    IvraGlowButton *m_button;
};

double ivraSeg(double value)
{
    return ui::Curves::easeInOut.transform(std::clamp(value / kSheenShare, 0.0, 1.0));
}

IvraGlowButton::IvraGlowButton(QWidget *parent, const IvraGlowButtonStyle &st, IvraGlowButtonOptions options)
    : IvraPressable(parent, st.press, options.label, nullptr)
    , Casting(static_cast<QWidget &>(*this))
    , m_st(st)
    , m_options(std::move(options))
    , m_opacity(new ui::AnimatedValue(this, m_st.fadeMs, m_options.enabled ? 1.0 : m_st.disabledOpacity))
    , m_shine(new ui::AnimationController(this, m_st.shineMs))
    , m_spinner(new SpinnerAnimation(this))
    , m_pane(new Pane(this))
{
    setEnabled(m_options.enabled);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setOnTap(std::move(m_options.onTap));
    connect(this, &IvraPressable::pressChanged, this, &IvraGlowButton::glowChanged);
    connect(m_opacity, &ui::AnimatedValue::changed, this, &IvraGlowButton::glowChanged);
    // The sheen crosses in the first part of each cycle and rests out of sight for the rest:
    // only the strip it leaves and the strip it enters are painted again, and the resting part
    // of the cycle asks for no frames.
    connect(m_shine, &ui::AnimationController::valueChanged, this, [this](double value) {
        const QRect area = isEnabled() ? sheenArea(sheenProgress()) : QRect();
        const QRect changed = area | m_sheenArea;
        m_sheenArea = area;
        refreshPane();
        if (!changed.isEmpty())
            repaintArea(changed);
        if (value >= kSheenShare)
            m_shine->idleUntilNextCycle();
    });
    m_shine->repeat();
    m_spinner->setRunning(m_options.loading);
    refreshPane();
}

IvraGlowButton::~IvraGlowButton() = default;

void IvraGlowButton::setLabel(const QString &label)
{
    m_options.label = label;
    setAccessibleName(label);
    updateGeometry();
    repaintArea(rect());
}

void IvraGlowButton::setLoading(bool loading)
{
    if (loading == m_options.loading)
        return;
    m_options.loading = loading;
    m_spinner->setRunning(loading);
    if (loading)
        cancelPress();
    refreshPane();
    update();
}

void IvraGlowButton::setIcon(std::optional<uint> icon)
{
    m_options.icon = icon;
    updateGeometry();
    repaintArea(rect());
}

void IvraGlowButton::setColor(const QColor &color)
{
    m_options.color = color;
    glowChanged();
}

void IvraGlowButton::glowChanged()
{
    refreshPane();
    update();
    castChanged();
}

void IvraGlowButton::setTextColor(const QColor &color)
{
    m_options.textColor = color;
    repaintArea(rect());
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

std::vector<BoxShadow> IvraGlowButton::glows() const
{
    if (!isEnabled())
        return {};
    return { m_st.glow.around(m_options.color.isValid() ? m_options.color : QColor(Qt::white)) };
}

double IvraGlowButton::scale() const
{
    return 1 + (m_st.pressedScale - 1) * press();
}

double IvraGlowButton::opacity() const
{
    return m_opacity->value();
}

QRect IvraGlowButton::opaqueMiddle() const
{
    const int inset = int(std::ceil(m_st.radius));
    const bool opaqueFill
        = m_options.color.isValid() ? m_options.color.alpha() == 255 : m_st.gradientEnd.alpha() == 255;
    const bool asIs = scale() == 1.0 && opacity() >= 1.0;
    // Its edges are whole pixels only at a whole pixel ratio and outside a graphics view's proxy.
    const double ratio = devicePixelRatioF();
    const bool fits = m_paneFits && ratio == std::round(ratio) && !window()->graphicsProxyWidget();
    if (!fits || !opaqueFill || !asIs || width() <= 2 * inset)
        return {};
    return rect().adjusted(inset, 0, -inset, 0);
}

void IvraGlowButton::refreshPane()
{
    const QRect middle = opaqueMiddle();
    const bool shown = !m_sheenArea.isEmpty() && !m_options.loading && !middle.isEmpty();
    if (shown)
        m_pane->setGeometry(middle);
    m_pane->setVisible(shown);
}

void IvraGlowButton::repaintArea(const QRect &area)
{
    if (m_pane->isHidden()) {
        update(area);
        return;
    }
    const QRect covered = area & m_pane->geometry();
    if (!covered.isEmpty())
        m_pane->update(covered.translated(-m_pane->pos()));
    const QRegion rest = QRegion(area) - covered;
    if (!rest.isEmpty())
        update(rest);
}

void IvraGlowButton::resizeEvent(QResizeEvent *event)
{
    IvraPressable::resizeEvent(event);
    refreshPane();
}

void IvraGlowButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        m_options.enabled = isEnabled();
        m_opacity->animateTo(isEnabled() ? 1.0 : m_st.disabledOpacity);
        glowChanged();
    }
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LanguageChange
        || event->type() == QEvent::LayoutDirectionChange)
        repaintArea(rect());
    IvraPressable::changeEvent(event);
}

void IvraGlowButton::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    paintRegion(p, event->region());
}

QRect IvraGlowButton::castArea() const
{
    return glows().empty() || opacity() <= 0 ? QRect() : rect().marginsAdded(m_st.glow.room());
}

void IvraGlowButton::paintCast(QPainter &p, const QRegion &region)
{
    const std::vector<BoxShadow> shadows = glows();
    // A repaint the opaque face covers (the backdrop's glyphs passing under it) shows none of it.
    if (shadows.empty() || opacity() <= 0 || (onWholePixels(p) && opaqueMiddle().contains(region.boundingRect())))
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(p.opacity() * opacity());
    const QRectF box(rect());
    // Pressed, it shrinks about the button's centre with the button.
    if (scale() != 1.0) {
        p.translate(box.center());
        p.scale(scale(), scale());
        p.translate(-box.center());
    }
    paintBoxShadows(p, box, m_st.radius, shadows);
    p.restore();
}

void IvraGlowButton::paintRegion(QPainter &p, const QRegion &region)
{
    const double scale = this->scale();
    const double opacity = this->opacity();
    if (scale == 1.0 && opacity >= 1.0 && paintFromFace(p, region))
        return;
    if (scale == 1.0 && opacity >= 1.0) {
        paintDirect(p, region);
        return;
    }
    // Pressed, it shrinks about its centre; its glow shrinks with it.
    const QRect button = rect();
    if (scale != 1.0) {
        const QPointF centre = QRectF(button).center();
        p.translate(centre);
        p.scale(scale, scale);
        p.translate(-centre);
    }
    if (opacity >= 1.0) {
        paintDirect(p, button);
        return;
    }
    // Faded as one picture, so the face does not show through the label.
    const double ratio = devicePixelRatioF();
    QPixmap picture(button.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter inner(&picture);
    paintDirect(inner, button);
    inner.end();
    p.setOpacity(opacity);
    p.drawPixmap(0, 0, picture);
}

const IvraGlowButton::Face &IvraGlowButton::face(const QPainter &p)
{
    const i18n::IvraTextStyle style = i18n::ivraFont(m_st.labelSize, m_st.labelWeight);
    Face::Key key { .size = rect().size(),
        .ratio = p.device()->devicePixelRatioF(),
        .color = m_options.color,
        .textColor = textColor(),
        .label = m_options.label,
        .icon = m_options.icon,
        .direction = layoutDirection(),
        .font = style.font };
    if (m_face && m_face->key == key)
        return *m_face;
    auto face = std::make_unique<Face>();
    face->key = key;
    face->content = content();
    face->fill = QPixmap((QSizeF(key.size) * key.ratio).toSize());
    face->fill.setDevicePixelRatio(key.ratio);
    face->fill.fill(Qt::transparent);
    QPainter q(&face->fill);
    q.setRenderHints(p.renderHints() | QPainter::Antialiasing);
    q.fillPath(outline(), fillBrush());
    q.end();
    face->opaque = opaquePixels(face->fill.toImage(), int(key.ratio));
    face->rest = face->fill.copy();
    face->rest.setDevicePixelRatio(key.ratio);
    q.begin(&face->rest);
    // What a painter begun on the button starts with, as paintDirect leaves it.
    q.setLayoutDirection(layoutDirection());
    q.setRenderHints(p.renderHints() | QPainter::Antialiasing);
    paintContent(q, face->content, rect());
    q.end();
    m_face = std::move(face);
    return *m_face;
}

bool IvraGlowButton::paintFromFace(QPainter &p, const QRegion &region)
{
    // Copied pixel for pixel only where each of the button's pixels is whole device pixels.
    if (m_options.loading || !onWholePixels(p))
        return false;
    const Face &face = this->face(p);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect sheen = isEnabled() ? sheenArea(sheenProgress()) : QRect();
    // Where the sheen passes, the fill, the sheen and the content are painted in that order; the
    // outline's antialiased edge is filled as it was, so it blends the same over what lies below.
    const QRegion passing = region & sheen;
    const QRegion edge = region - face.opaque;
    copyParts(p, face.rest, (region & face.opaque) - passing);
    copyParts(p, face.fill, passing & face.opaque);
    // Band by band: the edge is a few spans a row, and Qt's raster engine hands a blend of more
    // than 96 to its thread pool, whose wake-ups cost more than the blend.
    const int band = std::max(1, int(kEdgeBandRows / face.key.ratio));
    const QRect button = rect();
    for (int top = 0; top < button.height() && !edge.isEmpty(); top += band) {
        const QRegion part = edge & QRect(0, top, button.width(), band);
        if (part.isEmpty())
            continue;
        p.save();
        p.setClipRegion(part);
        p.fillPath(outline(), fillBrush());
        p.restore();
    }
    const QRegion drawn = passing | edge;
    paintSheen(p, passing);
    p.save();
    p.setClipRegion(drawn, Qt::IntersectClip);
    paintContent(p, face.content, drawn);
    p.restore();
    return true;
}

void IvraGlowButton::paintDirect(QPainter &p, const QRegion &region)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(outline(), fillBrush());
    paintSheen(p, region & sheenArea(sheenProgress()));
    if (m_options.loading) {
        const QRectF area = QRectF(rect()).adjusted(m_st.paddingX, 0, -m_st.paddingX, 0);
        const QRectF box(area.center() - QPointF(m_st.spinnerSize / 2, m_st.spinnerSize / 2),
            QSizeF(m_st.spinnerSize, m_st.spinnerSize));
        paintSpinner(p, box, textColor(), m_st.spinnerStroke, m_spinner->phase());
        return;
    }
    paintContent(p, content(), region);
}

QPainterPath IvraGlowButton::outline() const
{
    QPainterPath shape;
    shape.addRoundedRect(rect(), m_st.radius, m_st.radius);
    return shape;
}

QBrush IvraGlowButton::fillBrush() const
{
    if (m_options.color.isValid())
        return m_options.color;
    const QRectF face = rect();
    QLinearGradient fill(face.topLeft(), face.topRight());
    fill.setColorAt(0, Qt::white);
    fill.setColorAt(1, m_st.gradientEnd);
    return fill;
}

double IvraGlowButton::sheenProgress() const
{
    return ivraSeg(m_shine->value());
}

QRectF IvraGlowButton::sheenBand(double progress) const
{
    const QRect button = rect();
    const double w = button.width();
    return { w * (m_st.sheenStart + progress * m_st.sheenTravel), 0, w * m_st.sheenWidth, double(button.height()) };
}

QTransform IvraGlowButton::sheenSkew(const QRectF &band) const
{
    const QPointF centre = band.center();
    return QTransform::fromTranslate(-centre.x(), -centre.y()) * QTransform().shear(m_st.sheenSkew, 0)
        * QTransform::fromTranslate(centre.x(), centre.y());
}

QRect IvraGlowButton::sheenArea(double progress) const
{
    if (progress <= 0 || progress >= 1)
        return {};
    const QRectF band = sheenBand(progress);
    return sheenSkew(band).mapRect(band).toAlignedRect().adjusted(-1, -1, 1, 1) & rect();
}

void IvraGlowButton::paintSheen(QPainter &p, const QRegion &region)
{
    if (region.isEmpty() || !isEnabled())
        return;
    const double progress = sheenProgress();
    const QRectF band = sheenBand(progress);
    const QTransform skew = sheenSkew(band);
    QLinearGradient fill(band.topLeft(), band.topRight());
    fill.setColorAt(0, withAlpha(kPeriwinkle, 0));
    fill.setColorAt(0.5, withAlpha(kPeriwinkle, m_st.sheenAlpha));
    fill.setColorAt(1, withAlpha(kPeriwinkle, 0));
    const double ratio = p.device()->devicePixelRatioF();
    // Band by band of rows, each under a rectangle: Qt's raster engine hands a blend of more than
    // 96 spans to its thread pool, whose wake-ups cost more than the blend.
    const auto fillUnder = [&](const QRegion &area, int deviceRows, bool outlined) {
        const int rows = std::max(1, int(deviceRows / ratio));
        for (const QRect &part : area) {
            for (int top = part.top(); top <= part.bottom(); top += rows) {
                p.save();
                p.setClipRect(part & QRect(part.left(), top, part.width(), rows));
                if (outlined)
                    p.setClipPath(outline(), Qt::IntersectClip);
                // The band fades to nothing at its sides: unantialiased, a row is one span.
                p.setRenderHint(QPainter::Antialiasing, false);
                p.setTransform(skew, true);
                p.fillRect(band, fill);
                p.restore();
            }
        }
    };
    // The band spans the full height, so along the straight middle the outline clips nothing off it;
    // it is clipped to the outline only over the rounded ends.
    const int inset = int(std::ceil(m_st.radius));
    const QRect straight = rect().adjusted(inset, 0, -inset, 0);
    fillUnder(region & straight, kBandRows, false);
    fillUnder(region - straight, kEdgeBandRows, true);
}

IvraGlowButton::Content IvraGlowButton::content() const
{
    const QRectF area = QRectF(rect()).adjusted(m_st.paddingX, 0, -m_st.paddingX, 0);
    const double iconRoom = m_options.icon ? m_st.iconSize + m_st.iconGap : 0;
    const int weight = m_st.labelWeight;
    const LabelFit fit { .sizes = typeScaleDown(m_st.labelSize, kMinLabelSize),
        .font = [weight](double size) { return i18n::ivraFont(size, weight).font; },
        .maxLines = kMaxLabelLines };
    const FittedLabel label = fitLabel(
        this, m_options.label, fit, { std::max(0.0, area.width() - iconRoom), area.height() }, layoutDirection());
    Content content;
    content.text = label.layout;
    const double rowWidth = iconRoom + label.extent.width();
    // The row starts at the reading side: icon first, then the label.
    const double x = area.center().x() - rowWidth / 2;
    const double iconTop = area.center().y() - m_st.iconSize / 2;
    if (layoutDirection() == Qt::LeftToRight) {
        if (m_options.icon)
            content.iconBox = QRectF(x, iconTop, m_st.iconSize, m_st.iconSize);
        content.textBox = QRectF(x + iconRoom, area.top(), label.extent.width(), area.height());
    } else {
        if (m_options.icon)
            content.iconBox = QRectF(x + rowWidth - m_st.iconSize, iconTop, m_st.iconSize, m_st.iconSize);
        content.textBox = QRectF(x, area.top(), label.extent.width(), area.height());
    }
    const QRectF box = content.textBox;
    content.textAt = { box.x(), box.y() + (box.height() - label.extent.height()) / 2 };
    content.clipText = label.extent.width() > area.width() - iconRoom || label.extent.height() > box.height();
    return content;
}

void IvraGlowButton::paintContent(QPainter &p, const Content &content, const QRegion &region)
{
    // The sheen's strips reach the icon and the label one at a time; each is drawn only where they do.
    const QColor color = textColor();
    if (m_options.icon && region.intersects(inkBox(content.iconBox)))
        ui::drawIcon(p, content.iconBox, *m_options.icon, color, layoutDirection() == Qt::RightToLeft);
    if (region.intersects(inkBox(content.textBox))) {
        p.save();
        if (content.clipText)
            p.setClipRect(content.textBox, Qt::IntersectClip);
        p.setPen(color);
        content.text->draw(&p, content.textAt);
        p.restore();
    }
}

} // namespace ivra::kit
