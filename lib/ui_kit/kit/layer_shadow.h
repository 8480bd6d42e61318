#pragma once

#include <functional>

class QWidget;

namespace ivra::kit {

class HeldShadows;

// Has the dialog's or sheet's layer that shows box (its content, or what that holds whole) paint
// what box casts, over the barrier and under the box, from the first time box shows: cast puts it
// on what the layer holds. Outside a layer nothing paints it.
void castOnLayer(QWidget *box, std::function<void(HeldShadows &layer)> cast);

} // namespace ivra::kit
