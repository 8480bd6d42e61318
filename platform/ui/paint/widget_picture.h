#pragma once

#include <QPoint>
#include <QRegion>

class QPainter;
class QWidget;

namespace ivra::ui {

// Paints root and its shown children into painter at offset, each widget through its own paint
// event (no graphics effect, no shared backing store), clipped to region (root's coordinates).
// Children that another painter has taken over (updates switched off on purpose, the way a
// stage marks its widget) are left out: their stage is a sibling and paints them.
void paintWidgetTree(QWidget *root, QPainter &painter, QPoint offset, const QRegion &region);

} // namespace ivra::ui
