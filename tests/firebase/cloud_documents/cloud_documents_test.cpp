/*
 * Runs the app's document store against a Firestore emulator that the cases stop, pause and
 * restart. A write shows in live snapshots at once, waits in a queue on disk until the service
 * answers, and then either lands or is taken back; the cases follow that path through outages and
 * app restarts. They watch it through recorded streams, whose metadata tells whether a state came
 * from the cache or still has writes waiting. The emulator is shared by the suite, so cases write
 * to collections of their own, and teardown undoes a stop or pause that a case left behind.
 */
#include "backend/cloud_backend/cloud_fixture.h"

#include "firebase/firestore/every_kind.h"

#include <firebase/cloud/cloud_documents.h>
#include <firebase/cloud/cloud_documents_maker.h>
#include <firebase/cloud/document_wire.h>
#include <firebase/cloud/emulator_host.h>
#include <firebase/cloud/firestore_client.h>
#include <firebase/cloud/write_queue.h>
#include <firebase/firestore/document_backend.h>
#include <firebase/firestore/firestore.h>

#include <support/virtual_time.h>

#include <QDir>

using namespace ivra;
using namespace ivra::firebase;

namespace {

// Every event of a stream, kept while it lives.
template <typename T> class Recorder {
public:
    // The callbacks capture this, so a recorder has to stay where it was built; a case that needs
    // to replace one holds it by pointer.
    explicit Recorder(Stream<T> stream)
        : m_subscription(stream.listen([this](const T &event) { events.push_back(event); },
            [this](const Error &error) { errors.push_back(error); }))
    {
    }
    [[nodiscard]] bool any() const { return !events.empty(); }
    // Needs at least one event, as back() of an empty vector is undefined: wait for any() first.
    [[nodiscard]] const T &last() const { return events.back(); }

    std::vector<T> events;
    std::vector<Error> errors;

private:
    // Declared last on purpose: both vectors exist before listen() can deliver an event, and they
    // outlive the subscription on destruction.
    Subscription m_subscription;
};

// Keeps the snapshot's own order, so comparing the result checks the sorting as well as the
// membership.
QStringList idsOf(const QuerySnapshot &snapshot)
{
    QStringList ids;
    for (const DocumentSnapshot &document : snapshot.docs)
        ids.push_back(document.id());
    return ids;
}

} // namespace

// A failed ASSERT returns from a case at once, so the two flags remember what was done to the
// shared emulator, and TearDown puts it right from them.
class CloudDocumentsTest : public CloudBackendTest {
protected:
    void TearDown() override
    {
        // A case that stopped (or paused) the document emulator leaves it running for the next.
        if (m_paused)
            s_emulators->resumeDocuments();
        if (m_restartDocuments) {
            EXPECT_TRUE(s_emulators->startDocuments().isEmpty());
        }
        CloudBackendTest::TearDown();
    }

    static Firestore &store() { return Firestore::instance(); }

    // The emulator keeps its documents for the whole suite: each case writes its own collection.
    static QString freshCollection()
    {
        // Counts over the whole run, giving notes1, notes2 and so on. A case that calls this twice
        // gets two different collections, so one that needs the same collection again must keep
        // the name.
        static int n = 0;
        return QStringLiteral("notes%1").arg(++n);
    }

    void stopDocuments()
    {
        // Set before the stop, so that TearDown starts the emulator again however the case ends.
        m_restartDocuments = true;
        s_emulators->stopDocuments();
    }
    void restartDocuments()
    {
        ASSERT_TRUE(s_emulators->startDocuments().isEmpty());
        // Reached only once the start succeeded; after a failed one the flag stays set and
        // TearDown tries again.
        m_restartDocuments = false;
    }

    // Runs the event loop until done holds. The emulator pushes over gRPC's own threads, which the
    // loop cannot see, so virtual time (the back-off) keeps behind real time: run ahead, it ran out
    // a virtual limit while a loaded machine's emulator had not pushed yet.
    bool waitUntil(const std::function<bool()> &done) { return test::runVirtualBehindRealTime(*m_clock, done); }

    bool m_restartDocuments = false;
    bool m_paused = false;
};

TEST_F(CloudDocumentsTest, WritesAndReadsKeepEveryKindAndTheStoresRules)
{
    const CollectionRef notes = store().collection(freshCollection());
    const DocumentRef doc = notes.doc(QStringLiteral("a"));
    // The emulator keeps integers as JavaScript numbers and refuses one past 2^53 (the service
    // keeps all 64 bits; the conversion's own test covers them).
    ValueMap everyKind = everyKindDocument();
    everyKind.remove(QStringLiteral("big"));
    const auto written = await(doc.set(everyKind));
    ASSERT_TRUE(written) << written.error().toString().toStdString();
    auto read = await(doc.get());
    ASSERT_TRUE(read) << read.error().toString().toStdString();
    EXPECT_TRUE(read->exists);
    EXPECT_EQ(read->data, everyKind);
    // Default metadata means that the state came from the service, with no write of ours waiting.
    EXPECT_EQ(read->metadata, SnapshotMetadata {});

    // A set replaces; a merge merges nested maps; an update takes field paths and deletes.
    ASSERT_TRUE(await(doc.set({ { "title", "One" }, { "n", 1 }, { "nested", ValueMap { { "x", 1 }, { "y", 2 } } } })));
    ASSERT_TRUE(await(doc.set({ { "nested", ValueMap { { "y", 3 } } } }, SetOptions::merge())));
    ASSERT_TRUE(await(doc.update({ { "n", FieldValue::deleteField() }, { "nested.x", 5 }, { "title", "Two" } })));
    read = await(doc.get());
    ASSERT_TRUE(read);
    // Traced: the set leaves nested as x 1, y 2; the merge changes only y, to 3; the update
    // removes n, sets x to 5 through its path and replaces the title.
    EXPECT_EQ(read->data, (ValueMap { { "title", "Two" }, { "nested", ValueMap { { "x", 5 }, { "y", 3 } } } }));

    // Unlike a set, an update does not create its document.
    const auto missing = await(notes.doc(QStringLiteral("none")).update({ { "a", 1 } }));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().code, "not-found");

    const auto added = await(notes.add({ { "auto", true } }));
    ASSERT_TRUE(added);
    EXPECT_EQ(added->id().size(), 20);
    EXPECT_TRUE(await(added->get())->exists);

    ASSERT_TRUE(await(doc.remove()));
    // Reading a missing document succeeds with exists false; it is not an error.
    EXPECT_FALSE(await(doc.get())->exists);
}

TEST_F(CloudDocumentsTest, TransformsOfOneWriteAllApply)
{
    const DocumentRef doc = store().collection(freshCollection()).doc(QStringLiteral("t"));
    ASSERT_TRUE(await(doc.set({ { "count", 1 }, { "tags", ValueList { "a", "b" } } })));
    // The union adds only "c", as "a" is already there. Removing from the absent "gone" still
    // creates it, as an empty list.
    ASSERT_TRUE(
        await(doc.update({ { "count", FieldValue::increment(2) }, { "tags", FieldValue::arrayUnion({ "c", "a" }) },
            { "gone", FieldValue::arrayRemove({ "x" }) }, { "at", FieldValue::serverTimestamp() } })));
    // An increment of an absent field counts from 0, so the score becomes 1.5.
    ASSERT_TRUE(await(doc.set({ { "score", FieldValue::increment(1.5) } }, SetOptions::merge())));
    const auto read = await(doc.get());
    ASSERT_TRUE(read);
    // Checked apart from the value, because Value(3) also equals Value(3.0): an integer
    // incremented by an integer must stay one.
    EXPECT_TRUE(read->data.value("count").isInt());
    EXPECT_EQ(read->data.value("count"), Value(3));
    EXPECT_EQ(read->data.value("tags"), Value(ValueList { "a", "b", "c" }));
    EXPECT_EQ(read->data.value("gone"), Value(ValueList {}));
    EXPECT_TRUE(read->data.value("at").isTimestamp());
    EXPECT_EQ(read->data.value("score"), Value(1.5));
}

TEST_F(CloudDocumentsTest, QueriesFilterOrderLimitAndCount)
{
    const CollectionRef items = store().collection(freshCollection());
    // Odd ranks are quizzes, so r1 and r3 match the filter below, and r0, r2 and r4 do not.
    for (int rank = 0; rank < 5; ++rank)
        ASSERT_TRUE(await(items.doc(QStringLiteral("r%1").arg(rank))
                              .set({ { "kind", rank % 2 ? "quiz" : "set" }, { "rank", rank } })));
    // Has no rank: ordering by rank leaves it out, while the count at the end, which does not
    // order, includes it and gives 3.
    ASSERT_TRUE(await(items.doc(QStringLiteral("unranked")).set({ { "kind", "quiz" } })));

    const auto top
        = await(items.where(QStringLiteral("kind"), "quiz").orderBy(QStringLiteral("rank"), true).limit(2).get());
    ASSERT_TRUE(top) << top.error().toString().toStdString();
    EXPECT_EQ(idsOf(*top), (QStringList { "r3", "r1" }));
    const auto ranked = await(items.orderBy(QStringLiteral("rank")).get());
    ASSERT_TRUE(ranked);
    EXPECT_EQ(idsOf(*ranked), (QStringList { "r0", "r1", "r2", "r3", "r4" }));
    EXPECT_EQ(*await(items.where(QStringLiteral("kind"), "quiz").count()), 3);
}

TEST_F(CloudDocumentsTest, ALiveQuerySeesWhatOtherClientsWrite)
{
    const QString collection = freshCollection();
    // The limit makes this a moving window: a new document with a low "at" has to push the last
    // one out.
    Recorder live(store()
                      .collection(collection)
                      .where(QStringLiteral("room"), "r1")
                      .orderBy(QStringLiteral("at"))
                      .limit(3)
                      .snapshots());
    ASSERT_TRUE(waitUntil([&] { return live.any(); }));
    EXPECT_TRUE(live.last().docs.empty());

    // A second connection of our own client, as another device of the student would be.
    const QString secondDir = dataDir() + QStringLiteral("/second");
    QDir().mkpath(secondDir);
    // Its own folder keeps its files apart from those of the app's store, so what it writes can
    // reach the listener only through the service.
    Firestore second([&](Firestore *s) {
        return makeServiceDocuments(s, nullptr, QString::fromLatin1(test::CloudEmulators::kProjectId), secondDir);
    });
    ASSERT_TRUE(await(second.doc(collection + QStringLiteral("/q1")).set({ { "room", "r1" }, { "at", 2 } })));
    ASSERT_TRUE(waitUntil([&] { return idsOf(live.last()) == QStringList { "q1" }; }));

    // Node's own client, as a server function writes.
    ASSERT_EQ(s_emulators->writeWithNodeClient(
                  collection + QStringLiteral("/q0"), ValueMap { { "room", "r1" }, { "at", 1 } }),
        QString());
    // Its "at" of 0 would put it first if the room filter let it through, so the exact list
    // awaited next also proves that it stays out.
    ASSERT_EQ(s_emulators->writeWithNodeClient(
                  collection + QStringLiteral("/other"), ValueMap { { "room", "r2" }, { "at", 0 } }),
        QString());
    ASSERT_TRUE(waitUntil([&] { return idsOf(live.last()) == QStringList { "q0", "q1" }; }));

    ASSERT_TRUE(await(second.doc(collection + QStringLiteral("/q2")).set({ { "room", "r1" }, { "at", 3 } })));
    ASSERT_TRUE(await(second.doc(collection + QStringLiteral("/q3")).set({ { "room", "r1" }, { "at", 0 } })));
    // q3, at 0, sorts before q0 at 1 and q1 at 2; with a limit of three, q2 at 3 drops out.
    ASSERT_TRUE(waitUntil([&] { return idsOf(live.last()) == QStringList { "q3", "q0", "q1" }; }));
    EXPECT_EQ(live.last().metadata, SnapshotMetadata {});
    EXPECT_TRUE(live.errors.empty());
}

TEST_F(CloudDocumentsTest, AWriteShowsBeforeItsAcknowledgementAndARefusedOneIsTakenBack)
{
    const DocumentRef doc = store().collection(freshCollection()).doc(QStringLiteral("p"));
    Recorder live(doc.snapshots());
    ASSERT_TRUE(waitUntil([&] { return live.any(); }));
    EXPECT_FALSE(live.last().exists);

    // Held rather than awaited: awaiting would run the event loop, and the checks below could then
    // no longer tell a local event from the service's answer.
    auto writing = doc.set({ { "v", 1 } });
    // Shown at the call, before the service has even seen it.
    ASSERT_TRUE(live.last().exists);
    EXPECT_EQ(live.last().data.value("v"), Value(1));
    EXPECT_TRUE(live.last().metadata.hasPendingWrites);
    ASSERT_TRUE(await(std::move(writing)));
    ASSERT_TRUE(waitUntil([&] { return !live.last().metadata.hasPendingWrites; }));
    EXPECT_EQ(live.last().data.value("v"), Value(1));

    // The emulator refuses writes under "locked", as rules that deny them would.
    Recorder locked(store().collection(QStringLiteral("locked")).snapshots());
    ASSERT_TRUE(waitUntil([&] { return locked.any(); }));
    auto refused = store().doc(QStringLiteral("locked/x")).set({ { "v", 1 } });
    ASSERT_EQ(locked.last().size(), 1);
    EXPECT_TRUE(locked.last().metadata.hasPendingWrites);
    const auto outcome = await(std::move(refused));
    ASSERT_FALSE(outcome);
    EXPECT_EQ(outcome.error().code, "permission-denied");
    // The listener gets a further event without the document, so a screen does not go on showing a
    // write that was refused.
    ASSERT_TRUE(waitUntil([&] { return locked.last().size() == 0; }));
    EXPECT_FALSE(locked.last().metadata.hasPendingWrites);
}

TEST_F(CloudDocumentsTest, TheStreamComesBackAfterTheServiceAndQueuedWritesLandOnceInOrder)
{
    const CollectionRef collection = store().collection(freshCollection());
    const DocumentRef doc = collection.doc(QStringLiteral("counter"));
    ASSERT_TRUE(await(doc.set({ { "n", 0 } })));
    Recorder live(doc.snapshots());
    // Waits for the first set to settle, so that the stop below does not catch it halfway and
    // leave it in the queue too.
    ASSERT_TRUE(waitUntil([&] { return live.any() && !live.last().metadata.hasPendingWrites; }));

    stopDocuments();
    // The break is told as the last known state marked as cached, not as an error of the stream.
    ASSERT_TRUE(waitUntil([&] { return live.last().metadata.fromCache; }));
    // A plain write needs no read first: its commit is what fails, and it goes again whole.
    const DocumentRef note = collection.doc(QStringLiteral("note"));
    ASSERT_TRUE(await(note.set({ { "text", "queued" }, { "at", 1 } })));
    // While it cannot be reached a write is done once queued, and reads come from what is held.
    ASSERT_TRUE(await(doc.set({ { "n", FieldValue::increment(1) }, { "step", "first" } }, SetOptions::merge())));
    ASSERT_TRUE(await(doc.set({ { "n", FieldValue::increment(1) }, { "step", "second" } }, SetOptions::merge())));
    const auto held = await(doc.get());
    ASSERT_TRUE(held) << held.error().toString().toStdString();
    EXPECT_TRUE(held->metadata.fromCache);
    EXPECT_TRUE(held->metadata.hasPendingWrites);
    // The held state was 0, and both waiting increments are laid over it.
    EXPECT_EQ(held->data.value("n"), Value(2));

    // The restarted emulator holds nothing: each queued increment lands once, in order.
    restartDocuments();
    // Asks for exists as well, so that a state from the emptied emulator, before the queued writes
    // reach it, does not end the wait.
    ASSERT_TRUE(waitUntil([&] {
        const DocumentSnapshot &now = live.last();
        return !now.metadata.fromCache && !now.metadata.hasPendingWrites && now.exists;
    }));
    // Counting from nothing, two increments give 2, and a repeated one would give more. "second"
    // shows that the later write was also applied later.
    EXPECT_EQ(live.last().data, (ValueMap { { "n", 2 }, { "step", "second" } }));
    EXPECT_TRUE(live.errors.empty());
    const auto landed = await(note.get());
    ASSERT_TRUE(landed) << landed.error().toString().toStdString();
    EXPECT_FALSE(landed->metadata.fromCache);
    EXPECT_EQ(landed->data, (ValueMap { { "text", "queued" }, { "at", 1 } }));
}

TEST_F(CloudDocumentsTest, AListenerThatLetsGoWhenTheServiceBreaksLeavesNothingOfItsStreamBehind)
{
    const DocumentRef doc = store().collection(freshCollection()).doc(QStringLiteral("watched"));
    ASSERT_TRUE(await(doc.set({ { "n", 1 } })));
    bool heard = false;
    std::optional<int> timersLeft; // due once the listener let go
    // Declared before it is assigned, because the callback cancels the subscription by this name.
    Subscription live;
    live = doc.snapshots().listen([&](const DocumentSnapshot &snapshot) {
        heard = true;
        if (!snapshot.metadata.fromCache)
            return;
        // Told from inside the stream's own report that its call broke.
        live.cancel();
        // Counted right after the cancel, while the stream's code is still on the call stack. If
        // that code went on to schedule a reopening once the callback returned, the later count
        // would be higher.
        timersLeft = m_clock->pendingTimers();
    });
    ASSERT_TRUE(waitUntil([&] { return heard; }));

    stopDocuments();
    ASSERT_TRUE(waitUntil([&] { return timersLeft.has_value(); }));
    // The stream that went scheduled no reopening of its call afterwards.
    EXPECT_EQ(m_clock->pendingTimers(), *timersLeft);
}

TEST_F(CloudDocumentsTest, WritesQueuedWhenTheAppStopsAreSentAtTheNextStart)
{
    const QString path = freshCollection() + QStringLiteral("/later");
    stopDocuments();
    ASSERT_TRUE(await(store().doc(path).set({ { "step", 1 } })));
    ASSERT_TRUE(
        await(store().doc(path).set({ { "step", 2 }, { "n", FieldValue::increment(1) } }, SetOptions::merge())));
    // Closes the app while both writes are still waiting; what the next start sends can come only
    // from the disk.
    m_firebase.reset();

    restartDocuments();
    openApp();
    Recorder live(store().doc(path).snapshots());
    ASSERT_TRUE(waitUntil([&] { return live.any() && live.last().data.value("step") == Value(2); }));
    // The merge went out after the plain set: step ends at 2, and n counts from nothing to 1. Sent
    // the other way round, the set would have wiped n.
    EXPECT_EQ(live.last().data, (ValueMap { { "n", 1 }, { "step", 2 } }));
}

TEST_F(CloudDocumentsTest, WritesQueuedBeforeARestartShowAsPendingUntilTheyLandOnce)
{
    const QString path = freshCollection() + QStringLiteral("/queued");
    stopDocuments();
    ASSERT_TRUE(
        await(store().doc(path).set({ { "n", FieldValue::increment(1) }, { "at", FieldValue::serverTimestamp() } })));
    m_firebase.reset();

    // A new start, still offline: the queued write shows at once, from the queue alone.
    openApp();
    Recorder live(store().doc(path).snapshots());
    ASSERT_TRUE(waitUntil([&] { return live.any(); }));
    EXPECT_TRUE(live.last().exists);
    EXPECT_EQ(live.last().data.value("n"), Value(1));
    // The service has not given its time yet, so the listener is shown a timestamp made here, not
    // a gap.
    EXPECT_TRUE(live.last().data.value("at").isTimestamp());
    EXPECT_EQ(live.last().metadata, (SnapshotMetadata { true, true }));

    restartDocuments();
    ASSERT_TRUE(waitUntil([&] { return live.last().metadata == SnapshotMetadata {}; }));
    // Goes through every state shown, not just the last. A 2 in between would mean that the landed
    // increment and the waiting one were both counted; a missing document would mean that the
    // queued write was dropped before its result arrived.
    for (const DocumentSnapshot &state : live.events) {
        EXPECT_TRUE(state.exists);
        EXPECT_EQ(state.data.value("n"), Value(1)); // pending until answered, then landed once
    }
    EXPECT_EQ(await(store().doc(path).get())->data.value("n"), Value(1));
    EXPECT_TRUE(live.errors.empty());
}

TEST_F(CloudDocumentsTest, AWriteWhoseOutcomeWasUnknownWhenTheAppStoppedLandsAtMostOnce)
{
    const QString collection = freshCollection();
    const QString queuePath = dataDir() + QStringLiteral("/unknown/cloud_writes.sqlite");
    QDir().mkpath(QFileInfo(queuePath).absolutePath());
    const auto projectId = QString::fromLatin1(test::CloudEmulators::kProjectId);
    // Both stores opened through this use the same queue file, so the second finds what the first
    // left behind.
    auto open = [&] {
        return std::make_unique<Firestore>([&](Firestore *s) {
            return std::make_unique<CloudDocuments>(
                s, nullptr, projectId, emulatorBaseUrl(kFirestoreEmulatorVariable), queuePath);
        });
    };
    FirestoreClient client(projectId, emulatorBaseUrl(kFirestoreEmulatorVariable));
    // What the client keeps before it sends: the document's update time, or that it is missing.
    auto guardOf = [&](const QString &path) {
        // The answer is turned into the condition a commit can carry: unchanged since this update
        // time, or still missing. Once the write lands the condition no longer holds, which is how
        // a repeat can be told from a first attempt.
        google::firestore::v1::BatchGetDocumentsRequest request;
        request.add_documents(client.names().documentName(path));
        const auto outcome = client.batchGet(request, {}).result();
        google::firestore::v1::Precondition guard;
        if (outcome.value.at(0).has_found())
            *guard.mutable_update_time() = outcome.value.at(0).found().update_time();
        else
            guard.set_exists(false);
        return QByteArray::fromStdString(guard.SerializeAsString());
    };
    const DocumentWrite increment { DocumentWrite::Kind::Merge, { { "n", FieldValue::increment(1) } } };
    struct Case {
        const char *id;
        bool existed;
        bool landed;
        int expected;
    };
    // Increments on their way when the app stopped: two had landed (one creating its document).
    const Case cases[] = { { "landed", true, true, 11 }, { "created", false, true, 1 }, { "lost", true, false, 11 } };
    {
        const auto app = open();
        // A second handle on the same file, used to plant rows as an interrupted send would leave
        // them. Both it and the store close at the end of this block, before the file is opened
        // again.
        WriteQueue queue(queuePath);
        for (const Case &c : cases) {
            const QString path = collection + u'/' + QLatin1String(c.id);
            if (c.existed) {
                ASSERT_TRUE(await(app->doc(path).set({ { "n", 10 } })));
            }
            // Must be read before the increment lands: a guard taken afterwards would match the
            // new state, and the repeat would be applied.
            const QByteArray guard = guardOf(path);
            const auto wire = toProtoWrite(client.names(), path, increment);
            ASSERT_TRUE(wire);
            const auto id = queue.push({}, QByteArray::fromStdString(wire->SerializeAsString()), 1);
            ASSERT_TRUE(id && queue.setGuard(*id, guard, *id));
            // Lands the same increment by an ordinary write and leaves the planted row in the
            // queue, as if the answer had been lost on the way.
            if (c.landed) {
                ASSERT_TRUE(await(app->doc(path).set(increment.data, SetOptions::merge())));
            }
        }
    }
    const auto app = open();
    for (const Case &c : cases) {
        Recorder live(app->doc(collection + u'/' + QLatin1String(c.id)).snapshots());
        ASSERT_TRUE(waitUntil([&] { return live.any() && live.last().metadata == SnapshotMetadata {}; }));
        EXPECT_EQ(live.last().data.value("n"), Value(c.expected)) << c.id;
    }
    // The rows of increments that had already landed must go too, or they would be tried again at
    // each start.
    EXPECT_TRUE(WriteQueue(queuePath).all()->empty());
}

TEST_F(CloudDocumentsTest, AQueuedBatchRefusedGoesAgainWriteByWrite)
{
    const DocumentRef doc = store().collection(freshCollection()).doc(QStringLiteral("b"));
    stopDocuments();
    // Queued together for one document: the update of a missing document is refused, the set lands.
    ASSERT_TRUE(await(doc.update({ { "v", 0 } })));
    ASSERT_TRUE(await(doc.set({ { "v", 1 } }, SetOptions::merge())));
    // Both writers are long done when the refusal comes, so it can reach the app only by this
    // signal. The context is declared after the list, so it goes first and ends the connection
    // while the list still exists.
    std::vector<Error> refusals;
    QObject context;
    QObject::connect(
        &store(), &Firestore::writeFailed, &context, [&](const Error &error) { refusals.push_back(error); });
    restartDocuments();
    Recorder live(doc.snapshots());
    ASSERT_TRUE(waitUntil([&] { return live.any() && live.last().metadata == SnapshotMetadata {}; }));
    EXPECT_EQ(live.last().data, (ValueMap { { "v", 1 } }));
    // Only the update is reported. Had the refusal counted for the whole batch, the set would have
    // been lost with it.
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals.front().code, "not-found");
}

TEST_F(CloudDocumentsTest, ReadsOfStatesNoLongerHeldGoToTheService)
{
    const QString collection = freshCollection();
    const QString queueDir = dataDir() + QStringLiteral("/small");
    QDir().mkpath(queueDir);
    Firestore small([&](Firestore *s) {
        auto documents
            = std::make_unique<CloudDocuments>(s, nullptr, QString::fromLatin1(test::CloudEmulators::kProjectId),
                emulatorBaseUrl(kFirestoreEmulatorVariable), queueDir + QStringLiteral("/cloud_writes.sqlite"));
        // Budgets this small force states out: after a, b and c were read, a is no longer held.
        // Reading it again brings it back, and b goes in its place.
        documents->setHeldBudgets(2, 3);
        return documents;
    });
    for (const char *id : { "a", "b", "c" })
        ASSERT_TRUE(await(small.doc(collection + u'/' + QLatin1String(id)).set({ { "id", id } })));
    for (const char *id : { "a", "b", "c" })
        ASSERT_TRUE(await(small.doc(collection + u'/' + QLatin1String(id)).get()));

    // "a" was let go: online its read goes to the service as any other.
    const auto evicted = await(small.doc(collection + QStringLiteral("/a")).get());
    ASSERT_TRUE(evicted);
    EXPECT_EQ(evicted->data.value("id"), Value("a"));
    EXPECT_FALSE(evicted->metadata.fromCache);

    // Offline only what is still held answers.
    stopDocuments();
    const auto held = await(small.doc(collection + QStringLiteral("/a")).get());
    ASSERT_TRUE(held) << held.error().toString().toStdString();
    EXPECT_TRUE(held->metadata.fromCache);
    const auto gone = await(small.doc(collection + QStringLiteral("/b")).get());
    ASSERT_FALSE(gone);
    // The code is "unavailable" and not "not-found": without the service, a state that is not held
    // says nothing about whether the document exists.
    EXPECT_EQ(gone.error().code, "unavailable");
}

TEST_F(CloudDocumentsTest, SigningOutEndsTheUsersLiveStreams)
{
    // Signs in first, so that the stream is opened for a user whose sign-out can end it.
    signUp(freshEmail());
    Recorder live(store().collection(freshCollection()).snapshots());
    ASSERT_TRUE(waitUntil([&] { return live.any(); }));
    ASSERT_TRUE(await(auth().signOut()));
    ASSERT_TRUE(waitUntil([&] { return !live.errors.empty(); }));
    // The stream ends with an error, so a listener can tell that it was closed from one that
    // merely has no news.
    EXPECT_EQ(live.errors.front().code, "cancelled");
}

TEST_F(CloudDocumentsTest, LiveQueriesOfEveryClientFollowAddsAndDeletesAsTheServiceHasThem)
{
    const QString collection = freshCollection();
    // A live document that never changes, as the student's own document: its state stays old.
    Recorder still(store().doc(freshCollection() + QStringLiteral("/still")).snapshots());
    ASSERT_TRUE(waitUntil([&] { return still.any(); }));
    Recorder mine(store().collection(collection).snapshots());
    const QString secondDir = dataDir() + QStringLiteral("/second");
    QDir().mkpath(secondDir);
    Firestore second([&](Firestore *s) {
        return makeServiceDocuments(s, nullptr, QString::fromLatin1(test::CloudEmulators::kProjectId), secondDir);
    });
    Recorder theirs(second.collection(collection).snapshots());
    test::CloudEmulators::NodeListener node(*s_emulators, collection);
    // The ids of added documents are random, so the order in which they were added says nothing
    // about their order in a list.
    const auto sorted = [](QStringList ids) {
        ids.sort();
        return ids;
    };
    // Every client's list is the service's, with nothing of its own still waiting.
    const auto allShow = [&](const QStringList &expected) {
        // The expected list has to come sorted, as the Node listener's ids are compared as they
        // are. any() is tested before last(), which needs an event.
        return waitUntil([&] {
            return node.ids() == expected && mine.any() && theirs.any() && sorted(idsOf(mine.last())) == expected
                && !mine.last().metadata.hasPendingWrites && sorted(idsOf(theirs.last())) == expected;
        });
    };
    // The common starting point: both of our listeners have had their first, empty answer before
    // anything is added.
    ASSERT_TRUE(allShow({}));

    const auto added = await(store().collection(collection).add({ { "take", 1 } }));
    ASSERT_TRUE(added);
    ASSERT_TRUE(allShow({ added->id() }));

    ASSERT_TRUE(await(added->remove()));
    ASSERT_TRUE(allShow({}));

    // Two in quick succession are two rows.
    auto first = store().collection(collection).add({ { "take", 2 } });
    // Started while the first add is still unanswered, so two local writes overlap in the same
    // list.
    auto next = store().collection(collection).add({ { "take", 3 } });
    const auto one = await(std::move(first));
    const auto two = await(std::move(next));
    ASSERT_TRUE(one && two);
    ASSERT_TRUE(allShow(sorted({ one->id(), two->id() })));
    EXPECT_TRUE(mine.errors.empty());
    EXPECT_TRUE(theirs.errors.empty());
}

TEST_F(CloudDocumentsTest, AStalledServiceLeavesWritesQueuedAndTheirWritersGoOn)
{
    const DocumentRef doc = store().collection(freshCollection()).doc(QStringLiteral("stalled"));
    ASSERT_TRUE(await(doc.set({ { "n", 0 } })));
    Recorder live(doc.snapshots());
    ASSERT_TRUE(waitUntil([&] { return live.any() && !live.last().metadata.hasPendingWrites; }));

    // The service takes the call and never answers: the writer is done within a few seconds.
    m_paused = true;
    s_emulators->pauseDocuments();
    const qint64 from = m_clock->elapsedMs();
    // Stays empty until the write is done. Collecting the result, instead of awaiting it, lets the
    // case measure how long the writer was held.
    std::optional<Result<void>> written;
    auto writing = test::collect(doc.set({ { "n", FieldValue::increment(1) } }, SetOptions::merge()), &written);
    ASSERT_TRUE(waitUntil([&] { return written.has_value(); }));
    // Success here means queued, not landed; the pending flag checked below still says so.
    EXPECT_TRUE(*written);
    EXPECT_LE(m_clock->elapsedMs() - from, CloudDocuments::kWriteAnswerMs + 1000);
    EXPECT_TRUE(live.last().metadata.hasPendingWrites);

    // Back, the queued write lands once.
    s_emulators->resumeDocuments();
    m_paused = false;
    ASSERT_TRUE(waitUntil([&] { return !live.last().metadata.hasPendingWrites && !live.last().metadata.fromCache; }));
    // A pause, unlike a stop, keeps the emulator's documents, so the count goes on from 0. If both
    // the stalled call and its repeat were applied, this would be 2.
    EXPECT_EQ(live.last().data.value("n"), Value(1));
    EXPECT_TRUE(live.errors.empty());
}

TEST_F(CloudDocumentsTest, NoWaitForAnAnswerOutlivesTheAnswerOrTheStore)
{
    const DocumentRef doc = store().collection(freshCollection()).doc(QStringLiteral("closing"));
    ASSERT_TRUE(await(doc.set({ { "n", 0 } })));
    // The write set a limit on its wait for the answer; a timer left behind would show up here.
    EXPECT_EQ(m_clock->pendingTimers(), 0) << "an answered write waits on nothing";

    // The service takes the call and never answers; the store closes while the writer waits.
    m_paused = true;
    s_emulators->pauseDocuments();
    std::optional<Result<void>> written;
    auto writing = test::collect(doc.set({ { "n", 1 } }), &written);
    ASSERT_FALSE(written.has_value());
    // Closes the store in the middle of the write. The emulator stays paused, and TearDown resumes
    // it because the flag is still set.
    m_firebase.reset();
    EXPECT_EQ(m_clock->pendingTimers(), 0) << "nothing waits on for a store that is gone";
    // The writer must still get an outcome, here a failure: a task left without one would keep its
    // caller waiting for good.
    ASSERT_TRUE(waitUntil([&] { return written.has_value(); }));
    EXPECT_FALSE(*written);
}

TEST_F(CloudDocumentsTest, ALiveDocumentTheStalledServiceNeverAnsweredShowsTheAppsOwnWrite)
{
    // A lecture saved while the service stalls, then opened: its page shows what was saved here.
    const DocumentRef doc = store().collection(freshCollection()).doc(QStringLiteral("made-offline"));
    m_paused = true;
    s_emulators->pauseDocuments();
    std::optional<Result<void>> written;
    auto writing = test::collect(doc.set({ { "title", "Cells" } }), &written);
    // The writer has been let go by now, but the service has not confirmed the document, so the
    // queue is the only source for the listener below.
    ASSERT_TRUE(waitUntil([&] { return written.has_value(); }));

    const qint64 from = m_clock->elapsedMs();
    Recorder live(doc.snapshots());
    ASSERT_TRUE(waitUntil([&] { return live.any(); }));
    // The first event may take as long as a write's wait for its answer, with a second to spare;
    // without that bound the page would stay empty for the whole stall.
    EXPECT_LE(m_clock->elapsedMs() - from, CloudDocuments::kWriteAnswerMs + 1000);
    EXPECT_TRUE(live.last().metadata.fromCache);
    EXPECT_TRUE(live.last().metadata.hasPendingWrites);
    EXPECT_EQ(live.last().data.value("title"), Value("Cells"));

    s_emulators->resumeDocuments();
    m_paused = false;
    ASSERT_TRUE(waitUntil([&] { return !live.last().metadata.hasPendingWrites && !live.last().metadata.fromCache; }));
    EXPECT_EQ(live.last().data.value("title"), Value("Cells"));
    EXPECT_TRUE(live.errors.empty());
}

TEST_F(CloudDocumentsTest, AStartWithoutTheServiceShowsWhatLiveQueriesLastShowedUntilItAnswers)
{
    const QString uid = signUp(freshEmail()).uid;
    const QString collection = freshCollection();
    const QString profilePath = QStringLiteral("users/") + uid;
    for (const char *id : { "a", "b", "c" })
        ASSERT_TRUE(await(store().collection(collection).doc(QLatin1String(id)).set({ { "uid", uid } })));
    ASSERT_TRUE(await(store().doc(profilePath).set({ { "streak", 4 } })));
    // Followed as a screen does, before the app stops and after it starts again.
    std::unique_ptr<Recorder<QuerySnapshot>> list;
    std::unique_ptr<Recorder<DocumentSnapshot>> profile;
    const auto follow = [&] {
        list = std::make_unique<Recorder<QuerySnapshot>>(
            store().collection(collection).where(QStringLiteral("uid"), uid).snapshots());
        profile = std::make_unique<Recorder<DocumentSnapshot>>(store().doc(profilePath).snapshots());
    };
    {
        follow();
        ASSERT_TRUE(waitUntil([&] {
            // Waits until nothing is pending, so that what is kept for the next start is what the
            // service confirmed and does not depend on the write queue.
            return list->any() && list->last().size() == 3 && !list->last().metadata.hasPendingWrites && profile->any()
                && !profile->last().metadata.hasPendingWrites;
        }));
        list.reset();
        profile.reset();
    }
    m_firebase.reset();

    // The next start cannot reach the service: it shows what the live queries showed, offline.
    stopDocuments();
    openApp();
    // A new start does not count as offline until an attempt to reach the service has failed, so
    // this comes before the first listener.
    EXPECT_FALSE(store().offline());
    follow();
    ASSERT_TRUE(waitUntil([&] { return list->any() && profile->any(); }));
    EXPECT_EQ(idsOf(list->last()), (QStringList { "a", "b", "c" }));
    EXPECT_TRUE(list->last().metadata.fromCache);
    EXPECT_EQ(profile->last().data, (ValueMap { { "streak", 4 } }));
    EXPECT_TRUE(profile->last().metadata.fromCache);
    EXPECT_TRUE(store().offline());
    // A plain read, not only a live one, is answered from what was kept.
    const auto read = await(store().doc(profilePath).get());
    ASSERT_TRUE(read) << read.error().toString().toStdString();
    EXPECT_EQ(read->data, (ValueMap { { "streak", 4 } }));

    // Only the student may read what it keeps.
    const QDir projectDir(FirebaseApp::instance().projectDir());
    // The wildcard also takes in the files SQLite may keep beside a database, which can hold the
    // same content.
    const QStringList files = projectDir.entryList({ QStringLiteral("cloud_cache.sqlite*") }, QDir::Files);
    // Without this, a changed file name would leave the loop with nothing to check and the case
    // would still pass.
    ASSERT_FALSE(files.isEmpty());
    // Qt reports the current user's rights apart from the owner's, so those bits are masked off.
    // What remains must be exactly read and write for the owner, with nothing for group or others.
    for (const QString &file : files)
        EXPECT_EQ(QFile::permissions(projectDir.filePath(file)) & ~(QFile::ReadUser | QFile::WriteUser),
            QFile::ReadOwner | QFile::WriteOwner)
            << file.toStdString();

    // The restarted emulator holds nothing: its answer replaces what was kept.
    restartDocuments();
    // Both recorders are awaited, as each has a stream of its own and one may be answered before
    // the other.
    ASSERT_TRUE(waitUntil([&] { return !list->last().metadata.fromCache && !profile->last().metadata.fromCache; }));
    EXPECT_TRUE(list->last().docs.empty());
    EXPECT_FALSE(profile->last().exists);
    EXPECT_FALSE(store().offline());
    EXPECT_TRUE(list->errors.empty());
}
