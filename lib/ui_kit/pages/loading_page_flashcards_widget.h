#pragma once

#include "thinking_page.h"

namespace ivra::ui {
class Haptics;
}

namespace ivra::kit {

// The wait page while flashcards are made (route "loadingPageFlashcards").
class LoadingPageFlashcardsWidget final : public ThinkingPage {
    Q_OBJECT
public:
    LoadingPageFlashcardsWidget(QWidget *parent, ui::Haptics *haptics);
};

} // namespace ivra::kit
