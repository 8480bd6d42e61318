#include "underlay.h"

#include "widget_stage.h"

#include <QPainter>

namespace ivra::ui {

Underlay::Underlay(QWidget *target, QMargins reach)
    : Companion(target, Layer::Below)
    , m_reach(reach)
{
    // Made while its widget is on a stage: the stage paints it.
    if (const WidgetStage *stage = WidgetStage::find(target); stage && stage->isActive())
        setUpdatesEnabled(false);
    follow();
}

std::vector<Underlay *> Underlay::of(const QWidget *target)
{
    std::vector<Underlay *> found;
    if (!target || !target->parentWidget())
        return found;
    for (QObject *sibling : target->parentWidget()->children()) {
        auto *underlay = qobject_cast<Underlay *>(sibling);
        if (underlay && underlay->target() == target)
            found.push_back(underlay);
    }
    return found;
}

void Underlay::setReach(QMargins reach)
{
    if (reach == m_reach)
        return;
    m_reach = reach;
    follow();
}

void Underlay::paintEvent(QPaintEvent *)
{
    if (!target())
        return;
    QPainter painter(this);
    paintUnder(painter, QRectF(QPointF(m_reach.left(), m_reach.top()), QSizeF(target()->size())));
}

} // namespace ivra::ui
