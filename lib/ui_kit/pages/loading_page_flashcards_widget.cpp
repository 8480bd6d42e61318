/*
 * Hands the flashcard texts and a 30-second duration to ThinkingPage.
 */
#include "loading_page_flashcards_widget.h"

namespace ivra::kit {

LoadingPageFlashcardsWidget::LoadingPageFlashcardsWidget(QWidget *parent)
    : ThinkingPage(parent, ivraThinkingFlashcards(), 30)
{
}

} // namespace ivra::kit
