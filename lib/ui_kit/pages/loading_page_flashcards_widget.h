#pragma once

#include "thinking_page.h"

namespace ivra::kit {

// The wait page while flashcards are made (route "loadingPageFlashcards").
class LoadingPageFlashcardsWidget final : public ThinkingPage {
    Q_OBJECT
public:
    explicit LoadingPageFlashcardsWidget(QWidget *parent = nullptr);
};

} // namespace ivra::kit
