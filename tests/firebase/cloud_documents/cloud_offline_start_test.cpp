#include "backend/cloud_backend/cloud_fixture.h"
#include "ui/navigation/ui_test_support.h"

#include <app/app_services.h>
#include <app/offline_strip.h>
#include <lectures/recordings/recordinglist_widget.h>
#include <lectures/recordings/recordings_view.h>

#include <backend/auth/auth_util.h>
#include <backend/records/recording_record.h>

#include <firebase/firestore/firestore.h>

#include <media/fake_media.h>

#include <ui/device/fake_device.h>
#include <ui/navigation/navigator.h>

#include <core/preferences.h>

#include <support/virtual_time.h>

using namespace ivra;
using namespace ivra::lectures;

// A start that cannot reach the document service shows what the student saw last time, and says
// it is offline, until the service answers.
class CloudOfflineStartTest : public CloudBackendTest {
protected:
    void SetUp() override
    {
        CloudBackendTest::SetUp();
        followAccount();
        signUp(freshEmail());
        ASSERT_TRUE(waitFor([] { return backend::Session::instance().reference().has_value(); }));
        navigator = ui::test::showNavigator(window);
        navigator->pushRoute(new QWidget, {});
    }
    void TearDown() override
    {
        delete navigator;
        m_accounts.cancel();
        if (m_restartDocuments) {
            EXPECT_TRUE(s_emulators->startDocuments().isEmpty());
        }
        CloudBackendTest::TearDown();
    }

    // The app's account stream, which gives the screens the signed-in student's reference.
    void followAccount()
    {
        m_accounts = backend::ivraAIFirebaseUserStream(
            firebase::FirebaseApp::instance(), Preferences::instance(), backend::Session::instance())
                         .listen([](const backend::BaseAuthUserPtr &) {});
    }
    bool waitFor(const std::function<bool()> &done) { return ivra::test::runVirtualBehindRealTime(*m_clock, done); }

    IvraRecordingsView *openList()
    {
        auto *list = new RecordinglistWidget(nullptr, firebase::FirebaseApp::instance(), backend::Session::instance(),
            &app::recordingService, false, ui::device(), *m_clock, media::media());
        navigator->pushRoute(list, {});
        return list->view();
    }

    ui::ScopedFakeDevice device;
    media::ScopedFakeMedia fakes;
    ui::test::TestWindow window;
    ui::Navigator *navigator = nullptr;
    bool m_restartDocuments = false;
    Subscription m_accounts;
};

TEST_F(CloudOfflineStartTest, TheLecturesSeenLastShowOfflineUntilTheServiceAnswers)
{
    const firebase::DocumentRef owner = *backend::Session::instance().reference();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(await(backend::RecordingRecord::collection(firebase::Firestore::instance())
                              .doc(QStringLiteral("lecture%1").arg(i))
                              .set({ { "userID", owner.toValue() }, { "title", QStringLiteral("Lecture %1").arg(i) },
                                  { "time", Timestamp { 1'700'000'000'000'000LL + i * 60'000'000LL } } })));
    IvraRecordingsView *view = openList();
    ASSERT_TRUE(waitFor([&] { return view->hits().size() == 3U; }));
    delete navigator;
    navigator = nullptr;
    m_accounts.cancel();

    // The next start: the same student, and no document service.
    m_restartDocuments = true;
    m_firebase.reset();
    s_emulators->stopDocuments();
    openApp();
    followAccount();
    ASSERT_TRUE(waitFor([] { return backend::Session::instance().reference().has_value(); }));
    navigator = ui::test::showNavigator(window);
    navigator->pushRoute(new QWidget, {});
    auto *strip = new app::OfflineStrip(firebase::Firestore::instance(), &window);
    view = openList();
    ASSERT_TRUE(waitFor([&] { return view->hits().size() == 3U; }));
    ASSERT_TRUE(waitFor([&] { return !strip->isHidden(); }));
    EXPECT_EQ(strip->accessibleName(), app::OfflineStrip::text());

    // Back, and empty (a restarted emulator keeps nothing): what it says replaces what was kept.
    ASSERT_TRUE(s_emulators->startDocuments().isEmpty());
    m_restartDocuments = false;
    ASSERT_TRUE(waitFor([&] { return view->body() == IvraRecordingsView::Body::Empty; }));
    EXPECT_TRUE(strip->isHidden());
}
