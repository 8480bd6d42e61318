#pragma once

#include <QRect>

class QEvent;
class QWidget;

namespace ivra::kit {

// A widget that keeps room around its box for a glow lies over what is under the glow, but a
// press, double click or wheel in that room is meant for what lies under it: it is handed to the
// window again with the widget (and all it holds) left out, so Qt finds the widget under the
// point and grabs the mouse for it. box is in widget's coordinates. Returns whether it did; call
// it first in the widget's event().
bool passOnOutsideBox(QWidget &widget, QEvent *event, const QRect &box);

} // namespace ivra::kit
