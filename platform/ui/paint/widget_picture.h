#pragma once

#include <QPoint>
#include <QRegion>

class QPainter;
class QWidget;

namespace ivra::ui {

// Paints root and its shown children into painter at offset, each widget through its own paint
// event (no graphics effect, no shared backing store), clipped to region (root's coordinates).
// It paints each widget also where Qt's own pass would not (a run around root holds it). Children
// whose updates were switched off on purpose (held by a run inside root, whose widget paints
// them in its picture) are left out.
void paintWidgetTree(QWidget *root, QPainter &painter, QPoint offset, const QRegion &region);

} // namespace ivra::ui
