#include "widget_stage.h"

#include "underlay.h"
#include "widget_picture.h"

#include <QEvent>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ivra::ui {

namespace {

// Stages by target: one may live far above its target.
QHash<const QWidget *, WidgetStage *> &stages()
{
    static QHash<const QWidget *, WidgetStage *> byTarget;
    return byTarget;
}

} // namespace

bool StageLook::isRest() const
{
    return opacity >= 1.0 && offset.isNull() && scale == 1.0 && turns == std::round(turns);
}

StageLook StageLook::then(const StageLook &other) const
{
    return { opacity * other.opacity, offset + other.offset, scale * other.scale, turns + other.turns };
}

QTransform StageLook::transformAbout(QPointF centre) const
{
    QTransform transform;
    transform.translate(centre.x() + offset.x(), centre.y() + offset.y());
    transform.rotate(turns * 360.0);
    transform.scale(scale, scale);
    transform.translate(-centre.x(), -centre.y());
    return transform;
}

WidgetStage::WidgetStage(QWidget *target)
    : Companion(target, Layer::Above)
    , m_key(target)
{
    stages().insert(target, this);
}

WidgetStage::~WidgetStage()
{
    // A widget made since at the same address may have a stage of its own by now.
    if (stages().value(m_key) == this)
        stages().remove(m_key);
}

WidgetStage *WidgetStage::of(QWidget *target)
{
    if (WidgetStage *stage = find(target))
        return stage;
    return new WidgetStage(target);
}

WidgetStage *WidgetStage::find(const QWidget *target)
{
    WidgetStage *stage = target ? stages().value(target) : nullptr;
    // One whose target went waits for its deletion.
    return stage && stage->target() == target ? stage : nullptr;
}

void WidgetStage::setLook(const QObject *source, const StageLook &look)
{
    const auto it = std::ranges::find_if(m_sources, [source](const Source &s) { return s.object == source; });
    if (look.isRest()) {
        if (it == m_sources.end())
            return;
        m_sources.erase(it);
        disconnect(source, &QObject::destroyed, this, nullptr);
    } else if (it != m_sources.end()) {
        it->look = look;
    } else {
        m_sources.push_back({ source, look });
        connect(source, &QObject::destroyed, this, [this, source] { setLook(source, {}); });
    }
    m_look = {};
    for (const Source &s : m_sources)
        m_look = m_look.then(s.look);
    apply();
}

StageLook WidgetStage::look() const
{
    return m_look;
}

void WidgetStage::apply()
{
    // A window (one without a parent yet, or one shown in a graphics scene) has no sibling to be
    // painted from: it paints itself as it is until it has a parent.
    const bool stageable = target() && target()->parentWidget() && !target()->isWindow();
    setActive(!m_look.isRest() && stageable);
    follow();
    update();
}

void WidgetStage::setActive(bool active)
{
    if (active == m_active || !target())
        return;
    m_active = active;
    // Switched off on purpose, so the normal paint pass (and any stage painting around this one)
    // leaves them to this stage.
    target()->setUpdatesEnabled(!active);
    for (Underlay *underlay : Underlay::of(target()))
        underlay->setUpdatesEnabled(!active);
    // Taken once at the first frame of the run; at rest nothing is held.
    m_stale = true;
    if (!active)
        m_picture = QPixmap();
    // Glows and stages from inside hosted above the target come inside its picture while this
    // stage works, and go back to where they have room at rest.
    Underlay::placeAgainInside(target());
    // Over every stage rather than the target's children: it may be tearing them down.
    const auto all = stages();
    for (WidgetStage *inner : all) {
        if (inner->target() && target()->isAncestorOf(inner->target()))
            inner->follow();
    }
}

QRect WidgetStage::pictureRect() const
{
    QRect area = target()->geometry();
    for (const Underlay *underlay : Underlay::of(target()))
        area |= underlay->areaFor(target()->geometry());
    return area;
}

QRect WidgetStage::placeFor(const QRect &targetGeometry) const
{
    const QRectF shown = m_look.transformAbout(QRectF(targetGeometry).center()).mapRect(QRectF(pictureRect()));
    return shown.toAlignedRect().adjusted(-1, -1, 1, 1) & parentWidget()->rect().translated(-homeOffset());
}

QWidget *WidgetStage::hostFor(QWidget *home) const
{
    return Underlay::roomFor(home, pictureRect());
}

bool WidgetStage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == target() && event->type() == QEvent::ParentChange)
        apply();
    // A run shows the picture taken as it began; only a new size needs a new one.
    if (watched == target() && m_active && event->type() == QEvent::Resize) {
        m_stale = true;
        update();
    }
    return Companion::eventFilter(watched, event);
}

void WidgetStage::takePicture()
{
    const QRect area = pictureRect();
    const double ratio = devicePixelRatioF();
    m_picture = QPixmap(area.size() * ratio);
    m_picture.setDevicePixelRatio(ratio);
    m_picture.fill(Qt::transparent);
    m_pictureAt = area.topLeft();
    QPainter painter(&m_picture);
    for (Underlay *underlay : Underlay::of(target()))
        paintWidgetTree(
            underlay, painter, underlay->areaFor(target()->geometry()).topLeft() - m_pictureAt, underlay->rect());
    paintWidgetTree(target(), painter, target()->pos() - m_pictureAt, target()->rect());
    m_stale = false;
}

void WidgetStage::paintEvent(QPaintEvent *)
{
    if (!target() || !m_active || m_look.opacity <= 0.0)
        return;
    if (m_stale || m_picture.isNull())
        takePicture();
    QPainter painter(this);
    painter.translate(homeOffset() - pos()); // the target's parent's coordinates
    const QTransform transform = m_look.transformAbout(QRectF(target()->geometry()).center());
    if (!transform.isIdentity())
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(transform, true);
    painter.setOpacity(std::min(m_look.opacity, 1.0));
    painter.drawPixmap(m_pictureAt, m_picture);
}

} // namespace ivra::ui
