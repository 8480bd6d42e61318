/*
 * Feeds hand-made listen responses to a ListenStream and checks which states it reports. A test
 * passes messages through feed(), and the onSnapshot callback cuts the document names to ids and
 * appends one list per report to states. The token callback counts each request and fails it, so
 * tokensAsked shows when the stream tried to open a call. Changes are expected in states only once
 * a NO_CHANGE without target ids follows a CURRENT.
 */
#include <firebase/cloud/listen_stream.h>

#include <core/clock.h>

#include <gtest/gtest.h>

using namespace ivra;
using namespace ivra::firebase;

namespace v1 = google::firestore::v1;

namespace {

// Ends in a slash, so cutting a name at this length leaves the bare id.
const std::string kNotesRoot = "projects/p/databases/(default)/documents/notes/";

v1::ListenResponse documentChanged(const std::string &id)
{
    v1::ListenResponse response;
    response.mutable_document_change()->mutable_document()->set_name(kNotesRoot + id);
    response.mutable_document_change()->add_target_ids(1);
    return response;
}

// In the listen protocol a target change without ids speaks for all targets; global leaves the id
// out for that.
v1::ListenResponse targetChange(v1::TargetChange::TargetChangeType type, bool global = false)
{
    v1::ListenResponse response;
    response.mutable_target_change()->set_target_change_type(type);
    if (!global)
        response.mutable_target_change()->add_target_ids(1);
    response.mutable_target_change()->mutable_read_time()->set_seconds(7);
    return response;
}

// The service's word that everything so far is one consistent state.
std::vector<v1::ListenResponse> consistentState()
{
    return { targetChange(v1::TargetChange::CURRENT), targetChange(v1::TargetChange::NO_CHANGE, true) };
}

// A stream fed by hand: no call is opened until it is asked for a token, which it never gets.
class ListenStreamTest : public ::testing::Test {
protected:
    ListenStreamTest()
        : m_client(std::make_shared<FirestoreClient>(QStringLiteral("p"), Result<QUrl>(QUrl("http://127.0.0.1:1"))))
        , stream(m_client, v1::Target(), [this]() -> QCoro::Task<Result<QString>> {
            ++tokensAsked;
            co_return Error { QStringLiteral("unavailable"), QStringLiteral("offline"), {} };
        })
    {
        stream.onSnapshot = [this](const ListenStream::Documents &documents, qint64) {
            std::vector<std::string> ids;
            for (const auto &[name, document] : documents)
                ids.push_back(name.substr(kNotesRoot.size()));
            states.push_back(ids);
        };
    }

    // The generation is read again for each response, so what follows a restart within one batch
    // still counts as the current call's.
    void feed(const std::vector<v1::ListenResponse> &responses)
    {
        for (const v1::ListenResponse &response : responses)
            stream.received(stream.generation(), response);
    }

    ScopedFakeClock m_fakeClock;

private:
    // Declared ahead of stream: members are initialised in declaration order, and stream is built
    // from this client.
    std::shared_ptr<FirestoreClient> m_client;

protected:
    ListenStream stream;
    std::vector<std::vector<std::string>> states;
    int tokensAsked = 0;
};

TEST_F(ListenStreamTest, AResetStartsTheTargetOverAndRemovalsOfEveryKindTakeADocumentOut)
{
    feed({ documentChanged("a"), documentChanged("b"), documentChanged("c") });
    EXPECT_TRUE(states.empty()); // nothing before the service says it is consistent
    feed(consistentState());
    // The RESET drops a, b and c; a is not sent again, so the second state lacks it.
    feed({ targetChange(v1::TargetChange::RESET), documentChanged("b"), documentChanged("c"), documentChanged("d") });
    feed(consistentState());

    v1::ListenResponse left = documentChanged("b"); // out of the target: no longer matches its filter
    left.mutable_document_change()->clear_target_ids();
    left.mutable_document_change()->add_removed_target_ids(1);
    v1::ListenResponse deleted;
    deleted.mutable_document_delete()->set_document(kNotesRoot + "c");
    v1::ListenResponse removed;
    removed.mutable_document_remove()->set_document(kNotesRoot + "d");
    // The target is still current from the last state, so the global NO_CHANGE completes this one
    // alone.
    feed({ left, deleted, removed, targetChange(v1::TargetChange::NO_CHANGE, true) });

    using Ids = std::vector<std::string>;
    ASSERT_EQ(states.size(), 3U);
    EXPECT_EQ(states[0], (Ids { "a", "b", "c" }));
    EXPECT_EQ(states[1], (Ids { "b", "c", "d" }));
    EXPECT_EQ(states[2], Ids {});
}

TEST_F(ListenStreamTest, AFilterCountThatDiffersStartsOverWithoutTheResumeToken)
{
    feed({ documentChanged("a"), documentChanged("b") });
    feed(consistentState());
    v1::ListenResponse filter;
    filter.mutable_filter()->set_count(2);
    feed({ filter });
    EXPECT_EQ(tokensAsked, 0); // the counts agree

    // Taken before the mismatch, because starting over moves the stream to another generation.
    const quint64 before = stream.generation();
    filter.mutable_filter()->set_count(3);
    feed({ filter });
    EXPECT_EQ(tokensAsked, 1); // reopened
    // What the old call still says is no longer shown.
    stream.received(before, targetChange(v1::TargetChange::NO_CHANGE, true));
    EXPECT_EQ(states.size(), 1U);
}

} // namespace
