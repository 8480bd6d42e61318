/*
 * Checks that the resolver made by getDoc turns ids such as U1|R1 into a document path, reads that
 * document and converts it, giving std::nullopt on failure.
 */
#include "firebase/services/services_fixture.h"

#include <base/route_params.h>

#include <firebase/firestore/firestore.h>

namespace ivra::base {
namespace {

class RouteDocTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        m_store = &m_firebase.emplace(dataDir()).app().firestore();
    }

    // Points into m_firebase without owning the store, so it must not be used after
    // m_firebase.reset().
    firebase::Firestore *m_store = nullptr;
};

Result<QString> titleOf(const firebase::DocumentSnapshot &snapshot)
{
    // The resolver logs this error and gives std::nullopt to its caller.
    if (!snapshot.exists)
        return Error { "not-found", "missing", {} };
    return snapshot.data.value("title").toString();
}

TEST_F(RouteDocTest, GetDocReadsTheNamedDocumentOnce)
{
    const Result<void> written = await(m_store->doc("users/U1/recording/R1").set({ { "title", "Lecture" } }));
    ASSERT_TRUE(written.ok());
    const auto resolve = getDoc<QString>(*m_store, { "users", "recording" }, titleOf);
    EXPECT_EQ(await(resolve("U1|R1")), QStringLiteral("Lecture"));
    EXPECT_EQ(await(resolve("U1|R2")), std::nullopt);
    EXPECT_TRUE(m_log.contains("Error deserializing parameter: [not-found] missing"));
    // One id cannot fill two collections.
    EXPECT_EQ(await(resolve("U1")), std::nullopt);

    // The resolver outlives the store here and must answer with absence instead of reaching into
    // it.
    m_firebase.reset();
    EXPECT_EQ(await(resolve("U1|R1")), std::nullopt) << "the store closed";
}

} // namespace
} // namespace ivra::base
