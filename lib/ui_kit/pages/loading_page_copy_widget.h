#pragma once

#include "thinking_page.h"

namespace ivra::ui {
class Haptics;
}

namespace ivra::kit {

// The wait page while a photographed problem is solved (route "loadingPageCopy"); it looks
// exactly like the one for typed questions.
class LoadingPageCopyWidget final : public ThinkingPage {
    Q_OBJECT
public:
    LoadingPageCopyWidget(QWidget *parent, ui::Haptics *haptics);
};

} // namespace ivra::kit
