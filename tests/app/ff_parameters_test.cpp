/*
 * Checks how route parameters are read from the path, the query and the extra data, first as plain
 * values and then through resolvers that turn text into records. A test builds a route state by
 * hand, wraps it in FFParameters and, where resolvers are involved, moves the virtual clock to let
 * them answer. The last test sends the same resolvers through a RoutePage, whose builder runs
 * before and again after the answers arrive.
 */
#include "app/app_test_env.h"

#include <backend/records/users_record.h>
#include <base/transition_info.h>
#include <firebase/firestore/firestore.h>
#include <shell/router/ff_parameters.h>
#include <shell/router/route_page.h>

#include "ui/navigation/ui_test_support.h"

#include <gtest/gtest.h>

namespace ivra::app {
namespace {

using test::AppTestEnv;

// Fills the state directly, without a router or a parsed URL, so a test can set the same name in
// several sources and see which one wins. A part left out stays empty.
ui::RouteState stateWith(ui::ParameterList query, Value extra = {}, ui::ParameterList path = {})
{
    ui::RouteState state;
    state.queryParameters = std::move(query);
    state.extra = std::move(extra);
    state.pathParameters = std::move(path);
    return state;
}

// The record is made from a literal map instead of being read from a stored document. The uid is
// both the field and the document id, so a test can tell which text the resolver was given.
shell::RecordPtr userRecord(const QString &uid)
{
    const ValueMap data { { QStringLiteral("uid"), uid } };
    return std::make_shared<const backend::UsersRecord>(backend::UsersRecord::getDocumentFromData(
        data, backend::UsersRecord::collection(firebase::Firestore::instance()).doc(uid))
                                                            .value());
}

// Resolvers that answer after 10 ms of virtual time: a user record named by the text, or
// nothing (a failed read).
shell::ParamResolvers resolvers()
{
    // The keys are parameter names: "ref" and "broken" are resolved, while a parameter such as "n"
    // has no entry and stays plain text.
    return {
        { QStringLiteral("ref"),
            [](QString text) -> QCoro::Task<shell::RecordPtr> {
                // The wait suspends the coroutine, so a test can look at the parameters before the
                // record exists.
                co_await delay(10);
                co_return userRecord(text);
            } },
        { QStringLiteral("broken"),
            [](QString) -> QCoro::Task<shell::RecordPtr> {
                co_await delay(10);
                co_return shell::RecordPtr();
            } },
    };
}

class FFParametersTest : public ::testing::Test {
protected:
    AppTestEnv env;
};

TEST_F(FFParametersTest, GetParamReadsEachKindOfValue)
{
    // "s" stands in both the query and the extra data to show precedence; "id" comes from the path
    // alone.
    shell::FFParameters params(stateWith({ { "n", "3" }, { "s", "from the query" }, { "tags", R"(["a","b"])" } },
        ValueMap { { "s", "from the extra" }, { "ready", 42 }, { "word", "7" } }, { { "id", "p1" } }));
    EXPECT_TRUE(params.getParam("missing", base::ParamType::String).isAbsent());
    EXPECT_EQ(params.getParam("n", base::ParamType::Int).value(), Value(3));
    EXPECT_EQ(params.getParam("id", base::ParamType::String).value(), Value("p1"));
    // The extra data wins over the query.
    EXPECT_EQ(params.getParam("s", base::ParamType::String).value(), Value("from the extra"));
    // A ready value is handed over as it is, whatever type is asked for.
    EXPECT_EQ(params.getParam("ready", base::ParamType::String).value(), Value(42));
    // Text in the extra data is decoded like the query's.
    EXPECT_EQ(params.getParam("word", base::ParamType::Int).value(), Value(7));
    // The third argument asks for a list, so the JSON text is decoded into its two elements
    // instead of being returned as one string.
    EXPECT_EQ(params.getParam("tags", base::ParamType::String, true).value(), Value(QStringList { "a", "b" }));
}

TEST_F(FFParametersTest, IsEmptyIgnoresOnlyALoneTransitionInfo)
{
    const Value transition = ValueMap { { base::kTransitionInfoKey, base::TransitionInfo::appDefault().toValue() } };
    struct Case {
        ui::ParameterList query;
        Value extra;
        bool empty;
    };
    const Case cases[] = {
        { {}, {}, true },
        { {}, transition, true },
        { {}, Value("not a map"), true },
        { { { "from", "link" } }, {}, false },
        { { { "from", "link" } }, transition, false },
        { {}, ValueMap { { "ready", 1 } }, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(Value(c.extra).toJsonText().toStdString());
        EXPECT_EQ(shell::FFParameters(stateWith(c.query, c.extra)).isEmpty(), c.empty);
    }
}

TEST_F(FFParametersTest, CompleteFuturesResolvesTogetherAndReportsAFailure)
{
    shell::FFParameters params(
        stateWith({ { "ref", "u1" }, { "broken", "flashcards/f1" }, { "n", "1" } }), resolvers());
    EXPECT_TRUE(params.hasFutures());
    // Starts without a value, so the comparison with false below also proves that the task has
    // ended.
    std::optional<bool> complete;
    ivra::test::collect(params.completeFutures(), &complete);
    // One step of 10 ms is enough because both resolvers wait at the same time; one after the
    // other they would need 20 ms and leave the result unset.
    env.clock().advance(10);
    EXPECT_EQ(complete, false);
    const shell::ParamValue ref = params.getParam("ref", base::ParamType::Document);
    ASSERT_TRUE(ref.record<backend::UsersRecord>());
    EXPECT_EQ(ref.record<backend::UsersRecord>()->uid(), QStringLiteral("u1"));
    // A failed resolver leaves its parameter unresolved: text that no plain type reads.
    EXPECT_TRUE(params.getParam("broken", base::ParamType::Document).isAbsent());

    // Parameters that are not text need no resolving.
    EXPECT_FALSE(shell::FFParameters(stateWith({}, ValueMap { { "ref", 5 } }), resolvers()).hasFutures());
}

TEST_F(FFParametersTest, PageWithFuturesIsBuiltAtOnceAndAgainWhenResolved)
{
    // Loading ends before the page is made, because the first check expects the builder to have
    // run by the time the constructor returns.
    AppTestEnv::finishLoading(AppTestEnv::signedIn(QStringLiteral("u1")));
    QList<bool> refResolved;
    shell::RoutePage page(nullptr, shell::AppStateNotifier::instance(), env.clock(),
        shell::FFParameters(stateWith({ { "ref", "u1" }, { "broken", "x/y" } }), resolvers()),
        [&refResolved](const shell::FFParameters &params) {
            // One entry per build, so the list shows both how often the page was built and what
            // each build could read.
            refResolved.append(!params.getParam("ref", base::ParamType::Document).isAbsent());
            return new QWidget;
        });
    EXPECT_EQ(refResolved, QList<bool> { false });
    env.clock().advance(10);
    // The failed "broken" does not hold back the second build, and two answers in the same step
    // cause one rebuild, not two.
    EXPECT_EQ(refResolved, (QList<bool> { false, true }));
    EXPECT_TRUE(page.page());
}

} // namespace
} // namespace ivra::app
