#pragma once

#include "thinking_page.h"

namespace ivra::ui {
class Haptics;
}

namespace ivra::kit {

// The wait page while a typed question is solved (route "transitionpage").
class TransitionpageWidget final : public ThinkingPage {
    Q_OBJECT
public:
    TransitionpageWidget(QWidget *parent, ui::Haptics *haptics);
};

} // namespace ivra::kit
