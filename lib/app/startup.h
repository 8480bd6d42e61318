#pragma once

#include <core/error.h>

#include <qcoro/qcorotask.h>

#include <functional>

namespace ivra::app {

// The start-up sequence, one step per member, run in this order. Every asynchronous step is
// awaited before the next, except the Remote Config fetch, which is only started.
struct StartupSteps {
    // Proves the data folder and the databases usable before anything opens them; false when
    // the student was told why the app cannot start (or chose to quit).
    std::function<QCoro::Task<bool>()> checkStorage;
    std::function<QCoro::Task<Result<void>>()> initFirebase;
    std::function<QCoro::Task<>()> initTheme;
    std::function<QCoro::Task<>()> initLocalizations;
    std::function<QCoro::Task<>()> initAppState;
    std::function<void()> startRemoteConfig;
    std::function<QCoro::Task<>()> initHomeWidgets;
    // Carries on the account deletions an earlier run left unfinished, before anything shows.
    std::function<QCoro::Task<>()> resumeDeletions;
    std::function<void()> runApp;

    // The app's own steps, ending with runApp.
    [[nodiscard]] static StartupSteps live(std::function<void()> runApp);
};

// Runs the steps; false when the storage check failed or the cloud project could not be
// opened, in which case the later steps do not run.
[[nodiscard]] QCoro::Task<bool> runStartup(StartupSteps steps);

// Sets the Remote Config settings and defaults, then fetches and activates; any failure is
// logged and swallowed. Nothing in the app reads the values back.
QCoro::Task<> initializeFirebaseRemoteConfig();

} // namespace ivra::app
