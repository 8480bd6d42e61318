#pragma once

#include "i18n/use_locale.h"
#include "support/local_http_server.h"
#include "support/virtual_time.h"
#include "ui/navigation/ui_test_support.h"

#include <study_sets/api/live.h>
#include <study_sets/live/live_study_page.h>

#include <backend/auth/auth_util.h>
#include <backend/records/flashcards_record.h>
#include <backend/records/quizzes_record.h>
#include <base/app_state.h>

#include <firebase/auth.h>
#include <firebase/firebase_app.h>
#include <firebase/firestore/firestore.h>

#include <media/fake_media.h>

#include <ui/device/fake_device.h>
#include <ui/navigation/navigator.h>
#include <ui/overlay/messenger.h>

#include <core/clock.h>
#include <core/preferences.h>

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace ivra::study::test {

// A phone-sized window with a navigator and messenger, fake devices, virtual time, an embedded
// cloud project in a temporary folder and a callable server on 127.0.0.1 that answers each call
// with the next scripted reply (or holds it for the test).
class LiveFixture : public LocaleTest {
public:
    struct Reply {
        int status = 200;
        QByteArray body = R"({"result": {"ok": true}})";
    };

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        Preferences::setInstancePath(m_dir.filePath(QStringLiteral("preferences.json")));
        firebase::FirebaseApp::initializeForTest(m_dir.filePath(QStringLiteral("data")));
        firebase::Auth::instance().setPasswordHashIterations(10);
        base::FFAppState::resetInstance();
        m_accounts = backend::ivraAIFirebaseUserStream().listen([](const backend::BaseAuthUserPtr &) {});
        qputenv("IVRA_FUNCTIONS_URL", server.url("/ivraai-local/us-central1").toString().toUtf8());
        navigator = ui::test::showNavigator(window);
        navigator->pushRoute(new QWidget, {}); // the page the set was asked for from
    }
    void TearDown() override
    {
        delete navigator;
        qunsetenv("IVRA_FUNCTIONS_URL");
        m_accounts.cancel();
        firebase::FirebaseApp::shutdown();
        base::FFAppState::resetInstance();
        Preferences::setInstancePath({});
        LocaleTest::TearDown();
    }

    template <typename T> static T run(QCoro::Task<T> task)
    {
        std::optional<T> out;
        QCoro::waitFor([](QCoro::Task<T> inner, std::optional<T> *result) -> QCoro::Task<> {
            result->emplace(co_await std::move(inner));
        }(std::move(task), &out));
        return std::move(*out);
    }
    static void run(QCoro::Task<> task) { QCoro::waitFor(std::move(task)); }

    void signIn()
    {
        ASSERT_TRUE(run(firebase::Auth::instance().createUserWithEmailAndPassword(
            QStringLiteral("lina@example.com"), QStringLiteral("secret-pw1"))));
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        ASSERT_TRUE(backend::currentUserReference());
        // The user document the counters go to.
        ASSERT_TRUE(
            run(backend::currentUserReference()->set({ { QStringLiteral("uid"), backend::currentUserUid() } })));
    }

    static IvraLiveRequest lectureRequest(bool quiz, int count = 5)
    {
        return IvraLiveLecture(QStringLiteral("Cells"), QString(3000, u'c'), QString())
            .request(count, QStringLiteral("mixed"), quiz);
    }

    // Parks the request as the dialogs do and opens its page.
    IvraLiveStudyPage *open(IvraLiveRequest request)
    {
        const bool quiz = request.quiz;
        id = IvraLive::open(nullptr, std::move(request));
        return reopen(quiz);
    }
    // A page for id without a parked request (a notification, a restart).
    IvraLiveStudyPage *reopen(bool quiz)
    {
        page = new IvraLiveStudyPage(nullptr, quiz, id);
        navigator->pushRoute(page, {});
        ui::test::settle();
        return page;
    }

    // Runs the event loop until done holds; virtual time moves on only while no request or worker
    // is in flight, so a slow machine sees the same order of events.
    bool waitFor(const std::function<bool()> &done, int stepMs = 16)
    {
        return ivra::test::runVirtual(*clock, done, kWaitLimitMs, stepMs);
    }
    static constexpr qint64 kWaitLimitMs = 10 * 60 * 1000;
    void advance(int ms)
    {
        ui::test::settle();
        ui::test::advance(*clock, ms);
    }

    [[nodiscard]] firebase::DocumentRef document(bool quiz = true) const
    {
        return (quiz ? backend::QuizzesRecord::collection() : backend::FlashcardsRecord::collection()).doc(id);
    }
    // What the server writes into the generation document.
    void writeQuiz(const QString &status, int questions, std::optional<int> target = std::nullopt)
    {
        ValueList scheme;
        for (int i = 0; i < questions; ++i)
            scheme.push_back(ValueMap { { QStringLiteral("question"), QStringLiteral("Q%1").arg(i + 1) },
                { QStringLiteral("options"), ValueList { Value(QStringLiteral("a")), Value(QStringLiteral("b")) } },
                { QStringLiteral("correctIndex"), qint64(0) } });
        ValueMap live { { QStringLiteral("status"), status } };
        if (target)
            live.insert(QStringLiteral("target"), qint64(*target));
        ASSERT_TRUE(run(document().set({ { QStringLiteral("live"), live }, { QStringLiteral("quizScheme"), scheme },
            { QStringLiteral("fullQuizzesDetails"), QStringLiteral("Title: Cells\nSubject: Biology") },
            { QStringLiteral("uid"), backend::currentUserUid() } })));
        ui::test::settle();
    }

    [[nodiscard]] QString toastText() const { return ui::test::snackBarText(messenger); }

    ScopedFakeClock clock;
    ui::ScopedFakeDevice device;
    media::ScopedFakeMedia fakes;
    ui::test::TestWindow window;
    ui::Messenger messenger { &window };
    ui::Navigator *navigator = nullptr;
    IvraLiveStudyPage *page = nullptr;
    QString id;
    QList<Reply> replies;
    bool holdCalls = false;
    ivra::test::LocalHttpServer server { [this](ivra::test::LocalHttpExchange &exchange) {
        if (holdCalls)
            return;
        const Reply reply = replies.isEmpty() ? Reply {} : replies.takeFirst();
        exchange.respond(reply.status, { { "Content-Type", "application/json" } }, reply.body);
    } };

private:
    QTemporaryDir m_dir;
    Subscription m_accounts;
};

} // namespace ivra::study::test
