/*
 * Hands the quiz texts and a 40-second duration to ThinkingPage.
 */
#include "loading_page_quizzies_widget.h"

namespace ivra::kit {

LoadingPageQuizziesWidget::LoadingPageQuizziesWidget(QWidget *parent)
    : ThinkingPage(parent, ivraThinkingQuiz(), 40)
{
}

} // namespace ivra::kit
