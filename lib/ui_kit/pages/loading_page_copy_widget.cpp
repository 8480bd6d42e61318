/*
 * Hands the solving texts and a 16-second duration to ThinkingPage.
 */
#include "loading_page_copy_widget.h"

namespace ivra::kit {

LoadingPageCopyWidget::LoadingPageCopyWidget(QWidget *parent)
    : ThinkingPage(parent, ivraThinkingSolving(), 16)
{
}

} // namespace ivra::kit
