#include "backend/cloud_backend/cloud_fixture.h"
#include "backend/cloud_backend/followed_accounts.h"
#include "ui/navigation/ui_test_support.h"

#include <app/app_services.h>
#include <app/offline_strip.h>
#include <lectures/recordings/recordinglist_widget.h>
#include <lectures/recordings/recordings_view.h>
#include <study_sets/library/library_parts.h>
#include <study_sets/library/library_texts.h>
#include <study_sets/library/library_view.h>
#include <study_sets/library/quizzpage2_widget.h>

#include <backend/auth/auth_util.h>
#include <backend/records/recording_record.h>

#include <firebase/firestore/firestore.h>

#include <media/fake_media.h>

#include <ui/device/fake_device.h>
#include <ui/navigation/navigator.h>

#include <QLabel>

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
    void followAccount() { m_accounts = followAccounts(); }
    bool waitFor(const std::function<bool()> &done) { return ivra::test::runVirtualBehindRealTime(*m_clock, done); }

    // The next start of the same student, without the document service.
    void restartOffline()
    {
        delete navigator;
        navigator = nullptr;
        m_accounts.cancel();
        m_restartDocuments = true;
        m_firebase.reset();
        s_emulators->stopDocuments();
        openApp();
        followAccount();
        ASSERT_TRUE(waitFor([] { return backend::Session::instance().reference().has_value(); }));
        navigator = ui::test::showNavigator(window);
        navigator->pushRoute(new QWidget, {});
    }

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

    restartOffline();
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

namespace {

// What a library section shows under its header: its line of text, or "spinner".
QString sectionShows(const study::LibrarySection *section)
{
    const QWidget *child = section->child();
    if (child && child->findChild<study::StudySpinner *>())
        return QStringLiteral("spinner");
    const auto *line = qobject_cast<const QLabel *>(child);
    return line ? line->text() : QString();
}

} // namespace

// The Library was never opened on this computer, so nothing of it is held: started without the
// service, each of its lists says it cannot be loaded now instead of turning for ever, and
// fills once the service answers.
TEST_F(CloudOfflineStartTest, ALibraryNeverLoadedHereSaysItCannotBeLoadedUntilTheServiceAnswers)
{
    restartOffline();
    auto *library = new study::Quizzpage2Widget(app::studyServices());
    navigator->pushRoute(library, {});
    ui::test::settle();
    const study::IvraLibraryView *view = library->view();
    ASSERT_TRUE(view->flashcardsSection());
    const QString unreached = study::libraryText(QStringLiteral("unreached"));
    EXPECT_EQ(sectionShows(view->flashcardsSection()), QStringLiteral("spinner"));
    ASSERT_TRUE(waitFor([&] { return sectionShows(view->flashcardsSection()) == unreached; }));
    EXPECT_EQ(sectionShows(view->quizzesSection()), unreached);
    EXPECT_EQ(sectionShows(view->solutionsSection()), unreached);

    ASSERT_TRUE(s_emulators->startDocuments().isEmpty());
    m_restartDocuments = false;
    ASSERT_TRUE(waitFor(
        [&] { return sectionShows(view->flashcardsSection()) == study::libraryText(QStringLiteral("cards_none")); }));
    EXPECT_EQ(sectionShows(view->quizzesSection()), study::libraryText(QStringLiteral("quiz_none")));
}
