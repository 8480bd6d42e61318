#include "widget_stage.h"

#include "underlay.h"
#include "widget_picture.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ivra::ui {

namespace {

// Events inside a held picture's widget after which it may look different.
bool changesLooks(QEvent::Type type)
{
    switch (type) {
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::EnabledChange:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::LanguageChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Hide:
        return true;
    default:
        return false;
    }
}

// Every stage: one may live far above its target.
std::vector<WidgetStage *> &registry()
{
    static std::vector<WidgetStage *> stages;
    return stages;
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
{
    registry().push_back(this);
}

WidgetStage::~WidgetStage()
{
    std::erase(registry(), this);
}

WidgetStage *WidgetStage::of(QWidget *target)
{
    if (WidgetStage *stage = find(target))
        return stage;
    return new WidgetStage(target);
}

WidgetStage *WidgetStage::find(const QWidget *target)
{
    if (!target)
        return nullptr;
    const auto it = std::ranges::find_if(registry(), [target](const WidgetStage *s) { return s->target() == target; });
    return it == registry().end() ? nullptr : *it;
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
    m_stale = true;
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
    if (active) {
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
        m_picture = QPixmap();
    }
    // Glows and stages from inside hosted above the target come inside its picture while this
    // stage works, and go back to where they have room at rest.
    Underlay::placeAgainInside(target());
    for (WidgetStage *inner : registry()) {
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
    if (m_active && changesLooks(event->type()) && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (widget == target() || (target() && target()->isAncestorOf(widget))) {
            m_stale = true;
            update();
        }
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
