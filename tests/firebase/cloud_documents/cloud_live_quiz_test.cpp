#include "backend/cloud_backend/cloud_fixture.h"
#include "backend/cloud_backend/followed_accounts.h"
#include "i18n/use_locale.h"
#include "ui/navigation/ui_test_support.h"

#include <app/app_services.h>
#include <app/live_session_context.h>
#include <study_sets/api/live.h>
#include <study_sets/live/live_study_page.h>
#include <study_sets/ui/quiz_player.h>

#include <backend/auth/auth_util.h>
#include <base/answer_parsers.h>
#include <base/app_state.h>

#include <firebase/firestore/firestore.h>
#include <firebase/functions.h>

#include <media/fake_media.h>

#include <ui/device/fake_device.h>
#include <ui/navigation/navigator.h>
#include <ui/overlay/messenger.h>

#include <support/fresh_launch.h>
#include <support/virtual_time.h>

#include <core/preferences.h>

#include <QLabel>
#include <QTcpServer>

using namespace ivra;
using namespace ivra::study;

// Live quiz generation end to end: the page uploads the lecture to the storage emulator, calls
// the functions emulator's liveQuiz, and follows the generation document that function writes
// into the document emulator, question by question.
class CloudLiveQuizTest : public CloudBackendTest {
protected:
    void SetUp() override
    {
        CloudBackendTest::SetUp();
        m_accounts = followAccounts();
        navigator = ui::test::showNavigator(window);
        navigator->pushRoute(new QWidget, {}); // the page the quiz was asked for from
    }
    void TearDown() override
    {
        delete navigator;
        m_accounts.cancel();
        CloudBackendTest::TearDown();
        useLocale(QStringLiteral("en"));
    }

    // The function and the document pushes run in real time.
    bool waitFor(const std::function<bool()> &done) { return test::runVirtualBehindRealTime(*m_clock, done); }

    // The gate is the server's: Node's own client writes it and returns once the service holds
    // it. The app's write would count as done once queued when the service is slow to answer (a
    // loaded machine), and the function, finding no gate, would write every question at once.
    static void allow(const QString &uid, qint64 questions)
    {
        const QString failed = s_emulators->writeWithNodeClient(
            QStringLiteral("liveGates/") + uid, ValueMap { { QStringLiteral("allowed"), questions } });
        ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    }

    test::FreshLaunchState launch;
    ui::ScopedFakeDevice device;
    media::ScopedFakeMedia fakes;
    ui::test::TestWindow window;
    ui::Messenger messenger { &window };
    ui::Navigator *navigator = nullptr;

private:
    Subscription m_accounts;
};

TEST_F(CloudLiveQuizTest, QuestionsTheServerWritesArriveOneByOneAndThePlayerTakesThem)
{
    signUp(freshEmail());
    ui::test::settle();
    const QString uid = backend::Session::instance().uid();
    ASSERT_FALSE(uid.isEmpty());
    ASSERT_TRUE(await(backend::Session::instance().reference()->set({ { QStringLiteral("uid"), uid } })));
    // The function writes one question, then waits for the test to let the next ones through.
    ASSERT_NO_FATAL_FAILURE(allow(uid, 1));

    const QString id = IvraLive::open(nullptr,
        IvraLiveLecture(QStringLiteral("Cells"), QString(3000, u'c'), QString())
            .request(3, QStringLiteral("mixed"), true));
    auto *page = new IvraLiveStudyPage(nullptr, true, id, app::liveSessionContext(), app::studyServices());
    navigator->pushRoute(page, {});
    ASSERT_TRUE(waitFor([&] { return page->view() == IvraLiveStudyPage::View::Player; }));
    EXPECT_EQ(page->session().made(), 1);
    EXPECT_EQ(page->session().expected(), 3);
    EXPECT_FALSE(page->session().document().done());

    // Past the only question written so far the player waits for the next.
    auto *player = qobject_cast<IvraQuizPlayer *>(page->currentView());
    ASSERT_TRUE(player);
    EXPECT_TRUE(player->session().live());
    player->choose(0);
    player->next();
    ui::test::settle();
    EXPECT_TRUE(player->session().waiting());

    ASSERT_NO_FATAL_FAILURE(allow(uid, 2));
    ASSERT_TRUE(waitFor([&] { return page->session().made() == 2; }));
    EXPECT_FALSE(player->session().waiting()); // moved on by itself
    EXPECT_EQ(player->session().index(), 1);

    ASSERT_NO_FATAL_FAILURE(allow(uid, 3));
    ASSERT_TRUE(waitFor([&] { return page->session().document().done(); }));
    // The function's answer may come after its last write.
    ASSERT_TRUE(waitFor([&] { return page->session().phase() == IvraLiveSession::Phase::Answered; }));
    EXPECT_EQ(page->session().made(), 3);
    EXPECT_EQ(page->view(), IvraLiveStudyPage::View::Player);
    EXPECT_EQ(page->session().error(), std::nullopt);
    // Counted once, in the student's document on the service, however many states arrived.
    const auto user = await(backend::Session::instance().reference()->get());
    ASSERT_TRUE(user);
    EXPECT_EQ(user->data.value(QStringLiteral("numberofQuizzes")), Value(qint64(1)));
    EXPECT_EQ(base::FFAppState::instance().TodaysCompleted(), 1);
}

TEST_F(CloudLiveQuizTest, GeneratedSetsCarryTheirOwnerSoTheLibraryListsThem)
{
    signUp(freshEmail());
    const QString uid = backend::Session::instance().uid();
    const struct {
        const char *function;
        const char *collection;
        const char *details;
    } kinds[]
        = { { "liveQuiz", "Quizzes", "fullQuizzesDetails" }, { "liveFlashcards", "flashcards", "fullCardDetails" } };
    for (const auto &kind : kinds) {
        SCOPED_TRACE(kind.function);
        const QString id = QStringLiteral("generated-") + QLatin1String(kind.function);
        const ValueMap request { { "docId", id }, { "count", 2 } };
        const auto answered
            = await(firebase::Functions::instance().httpsCallable(QLatin1String(kind.function)).call(Value(request)));
        ASSERT_TRUE(answered) << answered.error().toString().toStdString();
        // The Library's and the recent activity's own query: the student's sets, newest first.
        const auto listed = await(firebase::Firestore::instance()
                                      .collection(QLatin1String(kind.collection))
                                      .where(QStringLiteral("uid"), uid)
                                      .orderBy(QStringLiteral("timeCreated"), true)
                                      .get());
        ASSERT_TRUE(listed) << listed.error().toString().toStdString();
        ASSERT_EQ(listed->size(), 1);
        const firebase::DocumentSnapshot &set = listed->docs.front();
        EXPECT_EQ(set.id(), id);
        EXPECT_EQ(set.data.value("userRef"), backend::Session::instance().reference()->toValue());
        EXPECT_TRUE(set.data.value("timeCreated").isTimestamp());
        // Recent activity leaves out a set whose generated text has no title.
        EXPECT_TRUE(base::extractTitle(set.data.value(QLatin1String(kind.details)).toString()));
    }
}

// A functions host that refuses the connection: the call went unanswered, which the failure view
// tells in the words for a network failure.
TEST_F(CloudLiveQuizTest, ARefusedFunctionsHostIsToldAsANetworkFailure)
{
    signUp(freshEmail());
    ui::test::settle();
    QTcpServer closed; // a loopback port that nothing listens on once closed
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    qputenv("IVRA_FUNCTIONS_URL",
        QStringLiteral("http://127.0.0.1:%1/%2/us-central1").arg(port).arg(test::CloudEmulators::kProjectId).toUtf8());

    const QString id = IvraLive::open(nullptr,
        IvraLiveLecture(QStringLiteral("Cells"), QString(3000, u'c'), QString())
            .request(3, QStringLiteral("mixed"), true));
    auto *page = new IvraLiveStudyPage(nullptr, true, id, app::liveSessionContext(), app::studyServices());
    navigator->pushRoute(page, {});
    ASSERT_TRUE(waitFor([&] { return page->view() == IvraLiveStudyPage::View::Failed; }));
    EXPECT_EQ(page->session().error(), QStringLiteral("network"));
    ASSERT_TRUE(waitFor([&] {
        const auto labels = page->currentView()->findChildren<QLabel *>();
        return std::ranges::any_of(labels, [](const QLabel *label) {
            return label->text() == QStringLiteral("Couldn't connect. Check your internet and try again.");
        });
    }));
}
