#pragma once

#include "i18n/use_locale.h"
#include "support/fake_services.h"
#include "support/virtual_time.h"
#include "ui/navigation/ui_test_support.h"

#include <app/app_services.h>
#include <app/live_session_context.h>
#include <study_sets/api/live.h>
#include <study_sets/api/options_dialogs.h>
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
#include <core/owned_delay.h>
#include <core/preferences.h>

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace ivra::study::test {

using ivra::test::await;

// The generation calls without a network: each is recorded and answered with the next scripted
// reply (by default {"ok": true}), or held until its time limit while hold is set.
class FakeLiveCalls {
public:
    struct Call {
        QString name;
        Value data;
    };

    QList<Call> calls;
    QList<Result<Value>> replies;
    bool hold = false;

    [[nodiscard]] static LiveSessionContext::CallFunction of(std::shared_ptr<FakeLiveCalls> fake)
    {
        return [fake](QString name, Value data, const QObject *owner) {
            return answer(fake, std::move(name), std::move(data), owner);
        };
    }

private:
    static QCoro::Task<Result<Value>> answer(
        std::shared_ptr<FakeLiveCalls> fake, QString name, Value data, const QObject *owner)
    {
        fake->calls.append({ std::move(name), std::move(data) });
        if (fake->hold) {
            co_await delay(LiveProtocol::kCallTimeoutMs, owner);
            co_return Error { codes::kDeadlineExceeded, QStringLiteral("held"), {} };
        }
        co_return fake->replies.isEmpty() ? Result<Value>(Value(ValueMap { { QStringLiteral("ok"), true } }))
                                          : fake->replies.takeFirst();
    }
};

// A phone-sized window with a navigator and messenger, fake devices, virtual time, an embedded
// cloud project in a temporary folder, and the generation calls answered by a fake.
class LiveFixture : public LocaleTest {
public:
    void SetUp() override
    {
        navigator = ui::test::showNavigator(window);
        navigator->pushRoute(new QWidget, {}); // the page the set was asked for from
    }
    void TearDown() override
    {
        delete navigator;
        ui::test::settle(); // what waited for the closed page ends at this turn
        LocaleTest::TearDown();
    }

    // A student whose user document the counters go to.
    void signIn() { ASSERT_FALSE(fakeServices.signUpStudent({}, QStringLiteral("lina@example.com")).isEmpty()); }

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
        page = new IvraLiveStudyPage(nullptr, quiz, id, context(), app::studyServices());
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

    // The app's document store, where the pages list and write the sets.
    [[nodiscard]] static firebase::Firestore &store() { return firebase::Firestore::instance(); }
    [[nodiscard]] static firebase::CollectionRef quizzes() { return backend::QuizzesRecord::collection(store()); }
    [[nodiscard]] static firebase::CollectionRef flashcards() { return backend::FlashcardsRecord::collection(store()); }
    [[nodiscard]] firebase::DocumentRef document(bool quiz = true) const
    {
        return (quiz ? quizzes() : flashcards()).doc(id);
    }
    // What the server writes into the generation document.
    void writeQuiz(const QString &status, int questions, std::optional<int> target = std::nullopt)
    {
        ValueList scheme;
        for (int i = 0; i < questions; ++i)
            scheme.emplace_back(ValueMap { { QStringLiteral("question"), QStringLiteral("Q%1").arg(i + 1) },
                { QStringLiteral("options"), ValueList { Value(QStringLiteral("a")), Value(QStringLiteral("b")) } },
                { QStringLiteral("correctIndex"), qint64(0) } });
        ValueMap live { { QStringLiteral("status"), status } };
        if (target)
            live.insert(QStringLiteral("target"), qint64(*target));
        ASSERT_TRUE(await(document().set({ { QStringLiteral("live"), live }, { QStringLiteral("quizScheme"), scheme },
            { QStringLiteral("fullQuizzesDetails"), QStringLiteral("Title: Cells\nSubject: Biology") },
            { QStringLiteral("uid"), backend::Session::instance().uid() } })));
        ui::test::settle();
    }

    [[nodiscard]] QString toastText() const { return ui::test::snackBarText(messenger); }
    [[nodiscard]] qsizetype callCount() const { return fake->calls.size(); }

    // The app's session context with the calls answered by the fake.
    [[nodiscard]] virtual LiveSessionContext context() const
    {
        LiveSessionContext context = app::liveSessionContext();
        context.call = FakeLiveCalls::of(fake);
        return context;
    }

    // What the options dialog is given: the fakes installed here.
    [[nodiscard]] IvraOptionsDevices optionsDevices() { return { &device->haptics(), fakes->filePicker() }; }

    ScopedFakeClock clock;
    ui::ScopedFakeDevice device;
    media::ScopedFakeMedia fakes;
    ivra::test::FakeServices fakeServices;
    ui::test::TestWindow window;
    ui::Messenger messenger { &window };
    ui::Navigator *navigator = nullptr;
    IvraLiveStudyPage *page = nullptr;
    QString id;
    std::shared_ptr<FakeLiveCalls> fake = std::make_shared<FakeLiveCalls>();
};

} // namespace ivra::study::test
