#pragma once

#include "thinking_page.h"

namespace ivra::kit {

// The wait page while a quiz is made (route "loadingPageQuizzies").
class LoadingPageQuizziesWidget final : public ThinkingPage {
    Q_OBJECT
public:
    explicit LoadingPageQuizziesWidget(QWidget *parent = nullptr);
};

} // namespace ivra::kit
