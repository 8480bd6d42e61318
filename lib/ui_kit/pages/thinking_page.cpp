/*
 * Wraps a thinking screen in a page and defines the pages that differ only in their texts and
 * expected seconds. Each derived constructor just passes its fixed values and the haptics on to
 * ThinkingPage, which creates the screen.
 */
#include "thinking_page.h"

#include <ui_kit/progress/thinking_screen.h>

#include <QVBoxLayout>

#include "loading_page_copy_widget.h"
#include "loading_page_flashcards_widget.h"
#include "loading_page_quizzies_widget.h"
#include "transitionpage_widget.h"

namespace ivra::kit {

ThinkingPage::ThinkingPage(QWidget *parent, const IvraThinkingTexts &texts, int seconds, ui::Haptics *haptics)
    : QWidget(parent)
    , m_screen(new IvraThinkingScreen(this, texts, seconds, haptics))
{
    auto *layout = new QVBoxLayout(this);
    // Without margins the screen reaches the page's edges.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_screen);
}

LoadingPageCopyWidget::LoadingPageCopyWidget(QWidget *parent, ui::Haptics *haptics)
    : ThinkingPage(parent, ivraThinkingSolving(), 16, haptics)
{
}

LoadingPageFlashcardsWidget::LoadingPageFlashcardsWidget(QWidget *parent, ui::Haptics *haptics)
    : ThinkingPage(parent, ivraThinkingFlashcards(), 30, haptics)
{
}

LoadingPageQuizziesWidget::LoadingPageQuizziesWidget(QWidget *parent, ui::Haptics *haptics)
    : ThinkingPage(parent, ivraThinkingQuiz(), 40, haptics)
{
}

// Uses the same texts and 16 seconds as LoadingPageCopyWidget, so the two pages show the same
// screen.
TransitionpageWidget::TransitionpageWidget(QWidget *parent, ui::Haptics *haptics)
    : ThinkingPage(parent, ivraThinkingSolving(), 16, haptics)
{
}

} // namespace ivra::kit
