#pragma once

#include "app_lifecycle.h"

namespace ivra::ui {

// Declares no signals of its own, so it needs no meta-object of its own.
class FakeAppLifecycle final : public AppLifecycle {
public:
    FakeAppLifecycle()
        : AppLifecycle(AppLifecycleState::Resumed)
    {
    }
    using AppLifecycle::setState;
};

} // namespace ivra::ui
