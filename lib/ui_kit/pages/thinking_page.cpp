#include "thinking_page.h"

#include <ui_kit/progress/thinking_screen.h>

#include <QVBoxLayout>

#include "loading_page_copy_widget.h"
#include "loading_page_flashcards_widget.h"
#include "loading_page_quizzies_widget.h"
#include "transitionpage_widget.h"

namespace ivra::kit {

ThinkingPage::ThinkingPage(QWidget *parent, const IvraThinkingTexts &texts, int seconds)
    : QWidget(parent)
    , m_screen(new IvraThinkingScreen(this, texts, seconds))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_screen);
}

LoadingPageCopyWidget::LoadingPageCopyWidget(QWidget *parent)
    : ThinkingPage(parent, ivraThinkingSolving(), 16)
{
}

LoadingPageFlashcardsWidget::LoadingPageFlashcardsWidget(QWidget *parent)
    : ThinkingPage(parent, ivraThinkingFlashcards(), 30)
{
}

LoadingPageQuizziesWidget::LoadingPageQuizziesWidget(QWidget *parent)
    : ThinkingPage(parent, ivraThinkingQuiz(), 40)
{
}

TransitionpageWidget::TransitionpageWidget(QWidget *parent)
    : ThinkingPage(parent, ivraThinkingSolving(), 16)
{
}

} // namespace ivra::kit
