/*
 * Checks how values, errors and the end of a stream travel from a StreamController to its
 * listeners, and how long each side stays alive. A listener is attached as long as its
 * Subscription is neither cancelled nor destroyed, and several tests end one midway to see what
 * still arrives. Delivery to handlers happens inside add(), whereas a coroutine waiting on
 * nextEvent resumes only from the event loop. The last two tests follow ownership, where the
 * subscription alone has to keep the source alive. One test covers ValueNotifier, which signals
 * through ChangeNotifier.
 */
#include <core/change_notifier.h>
#include <core/clock.h>
#include <core/stream.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace ivra;

TEST(StreamTest, BroadcastsToEveryListenerUntilCancelled)
{
    StreamController<int> controller;
    std::vector<int> a, b;
    Subscription subA = controller.stream().listen([&](int v) { a.push_back(v); });
    {
        // Leaving the inner scope destroys this subscription without an explicit cancel, so b sees
        // only 1 while a goes on to receive 2.
        Subscription subB = controller.stream().listen([&](int v) { b.push_back(v); });
        controller.add(1);
    } // subB cancelled here
    controller.add(2);
    subA.cancel();
    controller.add(3);
    EXPECT_EQ(a, (std::vector<int> { 1, 2 }));
    EXPECT_EQ(b, (std::vector<int> { 1 }));
}

TEST(StreamTest, ErrorsAndDoneReachListeners)
{
    StreamController<int> controller;
    QStringList events;
    // An error does not end the stream, since 2 still arrives after it. Closing does: "done" is
    // the last event and the later add(3) reaches nobody.
    Subscription sub = controller.stream().listen([&](int v) { events << QString::number(v); },
        [&](const Error &e) { events << e.code; }, [&] { events << "done"; });
    controller.add(1);
    controller.addError({ "permission-denied", "no", {} });
    controller.add(2);
    controller.close();
    controller.add(3);
    EXPECT_EQ(events, (QStringList { "1", "permission-denied", "2", "done" }));
}

TEST(StreamTest, ListenHooksStartAndStopWork)
{
    StreamController<int> controller;
    int started = 0, stopped = 0;
    // Set before anyone listens, because the first listen is what fires it. The second listener
    // fires nothing, and the stop hook waits until both subscriptions are cancelled.
    controller.setOnFirstListen([&] { ++started; });
    controller.setOnLastCancel([&] { ++stopped; });
    Subscription s1 = controller.stream().listen([](int) {});
    Subscription s2 = controller.stream().listen([](int) {});
    s1.cancel();
    EXPECT_EQ(stopped, 0);
    s2.cancel();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(stopped, 1);
}

TEST(StreamTest, CancellingInsideAHandlerStopsFurtherEvents)
{
    StreamController<int> controller;
    std::vector<int> seen;
    // Declared ahead of the listen call so that the handler can capture it by reference and cancel
    // it while add() is still delivering.
    Subscription sub;
    sub = controller.stream().listen([&](int v) {
        seen.push_back(v);
        sub.cancel();
    });
    controller.add(1);
    controller.add(2);
    EXPECT_EQ(seen, (std::vector<int> { 1 }));
}

TEST(StreamTest, MapListensUpstreamOnlyWhileListened)
{
    StreamController<int> controller;
    int upstreamListens = 0;
    controller.setOnFirstListen([&] { ++upstreamListens; });
    // Mapping alone does not listen upstream; the count stays 0 until the mapped stream gets a
    // listener. The value 2 then arrives as "4".
    Stream<QString> mapped = controller.stream().map([](int v) { return QString::number(v * 2); });
    EXPECT_EQ(upstreamListens, 0);
    QStringList seen;
    {
        Subscription sub = mapped.listen([&](const QString &s) { seen << s; });
        controller.add(2);
    }
    EXPECT_FALSE(controller.hasListeners());
    controller.add(5);
    EXPECT_EQ(seen, QStringList { "4" });
    EXPECT_EQ(upstreamListens, 1);
}

TEST(StreamTest, NextEventResumesFromTheEventLoop)
{
    StreamController<int> controller;
    std::optional<Result<int>> got;
    // The stream and the output pointer are parameters, not captures: the coroutine frame keeps
    // its own copies of parameters, while the temporary lambda and its captures are gone after
    // this statement.
    auto task = [](Stream<int> s, std::optional<Result<int>> *out) -> QCoro::Task<> { *out = co_await nextEvent(s); }(
                                                                       controller.stream(), &got);
    controller.add(7);
    EXPECT_FALSE(got); // not resumed inside add()
    QCoreApplication::processEvents();
    ASSERT_TRUE(got);
    ASSERT_TRUE(got->ok());
    EXPECT_EQ(got->value(), 7);
}

TEST(ValueNotifierTest, NotifiesOnlyOnChange)
{
    ValueNotifier<QString> notifier;
    QSignalSpy spy(&notifier, &ChangeNotifier::changed);
    notifier.setValue("tutor");
    notifier.setValue("tutor");
    // Going back to the empty starting value counts as a change, so three calls give two signals:
    // empty to "tutor", then "tutor" to empty.
    notifier.setValue({});
    EXPECT_EQ(spy.count(), 2);
}

TEST(StreamTest, SubscriptionKeepsATemporaryStreamAlive)
{
    std::vector<int> seen;
    std::function<void(int)> emit;
    auto makeStream = [&emit] {
        auto controller = std::make_shared<StreamController<int>>();
        // A weak pointer, so emit does not itself keep the controller alive; once the controller
        // is gone, calling emit does nothing.
        emit = [weak = std::weak_ptr(controller)](int v) {
            if (auto c = weak.lock())
                c->add(v);
        };
        // The producer lives as long as someone listens, as live store streams do.
        Stream<int> s = controller->stream();
        // The hook owns the controller that stores it, a deliberate cycle that holds until the
        // last cancel resets the pointer. Resetting changes the captured copy, so the lambda must
        // be mutable.
        controller->setOnLastCancel([controller]() mutable { controller.reset(); });
        return s.map([](int v) { return v + 1; });
    };
    // The mapped stream is a temporary that dies with this statement, leaving only the
    // subscription to hold the chain. The emitted 1 is seen as 2.
    Subscription sub = makeStream().listen([&](int v) { seen.push_back(v); });
    emit(1);
    sub.cancel();
    emit(2);
    EXPECT_EQ(seen, (std::vector<int> { 2 }));
}

TEST(StreamTest, AStreamOwningItsControllerFreesItOnceNothingHoldsIt)
{
    auto controller = std::make_shared<StreamController<int>>();
    const std::weak_ptr<StreamController<int>> weak = controller;
    Stream<int> stream = controller->streamOwning(controller);
    controller.reset();
    ASSERT_FALSE(weak.expired()) << "the stream holds it";
    std::vector<int> seen;
    Subscription sub = stream.listen([&](int v) { seen.push_back(v); });
    // Drops the stream's hold, so the subscription is the only owner left.
    stream = Stream<int>();
    ASSERT_FALSE(weak.expired()) << "the subscription holds it";
    // The locked pointer lasts only for this statement, so it cannot delay the release checked
    // after the cancel.
    weak.lock()->add(1);
    sub.cancel();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(seen, std::vector<int> { 1 });
}
