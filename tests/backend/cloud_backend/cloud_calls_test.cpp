/*
 * Calls the emulated functions as a signed-in user, through the callable API and through the app's
 * own wrappers, and checks what comes back. Errors are read from the result where the call returns
 * one, and from the log where the wrapper reports them there.
 */
#include "cloud_fixture.h"

#include <backend/cloud/cloud_calls.h>
#include <backend/cloud/proxy_call.h>

#include <firebase/functions.h>

#include <QEventLoop>

using namespace ivra;
using namespace ivra::firebase;

using EmulatedCloudCallsTest = CloudBackendTest;

TEST_F(EmulatedCloudCallsTest, ServerErrorsArriveWithTheirCodeAndDetails)
{
    signUp(freshEmail());
    const auto failed = await(Functions::instance().httpsCallable(QStringLiteral("fails")).call());
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().code, "failed-precondition");
    EXPECT_EQ(failed.error().message, "This function always fails.");
    EXPECT_EQ(failed.error().details["why"].toString(), "test");
}

TEST_F(EmulatedCloudCallsTest, TheStreamedProxyCarriesTheUsersToken)
{
    const User user = signUp(freshEmail());
    const backend::ApiCallResponse response = await(
        backend::makeCloudCallHttp(&FirebaseApp::instance(), ValueMap { { "callName", QStringLiteral("Probe") } }));
    ASSERT_EQ(response.statusCode, 200);
    ASSERT_TRUE(response.response);
    // The body arrives in chunks of any size, so they are collected until the stream ends. Both
    // the error and the done handler quit the loop; without either, that ending would leave the
    // test waiting.
    QByteArray body;
    QEventLoop untilTheEnd;
    auto listening = response.response->body.listen([&](const QByteArray &chunk) { body += chunk; },
        [&](const Error &) { untilTheEnd.quit(); }, [&] { untilTheEnd.quit(); });
    untilTheEnd.exec();
    // Drops whatever framing stands before the first brace and the blank space at the end, leaving
    // the JSON object. With no brace the parse fails, and the message shows the whole body.
    const auto event = Value::parseJson(body.mid(body.indexOf('{')).trimmed());
    ASSERT_TRUE(event) << body.toStdString();
    EXPECT_EQ((*event)["uid"].toString(), user.uid);
    EXPECT_EQ((*event)["callName"].toString(), "Probe");
}

TEST_F(EmulatedCloudCallsTest, TheRegistrationCallsTakeWhatTheAppSends)
{
    const User user = signUp(freshEmail());
    const QString ownPath = QStringLiteral("users/") + user.uid;
    const ValueList subscriptions { ValueMap { { "type", "Email" }, { "token", user.email } } };
    // `taken` says whether the server should accept the input. The refused rows each differ from
    // an accepted one in a single point: a foreign user id, or a missing fcmToken.
    const struct {
        const char *name;
        QString call;
        ValueMap input;
        bool taken;
    } cases[] = {
        { "the account", "addUser", { { "user_id", user.uid }, { "subscriptions", subscriptions } }, true },
        { "the device", "addFcmToken", { { "userDocPath", ownPath }, { "fcmToken", "t-1" }, { "deviceType", "iOS" } },
            true },
        { "another account", "addUser", { { "user_id", "someone-else" }, { "subscriptions", subscriptions } }, false },
        { "no token", "addFcmToken", { { "userDocPath", ownPath }, { "deviceType", "iOS" } }, false },
    };
    for (const auto &c : cases) {
        // The outcome is read from the log, so lines of the previous case must go first, or its
        // error would count against this one.
        m_log.clear();
        (void)await(backend::makeCloudCall(&ivra::firebase::FirebaseApp::instance(), c.call, c.input));
        const QString logged = m_log.lines().join(u'\n');
        if (c.taken)
            EXPECT_FALSE(logged.contains("Cloud call error")) << c.name << ": " << logged.toStdString();
        else
            EXPECT_TRUE(logged.contains("Code: invalid-argument")) << c.name << ": " << logged.toStdString();
    }
}
