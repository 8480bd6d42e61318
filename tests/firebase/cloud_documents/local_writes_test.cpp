#include <firebase/cloud/held_states.h>
#include <firebase/cloud/local_writes.h>

#include <gtest/gtest.h>

using namespace ivra;
using namespace ivra::firebase;

TEST(LocalWrites, PendingWritesShowInOrderAndAcknowledgedOnesUntilTheServiceHoldsThem)
{
    LocalWrites local;
    const QString path = QStringLiteral("notes/N1");
    local.add(1, {}, path, { DocumentWrite::Kind::Merge, { { "n", FieldValue::increment(1) } } }, Timestamp { 5 });
    local.add(2, {}, path, { DocumentWrite::Kind::Merge, { { "title", "B" } } }, Timestamp { 6 });

    const auto pending = local.document(path, ValueMap { { "n", 1 } }, 100);
    EXPECT_TRUE(pending.pending);
    EXPECT_EQ(*pending.data, (ValueMap { { "n", 2 }, { "title", "B" } }));

    // Committed at 200: a state read at 150 lacks it, one read at 250 holds it already.
    local.acknowledge(1, 200);
    const auto older = local.document(path, ValueMap { { "n", 1 } }, 150);
    EXPECT_EQ(older.data->value("n"), Value(2));
    EXPECT_EQ(local.document(path, ValueMap { { "n", 2 } }, 250).data->value("n"), Value(2));

    // A refused write is no longer shown, and nothing is pending then.
    local.drop(2);
    local.forgetCommittedBefore(250);
    const auto settled = local.document(path, ValueMap { { "n", 2 } }, 250);
    EXPECT_FALSE(settled.pending);
    EXPECT_EQ(*settled.data, (ValueMap { { "n", 2 } }));
    EXPECT_TRUE(local.isEmpty());
}

TEST(LocalWrites, AWriteNotYetAcknowledgedShowsOnlyToTheUserWhoMadeIt)
{
    LocalWrites local;
    const QString path = QStringLiteral("sets/S1");
    local.add(
        1, QStringLiteral("ann"), path, { DocumentWrite::Kind::Merge, { { "title", "Ann's" } } }, Timestamp { 5 });
    local.add(2, QStringLiteral("ben"), path, { DocumentWrite::Kind::Merge, { { "done", true } } }, Timestamp { 6 });

    local.showFor(QStringLiteral("ben"));
    const auto ben = local.document(path, ValueMap {}, 100);
    EXPECT_EQ(*ben.data, (ValueMap { { "done", true } }));
    local.showFor(QString()); // signed out
    EXPECT_FALSE(local.touches(path));
    EXPECT_TRUE(local.pathsIn(QStringLiteral("sets"), 0).empty());
    EXPECT_FALSE(local.document(path, std::nullopt, 100).data);

    // Once the service holds Ann's write it is everyone's state.
    local.acknowledge(1, 200);
    const auto anyone = local.document(path, ValueMap {}, 150);
    EXPECT_FALSE(anyone.pending);
    EXPECT_EQ(*anyone.data, (ValueMap { { "title", "Ann's" } }));
}

TEST(LocalWrites, QueryRowsFilterSortAndCut)
{
    QueryTerms terms;
    terms.collection = QStringLiteral("q");
    terms.filters = { { "kind", "quiz" } };
    terms.orders = { { "rank", true } };
    terms.limit = 2;
    EXPECT_FALSE(matchesQuery(terms, { { "kind", "set" }, { "rank", 1 } }));
    EXPECT_FALSE(matchesQuery(terms, { { "kind", "quiz" } })); // no ordered field
    EXPECT_TRUE(matchesQuery(terms, { { "kind", "quiz" }, { "rank", 1.0 } }));

    std::vector<QueryRow> rows { { "q/a", { { "rank", 1 } } }, { "q/b", { { "rank", 3.5 } } },
        { "q/c", { { "rank", 3.5 } } }, { "q/d", { { "rank", 2 } } } };
    orderAndLimit(terms, rows);
    ASSERT_EQ(rows.size(), 2u);
    // Descending by rank; equal ranks by path.
    EXPECT_EQ(rows[0].path, "q/b");
    EXPECT_EQ(rows[1].path, "q/c");
}

TEST(HeldStates, TheLeastRecentlyUsedGoFirstOnceTheirCostPassesTheBudget)
{
    HeldStates<QString, QStringList> held(3, [](const QStringList &rows) { return size_t(rows.size()) + 1; });
    held.put(QStringLiteral("a"), { "1" });
    held.put(QStringLiteral("b"), {});
    EXPECT_EQ(held.cost(), 3u);
    ASSERT_TRUE(held.take(QStringLiteral("a"))); // now the most recent: b goes first
    held.put(QStringLiteral("c"), {});
    EXPECT_FALSE(held.peek(QStringLiteral("b")));
    EXPECT_TRUE(held.peek(QStringLiteral("a")));
    EXPECT_EQ(held.cost(), 3u);

    // Replacing an entry counts its new cost only; the newest stays, however much it costs.
    held.put(QStringLiteral("a"), { "1", "2" });
    EXPECT_EQ(held.size(), 1u);
    held.put(QStringLiteral("big"), { "1", "2", "3", "4", "5" });
    EXPECT_EQ(held.size(), 1u);
    EXPECT_EQ(held.cost(), 6u);
    held.setBudget(0);
    EXPECT_TRUE(held.peek(QStringLiteral("big")));
}

TEST(LocalWrites, AQueryListsAPathOnlyWhileItsStateLacksAWriteToIt)
{
    LocalWrites local;
    const QString path = QStringLiteral("recording/R1");
    local.add(1, {}, path, { DocumentWrite::Kind::Delete, {} }, Timestamp { 5 });
    const std::vector<QString> listed { path };
    EXPECT_EQ(local.pathsIn(QStringLiteral("recording"), 100), listed); // pending
    local.acknowledge(1, 200);
    EXPECT_EQ(local.pathsIn(QStringLiteral("recording"), 150), listed); // read before its commit
    // A state read after it has the removal: no older copy of the document may come back.
    EXPECT_TRUE(local.pathsIn(QStringLiteral("recording"), 250).empty());
}
