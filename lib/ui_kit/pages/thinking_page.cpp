#include "thinking_page.h"

#include <ui_kit/progress/thinking_screen.h>

#include <QVBoxLayout>

namespace ivra::kit {

ThinkingPage::ThinkingPage(QWidget *parent, const IvraThinkingTexts &texts, int seconds)
    : QWidget(parent)
    , m_screen(new IvraThinkingScreen(this, texts, seconds))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_screen);
}

} // namespace ivra::kit
