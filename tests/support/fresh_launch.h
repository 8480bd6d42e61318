#pragma once

#include <base/app_state.h>
#include <shell/router/app_state_notifier.h>

namespace ivra::test {

// The app's process-wide states as on a new launch, for a scope: a fresh app state and router
// state when made, dropped again when it goes. Declare it before what uses them.
class FreshLaunchState {
public:
    FreshLaunchState() { drop(); }
    ~FreshLaunchState() { drop(); }
    FreshLaunchState(const FreshLaunchState &) = delete;
    FreshLaunchState &operator=(const FreshLaunchState &) = delete;

private:
    static void drop()
    {
        base::FFAppState::resetInstance();
        shell::AppStateNotifier::resetInstance();
    }
};

} // namespace ivra::test
