/*
 * Checks the order in which runStartup() runs its steps and where it stops. probes() replaces each
 * step with one that writes to a shared log, so the log's lines are the order of execution. The
 * asynchronous steps wait on the environment's clock, which a test has to advance before it reads
 * the result.
 */
#include "app/app_test_env.h"

#include <app/startup.h>

#include <firebase/remote_config.h>

#include <core/log.h>

#include "ui/navigation/ui_test_support.h"

#include <gtest/gtest.h>

namespace ivra::app {
namespace {

using test::AppTestEnv;

constexpr int kStepMs = 10;

// The name is taken by value so that it lives in the coroutine's frame across the wait; the log is
// a bare pointer and must outlive the task.
QCoro::Task<> recordedStep(QStringList *log, QString name)
{
    log->append(name + QStringLiteral(" start"));
    co_await delay(kStepMs);
    log->append(name + QStringLiteral(" end"));
}

QCoro::Task<Result<void>> firebaseStep(QStringList *log, Result<void> outcome)
{
    co_await recordedStep(log, QStringLiteral("firebase"));
    co_return outcome;
}

QCoro::Task<bool> storageStep(QStringList *log, bool usable)
{
    co_await recordedStep(log, QStringLiteral("storage"));
    co_return usable;
}

StartupSteps probes(QStringList *log, Result<void> firebaseOutcome, bool storageUsable = true)
{
    // Builds a lambda per step. The lambdas are not coroutines themselves: they pass their
    // captures as arguments to one, so a suspended step does not depend on the lambda still
    // existing.
    const auto step
        = [log](const char *name) { return [log, name] { return recordedStep(log, QString::fromLatin1(name)); }; };
    return {
        .checkStorage = [log, storageUsable] { return storageStep(log, storageUsable); },
        .initFirebase = [log, firebaseOutcome] { return firebaseStep(log, firebaseOutcome); },
        .initTheme = step("theme"),
        .initLocalizations = step("localizations"),
        .initAppState = step("appState"),
        .startRemoteConfig = [log] { log->append(QStringLiteral("remoteConfig started")); },
        .initHomeWidgets = step("homeWidgets"),
        .resumeDeletions = step("deletions"),
        .runApp = [log] { log->append(QStringLiteral("runApp")); },
    };
}

class StartupTest : public ::testing::Test {
protected:
    AppTestEnv env;
};

TEST_F(StartupTest, EachStepWaitsForThePreviousOne)
{
    QStringList log;
    std::optional<bool> started;
    ivra::test::collect(runStartup(probes(&log, {})), &started);
    // Seven steps wait 10 ms each, so 70 ms is just enough when they run one after another.
    env.clock().advance(7 * kStepMs);
    EXPECT_EQ(started, true);
    EXPECT_EQ(log,
        (QStringList { "storage start", "storage end", "firebase start", "firebase end", "theme start", "theme end",
            "localizations start", "localizations end", "appState start", "appState end", "remoteConfig started",
            "homeWidgets start", "homeWidgets end", "deletions start", "deletions end", "runApp" }));
}

TEST_F(StartupTest, StopsWhenTheCloudProjectCannotBeOpened)
{
    QStringList log;
    std::optional<bool> started;
    LogCapture logs;
    ivra::test::collect(runStartup(probes(&log, Error { "internal", "Cannot create the data folder", {} })), &started);
    // Two steps need 20 ms; the other 30 ms would let a step wrongly started afterwards show up in
    // the log.
    env.clock().advance(5 * kStepMs);
    EXPECT_EQ(started, false);
    EXPECT_EQ(log, (QStringList { "storage start", "storage end", "firebase start", "firebase end" }));
    EXPECT_TRUE(logs.contains(QStringLiteral("IvraAI could not start")));
}

TEST_F(StartupTest, StopsBeforeTheBackendWhenStorageIsRefused)
{
    QStringList log;
    std::optional<bool> started;
    ivra::test::collect(runStartup(probes(&log, {}, false)), &started);
    env.clock().advance(6 * kStepMs);
    EXPECT_EQ(started, false);
    EXPECT_EQ(log, (QStringList { "storage start", "storage end" }));
}

TEST_F(StartupTest, RemoteConfigGetsItsFetchSettings)
{
    auto &config = firebase::RemoteConfig::instance();
    initializeFirebaseRemoteConfig();
    env.clock().advance(0);
    // 60 * 1000 ms is one minute; the interval below, 3600 * 1000 ms, is one hour.
    EXPECT_EQ(config.settings().fetchTimeoutMs, 60 * 1000);
    EXPECT_EQ(config.settings().minimumFetchIntervalMs, 3600 * 1000);
}

} // namespace
} // namespace ivra::app
