#include "widget_picture.h"

#include <QPainter>
#include <QWidget>

namespace ivra::ui {

void paintWidgetTree(QWidget *root, QPainter &painter, QPoint offset, const QRegion &region)
{
    const QRegion visible = region & root->rect();
    if (visible.isEmpty())
        return;
    // Without DrawChildren Qt paints only this widget; without DrawWindowBackground it paints no
    // window colour behind it, so the picture stays transparent where the widget paints nothing.
    root->render(&painter, offset, visible, {});
    for (QObject *object : root->children()) { // bottom to top
        auto *child = qobject_cast<QWidget *>(object);
        if (!child || child->isWindow() || child->isHidden() || child->testAttribute(Qt::WA_ForceUpdatesDisabled))
            continue;
        paintWidgetTree(child, painter, offset + child->pos(), visible.translated(-child->pos()));
    }
}

} // namespace ivra::ui
