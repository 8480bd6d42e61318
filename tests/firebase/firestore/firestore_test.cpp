/*
 * Runs the Firestore interface against the store that the StoreTest fixture provides: references
 * are made from paths, their calls are awaited, and the stored fields are read back and compared.
 * Failures come back as error codes in a Result, also for a malformed path or a store that is
 * gone. Some tests go beyond a single store: they reopen it, install and destroy it as the shared
 * instance, or put a second Firestore on the same database file.
 */
#include "store_fixture.h"

#include "embedded_documents.h"

#include <core/clock.h>

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

namespace ivra::firebase {
namespace {

using FirestoreTest = StoreTest;

TEST_F(FirestoreTest, SetMergeUpdateAndRemove)
{
    const DocumentRef ref = store->collection("users").doc("U1");
    // Reading a missing document succeeds; absence is told by exists, and the snapshot still
    // carries its reference.
    const Result<DocumentSnapshot> missing = await(ref.get());
    ASSERT_TRUE(missing.ok());
    EXPECT_FALSE(missing->exists);
    EXPECT_EQ(missing->reference, ref);

    ASSERT_TRUE(await(ref.set({ { "a", 1 }, { "m", ValueMap { { "x", 1 } } } })).ok());
    ASSERT_TRUE(await(ref.set({ { "m", ValueMap { { "y", 2 } } } }, SetOptions::merge())).ok());
    EXPECT_EQ(read("users/U1"), (ValueMap { { "a", 1 }, { "m", ValueMap { { "x", 1 }, { "y", 2 } } } }));

    // The dotted key is a path: x inside m changes and y stays, while a is taken out.
    ASSERT_TRUE(await(ref.update({ { "m.x", 5 }, { "a", FieldValue::deleteField() } })).ok());
    EXPECT_EQ(read("users/U1"), (ValueMap { { "m", ValueMap { { "x", 5 }, { "y", 2 } } } }));

    // Without the merge option a set replaces everything, so m is gone afterwards.
    ASSERT_TRUE(await(ref.set({ { "b", true } })).ok());
    EXPECT_EQ(read("users/U1"), (ValueMap { { "b", true } }));

    ASSERT_TRUE(await(ref.remove()).ok());
    EXPECT_FALSE(await(ref.get())->exists);

    // The document was removed just above. An update must fail then, and the read after it checks
    // that none was created on the way.
    const Result<void> update = await(ref.update({ { "b", false } }));
    ASSERT_FALSE(update.ok());
    EXPECT_EQ(update.error().code, "not-found");
    EXPECT_FALSE(await(ref.get())->exists);
}

TEST_F(FirestoreTest, AddMakesRandomIds)
{
    const CollectionRef items = store->collection("items");
    const Result<DocumentRef> first = await(items.add({ { "n", 1 } }));
    const Result<DocumentRef> second = await(items.add({ { "n", 2 } }));
    ASSERT_TRUE(first.ok());
    ASSERT_TRUE(second.ok());
    // Anchored at both ends, so an id has to be exactly 20 letters and digits.
    const QRegularExpression idPattern(QStringLiteral("^[A-Za-z0-9]{20}$"));
    for (const QString &id : { first->id(), second->id(), items.doc().id() })
        EXPECT_TRUE(idPattern.match(id).hasMatch()) << id.toStdString();
    EXPECT_NE(first->id(), second->id());
    EXPECT_EQ(first->path(), "items/" + first->id());
    EXPECT_EQ(read(second->path()), (ValueMap { { "n", 2 } }));
}

TEST_F(FirestoreTest, ServerTimestampIsTheClockTime)
{
    // With the clock faked, the time read after the update can be expected to equal the one stored
    // by it; a real clock would have moved on.
    ScopedFakeClock clock;
    clock->advance(1234);
    write("users/U1", { { "numberOfProbelms", 1 }, { "timeReq", ValueList { 30 } } });
    // The increment makes 1 into 2, still an integer, and the union adds only 45 because 30 is
    // already in the list.
    ASSERT_TRUE(await(
        store->doc("users/U1")
            .update({ { "numberOfProbelms", FieldValue::increment(1) },
                { "timeReq", FieldValue::arrayUnion({ 30, 45 }) }, { "lastVisit", FieldValue::serverTimestamp() } }))
                    .ok());
    const ValueMap user = read("users/U1");
    EXPECT_TRUE(sameKinds(user.value("numberOfProbelms"), 2));
    EXPECT_EQ(user.value("timeReq"), Value(ValueList { 30, 45 }));
    EXPECT_EQ(user.value("lastVisit"), Value(Timestamp { clock->nowMicros() }));
}

TEST_F(FirestoreTest, DocumentsAndIndexesSurviveAReopen)
{
    // Holds both 3 and 3.0, so the comparison after the reopening shows whether the two kinds of
    // number were kept apart on disk.
    const ValueMap document { { "int", 3 }, { "double", 3.0 }, { "time", Timestamp { 1'767'603'600'123'457 } },
        { "point", GeoPoint { 1.5, -2.25 } }, { "ref", store->doc("users/U1").toValue() },
        { "bytes", QByteArray("\0\x01", 2) },
        { "list", ValueList { ValueMap { { "q", "?" }, { "options", ValueList { "a", "b" } } } } } };
    write("Quizzes/Q1", document);
    ASSERT_TRUE(await(store->collection("Quizzes").where("int", 3).get()).ok()); // makes an index
    reopen();
    EXPECT_TRUE(sameKinds(Value(read("Quizzes/Q1")), Value(document)));
    // Written after the index was made and the store reopened, and as a double: the query for the
    // integer 3 has to find it beside Q1, so numbers match by value across kinds.
    write("Quizzes/Q2", { { "int", 3.0 } });
    const Result<QuerySnapshot> matches = await(store->collection("Quizzes").where("int", 3).get());
    ASSERT_TRUE(matches.ok());
    EXPECT_EQ(matches->size(), 2);
}

TEST_F(FirestoreTest, ReferencesConvertBothWays)
{
    // Collections and documents alternate in a path, so four segments name a document and the
    // three before its id name its collection.
    const DocumentRef ref = store->doc("users/U1/recording/R1");
    EXPECT_EQ(ref.id(), "R1");
    EXPECT_EQ(ref.parent().path(), "users/U1/recording");
    EXPECT_EQ(ref.parent().id(), "recording");
    EXPECT_EQ(store->doc("users/U1").collection("recording").doc("R1"), ref);
    EXPECT_EQ(ref.toValue(), Value(DocumentReference { "users/U1/recording/R1" }));
    EXPECT_EQ(store->doc(ref.toValue().toReference()), ref);
}

TEST_F(FirestoreTest, RefusedPathsFailAndWriteNothing)
{
    // A document path needs an even number of segments and a collection path an odd one, none of
    // them empty. The makers are functions, so each reference is built inside the loop under its
    // own trace.
    const std::vector<std::pair<const char *, std::function<DocumentRef()>>> refused {
        { "id with a slash", [&] { return store->collection("users").doc("a/b"); } },
        { "empty id", [&] { return store->collection("users").doc(""); } },
        { "collection path as document", [&] { return store->doc("users"); } },
        { "empty segment", [&] { return store->doc("users//x/y"); } },
        { "leading slash", [&] { return store->doc("/users/x"); } },
        { "document path as collection", [&] { return store->collection("users/U1").doc("x"); } },
        { "sub-collection id with a slash", [&] { return store->doc("users/U1").collection("a/b").doc("x"); } },
        { "empty sub-collection id", [&] { return store->doc("users/U1").collection("").doc("x"); } },
        { "default reference", [] { return DocumentRef(); } },
    };
    for (const auto &[name, makeRef] : refused) {
        SCOPED_TRACE(name);
        // Making a malformed reference does not fail by itself; the error comes from the calls
        // made on it.
        const DocumentRef ref = makeRef();
        const Result<void> set = await(ref.set({ { "a", 1 } }));
        ASSERT_FALSE(set.ok());
        EXPECT_EQ(set.error().code, "invalid-argument");
        const Result<DocumentSnapshot> get = await(ref.get());
        ASSERT_FALSE(get.ok());
        EXPECT_EQ(get.error().code, "invalid-argument");
    }
    const Result<QuerySnapshot> query = await(store->collection("users/U1").get());
    ASSERT_FALSE(query.ok());
    EXPECT_EQ(query.error().code, "invalid-argument");
    // These collection paths are well formed, so count() can answer, and 0 means that none of the
    // refused writes landed there.
    for (const char *collection : { "users", "users/a/b", "users/U1/a", "users/U1/a/b/x", "users/U1/x" })
        EXPECT_EQ(await(store->collection(collection).count()).value(), 0) << collection;
}

TEST_F(FirestoreTest, SqlMetacharactersAreData)
{
    // Quotes, a comment mark and the wildcards of LIKE, but no slash, so it is a valid id and has
    // to come back letter for letter.
    const QString id = QStringLiteral("x'); DROP TABLE documents; --\"%_*");
    const QString field = QStringLiteral("uid' OR '1'='1");
    // A second document with the same field: if the quote in the field name broke out into the
    // query, its OR would match this one too and the single match below would fail.
    write("users/other", { { field, "no" } });
    const DocumentRef ref = store->collection("users").doc(id);
    ASSERT_TRUE(await(ref.set({ { field, "'; DELETE FROM documents; --" } })).ok());
    EXPECT_EQ(read(ref.path()), (ValueMap { { field, "'; DELETE FROM documents; --" } }));
    const Result<QuerySnapshot> matches
        = await(store->collection("users").where(field, "'; DELETE FROM documents; --").get());
    ASSERT_TRUE(matches.ok());
    ASSERT_EQ(matches->size(), 1);
    EXPECT_EQ(matches->docs[0].id(), id);
    // Both documents are still there, so none of the text ran as a statement.
    EXPECT_EQ(await(store->collection("users").count()).value(), 2);
}

TEST_F(FirestoreTest, InstanceIsTheInstalledStore)
{
    // Before a store is installed, instance() still gives something to call, and its calls fail
    // with "unavailable".
    const Result<DocumentSnapshot> unconfigured = await(Firestore::instance().doc("users/U1").get());
    ASSERT_FALSE(unconfigured.ok());
    EXPECT_EQ(unconfigured.error().code, "unavailable");

    Firestore::setInstance(store.get());
    EXPECT_EQ(&Firestore::instance(), store.get());
    const DocumentRef ref = Firestore::instance().doc("users/U1");
    // The reference outlives its store here. It has to answer with an error instead of reaching
    // into the destroyed object, and instance() must stop pointing at it.
    store.reset();
    EXPECT_TRUE(Firestore::instance().databasePath().isEmpty());
    const Result<DocumentSnapshot> gone = await(ref.get());
    ASSERT_FALSE(gone.ok());
    EXPECT_EQ(gone.error().code, "unavailable");
    reopen();
}

// A store on another backend makes it when first used, once: a start that reads no documents
// never loads the cloud client's module.
TEST_F(FirestoreTest, AnotherBackendIsMadeOnFirstUse)
{
    // What touches the store first: a reference, the start-up's open, or waiting for writes.
    enum class First { reference, open, wait };
    for (const First first : { First::reference, First::open, First::wait }) {
        int made = 0;
        // The factory opens the same database file as the fixture's store, which lets the test
        // write through one and read through the other. It counts its runs in made.
        Firestore other([&](Firestore *owner) {
            ++made;
            return std::make_unique<EmbeddedDocuments>(owner, store->databasePath());
        });
        EXPECT_EQ(made, 0);
        if (first == First::open)
            other.openBackend();
        if (first == First::wait) {
            ASSERT_TRUE(await(other.waitForPendingWrites()).ok());
        }
        // Opening and waiting both need the backend, so it exists by now. In the remaining case
        // the first use is the read below.
        if (first != First::reference) {
            EXPECT_EQ(made, 1);
        }
        write("users/U1", { { "name", "Lina" } });
        const Result<DocumentSnapshot> read = await(other.doc("users/U1").get());
        ASSERT_TRUE(read.ok()) << read.error().toString().toStdString();
        EXPECT_EQ(read->data.value("name"), Value("Lina"));
        ASSERT_TRUE(await(other.doc("users/U2").set({ { "name", "Omar" } })).ok());
        // Whatever came first, the read and the write after it used the one backend already made.
        EXPECT_EQ(made, 1);
    }
}

} // namespace
} // namespace ivra::firebase
