#include <core/resume_later.h>

#include <QCoreApplication>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

using namespace ivra;

namespace {

struct Later {
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const { resumeLater(handle); }
    void await_resume() const noexcept { }
};

// Notes each turn it gets; every turn waits for resumeLater().
QCoro::Task<> steps(QStringList *notes, QString name, int count)
{
    for (int i = 1; i <= count; ++i) {
        co_await Later {};
        notes->append(name + QString::number(i));
    }
}

} // namespace

TEST(ResumeLaterTest, WaitersResumeFromTheEventLoopInOrder)
{
    QStringList notes;
    QCoro::Task<> a = steps(&notes, QStringLiteral("a"), 1);
    QCoro::Task<> b = steps(&notes, QStringLiteral("b"), 1);
    EXPECT_TRUE(notes.isEmpty()) << "never inside the call";
    EXPECT_EQ(waitingToResume(), 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(notes, (QStringList { "a1", "b1" }));
    EXPECT_TRUE(a.isReady() && b.isReady());
    EXPECT_EQ(waitingToResume(), 0);
}

// What the app does once its event loop has ended.
TEST(ResumeLaterTest, ResumingNowFinishesEveryWaiterOnceAndTheirTurnsFindNothingLeft)
{
    QStringList notes;
    QCoro::Task<> a = steps(&notes, QStringLiteral("a"), 3);
    QCoro::Task<> b = steps(&notes, QStringLiteral("b"), 1);
    resumeWaitingNow();
    EXPECT_EQ(notes, (QStringList { "a1", "b1", "a2", "a3" })) << "a waiter handed over in turn is resumed too";
    EXPECT_TRUE(a.isReady() && b.isReady());
    EXPECT_EQ(waitingToResume(), 0);

    // The turns posted for them must not resume a finished frame, nor a new waiter early.
    QCoro::Task<> c = steps(&notes, QStringLiteral("c"), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(notes.mid(4), QStringList { "c1" });
    EXPECT_TRUE(c.isReady());
}
