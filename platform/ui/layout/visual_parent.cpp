/*
 * Climbs one step: an ordinary parent wins, and only a parentless widget is looked up through its
 * graphics proxy, ending at the scene's first view.
 */
#include "visual_parent.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QWidget>

namespace ivra::ui {

QWidget *visualParent(const QWidget *widget)
{
    if (QWidget *parent = widget->parentWidget())
        return parent;
    const QGraphicsProxyWidget *proxy = widget->graphicsProxyWidget();
    if (!proxy || !proxy->scene())
        return nullptr;
    const QList<QGraphicsView *> views = proxy->scene()->views();
    return views.isEmpty() ? nullptr : views.first();
}

} // namespace ivra::ui
