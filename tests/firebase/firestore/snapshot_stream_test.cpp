/*
 * Follows live streams of documents and queries and checks exactly which events they deliver. A
 * Recorder listens to a stream and turns each event or error into a short text; the tests change
 * the store, then call take(), which lets pending events run and hands over what has arrived since
 * the last call. Expected lists are complete, so a repeated or superfluous event fails a test just
 * as a missing one does.
 */
#include "store_fixture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace ivra::firebase {
namespace {

using SnapshotStreamTest = StoreTest;

// Records a stream's events as short texts; holds the stream while it listens.
template <typename T> struct Recorder {
    // Members are destroyed in reverse order, so the subscription goes before the events list that
    // its callbacks append to.
    Stream<T> stream;
    QStringList events;
    Subscription subscription;

    Recorder(Stream<T> source, std::function<QString(const T &)> describe)
        : stream(std::move(source))
    {
        // The callbacks hold this, so a Recorder has to stay at its address while subscribed;
        // copying or moving it would leave them writing to the old object.
        subscription = stream.listen([this, describe](const T &event) { events << describe(event); },
            [this](const Error &error) { events << "error " + error.code; });
    }
    QStringList take()
    {
        // Events are delivered through Qt's event loop, not inside listen(), so without this call
        // the list could still be empty.
        QCoreApplication::processEvents();
        // Swaps in an empty list, so the next take() starts afresh.
        return std::exchange(events, {});
    }
};

// A missing document gets a word of its own, which keeps it apart from an existing one with no
// fields.
QString describeDocument(const DocumentSnapshot &snapshot)
{
    return snapshot.exists ? Value(snapshot.data).toJsonText() : QStringLiteral("missing");
}

QString describeQuery(const QuerySnapshot &snapshot)
{
    QStringList ids;
    for (const DocumentSnapshot &document : snapshot.docs)
        ids << document.id();
    return ids.join(u' ');
}

TEST_F(SnapshotStreamTest, DocumentStreamFollowsItsDocument)
{
    const DocumentRef ref = store->doc("users/U1");
    Recorder<DocumentSnapshot> recorder(ref.snapshots(), describeDocument);
    EXPECT_TRUE(recorder.events.isEmpty()); // nothing inside listen()
    EXPECT_EQ(recorder.take(), QStringList { "missing" });

    // Four writes give two events: U1 appears with 1 and then, after the increment, with 2. The
    // write to U2 concerns another document, and the last set stores what is already there.
    write("users/U1", { { "streak", 1 } });
    write("users/U2", { { "streak", 9 } });
    ASSERT_TRUE(await(ref.update({ { "streak", FieldValue::increment(1) } })).ok());
    ASSERT_TRUE(await(ref.set({ { "streak", 2 } })).ok()); // no change: not shown again
    EXPECT_EQ(recorder.take(), (QStringList { R"({"streak":1})", R"({"streak":2})" }));

    // Removal is an ordinary event with exists false; the stream goes on.
    ASSERT_TRUE(await(ref.remove()).ok());
    EXPECT_EQ(recorder.take(), QStringList { "missing" });

    recorder.subscription.cancel();
    write("users/U1", { { "streak", 3 } });
    EXPECT_TRUE(recorder.take().isEmpty());
}

TEST_F(SnapshotStreamTest, QueryStreamFollowsItsResult)
{
    write("Quizzes/q1", { { "uid", "A" }, { "timeCreated", Timestamp { 1 } } });
    write("Quizzes/q2", { { "uid", "A" }, { "timeCreated", Timestamp { 2 } } });
    const Query newest = store->collection("Quizzes").where("uid", "A").orderBy("timeCreated", true).limit(2);
    Recorder<QuerySnapshot> recorder(newest.snapshots(), describeQuery);
    EXPECT_TRUE(recorder.events.isEmpty());
    EXPECT_EQ(recorder.take(), QStringList { "q2 q1" });

    // q3 is now the newest, and the limit of 2 pushes q1 out.
    write("Quizzes/q3", { { "uid", "A" }, { "timeCreated", Timestamp { 3 } } });
    EXPECT_EQ(recorder.take(), QStringList { "q3 q2" });

    write("Quizzes/q4", { { "uid", "B" }, { "timeCreated", Timestamp { 4 } } }); // not in the result
    write("flashcards/q5", { { "uid", "A" }, { "timeCreated", Timestamp { 5 } } }); // another collection
    EXPECT_TRUE(recorder.take().isEmpty());

    // The two changes are expected as one event with the final result. Without q3, q1 at time 9
    // comes before q2 at time 2; the state between them, q2 q1, is not shown.
    ASSERT_TRUE(await(store->doc("Quizzes/q3").remove()).ok());
    ASSERT_TRUE(await(store->doc("Quizzes/q1").update({ { "timeCreated", Timestamp { 9 } } })).ok());
    EXPECT_EQ(recorder.take(), QStringList { "q1 q2" });
}

TEST_F(SnapshotStreamTest, EachListenOfANewStreamStartsWithTheCurrentState)
{
    write("users/U1", { { "streak", 1 } });
    const DocumentRef ref = store->doc("users/U1");
    {
        // The inner block ends this recorder and its subscription before the second one listens.
        Recorder<DocumentSnapshot> first(ref.snapshots(), describeDocument);
        EXPECT_EQ(first.take(), QStringList { R"({"streak":1})" });
    }
    Recorder<DocumentSnapshot> second(ref.snapshots(), describeDocument);
    // This write comes before the second recorder's first take(). Its stream is to open with the
    // state of that moment, so streak 1 is not reported.
    write("users/U1", { { "streak", 2 } });
    EXPECT_EQ(second.take(), QStringList { R"({"streak":2})" });
}

TEST_F(SnapshotStreamTest, FailuresArriveAsStreamErrors)
{
    // The slash makes "a/b" unfit as a document id. Neither doc() nor snapshots() reports that
    // directly; the listener learns of it through an error event.
    Recorder<DocumentSnapshot> refusedDocument(store->collection("users").doc("a/b").snapshots(), describeDocument);
    Recorder<QuerySnapshot> refusedQuery(store->collection("users").limit(0).snapshots(), describeQuery);
    EXPECT_EQ(refusedDocument.take(), QStringList { "error invalid-argument" });
    // The take() above already ran the event loop for both recorders, so the events can be read
    // directly.
    EXPECT_EQ(refusedQuery.events, QStringList { "error invalid-argument" });

    const DocumentRef ref = store->doc("users/U1");
    const Stream<DocumentSnapshot> stream = ref.snapshots();
    // The stream was made while the store was open but is listened to after the store is gone. It
    // has to report that as an error.
    store.reset();
    Recorder<DocumentSnapshot> orphan(stream, describeDocument);
    EXPECT_EQ(orphan.take(), QStringList { "error unavailable" });
    reopen();
}

} // namespace
} // namespace ivra::firebase
