#include <core/resume_later.h>

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    if (!qEnvironmentVariableIsSet("IVRA_FONT_DIR"))
        qputenv("IVRA_FONT_DIR", IVRA_TEST_FONT_DIR);
    if (!qEnvironmentVariableIsSet("IVRA_ASSET_DIR"))
        qputenv("IVRA_ASSET_DIR", IVRA_TEST_ASSET_DIR);
    // Tests keep their caches (the decoded fonts) in the build tree, shared between test
    // processes and away from the user's own.
    qputenv("XDG_CACHE_HOME", IVRA_TEST_CACHE_DIR);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    // A waiter left here is a task whose page, sheet or stream event came too late for the test
    // that started it: its frame would stay for good (LeakSanitizer cannot see it, since the
    // waiting list still holds it). Resuming it now would write into a finished test.
    if (const int waiting = ivra::waitingToResume(); waiting > 0) {
        std::fprintf(stderr,
            "%d coroutine(s) still wait for their turn in the event loop: close what the test opened and "
            "run the posted work before it ends.\n",
            waiting);
        return 1;
    }
    return status;
}
