#include "live_layer.h"

#include "ground_layer.h"

#include <core/instances.h>
#include <ui/paint/picture_run.h>

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace ivra::kit {

LiveLayer::LiveLayer(QWidget *widget, Paint paint)
    : m_widget(widget)
    , m_paint(std::move(paint))
{
    instancesOf<LiveLayer>().push_back(this);
}

LiveLayer::~LiveLayer()
{
    std::erase(instancesOf<LiveLayer>(), this);
}

bool LiveLayer::paintsStraight() const
{
    // A run on an ancestor holds the widget with its updates off.
    return m_widget->isVisible() && m_widget->updatesEnabled() && !ui::PictureRun::paintsPicture(m_widget)
        && !reachedOverFromAbove();
}

bool LiveLayer::reachedOverFromAbove() const
{
    // The layer paints the widget last, over whatever is stacked above it: a later sibling of the
    // widget or of an ancestor, or a child (a focus ring). An opaque child is left out of the
    // widget's visible region, so the layer does not paint over it.
    for (const QObject *child : m_widget->children()) {
        const auto *above = qobject_cast<const QWidget *>(child);
        if (above && above->isVisible() && !above->isWindow() && !above->testAttribute(Qt::WA_OpaquePaintEvent)
            && above->geometry().intersects(m_widget->rect()))
            return true;
    }
    const QWidget *top = m_widget->window();
    const QRect area(m_widget->mapTo(top, QPoint()), m_widget->size());
    for (const QWidget *w = m_widget; w != top; w = w->parentWidget()) {
        const QObjectList &siblings = w->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
            const auto *above = qobject_cast<const QWidget *>(siblings[i]);
            if (above && above->isVisible() && !above->isWindow()
                && QRect(above->mapTo(top, QPoint()), above->size()).intersects(area))
                return true;
        }
    }
    return false;
}

GroundLayer *LiveLayer::straightLayer() const
{
    GroundLayer *layer = paintsStraight() ? GroundLayer::under(m_widget) : nullptr;
    return layer && layer->paintsDirectly() ? layer : nullptr;
}

bool LiveLayer::repaintsStraight() const
{
    return straightLayer() != nullptr;
}

void LiveLayer::repaint(const QList<QRect> &parts)
{
    GroundLayer *layer = straightLayer();
    if (!layer) {
        for (const QRect &part : parts)
            m_widget->update(part);
        return;
    }
    const QPoint at = originOver(*layer->m_ground);
    const QRect inside = m_widget->rect();
    QList<QRegion> pieces;
    for (const QRect &part : parts)
        pieces.append(QRegion(part & inside).translated(at));
    layer->paintStraight(std::move(pieces));
}

bool LiveLayer::servedPaint() const
{
    const GroundLayer *layer = GroundLayer::under(m_widget);
    return layer && layer->isTaking() && paintsStraight();
}

QPoint LiveLayer::originOver(const QWidget &ground) const
{
    return m_widget->mapTo(m_widget->window(), QPoint()) - ground.mapTo(ground.window(), QPoint());
}

void LiveLayer::paintOver(QPainter &p, const QWidget &ground, const QRegion &area) const
{
    const QPoint at = originOver(ground);
    const QRegion part = area.translated(-at) & m_widget->visibleRegion();
    if (part.isEmpty())
        return;
    p.save();
    p.translate(at);
    // What a painter begun on the widget starts with.
    p.setLayoutDirection(m_widget->layoutDirection());
    p.setFont(m_widget->font());
    p.setPen(m_widget->palette().color(m_widget->foregroundRole()));
    p.setBrush(Qt::NoBrush);
    p.setRenderHints(QPainter::RenderHints());
    m_paint(p, part);
    p.restore();
}

} // namespace ivra::kit
