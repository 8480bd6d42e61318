/*
 * Brings the app up step by step and launches it only once storage and Firebase are both usable.
 * StartupSteps::live supplies the real calls, while runStartup fixes their order and runs whatever
 * steps it is given. Remote Config goes on in the background and reports its own failure to the
 * log, so it cannot hold up or stop the launch.
 */
#include "startup.h"

#include "app_services.h"
#include "owed_deletions_at_start.h"
#include "storage_check.h"

#include <backend/cloud/cloud_calls.h>
#include <base/app_state.h>
#include <home/engine/home_widgets.h>
#include <i18n/localizations.h>
#include <ui_kit/theme/theme.h>

#include <core/preferences.h>
#include <firebase/firebase_app.h>
#include <firebase/remote_config.h>

#include <QPointer>
#include <app/app_log.h>

namespace ivra::app {

namespace {
constexpr int kFetchTimeoutMs = 60 * 1000;
// One hour, 3,600,000 ms: within it, Remote Config answers a fetch from the values it already has.
constexpr qint64 kMinimumFetchIntervalMs = 3600 * 1000;

ValueMap remoteConfigDefaults()
{
    return { { QStringLiteral("updateRequired"), false }, { QStringLiteral("latestVersion"), QString() } };
}

// The folder FirebaseApp::initialize() will open.
QString projectDirToOpen()
{
    using firebase::FirebaseApp;
    // The options are chosen here as configured ones first, embedded ones otherwise; a different
    // choice would have the storage check look at the wrong folder.
    return FirebaseApp::defaultProjectDir(
        FirebaseApp::configuredOptions().value_or(firebase::FirebaseOptions::embedded()));
}
} // namespace

StartupSteps StartupSteps::live(std::function<void()> runApp)
{
    return {
        .checkStorage = [] { return app::checkStorage(projectDirToOpen(), &askStudent); },
        .initFirebase = [] { return backend::initFirebase(); },
        .initTheme = [] { return kit::FlutterFlowTheme::initialize(&Preferences::instance()); },
        // Opening the shared preferences reads their file now rather than at the first lookup.
        .initLocalizations = []() -> QCoro::Task<> {
            static_cast<void>(Preferences::instance());
            co_return;
        },
        .initAppState = [] { return base::FFAppState::instance().initializePersistedState(&Preferences::instance()); },
        .startRemoteConfig = [] { initializeFirebaseRemoteConfig(); },
        .initHomeWidgets = [] { return home::IvraHomeWidgets::init(homeServices()); },
        .resumeDeletions = [] { return resumeOwedDeletions(); },
        .runApp = std::move(runApp),
    };
}

// Taking steps by value keeps the callables alive across the awaits.
QCoro::Task<bool> runStartup(StartupSteps steps)
{
    // Nothing is logged here because checkStorage has already logged the reason.
    if (!co_await steps.checkStorage())
        co_return false;
    const Result<void> firebase = co_await steps.initFirebase();
    if (!firebase) {
        logCouldNotStart(firebase.error().toString());
        co_return false;
    }
    co_await steps.initTheme();
    co_await steps.initLocalizations();
    co_await steps.initAppState();
    // The live step runs as far as its first suspension, then continues from the event loop
    // alongside the later steps.
    steps.startRemoteConfig();
    co_await steps.initHomeWidgets();
    co_await steps.resumeDeletions();
    steps.runApp();
    co_return true;
}

QCoro::Task<> initializeFirebaseRemoteConfig()
{
    QPointer<firebase::RemoteConfig> config = &firebase::RemoteConfig::instance();
    const firebase::RemoteConfigSettings settings { kFetchTimeoutMs, kMinimumFetchIntervalMs };
    Result<void> done = co_await config->setConfigSettings(settings);
    // The instance may be gone after an await, so the QPointer is tested before each further call;
    // in that case the sequence ends without a log line.
    if (done && config)
        done = co_await config->setDefaults(remoteConfigDefaults());
    if (done && config) {
        const Result<bool> fetched = co_await config->fetchAndActivate();
        // Only an error counts as failure; a false value merely means that no new values were
        // activated.
        if (!fetched)
            done = fetched.error();
    }
    if (!done)
        log(lcApp(), done.error().toString());
}

} // namespace ivra::app
