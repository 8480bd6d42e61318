#include "swap_widget.h"

#include <QLayout>
#include <QWidget>

namespace ivra::kit {

void swapWidget(QLayout *layout, QWidget *old, QWidget *replacement)
{
    // The returned item belongs to the caller.
    delete layout->replaceWidget(old, replacement);
    old->hide();
    old->deleteLater();
}

} // namespace ivra::kit
