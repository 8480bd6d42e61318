/*
 * Checks which fields of the application state outlive a restart and when listeners hear of a
 * change. All state sits in a preferences file in a temporary directory and in two process-wide
 * singletons, Preferences and FFAppState, which the fixture repoints and resets around each test.
 * A test prepares the file or sets fields, calls launch to imitate a program start, and then reads
 * the getters.
 */
#include <base/app_state.h>

#include <core/preferences.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

namespace ivra::base {
namespace {

class AppStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its directory.
        ASSERT_TRUE(m_dir.isValid());
        Preferences::setInstancePath(prefsPath());
        FFAppState::resetInstance();
    }
    // Runs while m_dir still exists and clears the path, so the next test does not start with one
    // into a deleted directory.
    void TearDown() override
    {
        FFAppState::resetInstance();
        Preferences::setInstancePath({});
    }

    [[nodiscard]] QString prefsPath() const { return m_dir.filePath(QStringLiteral("preferences.json")); }

    // A new process: preferences read again from their file, the state built afresh.
    FFAppState &launch()
    {
        // The path comes first because the new state is filled from Preferences::instance(). A
        // reference kept from an earlier launch should not be used after resetInstance.
        Preferences::setInstancePath(prefsPath());
        FFAppState::resetInstance();
        // Blocks until the coroutine is done, so the caller gets a state with its stored fields
        // loaded.
        QCoro::waitFor(FFAppState::instance().initializePersistedState(&Preferences::instance()));
        return FFAppState::instance();
    }

    // Call this before launch, which sets the path again and reads the new content. The file is
    // closed when the local QFile goes out of scope.
    void writePrefsFile(const QByteArray &json)
    {
        Preferences::setInstancePath({});
        QFile file(prefsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
    }

    QTemporaryDir m_dir;
};

TEST_F(AppStateTest, FirstLaunchHasTheDefaults)
{
    const FFAppState &state = launch();
    EXPECT_TRUE(state.expandMenu());
    EXPECT_EQ(state.userName(), QString());
    EXPECT_FALSE(state.photoRequested());
    EXPECT_EQ(state.photoBase64(), QString());
    EXPECT_EQ(state.typedProblem(), QString());
    EXPECT_EQ(state.studentsMajor(), QStringLiteral("Welcome"));
    EXPECT_EQ(state.translationLanguage(), QStringLiteral("arabic"));
    EXPECT_EQ(state.TodaysCompleted(), 0);
    EXPECT_EQ(state.ProgressValue(), 4);
    EXPECT_EQ(state.currentVersion(), QString());
    EXPECT_EQ(&state, &FFAppState::instance());
}

TEST_F(AppStateTest, AValueOfTheWrongTypeKeepsOnlyItsOwnDefault)
{
    // ff_ProgressValue holds text and ff_currentVersion a number. These two fall back on 4 and the
    // empty string, while the four other keys still load, so one bad entry does not discard the
    // file.
    writePrefsFile(R"({"ff_expandMenu":false,"ff_userName":"Sam","ff_studentsMajor":"Physics",)"
                   R"("ff_TodaysCompleted":2,"ff_ProgressValue":"high","ff_currentVersion":1.5})");
    const FFAppState &state = launch();
    EXPECT_EQ(state.ProgressValue(), 4);
    EXPECT_EQ(state.currentVersion(), QString());
    EXPECT_FALSE(state.expandMenu());
    EXPECT_EQ(state.userName(), QStringLiteral("Sam"));
    EXPECT_EQ(state.studentsMajor(), QStringLiteral("Physics"));
    EXPECT_EQ(state.TodaysCompleted(), 2);
}

TEST_F(AppStateTest, PersistedFieldsSurviveARestartAndMemoryFieldsDoNot)
{
    FFAppState &first = launch();
    first.setUserName("Lina");
    first.setProgressValue(7);
    first.setExpandMenu(false);
    first.setTranslationLanguage("french");
    first.setTypedProblem("2+2");
    // The setters write through at once: the values are in the preferences before any restart and
    // without a call to update.
    EXPECT_EQ(Preferences::instance().getInt("ff_ProgressValue"), 7);
    EXPECT_EQ(Preferences::instance().getBool("ff_expandMenu"), false);

    const FFAppState &second = launch();
    EXPECT_EQ(second.userName(), QStringLiteral("Lina"));
    EXPECT_EQ(second.ProgressValue(), 7);
    EXPECT_FALSE(second.expandMenu());
    // These two fields live in memory alone, so french turns back into arabic and the typed
    // problem is empty again.
    EXPECT_EQ(second.translationLanguage(), QStringLiteral("arabic"));
    EXPECT_EQ(second.typedProblem(), QString());
}

TEST_F(AppStateTest, OnlyUpdateNotifiesAndOnlyOnce)
{
    FFAppState &state = launch();
    // Plain setters change the value silently. update emits one signal for the whole callback,
    // here one for two setters.
    QSignalSpy spy(&state, &FFAppState::changed);
    state.setUserName("A");
    state.setPhotoRequested(true);
    EXPECT_EQ(spy.count(), 0);
    state.update([&state] {
        state.setUserName("B");
        state.setTodaysCompleted(3);
    });
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(state.userName(), QStringLiteral("B"));
}

} // namespace
} // namespace ivra::base
