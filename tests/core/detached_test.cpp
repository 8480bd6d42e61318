#include <core/clock.h>
#include <core/core_log.h>
#include <core/detached.h>
#include <core/log.h>
#include <core/owned_delay.h>

#include <QObject>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace ivra;

namespace {

QCoro::Task<int> failing(bool afterAWait, const QObject *owner)
{
    if (afterAWait)
        co_await delay(500, owner);
    throw std::runtime_error("no network");
}

} // namespace

// What a task nobody awaits throws is logged under its name, whether it throws at once or
// after a wait, and its frame ends then.
TEST(DetachedTest, LogsWhatEscapesATaskNobodyAwaits)
{
    for (const bool afterAWait : { false, true }) {
        ScopedFakeClock fake;
        LogCapture logs;
        QObject owner;
        startDetached(failing(afterAWait, &owner), lcCore(), QStringLiteral("addUser"));
        fake->advance(500);
        EXPECT_EQ(logs.lines(), QStringList { "addUser failed: no network" }) << afterAWait;
    }
}

// A task whose owner goes ends at the loop's next turn instead of waiting out its delay.
TEST(DetachedTest, EndsWithTheOwnerOfItsWait)
{
    ScopedFakeClock fake;
    auto ended = std::make_shared<bool>(false);
    auto owner = std::make_unique<QObject>();
    startDetached(
        [](const QObject *owner, std::shared_ptr<bool> ended) -> QCoro::Task<> {
            co_await delay(60'000, owner);
            *ended = true;
        }(owner.get(), ended),
        lcCore(), QStringLiteral("wait"));
    owner.reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(*ended);
}
