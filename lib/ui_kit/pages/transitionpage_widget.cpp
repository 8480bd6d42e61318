/*
 * Supplies the solving texts and the value 16 to ThinkingPage.
 */
#include "transitionpage_widget.h"

namespace ivra::kit {

TransitionpageWidget::TransitionpageWidget(QWidget *parent)
    : ThinkingPage(parent, ivraThinkingSolving(), 16)
{
}

} // namespace ivra::kit
