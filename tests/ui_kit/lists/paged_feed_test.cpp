/*
 * Drives a paged feed over a live query that the test answers by hand, checking when it
 * subscribes, counts, widens its window and reports changes. The fixture's source opens a stream
 * for each limit the feed asks for and keeps its controller in windows, so a test first activates
 * the feed and then pushes items or an error through windows[limit]. Those events take effect at
 * once. Counts arrive through a separate stream and reach the feed only when the event loop runs,
 * and the time-out for a silent query follows the fake clock.
 */
#include <ui_kit/lists/paged_feed.h>

#include <core/clock.h>
#include <core/stream.h>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace ivra;
using namespace ivra::kit;

namespace {

using Feed = IvraPagedFeed<QString>;

// The pointer is taken by value, so the suspended coroutine keeps the controller alive for as long
// as it waits, whatever happens to the feed that started the count.
QCoro::Task<Result<int>> awaitCount(std::shared_ptr<StreamController<int>> answers)
{
    co_return co_await nextEvent(answers->stream());
}

// A live query whose windows the test feeds by hand, plus a count that answers on demand.
struct FeedFixture : ::testing::Test {
    ScopedFakeClock clock;
    // Keyed by limit. An entry is filled when the feed subscribes with that limit; indexing it
    // earlier gives a null pointer, so a test must not push into a window that was not yet
    // requested.
    std::map<int, std::unique_ptr<StreamController<Feed::Items>>> windows;
    int subscriptions = 0;
    int changes = 0;
    int counts = 0;
    std::shared_ptr<StreamController<int>> countAnswers = std::make_shared<StreamController<int>>();

    Feed::Source source()
    {
        return [this](int limit) {
            ++subscriptions;
            // A second subscription with the same limit replaces the earlier controller, so the
            // entry feeds the newest stream.
            auto &window = windows[limit];
            window = std::make_unique<StreamController<Feed::Items>>();
            return window->stream();
        };
    }

    Feed::Options options(int pageSize, int maximum, bool counted)
    {
        Feed::Options o { pageSize, maximum };
        if (counted) {
            o.count = [this] {
                ++counts;
                return awaitCount(countAnswers);
            };
            // Items serve as their own keys: a list with another prefix has other keys, while the
            // same prefix and length repeat them exactly.
            o.key = [](const QString &item) { return item; };
        }
        return o;
    }

    static Feed::Items items(int n, const QString &prefix = u"doc"_qs)
    {
        Feed::Items list;
        for (int i = 0; i < n; ++i)
            list.push_back(prefix + QString::number(i));
        return list;
    }
};

// Seven items in a window of 30 show that the query holds no more. The total is therefore known
// without a count, and loadMore has nothing to widen.
TEST_F(FeedFixture, ShortFirstWindowIsCompleteAndNeverCounts)
{
    Feed feed(
        source(), [this] { ++changes; }, options(30, 240, true));
    feed.setActive(true);
    windows[30]->add(items(7));
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(feed.more());
    EXPECT_EQ(feed.total(), 7);
    feed.loadMore();
    EXPECT_EQ(feed.limit(), 30);
    EXPECT_EQ(counts, 0);
}

TEST_F(FeedFixture, FullWindowCountsOncePerSignature)
{
    Feed feed(
        source(), [this] { ++changes; }, options(30, 240, true));
    feed.setActive(true);
    windows[30]->add(items(30));
    EXPECT_EQ(counts, 1);
    // The count is still pending, so there is no total yet, but a full window is reason enough for
    // more() to be true.
    EXPECT_EQ(feed.total(), std::nullopt);
    EXPECT_TRUE(feed.more());

    countAnswers->add(95);
    QCoreApplication::processEvents(); // the awaiting count resumes from the event loop
    EXPECT_EQ(feed.total(), 95);

    // The same thirty keys again start no second count; the new prefix below does, although the
    // number of items is unchanged.
    windows[30]->add(items(30));
    EXPECT_EQ(counts, 1);
    windows[30]->add(items(30, u"new"_qs));
    EXPECT_EQ(counts, 2);
    countAnswers->addError(Error { u"unavailable"_qs });
    QCoreApplication::processEvents();
    EXPECT_EQ(feed.total(), 95); // a failed count keeps the previous total
}

TEST_F(FeedFixture, LoadMoreGrowsTheWindowUpToTheMaximum)
{
    Feed feed(
        source(), [] {}, options(30, 240, false));
    feed.setActive(true);
    windows[30]->add(items(30));
    // Goes straight from 30 to the maximum instead of adding a page. Until the wider window
    // answers, the feed is loading and more() stays true.
    feed.loadMore(/*all=*/true);
    EXPECT_EQ(feed.limit(), 240);
    EXPECT_TRUE(feed.loading());
    EXPECT_TRUE(feed.more());
    feed.loadMore(); // ignored while loading
    windows[240]->add(items(240));
    // This window is full as well, but the limit is at its maximum, so there is nothing further to
    // load.
    EXPECT_FALSE(feed.more());
    feed.loadMore();
    EXPECT_EQ(feed.limit(), 240);
    EXPECT_EQ(subscriptions, 2);
}

TEST_F(FeedFixture, ActivationSubscribesOnceAndResumesWithTheGrownLimit)
{
    Feed feed(
        source(), [] {}, options(25, 100, false));
    feed.setActive(true);
    feed.setActive(true);
    EXPECT_EQ(subscriptions, 1);
    windows[25]->add(items(25));
    feed.setActive(false);
    // Raises the limit from 25 to 50 without opening a stream; windows[50] appears only after the
    // next activation.
    feed.loadMore();
    EXPECT_EQ(subscriptions, 1); // inactive: the new limit waits for the next activation
    feed.setActive(true);
    EXPECT_EQ(subscriptions, 2);
    EXPECT_TRUE(windows.contains(50));
}

TEST_F(FeedFixture, NothingReachesTheScreenAfterDispose)
{
    {
        Feed feed(
            source(), [this] { ++changes; }, options(30, 240, true));
        feed.setActive(true);
        windows[30]->add(items(30));
        // Disposed while a count is pending and the window's controller is still alive, so that
        // both can answer too late.
        feed.dispose();
        windows[30]->add(items(30, u"late"_qs));
        EXPECT_EQ(changes, 1);
    }
    // The feed is destroyed by now, yet the coroutine still waits. Its answer must neither touch
    // the feed nor call back, so changes stays at 1.
    countAnswers->add(5); // the count outlived its feed
    QCoreApplication::processEvents();
    EXPECT_EQ(changes, 1);
}

TEST_F(FeedFixture, AQueryThatDoesNotAnswerOrFailsIsToldUntilItAnswers)
{
    Feed feed(
        source(), [this] { ++changes; }, options(6, 6, false));
    feed.setActive(true);
    // One millisecond short of the time-out, so nothing is told yet.
    clock->advance(Feed::kUnansweredMs - 1);
    EXPECT_FALSE(feed.unanswered());
    feed.setActive(false);
    clock->advance(Feed::kUnansweredMs);
    EXPECT_FALSE(feed.unanswered()) << "a hidden list waits for nothing";

    feed.setActive(true);
    clock->advance(Feed::kUnansweredMs);
    EXPECT_TRUE(feed.unanswered());
    // The time-out itself is reported as a change, so the screen can show it although items() is
    // still empty.
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(feed.items());
    windows[6]->add(items(2));
    EXPECT_FALSE(feed.unanswered());
    EXPECT_EQ(changes, 2);

    windows[6]->addError(Error { QStringLiteral("unavailable"), {}, {} });
    EXPECT_TRUE(feed.unanswered()) << "a failure is told at once";
    windows[6]->add(items(3));
    EXPECT_FALSE(feed.unanswered());
    clock->advance(Feed::kUnansweredMs);
    EXPECT_FALSE(feed.unanswered()) << "an answered query is not timed again";
}

} // namespace
