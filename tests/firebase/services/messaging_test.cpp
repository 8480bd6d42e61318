/*
 * Tests Messaging in the fixture's temporary folder: a token outlives the object that made it and
 * changes on refresh, and taps handed over by the host become either the initial message or opened
 * events. Several objects opened on the same folder play the part of app restarts.
 */
#include "services_fixture.h"

#include <firebase/messaging.h>

#include <QFile>

using namespace ivra;
using namespace ivra::firebase;

using MessagingTest = ServicesTest;

TEST_F(MessagingTest, TokenIsKeptAndRefreshed)
{
    QString token;
    {
        Messaging messaging(dataDir());
        EXPECT_EQ(await(messaging.requestPermission()), AuthorizationStatus::authorized);
        token = *await(messaging.getToken());
        EXPECT_GE(token.size(), 40);
        EXPECT_EQ(*await(messaging.getToken()), token);
    }
    // The first object is gone by now, so the next one can give the same token only if it was kept
    // outside it.
    EXPECT_TRUE(isOwnerOnly("messaging_token"));
    Messaging again(dataDir());
    EXPECT_EQ(*await(again.getToken()), token);

    QStringList refreshed;
    Subscription sub = again.onTokenRefresh().listen([&](const QString &t) { refreshed << t; });
    const QString fresh = *again.refreshToken();
    EXPECT_NE(fresh, token);
    EXPECT_EQ(refreshed, QStringList { fresh });
    // A further object must give the refreshed token, which shows that the refresh was stored and
    // not only announced.
    EXPECT_EQ(*await(Messaging(dataDir()).getToken()), fresh);

    Preferences::instance().setBool(Messaging::kEnabledPreference, false);
    EXPECT_EQ(await(again.requestPermission()), AuthorizationStatus::denied);
}

TEST_F(MessagingTest, TapsBecomeTheInitialMessageOrOpenedEvents)
{
    Messaging messaging(dataDir());
    std::vector<RemoteMessage> opened;
    Subscription sub = messaging.onMessageOpenedApp().listen([&](const RemoteMessage &m) { opened.push_back(m); });

    // The listener is already attached, yet this launch tap must not reach it. parameterData is
    // JSON inside a JSON string and stays text, and messageId is left out of data.
    ASSERT_TRUE(messaging.deliverOpened(
        R"({"messageId":"m1","initialPageName":"postqiuz","parameterData":"{\"correctAnswers\":7}"})", true));
    const auto initial = await(messaging.getInitialMessage());
    ASSERT_TRUE(initial);
    EXPECT_EQ(initial->messageId, "m1");
    EXPECT_EQ(initial->data,
        (ValueMap { { "initialPageName", "postqiuz" }, { "parameterData", R"({"correctAnswers":7})" } }));
    EXPECT_FALSE(await(messaging.getInitialMessage())); // handed out once
    EXPECT_TRUE(opened.empty());

    // Later taps, even one the host marks as a launch, are announced; numbers arrive as texts.
    ASSERT_TRUE(messaging.deliverOpened(R"({"kind":"lesson","docId":"D1","count":3})", true));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_FALSE(opened[0].messageId.isEmpty());
    EXPECT_EQ(opened[0].data, (ValueMap { { "kind", "lesson" }, { "docId", "D1" }, { "count", "3" } }));

    // A payload has to be a JSON object: an array or broken text is refused and announces nothing.
    EXPECT_FALSE(messaging.deliverOpened("[1,2]", false));
    EXPECT_FALSE(messaging.deliverOpened("not json", false));
    EXPECT_EQ(opened.size(), 1u);
}
