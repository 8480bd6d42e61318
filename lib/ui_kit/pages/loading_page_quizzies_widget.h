#pragma once

#include "thinking_page.h"

namespace ivra::ui {
class Haptics;
}

namespace ivra::kit {

// The wait page while a quiz is made (route "loadingPageQuizzies").
class LoadingPageQuizziesWidget final : public ThinkingPage {
    Q_OBJECT
public:
    LoadingPageQuizziesWidget(QWidget *parent, ui::Haptics *haptics);
};

} // namespace ivra::kit
