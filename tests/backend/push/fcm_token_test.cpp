/*
 * Checks when the push token is registered with the server: once for each user who signs in, and
 * again when the token changes while somebody is signed in. The tests push users into m_users, and
 * fcmTokenUserStream turns them into addFcmToken calls to a local server. That server records the
 * requests, which registered() reads back in order of arrival. The stream works only while its
 * subscription is held.
 */
#include "firebase/services/services_fixture.h"

#include <support/local_http_server.h>

#include <backend/push/fcm_token.h>

#include <firebase/firestore/firestore.h>
#include <firebase/messaging.h>

namespace ivra::backend {
namespace {

using ivra::test::LocalHttpExchange;
using ivra::test::LocalHttpServer;

// A local callable server that takes every "addFcmToken" call, and a user stream the test drives.
class FcmTokenTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        m_firebase.emplace(dataDir());
        // The path set here is the prefix that registered() expects before the function's name.
        qputenv("IVRA_FUNCTIONS_URL", m_server.url("/ivraai-local/us-central1").toString().toUtf8());
    }
    void TearDown() override
    {
        runPosted(); // a registration the test let go ends its call at this turn
        ServicesTest::TearDown();
    }

    // Builds the record from a map holding just the uid, so no document has to be stored or read.
    static std::optional<UsersRecord> user(const QString &uid)
    {
        return UsersRecord::getDocumentFromData(
            ValueMap { { "uid", uid } }, UsersRecord::collection(firebase::Firestore::instance()).doc(uid))
            .value();
    }
    static QString token() { return *await(firebase::Messaging::instance().getToken()); }

    // The registrations the server has seen, as (user path, token).
    [[nodiscard]] QList<std::pair<QString, QString>> registered() const
    {
        QList<std::pair<QString, QString>> out;
        for (const auto &request : m_server.requests()) {
            EXPECT_EQ(request.path, "/ivraai-local/us-central1/addFcmToken");
            // A body that is not JSON falls back to an empty value, so it shows up as empty
            // strings in the list and as a failed deviceType check instead of a crash.
            const Value data = Value::parseJson(request.body).value_or(Value()).toMap().value("data");
            EXPECT_EQ(data.toMap().value("deviceType"), Value("iOS"));
            out.append({ data.toMap().value("userDocPath").toString(), data.toMap().value("fcmToken").toString() });
        }
        return out;
    }
    void waitForRequests(int count)
    {
        // Waits for at least `count`, so an extra request does not hang the test; the comparisons
        // that follow catch it. The turn afterwards lets the client take in the replies.
        ASSERT_TRUE(ivra::test::runWithoutTime([&] { return m_server.requests().size() >= count; }));
        runPosted();
    }

    LocalHttpServer m_server { [](LocalHttpExchange &exchange) {
        exchange.respond(200, { { "Content-Type", "application/json" } }, R"({"result":{}})");
    } };
    StreamController<std::optional<UsersRecord>> m_users;
};

TEST_F(FcmTokenTest, EachSignedInUserRegistersTheTokenOnce)
{
    QList<UserTokenInfo> events;
    Subscription registration = fcmTokenUserStream(firebase::FirebaseApp::instance(), m_users.stream())
                                    .listen([&](const UserTokenInfo &info) { events.append(info); });
    const QString first = token();

    m_users.add(user("u1"));
    // Same uid again, so no second call may follow: the list below must hold exactly one entry.
    m_users.add(user("u1")); // the same user's document changed
    waitForRequests(1);
    EXPECT_EQ(registered(), (QList<std::pair<QString, QString>> { { "users/u1", first } }));
    EXPECT_EQ(events, (QList<UserTokenInfo> { { "users/u1", first } }));

    // The user has not changed, yet the new token has to be registered for u1 as well. u2, who
    // comes later, gets only the refreshed one.
    const QString refreshed = *firebase::Messaging::instance().refreshToken();
    waitForRequests(2);
    m_users.add(user("u2"));
    waitForRequests(3);
    EXPECT_EQ(registered(),
        (QList<std::pair<QString, QString>> {
            { "users/u1", first }, { "users/u1", refreshed }, { "users/u2", refreshed } }));

    // The token changes while nobody is signed in, so there is no user path to register it under.
    // It has to wait for u3, which makes four requests in all and not five.
    m_users.add(std::nullopt);
    const QString whileSignedOut = *firebase::Messaging::instance().refreshToken();
    m_users.add(user("u3"));
    waitForRequests(4);
    EXPECT_EQ(registered().last(), (std::pair<QString, QString> { "users/u3", whileSignedOut }))
        << "nothing was registered while nobody was signed in";
    EXPECT_EQ(m_server.requests().size(), 4);
    EXPECT_TRUE(m_log.lines().isEmpty()) << m_log.lines().join('\n').toStdString();
}

TEST_F(FcmTokenTest, WithoutPermissionNothingIsRegistered)
{
    // Set before the stream is listened to, so the user added below already meets the refusal.
    Preferences::instance().setBool(QString::fromLatin1(firebase::Messaging::kEnabledPreference), false);
    QList<UserTokenInfo> events;
    Subscription registration = fcmTokenUserStream(firebase::FirebaseApp::instance(), m_users.stream())
                                    .listen([&](const UserTokenInfo &info) { events.append(info); });
    m_users.add(user("u1"));
    // Gives a wrongly started registration its turn to show up before the test checks that nothing
    // happened.
    runPosted();
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(m_server.requests().isEmpty());
}

} // namespace
} // namespace ivra::backend
