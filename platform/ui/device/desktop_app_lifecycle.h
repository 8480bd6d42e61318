#pragma once

#include "app_lifecycle.h"

namespace ivra::ui {

// Follows the application's window activation: active is resumed, a window without focus is
// inactive, all windows hidden is hidden, a suspended session is paused.
class DesktopAppLifecycle final : public AppLifecycle {
    Q_OBJECT
public:
    DesktopAppLifecycle();

    [[nodiscard]] static AppLifecycleState fromQt(Qt::ApplicationState state);
};

} // namespace ivra::ui
