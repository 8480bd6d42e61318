#include "cloud_fixture.h"

#include <backend/cloud/proxy_call.h>

#include <firebase/functions.h>

#include <QEventLoop>

using namespace ivra;
using namespace ivra::firebase;

using CloudCallsTest = CloudBackendTest;

TEST_F(CloudCallsTest, ServerErrorsArriveWithTheirCodeAndDetails)
{
    signUp(freshEmail());
    const auto failed = await(Functions::instance().httpsCallable(QStringLiteral("fails")).call());
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().code, "failed-precondition");
    EXPECT_EQ(failed.error().message, "This function always fails.");
    EXPECT_EQ(failed.error().details["why"].toString(), "test");
}

TEST_F(CloudCallsTest, TheStreamedProxyCarriesTheUsersToken)
{
    const User user = signUp(freshEmail());
    const backend::ApiCallResponse response
        = await(backend::makeCloudCallHttp(ValueMap { { "callName", QStringLiteral("Probe") } }));
    ASSERT_EQ(response.statusCode, 200);
    ASSERT_TRUE(response.response);
    QByteArray body;
    QEventLoop untilTheEnd;
    auto listening = response.response->body.listen([&](const QByteArray &chunk) { body += chunk; },
        [&](const Error &) { untilTheEnd.quit(); }, [&] { untilTheEnd.quit(); });
    untilTheEnd.exec();
    const auto event = Value::parseJson(body.mid(body.indexOf('{')).trimmed());
    ASSERT_TRUE(event) << body.toStdString();
    EXPECT_EQ((*event)["uid"].toString(), user.uid);
    EXPECT_EQ((*event)["callName"].toString(), "Probe");
}
