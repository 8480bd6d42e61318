#pragma once

class QLayout;
class QWidget;

namespace ivra::kit {

// Puts replacement where old stands in layout and frees the layout's item for old; old is hidden
// and deleted once the current event is over (it may be inside its own tap).
void swapWidget(QLayout *layout, QWidget *old, QWidget *replacement);

} // namespace ivra::kit
