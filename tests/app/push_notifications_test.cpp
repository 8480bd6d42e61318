/*
 * Taps fake push notifications against a real router and checks which pages end up stacked, what
 * parameters the top page received and which error lines were logged. A test builds the message
 * JSON with notification(), hands it to firebase::Messaging through tap(), then calls settle() so
 * that the queued handling and the page transitions run before it looks at stack() or topExtra().
 * Both of those read the router, so it must have been created first, usually by start(). The
 * handled message ids, the ready notification handler and the open requests outlive a single call,
 * which is why tests use fresh ids and put the rest back.
 */
#include "app_test_env.h"

#include <app/create_router.h>
#include <app/push/push_notifications_handler.h>
#include <app/push/push_page_map.h>
#include <backend/records/flashcards_record.h>
#include <backend/records/recording_record.h>
#include <home/ready_notification.h>
#include <shell/router/route_page.h>
#include <shell/router/tab_request.h>
#include <study_sets/api/live.h>
#include <whiteboard/api/open_request.h>

#include <firebase/firestore/firestore.h>
#include <firebase/messaging.h>

#include <ui/navigation/navigator.h>
#include <ui/navigation/route.h>
#include <ui/navigation/router.h>

#include <core/log.h>

#include "ui/navigation/ui_test_support.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

namespace ivra::app {
namespace {

using test::AppTestEnv;

// A stand-in page that shows the route it was opened as.
shell::FFRoute::PageBuilder named(QString name)
{
    // The name is captured by value because the builder runs long after named() has returned.
    return [name](const shell::FFParameters &) {
        auto *page = new QWidget;
        page->setObjectName(name);
        return page;
    };
}

// Routes for pages of the push map and one the map does not have.
QList<shell::FFRoute> routes()
{
    // "secret" is a real route that the push map lacks, so when it stays closed the map refused it
    // and not the router. "chat" is the reverse: in the map but absent here.
    return {
        { "_initialize", "/", false, named("start") },
        { "postqiuz", "/postqiuz", false, named("postqiuz") },
        { "summaryAudioDraft", "/summaryAudioDraft", false, named("summaryAudioDraft") },
        { "FlashcardBackend", "/flashcardBackend", false, named("FlashcardBackend") },
        { "blank", "/blank", false, named("blank") },
        { "ivraLive", "/ivraLive", false, named("ivraLive") },
        { "secret", "/secret", false, named("secret") },
    };
}

// One tapped notification as the host hands it over.
QString notification(const QString &messageId, const QString &page, const QString &parameterData = {})
{
    // parameterData travels as a string that itself holds JSON, not as a nested object, so a test
    // can send text that does not parse.
    QJsonObject json { { "messageId", messageId }, { "initialPageName", page } };
    // A null string, the default, leaves the key out. An empty but non-null string would still be
    // sent.
    if (!parameterData.isNull())
        json.insert("parameterData", parameterData);
    return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

// Message ids are handled once per process, so every test makes its own.
QString freshId()
{
    // Static, so the count runs on across the tests of one process: message-1, message-2 and so
    // on, with no repeats.
    static int next = 0;
    return QStringLiteral("message-%1").arg(++next);
}

class PushNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override { AppTestEnv::finishLoading(AppTestEnv::signedOut()); }
    void TearDown() override
    {
        // The handler is static and one test installs a lambda that refers to a local list. That
        // list is gone by now, so the handler must be cleared before more events run.
        PushNotificationsHandler::setReadyNotificationHandler({});
        // The pages pushed for notifications complete as the router goes.
        delete router;
        // Runs what the deletion queued while env and window still exist; as members they are
        // destroyed after TearDown.
        QCoreApplication::processEvents();
    }

    void start(const QString &location = QStringLiteral("/"))
    {
        // The router goes into the window but is deleted by TearDown, before the window itself is
        // destroyed.
        router = createRouter(shell::AppStateNotifier::instance(), &window, location, routes());
        router->resize(window.size());
        router->show();
        settle();
    }
    // Runs the first-frame steps, the handling and the page fades.
    void settle()
    {
        // One step can queue the next, so events and the fake clock take turns: three rounds move
        // the clock by 1500 in total. The call after the loop delivers what the last advance set
        // off.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            env.clock().advance(500);
        }
        QCoreApplication::processEvents();
    }
    static void tap(const QString &json, bool atLaunch = false)
    {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(firebase::Messaging::instance().deliverOpened(json, atLaunch));
    }
    [[nodiscard]] QStringList stack() const
    {
        // Lists the stack from the bottom up. Routes that carry no router state are skipped, and a
        // state without a name is shown by its path.
        QStringList names;
        for (ui::Route *route : router->navigator()->routes())
            if (const auto &state = route->options().state)
                names.append(state->name.isEmpty() ? state->path : state->name);
        return names;
    }
    void signIn()
    {
        ASSERT_FALSE(env.services().signUpStudent().isEmpty());
        ASSERT_TRUE(backend::Session::instance().reference());
    }
    [[nodiscard]] Value topExtra() const { return router->currentState()->extra; }

    // With the account stream: a test may sign a student up.
    AppTestEnv env { ivra::test::FakeServices::Options {} };
    ui::test::TestWindow window;
    // Stays null until a test creates it; deleting null in TearDown does nothing.
    ui::Router *router = nullptr;
    LogCapture log;
};

TEST_F(PushNotificationsTest, AMessageTappedWhileRunningOpensItsPageWithItsParameters)
{
    start();
    ASSERT_EQ(stack(), QStringList { "_initialize" });
    tap(notification(freshId(), "postqiuz", R"({"correctAnswers":7,"totalQuestions":10,"extra":"x"})"));
    settle();
    EXPECT_EQ(stack(), (QStringList { "_initialize", "postqiuz" }));
    EXPECT_EQ(topExtra(), Value(ValueMap { { "correctAnswers", 7 }, { "totalQuestions", 10 } }))
        << "only the parameters the page takes";
    EXPECT_FALSE(router->findChild<PushNotificationsHandler *>()->isLoading());
}

TEST_F(PushNotificationsTest, TheLaunchMessageOpensAfterTheFirstFrame)
{
    const QString json = notification(freshId(), "postqiuz", R"({"correctAnswers":3})");
    // Delivered before any router exists, so the message has to wait until a page can pick it up.
    tap(json, true);
    // start() is not used here because it settles at once, and the stack must be checked before
    // the first frame.
    router = createRouter(shell::AppStateNotifier::instance(), &window, QStringLiteral("/"), routes());
    EXPECT_EQ(stack(), QStringList { "_initialize" }) << "nothing before the page is on screen";
    router->resize(window.size());
    router->show();
    settle();
    EXPECT_EQ(stack(), (QStringList { "_initialize", "postqiuz" }));
    EXPECT_EQ(topExtra(), Value(ValueMap { { "correctAnswers", 3 } }));
    // A JSON array is not a message, so the delivery itself is refused.
    EXPECT_FALSE(firebase::Messaging::instance().deliverOpened(QStringLiteral("[]"), false));
}

TEST_F(PushNotificationsTest, AMessageIdIsHandledOnceAcrossStackedPages)
{
    start();
    (void)router->push(QStringLiteral("/blank"));
    (void)router->push(QStringLiteral("/blank"));
    settle();
    // One handler per page: the start page and the two blank ones. All three are alive when the
    // message arrives, so without the shared id check it could open three times.
    ASSERT_EQ(router->findChildren<PushNotificationsHandler *>().size(), 3);
    const QString id = freshId();
    tap(notification(id, "postqiuz", R"({"correctAnswers":1})"));
    // Same id with a different value, so the final extra tells which tap was handled: 1 means the
    // first.
    tap(notification(id, "postqiuz", R"({"correctAnswers":2})"));
    settle();
    EXPECT_EQ(stack(), (QStringList { "_initialize", "blank", "blank", "postqiuz" }));
    EXPECT_EQ(topExtra(), Value(ValueMap { { "correctAnswers", 1 } }));
}

TEST_F(PushNotificationsTest, MalformedParameterDataOpensThePageWithoutParameters)
{
    start();
    const struct {
        const char *name;
        QString parameterData;
        QString logged;
    } cases[] = {
        { "malformed JSON", R"({"correctAnswers":7,)", "Error parsing parameter data: malformed JSON" },
        { "not an object", R"(["recording/a"])", "Error parsing parameter data: not a JSON object" },
    };
    for (const auto &c : cases) {
        // Emptied for each case, so the exact comparison below sees only this case's lines.
        log.clear();
        tap(notification(freshId(), "postqiuz", c.parameterData));
        settle();
        EXPECT_EQ(stack(), (QStringList { "_initialize", "postqiuz" })) << c.name;
        // The page gets an empty map, not a missing value.
        EXPECT_EQ(topExtra(), Value(ValueMap {})) << c.name;
        EXPECT_EQ(log.lines().filter(QStringLiteral("Error")), QStringList { c.logged }) << c.name;
        // Back to the start page, so each case expects the same two-entry stack.
        router->pop();
        settle();
    }
}

TEST_F(PushNotificationsTest, HostileDataOpensNothingAndLogsOneLine)
{
    signIn();
    // Another student's set and lecture, which this device's store would hand out if asked.
    const Value someoneElse(DocumentReference { "users/someone-else" });
    ASSERT_TRUE(QCoro::waitFor(backend::FlashcardsRecord::collection(firebase::Firestore::instance())
                                   .doc("theirs")
                                   .set(ValueMap { { "userRef", someoneElse } }))
                    .ok());
    ASSERT_TRUE(QCoro::waitFor(backend::RecordingRecord::collection(firebase::Firestore::instance())
                                   .doc("their-lecture")
                                   .set(ValueMap { { "userID", someoneElse }, { "transcript", "private" } }))
                    .ok());
    start();
    // The cases run from the shape of the path to the owner and existence of the document.
    // "recording/.." has the right collection and fails on its id, while "recording/../users/u2"
    // is already refused for its collection. Unlike unreadable parameter data, one refused
    // parameter keeps the page closed.
    const struct {
        const char *name;
        QString page;
        QString parameterData;
        QString logged;
    } cases[] = {
        { "another collection", "summaryAudioDraft", R"({"camelCase":"users/u2"})",
            R"(Error: parameter "camelCase": not a document of recording)" },
        { "a climbing path", "summaryAudioDraft", R"({"camelCase":"recording/../users/u2"})",
            R"(Error: parameter "camelCase": not a document of recording)" },
        { "an id with dots", "summaryAudioDraft", R"({"camelCase":"recording/.."})",
            R"(Error: parameter "camelCase": not a document id)" },
        { "a path as a list", "summaryAudioDraft", R"({"camelCase":["recording","a"]})",
            R"(Error: parameter "camelCase": expected a document path)" },
        { "a dot-dot id in disguise", "summaryAudioDraft", R"({"camelCase":"recording/%2e%2e"})",
            R"(Error: parameter "camelCase": not a document id)" },
        { "another user's lecture", "summaryAudioDraft", R"({"camelCase":"recording/their-lecture"})",
            R"(Error: parameter "camelCase": not a recording of the signed-in user)" },
        { "a lecture that is not there", "summaryAudioDraft", R"({"camelCase":"recording/gone"})",
            "Error: No document to read at recording/gone" },
        { "another user's set", "FlashcardBackend", R"({"ref":"flashcards/theirs"})",
            R"(Error: parameter "ref": not a set of the signed-in user)" },
        { "no page", "", R"({})", "Error: the notification names no page" },
    };
    for (const auto &c : cases) {
        log.clear();
        tap(notification(freshId(), c.page, c.parameterData));
        settle();
        EXPECT_EQ(stack(), QStringList { "_initialize" }) << c.name;
        // Comparing the whole list checks the text and also that exactly one error line was
        // written.
        EXPECT_EQ(log.lines().filter(QStringLiteral("Error")), QStringList { c.logged }) << c.name;
    }
}

TEST_F(PushNotificationsTest, OnlyPagesOfTheMapOpen)
{
    start();
    tap(notification(freshId(), "secret"));
    settle();
    EXPECT_EQ(stack(), QStringList { "_initialize" }) << "a route outside the map";
    tap(notification(freshId(), "chat"));
    settle();
    EXPECT_EQ(stack(), QStringList { "_initialize" }) << "a page of the map not built yet";
    EXPECT_TRUE(log.contains("router: no route named chat"));

    signIn();
    // The recording must exist and name the signed-in student in userID, otherwise the handler
    // refuses the reference.
    ASSERT_TRUE(QCoro::waitFor(backend::RecordingRecord::collection(firebase::Firestore::instance())
                                   .doc("lec-1")
                                   .set(ValueMap { { "userID", backend::Session::instance().reference()->toValue() } }))
                    .ok());
    tap(notification(freshId(), "summaryAudioDraft", R"({"camelCase":"recording/lec-1"})"));
    settle();
    EXPECT_EQ(stack(), (QStringList { "_initialize", "summaryAudioDraft" }));
    // The path was sent as plain text and reaches the page as a DocumentReference.
    EXPECT_EQ(topExtra(), Value(ValueMap { { "camelCase", Value(DocumentReference { "recording/lec-1" }) } }));
    // Pins the size of the map; adding or removing a page there means changing this number.
    EXPECT_EQ(pushPageNames().size(), 71);
}

TEST_F(PushNotificationsTest, ReadyNotificationsNeverReachThePageMap)
{
    QList<ValueMap> taken;
    PushNotificationsHandler::setReadyNotificationHandler([&taken](QWidget *context, const ValueMap &data) {
        EXPECT_TRUE(context);
        // Returning false passes the message on to the page map, returning true ends its handling.
        if (data.value("kind") != Value("lesson"))
            return false;
        taken.append(data);
        return true;
    });
    start();
    // The message also names a page that would open, so an unchanged stack shows that the
    // handler's true kept it from the page map.
    QJsonObject lesson { { "messageId", freshId() }, { "kind", "lesson" }, { "docId", "d1" },
        { "initialPageName", "postqiuz" } };
    tap(QString::fromUtf8(QJsonDocument(lesson).toJson()));
    settle();
    ASSERT_EQ(taken.size(), 1);
    EXPECT_EQ(taken[0].value("docId"), Value("d1"));
    EXPECT_EQ(stack(), QStringList { "_initialize" });
}

TEST_F(PushNotificationsTest, ReadyNotificationsOpenTheirResult)
{
    PushNotificationsHandler::setReadyNotificationHandler(&home::ivraOpenReadyNotification);
    start();
    // Works on a copy and adds a fresh id, so repeated payloads are not dropped as already
    // handled.
    const auto ready = [](const QJsonObject &fields) {
        QJsonObject json = fields;
        json.insert("messageId", freshId());
        tap(QString::fromUtf8(QJsonDocument(json).toJson()));
    };

    // A lesson pushes no route. It leaves two requests instead, one for the board to open and one
    // for the tab to show.
    ready({ { "kind", "lesson" }, { "docId", "board_7" } });
    settle();
    EXPECT_EQ(whiteboard::whiteboardOpenRequest().value(), QStringLiteral("board_7"));
    EXPECT_EQ(shell::navTabRequest().value(), QStringLiteral("whiteboard"));
    EXPECT_EQ(stack(), QStringList { "_initialize" });
    // Cleared so that the nullopt check at the end proves the refused lesson set nothing.
    whiteboard::whiteboardOpenRequest().clear();
    shell::navTabRequest().setValue(std::nullopt);

    // Marks set1 as already showing, which keeps a second page from being pushed. The mark is
    // static, so it is taken back right after settling.
    study::IvraLive::setOnScreen(QStringLiteral("set1"), true);
    ready({ { "kind", "cards" }, { "docId", "set1" } });
    settle();
    study::IvraLive::setOnScreen(QStringLiteral("set1"), false);
    EXPECT_EQ(stack(), QStringList { "_initialize" }) << "the live page already shows it";

    // The id is sent as a number and arrives in the query as the text "42".
    ready({ { "kind", "quiz" }, { "docId", 42 } });
    settle();
    EXPECT_EQ(stack(), (QStringList { "_initialize", "ivraLive" }));
    EXPECT_EQ(router->currentState()->queryParameter("kind"), QStringLiteral("quiz"));
    EXPECT_EQ(router->currentState()->queryParameter("id"), QStringLiteral("42"));
    EXPECT_FALSE(log.contains(QStringLiteral("names no page")));

    // Not ready notifications: the page map gets them, and finds no page.
    const QJsonObject others[] = {
        { { "kind", "quiz" }, { "docId", "" } },
        { { "kind", "Quiz" }, { "docId", "q1" } },
        { { "docId", "q1" } },
        { { "kind", "cards" }, { "docId", "../users/x" } },
        { { "kind", "lesson" }, { "docId", QString(129, u'a') } },
    };
    // Each payload misses in one way: an empty id, a capital in the kind, no kind, an id with
    // slashes, and an id of 129 characters. None names a page, so each adds one error line, five
    // in all.
    for (const QJsonObject &other : others) {
        ready(other);
        settle();
    }
    EXPECT_EQ(stack(), (QStringList { "_initialize", "ivraLive" }));
    EXPECT_EQ(whiteboard::whiteboardOpenRequest().value(), std::nullopt);
    EXPECT_EQ(log.lines().filter(QStringLiteral("Error: the notification names no page")).size(), 5);
}

} // namespace
} // namespace ivra::app
