/*
 * Drives repeating timers, single shots and coroutine delays from a fake clock that moves only
 * when a test advances it, so nothing really waits.
 */
#include <core/clock.h>

#include <gtest/gtest.h>

using namespace ivra;

TEST(ClockTest, FakeTimersFireInDueOrderAndRepeat)
{
    ScopedFakeClock fake;
    QObject context;
    QStringList fired;
    Timer repeating(&context);
    QObject::connect(
        &repeating, &Timer::timeout, &context, [&] { fired << QStringLiteral("r%1").arg(fake->elapsedMs()); });
    repeating.start(100);
    singleShot(150, &context, [&] { fired << QStringLiteral("s%1").arg(fake->elapsedMs()); });
    fake->advance(99);
    EXPECT_TRUE(fired.isEmpty());
    // One step from 99 to 300 passes four due times; each callback sees its own due time, and one
    // due exactly at the end still fires.
    fake->advance(201);
    EXPECT_EQ(fired, (QStringList { "r100", "s150", "r200", "r300" }));
    repeating.stop();
    fake->advance(1000);
    EXPECT_EQ(fired.size(), 4);
}

TEST(ClockTest, SingleShotSkipsAGoneContext)
{
    ScopedFakeClock fake;
    bool called = false;
    {
        QObject context;
        singleShot(10, &context, [&] { called = true; });
    }
    fake->advance(20);
    EXPECT_FALSE(called);
}

TEST(ClockTest, DelayResumesInVirtualTime)
{
    ScopedFakeClock fake;
    const qint64 startMicros = fake->nowMicros();
    bool done = false;
    // The flag is a parameter because the temporary lambda, captures included, is gone before the
    // coroutine resumes.
    auto task = [](bool *flag) -> QCoro::Task<> {
        co_await delay(1800);
        *flag = true;
    }(&done);
    fake->advance(1799);
    EXPECT_FALSE(done);
    fake->advance(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(fake->nowMicros() - startMicros, 1'800'000);
}
