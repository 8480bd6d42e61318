/*
 * Runs the record queries and the user-document functions against an embedded Firestore. Tests
 * write raw maps by path, then read them back as typed records through live streams, one-time
 * reads or counts. Resetting m_firebase in the middle of a test takes the backend away and so
 * produces the failure cases. Live events gather in a Recorder, whose take() runs pending events
 * first and then empties the list, so each call shows only what happened since the last one.
 */
#include "firebase/services/services_fixture.h"

#include <backend/queries.h>

#include <firebase/firestore/firestore.h>

#include <QCoreApplication>

namespace ivra::backend {
namespace {

// The embedded backend in a temporary project folder.
class QueriesTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        // The handle outlives a later m_firebase.reset(), which lets a test call maybeCreateUser
        // for an app that is already gone.
        m_app = &m_firebase.emplace(dataDir()).app();
    }

    static firebase::Firestore &store() { return firebase::Firestore::instance(); }

    void write(const QString &path, ValueMap data)
    {
        // A failed assertion leaves only this helper: the test is marked as failed, but its caller
        // carries on.
        const Result<void> written = await(store().doc(path).set(std::move(data)));
        ASSERT_TRUE(written.ok()) << written.error().toString().toStdString();
    }

    ValueMap read(const QString &path)
    {
        // A failed read gives an empty map, so callers cannot tell it from a document without
        // fields.
        const Result<firebase::DocumentSnapshot> snapshot = await(store().doc(path).get());
        return snapshot ? snapshot->data : ValueMap();
    }

    backend::AppHandle m_app;
};

// Collects a stream's events as short texts while it lives.
template <typename T> struct Recorder {
    QStringList events;
    // Declared after events and therefore destroyed before it, so the list still exists while the
    // subscription is being torn down.
    Subscription subscription;

    Recorder(const Stream<T> &stream, std::function<QString(const T &)> describe)
    {
        // Both callbacks hold this, so a Recorder must stay where it was built for as long as it
        // listens. Errors go into the same list as data, which keeps their relative order visible.
        subscription = stream.listen([this, describe](const T &event) { events << describe(event); },
            [this](const Error &error) { events << QStringLiteral("error ") + error.code; });
    }
    QStringList take()
    {
        QCoreApplication::processEvents();
        return std::exchange(events, {});
    }
};

template <typename R> QString ids(const std::vector<R> &records)
{
    // Ids keep the order of the records, so comparing the joined text checks order as well as
    // content.
    QStringList out;
    for (const R &record : records)
        out << record.reference().id();
    return out.join(u' ');
}

TEST_F(QueriesTest, LiveQueryIsLimitedOnlyByAPositiveLimit)
{
    for (int i = 0; i < 7; ++i)
        write(QStringLiteral("recording/r%1").arg(i), { { "title", "t" } });
    // Zero and negative limits mean no limit: all 7 documents arrive, while a limit of 5 cuts them
    // to 5.
    const std::pair<qint64, size_t> cases[] = { { 0, 7 }, { -1, 7 }, { 5, 5 } };
    for (const auto &[limit, expected] : cases) {
        const Result<std::vector<RecordingRecord>> first = await(nextEvent(queryRecordingRecord(store(), {}, limit)));
        ASSERT_TRUE(first.ok());
        EXPECT_EQ(first->size(), expected) << "limit " << limit;
    }
}

TEST_F(QueriesTest, LiveQuerySkipsUnreadableDocumentsAndFollowsWrites)
{
    write("flashcards/a", { { "uid", "u1" }, { "subject", "Maths" } });
    // This document passes the uid filter, but 2.5 is no integer, so it is logged and left out
    // while "a" still arrives.
    write("flashcards/b", { { "uid", "u1" }, { "numberOfCards", 2.5 } });
    write("flashcards/c", { { "uid", "u2" } });
    const QueryBuilder mine = [](firebase::Query query) { return query.where("uid", "u1"); };
    Recorder<std::vector<FlashcardsRecord>> recorder(queryFlashcardsRecord(store(), mine), ids<FlashcardsRecord>);
    EXPECT_EQ(recorder.take(), QStringList { "a" });
    EXPECT_TRUE(m_log.lines().contains(QStringLiteral("Error serializing doc flashcards/b:\n")
        + QStringLiteral("[invalid-data] \"numberOfCards\" should be an integer, found double")))
        << m_log.lines().join(u'\n').toStdString();

    write("flashcards/d", { { "uid", "u1" } });
    // Each event carries the full current result, not the change: "a d" rather than "d".
    EXPECT_EQ(recorder.take(), QStringList { "a d" });
}

TEST_F(QueriesTest, QueryErrorsAreLoggedAndNeverEndTheStream)
{
    // The backend goes away before the query starts, so listening itself meets the failure.
    m_firebase.reset();
    QStringList events;
    const Subscription subscription
        = queryQuizzesRecord(store()).listen([&](const std::vector<QuizzesRecord> &) { events << "data"; },
            [&](const Error &) { events << "error"; }, [&] { events << "done"; });
    // Without running the posted work, the check for no events could pass merely because nothing
    // had been delivered yet.
    runPosted();
    EXPECT_EQ(events, QStringList {});
    EXPECT_TRUE(m_log.contains(QStringLiteral("Error querying Quizzes: [unavailable]")));

    // The count has to log the same text again, so the line left by the stream must not remain.
    m_log.clear();
    // Unlike the live stream, counts and one-time reads hand the error to the caller; the count
    // logs it as well.
    const Result<qint64> count = await(queryQuizzesRecordCount(store()));
    ASSERT_FALSE(count.ok());
    EXPECT_EQ(count.error().code, QStringLiteral("unavailable"));
    EXPECT_TRUE(m_log.contains(QStringLiteral("Error querying Quizzes: [unavailable]")));
    EXPECT_FALSE(await(queryFlashcardsRecordOnce(store())).ok());
}

TEST_F(QueriesTest, OneTimeReadsAndCountsApplyTheQueryBuilder)
{
    for (const char *id : { "f1", "f2", "f3" })
        write(QStringLiteral("flashcards/") + id, { { "uid", "u1" } });
    // One document of another user and one in another collection make the three counts differ: 3
    // with the filter, 4 without it, 1 for Quizzes.
    write("flashcards/other", { { "uid", "u2" } });
    write("Quizzes/q1", { { "uid", "u1" } });
    const QueryBuilder mine = [](firebase::Query query) { return query.where("uid", "u1"); };

    const Result<std::vector<FlashcardsRecord>> two = await(queryFlashcardsRecordOnce(store(), mine, 2));
    ASSERT_TRUE(two.ok());
    EXPECT_EQ(ids(*two), QStringLiteral("f1 f2"));
    EXPECT_EQ(*await(queryFlashcardsRecordCount(store(), mine)), 3);
    EXPECT_EQ(*await(queryFlashcardsRecordCount(store())), 4);
    EXPECT_EQ(*await(queryQuizzesRecordCount(store(), mine)), 1);
}

TEST_F(QueriesTest, UserDocumentStreamReportsUnreadableStatesAsErrors)
{
    const firebase::DocumentRef doc = UsersRecord::collection(store()).doc("u1");
    write(doc.path(), { { "streak", 1 } });
    // A list query drops an unreadable document, but this stream reports it as an error event and
    // stays alive, so the later value 3.0 still arrives as 3.
    Recorder<UsersRecord> recorder(
        UsersRecord::getDocument(doc), [](const UsersRecord &user) { return QString::number(user.streak()); });
    EXPECT_EQ(recorder.take(), QStringList { "1" });
    write(doc.path(), { { "streak", 2.5 } });
    EXPECT_EQ(recorder.take(), QStringList { "error invalid-data" });
    write(doc.path(), { { "streak", 3.0 } });
    EXPECT_EQ(recorder.take(), QStringList { "3" });

    EXPECT_EQ(await(UsersRecord::getDocumentOnce(doc))->streak(), 3);
    EXPECT_EQ(await(UsersRecord::getDocumentOnce(UsersRecord::collection(store()).doc("none"))).error().code,
        QStringLiteral("not-found"));
}

TEST_F(QueriesTest, FirstSignInCreatesTheUserDocumentWithTheGivenFieldsOnly)
{
    // 5000 milliseconds on the clock must be stored as Timestamp 5000000, that is, in
    // microseconds.
    m_clock->setNow(QDateTime::fromMSecsSinceEpoch(5000, Qt::UTC));
    struct Case {
        firebase::User user;
        QStringList keys;
    } cases[] = {
        { { .uid = "noMail" }, { "uid", "created_time" } },
        { { .uid = "full", .email = "a@b.c", .displayName = "Ann" },
            { "email", "display_name", "uid", "created_time" } },
    };
    for (const Case &c : cases) {
        const Result<UsersRecord> record = await(maybeCreateUser(m_app, &*m_clock, c.user));
        ASSERT_TRUE(record.ok()) << record.error().toString().toStdString();
        const ValueMap stored = read(QStringLiteral("users/") + c.user.uid);
        // Keys are compared in order, and a user without mail or name must leave those keys out
        // rather than store empty text.
        EXPECT_EQ(stored.keys(), c.keys) << c.user.uid.toStdString();
        EXPECT_EQ(stored.value("created_time"), Value(Timestamp { 5000000 }));
        EXPECT_EQ(record->uid(), c.user.uid);
        EXPECT_EQ(record->snapshotData(), stored);
    }
}

TEST_F(QueriesTest, AnExistingUserDocumentIsReadNotOverwritten)
{
    // The stored document has no email, so finding one afterwards would mean that sign-in had
    // changed it.
    write("users/u1", { { "display_name", "Old" }, { "streak", 4 } });
    const Result<UsersRecord> record = await(maybeCreateUser(m_app, &*m_clock, { .uid = "u1", .email = "new@b.c" }));
    ASSERT_TRUE(record.ok());
    EXPECT_EQ(record->displayName(), QStringLiteral("Old"));
    EXPECT_FALSE(read("users/u1").contains("email"));

    m_firebase.reset();
    EXPECT_EQ(await(maybeCreateUser(m_app, &*m_clock, { .uid = "u2" })).error().code, codes::kAppDeleted);
}

} // namespace
} // namespace ivra::backend
