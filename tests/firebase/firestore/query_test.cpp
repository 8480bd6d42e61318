/*
 * Runs queries against a real store and compares the ids that come back, in order, with
 * hand-worked lists. The fixture fills one collection with seven small documents and another with
 * a decoy, so each test starts from the same data and may add to it. Filters, orders, cursors,
 * limits and counts are covered first, then index upkeep after writes, ordering between kinds of
 * values, nested fields, and queries that must be refused when they are run.
 */
#include "store_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace ivra::firebase {
namespace {

// Gives a fixed base time plus whole minutes, so at(2) is 120'000 ms after at(0) and a larger
// argument is a later time. The LL suffix makes the product 64-bit.
Timestamp at(int minute)
{
    return Timestamp::fromMillis(1'767'603'600'000 + minute * 60'000LL);
}

class QueryTest : public StoreTest {
protected:
    void SetUp() override
    {
        // The base class opens the store, which the writes below need.
        StoreTest::SetUp();
        // Written out of order; p6 has no time and p7 an equal time to p2.
        write("ivraProblems/p3", { { "uid", "A" }, { "timeCreated", at(3) } });
        write("ivraProblems/p1", { { "uid", "A" }, { "timeCreated", at(1) } });
        write("ivraProblems/p5", { { "uid", "B" }, { "timeCreated", at(5) } });
        write("ivraProblems/p2", { { "uid", "A" }, { "timeCreated", at(2) } });
        write("ivraProblems/p4", { { "uid", "A" }, { "timeCreated", at(4) } });
        write("ivraProblems/p6", { { "uid", "A" } });
        write("ivraProblems/p7", { { "uid", "A" }, { "timeCreated", at(2) } });
        // This has the uid the tests filter on and the latest time of the data written here, so it
        // would come first in a newest-first query if collections were mixed up.
        write("other/p8", { { "uid", "A" }, { "timeCreated", at(9) } });
    }

    // Runs the query and keeps the order of its result. A failed query is recorded as a test
    // failure and gives an empty list, so it can't pass for a query that matches nothing.
    QStringList ids(const Query &query)
    {
        const Result<QuerySnapshot> result = await(query.get());
        EXPECT_TRUE(result.ok()) << result.error().toString().toStdString();
        QStringList out;
        if (result.ok())
            for (const DocumentSnapshot &document : result->docs)
                out << document.id();
        return out;
    }

    CollectionRef problems() { return store->collection("ivraProblems"); }
};

TEST_F(QueryTest, FiltersOrdersAndPages)
{
    const Query mine = problems().where("uid", "A");
    // Descending order turns the tie-break by id around as well: p7 comes before p2, which has the
    // same time.
    const Query newest = mine.orderBy("timeCreated", true);
    const DocumentSnapshot p4 = *await(problems().doc("p4").get());
    // Each query is built when its case runs, under that case's trace. Ordering by timeCreated
    // drops p6, which lacks the field, so newest is p4 p3 p7 p2 p1. Starting after document p4
    // with limit 2 leaves p3 p7. A cursor of values stands for all documents equal to it: after
    // at(2), both p7 and p2 are passed and p1 remains. With no order given, results and document
    // cursors go by id.
    const std::vector<std::pair<const char *, std::function<Query()>>> cases {
        { "p1 p2 p3 p4 p6 p7", [&] { return mine; } },
        { "p1 p2 p3 p4 p5 p6 p7", [&] { return Query(problems()); } },
        { "p1 p2 p7 p3 p4", [&] { return mine.orderBy("timeCreated"); } },
        { "p4 p3 p7 p2 p1", [&] { return newest; } },
        { "p4 p3", [&] { return newest.limit(2); } },
        { "p3 p7", [&] { return newest.startAfterDocument(p4).limit(2); } },
        { "p3 p7 p2 p1", [&] { return newest.startAfter({ at(4) }); } },
        { "p1", [&] { return newest.startAfter({ at(2) }); } },
        { "p5 p4 p3 p7 p2 p1", [&] { return problems().orderBy("timeCreated", true); } },
        { "p5", [&] { return problems().where("uid", "B").where("timeCreated", at(5)); } },
        { "p2 p3", [&] { return Query(problems()).startAfterDocument(*await(problems().doc("p1").get())).limit(2); } },
        { "", [&] { return problems().where("uid", "C").orderBy("timeCreated"); } },
    };
    for (const auto &[expected, makeQuery] : cases) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(ids(makeQuery()).join(u' '), QString::fromLatin1(expected));
    }
}

TEST_F(QueryTest, CountsMatches)
{
    // Uid A is on p1 to p4, p6 and p7, which makes six.
    EXPECT_EQ(await(problems().where("uid", "A").count()).value(), 6);
    // An order narrows the count as it narrows the result: p6 has no timeCreated, so five remain.
    EXPECT_EQ(await(problems().where("uid", "A").orderBy("timeCreated").count()).value(), 5);
    // The limit caps the count, here from six to three.
    EXPECT_EQ(await(problems().where("uid", "A").limit(3).count()).value(), 3);
    EXPECT_EQ(await(problems().count()).value(), 7);
    EXPECT_EQ(await(store->collection("empty").count()).value(), 0);
}

TEST_F(QueryTest, IndexFollowsLaterWrites)
{
    // The same query object is run again after each change, so its later results must come from
    // the current data.
    const Query newest = problems().where("uid", "A").orderBy("timeCreated", true).limit(2);
    EXPECT_EQ(ids(newest), (QStringList { "p4", "p3" }));
    write("ivraProblems/p9", { { "uid", "A" }, { "timeCreated", at(10) } });
    // p4 no longer matches the filter, so p9 at minute 10 and p3 at minute 3 are the newest two.
    ASSERT_TRUE(await(problems().doc("p4").update({ { "uid", "B" } })).ok());
    EXPECT_EQ(ids(newest), (QStringList { "p9", "p3" }));
    ASSERT_TRUE(await(problems().doc("p9").remove()).ok());
    // p6 had no time and was absent from this order; gaining the field brings it in. With p9
    // removed and p4 under another uid, p6 at minute 7 leads p3.
    ASSERT_TRUE(await(problems().doc("p6").update({ { "timeCreated", at(7) } })).ok());
    EXPECT_EQ(ids(newest), (QStringList { "p6", "p3" }));
}

TEST_F(QueryTest, OrdersAcrossKinds)
{
    // The ids spell out the expected ranking: null, booleans, numbers, timestamps, text, bytes,
    // references, geo points, lists, maps. Integers and doubles share one rank and compare by
    // value, so 2.5 falls between -1 and 3.
    const std::vector<std::pair<QString, Value>> values { { "k0", nullptr }, { "k1", false }, { "k2", -1 },
        { "k3", 2.5 }, { "k4", 3 }, { "k5", 3.0 }, // equal to k4: ties go by id
        { "k6", Timestamp { 0 } }, { "k7", "a" }, { "k8", QByteArray("a") }, { "k9", DocumentReference { "users/U1" } },
        { "kA", GeoPoint { 0, 0 } }, { "kB", ValueList { 1 } }, { "kC", ValueMap { { "a", 1 } } } };
    // Writing from last to first keeps insertion order from passing for the ascending order.
    for (auto it = values.rbegin(); it != values.rend(); ++it)
        write("mixed/" + it->first, { { "v", it->second } });
    // Without the field v this document must be absent from both directions, unlike k0, whose v is
    // null and which is listed.
    write("mixed/none", { { "w", 1 } });
    EXPECT_EQ(ids(store->collection("mixed").orderBy("v")).join(u' '), "k0 k1 k2 k3 k4 k5 k6 k7 k8 k9 kA kB kC");
    EXPECT_EQ(ids(store->collection("mixed").orderBy("v", true)).join(u' '), "kC kB kA k9 k8 k7 k6 k5 k4 k3 k2 k1 k0");
    // Equality ignores the number's kind: the integer 3 finds both 3 and 3.0.
    EXPECT_EQ(ids(store->collection("mixed").where("v", 3)).join(u' '), "k4 k5");
    EXPECT_EQ(ids(store->collection("mixed").where("v", DocumentReference { "users/U1" })).join(u' '), "k9");
}

TEST_F(QueryTest, NestedFieldPaths)
{
    write("nested/a", { { "m", ValueMap { { "k", 2 } } } });
    write("nested/b", { { "m", ValueMap { { "k", 1 } } } });
    // Here m is a number, so there is no m.k to read; the document is left out of the results, and
    // the query still succeeds.
    write("nested/c", { { "m", 5 } });
    EXPECT_EQ(ids(store->collection("nested").orderBy("m.k")), (QStringList { "b", "a" }));
    EXPECT_EQ(ids(store->collection("nested").where("m.k", 2)), (QStringList { "a" }));
}

TEST_F(QueryTest, RefusedQueries)
{
    // Building a bad query raises nothing at this point; the mistake is reported as the result of
    // get(). In "a..b" the middle part of the path is empty, and the cursor { "A", 1 } has two
    // values for a single order.
    const std::vector<std::pair<const char *, Query>> refused {
        { "limit 0", problems().limit(0) },
        { "empty field name", problems().where("a..b", 1) },
        { "more cursor values than orders", problems().orderBy("uid").startAfter({ "A", 1 }) },
        { "cursor without orders", problems().startAfter({ "A" }) },
        { "missing cursor document", problems().orderBy("uid").startAfterDocument(DocumentSnapshot {}) },
        { "sentinel filter", problems().where("n", FieldValue::serverTimestamp()) },
    };
    for (const auto &[name, query] : refused) {
        SCOPED_TRACE(name);
        const Result<QuerySnapshot> result = await(query.get());
        // The error is read next, so a query that wrongly succeeds has to end the test here.
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().code, "invalid-argument");
    }
}

} // namespace
} // namespace ivra::firebase
