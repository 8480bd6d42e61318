#pragma once

#include "thinking_page.h"

namespace ivra::kit {

// The wait page while a typed question is solved (route "transitionpage").
class TransitionpageWidget final : public ThinkingPage {
    Q_OBJECT
public:
    explicit TransitionpageWidget(QWidget *parent = nullptr);
};

} // namespace ivra::kit
