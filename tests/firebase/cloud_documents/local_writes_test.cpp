/*
 * Checks how LocalWrites lays this device's writes over what the service last said, along with the
 * query helpers and the budgeted HeldStates. A write enters through add(), is settled by
 * acknowledge() with its commit time or by drop(), and is let go by forgetCommittedBefore().
 * document() takes a service state and its read time, and returns the data to show and whether a
 * write is still pending. The rule behind most numbers here: a write is laid over a state read
 * before its commit, and not over one read at or after it. showFor() chooses whose unacknowledged
 * writes are visible.
 */
#include <firebase/cloud/held_states.h>
#include <firebase/cloud/local_writes.h>

#include <gtest/gtest.h>

#include <functional>

using namespace ivra;
using namespace ivra::firebase;

// The increment makes a double application visible: a write laid over a state that already holds
// it would show n as 3 instead of 2.
TEST(LocalWrites, PendingWritesShowInOrderAndAcknowledgedOnesUntilTheServiceHoldsThem)
{
    LocalWrites local;
    const QString path = QStringLiteral("notes/N1");
    local.add(1, {}, path, { DocumentWrite::Kind::Merge, { { "n", FieldValue::increment(1) } } }, Timestamp { 5 });
    local.add(2, {}, path, { DocumentWrite::Kind::Merge, { { "title", "B" } } }, Timestamp { 6 });

    // Neither write is acknowledged, so both are laid over the service's n of 1: the increment
    // gives 2 and the merge adds the title.
    const auto pending = local.document(path, ValueMap { { "n", 1 } }, 100);
    EXPECT_TRUE(pending.pending);
    EXPECT_EQ(*pending.data, (ValueMap { { "n", 2 }, { "title", "B" } }));

    // Committed at 200: a state read at 150 lacks it, one read at 250 holds it already.
    local.acknowledge({ 1 }, 200);
    const auto older = local.document(path, ValueMap { { "n", 1 } }, 150);
    EXPECT_EQ(older.data->value("n"), Value(2));
    // Both reads give 2 by different ways: 1 + 1 on the older state, and the newer state's own 2
    // with nothing added.
    EXPECT_EQ(local.document(path, ValueMap { { "n", 2 } }, 250).data->value("n"), Value(2));

    // A refused write is no longer shown, and nothing is pending then.
    local.drop(2);
    // Write 1 was committed at 200 and goes here; with write 2 dropped above, nothing is left to
    // hold.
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

    // Ann's write came first and touches the same document, yet Ben's view must hold only his own
    // field.
    local.showFor(QStringLiteral("ben"));
    const auto ben = local.document(path, ValueMap {}, 100);
    EXPECT_EQ(*ben.data, (ValueMap { { "done", true } }));
    local.showFor(QString()); // signed out
    EXPECT_FALSE(local.touches(path));
    EXPECT_TRUE(local.pathsIn(QStringLiteral("sets"), 0).empty());
    // With nobody's pending writes visible, a merge must not bring a missing document into being.
    EXPECT_FALSE(local.document(path, std::nullopt, 100).data);

    // Once the service holds Ann's write it is everyone's state.
    local.acknowledge({ 1 }, 200);
    // The state was read at 150, before the commit at 200, so the title still has to be laid over
    // it. It shows even though no user is set, and as acknowledged it no longer counts as pending.
    const auto anyone = local.document(path, ValueMap {}, 150);
    EXPECT_FALSE(anyone.pending);
    EXPECT_EQ(*anyone.data, (ValueMap { { "title", "Ann's" } }));
}

// Each step builds on the ones before it in the same LocalWrites, so the order of the table
// matters and a step can't be run alone.
TEST(LocalWrites, ABacklogIsShownRightWhileItIsAppliedStepByStep)
{
    LocalWrites local;
    const QString path = QStringLiteral("c/n");
    const DocumentWrite increment { DocumentWrite::Kind::Merge, { { "n", FieldValue::increment(1) } } };
    local.showFor(QStringLiteral("me"));
    const ValueMap zero { { "n", 0 } };
    // Asking for the document after each add has the next write arrive on a view that has already
    // been shown, and n must run 1, 2, 3.
    for (qint64 id = 1; id <= 3; ++id) {
        local.add(id, QStringLiteral("me"), path, increment, Timestamp { id });
        EXPECT_EQ(local.document(path, zero, 100).data->value("n"), Value(id)); // one write more each time
    }
    // Another user's write shows only once the service has it.
    local.add(4, QStringLiteral("other"), path, increment, Timestamp { 4 });
    EXPECT_EQ(local.document(path, zero, 100).data->value("n"), Value(3));

    struct Step {
        const char *what;
        std::function<void()> change;
        ValueMap server;
        qint64 readMicros;
        int n;
        bool pending;
    };
    // At read time 201 the commits at 200 and 201 are both in the service's n of 2, the equal time
    // included. Writes 3 and 4 go on top, which makes 4. Dropping write 3 leaves 2 + 1 = 3 with
    // nothing pending, since write 4 is acknowledged, and for that reason it also outlasts the
    // sign-out.
    const Step steps[] = {
        { "two acknowledged",
            [&] {
                local.acknowledge({ 1 }, 200);
                local.acknowledge({ 2 }, 201);
            },
            zero, 100, 3, true },
        { "the other's acknowledged", [&] { local.acknowledge({ 4 }, 202); }, zero, 100, 4, true },
        { "a state holding the first two", [] {}, { { "n", 2 } }, 201, 4, true },
        { "those forgotten", [&] { local.forgetCommittedBefore(201); }, { { "n", 2 } }, 201, 4, true },
        { "the third refused", [&] { local.drop(3); }, { { "n", 2 } }, 201, 3, false },
        { "signed out", [&] { local.showFor({}); }, { { "n", 2 } }, 201, 3, false },
    };
    for (const Step &step : steps) {
        step.change();
        const auto view = local.document(path, step.server, step.readMicros);
        EXPECT_EQ(view.data->value("n"), Value(step.n)) << step.what;
        EXPECT_EQ(view.pending, step.pending) << step.what;
    }
}

// Guards whatever a view carries over from one call to the next: after each step the long-lived
// view must show the same as a new one given the same changes.
TEST(LocalWrites, ABacklogLandingCommitByCommitShowsAsWorkedOutAfresh)
{
    const QString path = QStringLiteral("c/n");
    const QString me = QStringLiteral("me");
    const DocumentWrite increment { DocumentWrite::Kind::Merge, { { "n", FieldValue::increment(1) } } };
    using Change = std::function<void(LocalWrites &)>;
    // Returns the change instead of making it, because each step runs once on shown and again on
    // every later fresh copy. The ids are captured by value to outlive this call.
    auto acknowledge = [](std::vector<qint64> ids, qint64 commitMicros) {
        return [=](LocalWrites &local) { local.acknowledge(ids, commitMicros); };
    };
    // Seven increments of n, with a write to t between the sixth and the last.
    std::vector<Change> changes { [&](LocalWrites &local) {
        local.showFor(me);
        for (qint64 id = 1; id <= 6; ++id)
            local.add(id, me, path, increment, Timestamp { id });
        local.add(7, me, path, { DocumentWrite::Kind::Merge, { { "t", "b" } } }, Timestamp { 7 });
        local.add(8, me, path, increment, Timestamp { 8 });
    } };
    struct Step {
        const char *what;
        Change change;
        ValueMap server;
        qint64 readMicros;
    };
    // For the state read at 350, writes 1 to 4 are in its n of 4, and writes 5, 6 and 8 add three
    // more, giving 7. At 400 the service says 9 where our own commits alone would make 5, so the
    // view has to start again from 9; writes 6 and 8 then make 11, and write 7 turns t from "x" to
    // "b".
    const Step steps[] = {
        { "the first state", [](LocalWrites &) {}, { { "n", 0 }, { "t", "a" } }, 100 },
        { "three commits answered",
            [&](LocalWrites &local) {
                acknowledge({ 1, 2 }, 200)(local);
                acknowledge({ 3, 4 }, 300)(local);
                acknowledge({ 5 }, 400)(local);
            },
            { { "n", 0 }, { "t", "a" } }, 100 },
        { "the state after the first", [](LocalWrites &) {}, { { "n", 2 }, { "t", "a" } }, 200 },
        { "what it holds forgotten", [](LocalWrites &local) { local.forgetCommittedBefore(200); },
            { { "n", 2 }, { "t", "a" } }, 200 },
        { "a state read between the second and the third", [](LocalWrites &) {}, { { "n", 4 }, { "t", "a" } }, 350 },
        { "the third with another client's change", [](LocalWrites &) {}, { { "n", 9 }, { "t", "x" } }, 400 },
        { "the rest answered, the service counting otherwise", acknowledge({ 6, 7, 8 }, 500),
            { { "n", 11.0 }, { "t", "b" } }, 500 },
        { "all forgotten", [](LocalWrites &local) { local.forgetCommittedBefore(500); },
            { { "n", 11.0 }, { "t", "b" } }, 500 },
    };
    LocalWrites shown;
    changes.front()(shown);
    for (const Step &step : steps) {
        step.change(shown);
        // Added before the replay, so the fresh copy goes through this step as well.
        changes.push_back(step.change);
        // Gets all changes in a row and is asked for the document once, at the end, while shown
        // has been asked after each step.
        LocalWrites afresh;
        for (const Change &change : changes)
            change(afresh);
        const auto kept = shown.document(path, step.server, step.readMicros);
        const auto worked = afresh.document(path, step.server, step.readMicros);
        EXPECT_EQ(kept.data, worked.data) << step.what;
        EXPECT_EQ(kept.pending, worked.pending) << step.what;
    }
}

TEST(LocalWrites, QueryRowsFilterSortAndCut)
{
    QueryTerms terms;
    terms.collection = QStringLiteral("q");
    terms.filters = { { "kind", "quiz" } };
    // The true stands for descending, as the order of the rows below shows.
    terms.orders = { { "rank", true } };
    terms.limit = 2;
    EXPECT_FALSE(matchesQuery(terms, { { "kind", "set" }, { "rank", 1 } }));
    EXPECT_FALSE(matchesQuery(terms, { { "kind", "quiz" } })); // no ordered field
    EXPECT_TRUE(matchesQuery(terms, { { "kind", "quiz" }, { "rank", 1.0 } }));

    // None of these rows has the filtered field, yet two remain: orderAndLimit() sorts and cuts
    // but leaves filtering to matchesQuery(). The ranks 2 and 1 fall outside the limit.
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
    // The extra one in the cost means that an empty result counts too.
    HeldStates<QString, QStringList> held(3, [](const QStringList &rows) { return size_t(rows.size()) + 1; });
    held.put(QStringLiteral("a"), { "1" });
    held.put(QStringLiteral("b"), {});
    // 2 for a and 1 for b: a cost equal to the budget pushes nothing out.
    EXPECT_EQ(held.cost(), 3u);
    ASSERT_TRUE(held.take(QStringLiteral("a"))); // now the most recent: b goes first
    // Brings the cost to 4, so one entry has to go; without the take() above it would have been a.
    held.put(QStringLiteral("c"), {});
    EXPECT_FALSE(held.peek(QStringLiteral("b")));
    EXPECT_TRUE(held.peek(QStringLiteral("a")));
    EXPECT_EQ(held.cost(), 3u);

    // Replacing an entry counts its new cost only; the newest stays, however much it costs.
    held.put(QStringLiteral("a"), { "1", "2" });
    // The longer a costs 3 and fills the budget alone, so c went.
    EXPECT_EQ(held.size(), 1u);
    held.put(QStringLiteral("big"), { "1", "2", "3", "4", "5" });
    EXPECT_EQ(held.size(), 1u);
    EXPECT_EQ(held.cost(), 6u);
    held.setBudget(0);
    EXPECT_TRUE(held.peek(QStringLiteral("big")));
}

// A removal is the telling case: listing the path too long could show a deleted document again,
// and not listing it too early would leave it in the results.
TEST(LocalWrites, AQueryListsAPathOnlyWhileItsStateLacksAWriteToIt)
{
    LocalWrites local;
    const QString path = QStringLiteral("recording/R1");
    local.add(1, {}, path, { DocumentWrite::Kind::Delete, {} }, Timestamp { 5 });
    const std::vector<QString> listed { path };
    EXPECT_EQ(local.pathsIn(QStringLiteral("recording"), 100), listed); // pending
    local.acknowledge({ 1 }, 200);
    EXPECT_EQ(local.pathsIn(QStringLiteral("recording"), 150), listed); // read before its commit
    // A state read after it has the removal: no older copy of the document may come back.
    EXPECT_TRUE(local.pathsIn(QStringLiteral("recording"), 250).empty());
}

// More commits answered than the view keeps expected states for: the rest are taken in as the
// service's states catch up, each one, or several at once, showing what a fresh view shows.
TEST(LocalWrites, ABacklogOfManyCommitsShowsRightAsItsStatesComeInOneByOneOrSeveralAtOnce)
{
    const QString path = QStringLiteral("c/n");
    const QString me = QStringLiteral("me");
    constexpr qint64 kWrites = 20;
    // Write 1 commits at 110 and write 20 at 300, so each landed count has its own read time.
    const auto commitOf = [](qint64 id) { return 100 + 10 * id; };
    // Builds the whole history in one go. With forgottenThrough 0 the limit is 100, before the
    // first commit, so nothing is forgotten.
    const auto backlog = [&](LocalWrites &local, qint64 forgottenThrough) {
        local.showFor(me);
        for (qint64 id = 1; id <= kWrites; ++id)
            local.add(
                id, me, path, { DocumentWrite::Kind::Merge, { { "n", FieldValue::increment(1) } } }, Timestamp { id });
        for (qint64 id = 1; id <= kWrites; ++id)
            local.acknowledge({ id }, commitOf(id));
        local.forgetCommittedBefore(commitOf(forgottenThrough));
    };
    LocalWrites shown;
    backlog(shown, 0);
    EXPECT_EQ(shown.document(path, ValueMap { { "n", 0 } }, 50).data->value("n"), Value(kWrites));
    // Singles and jumps are mixed: from 3 to 9 six commits land at once. The state holds the
    // landed writes and the rest are laid over it, for example 9 + 11, so n stays 20 throughout.
    for (const qint64 landed : { 1, 2, 3, 9, 10, 11, 12, 19, 20 }) {
        const ValueMap state { { "n", landed } };
        // Asked before the forgetting, so shown still holds the landed writes and has to leave
        // them out by their commit times.
        const auto kept = shown.document(path, state, commitOf(landed));
        shown.forgetCommittedBefore(commitOf(landed));
        LocalWrites afresh;
        backlog(afresh, landed);
        const auto worked = afresh.document(path, state, commitOf(landed));
        EXPECT_EQ(kept.data, worked.data) << landed;
        EXPECT_EQ(kept.data->value("n"), Value(kWrites)) << landed;
        EXPECT_FALSE(kept.pending) << landed;
    }
    // The last limit equals the commit time of write 20, so forgetting takes in a commit made
    // exactly at the limit.
    EXPECT_TRUE(shown.isEmpty());
}
