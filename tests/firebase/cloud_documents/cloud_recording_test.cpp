#include "backend/cloud_backend/cloud_fixture.h"
#include "ui_kit/sheets/labelled_button.h"

#include <lectures/api/recording_sheet.h>
#include <lectures/engine/recording/lecture_chunk_store.h>
#include <lectures/engine/recording/lecture_recording_service.h>
#include <lectures/lecture_page/summary_audio_draft_widget.h>
#include <lectures/recording_sheet/recording_bottomsheet_copy_widget.h>
#include <lectures/recording_sheet/recording_texts.h>

#include <backend/auth/auth_util.h>
#include <base/app_state.h>

#include <firebase/firestore/firestore.h>
#include <firebase/storage.h>

#include <media/audio_media.h>
#include <media/fake_media.h>

#include <ui/device/fake_device.h>
#include <ui/navigation/navigator.h>
#include <ui/navigation/route.h>
#include <ui/navigation/router.h>
#include <ui/overlay/sheets.h>

#include <core/log.h>
#include <core/preferences.h>

#include <support/virtual_time.h>

#include <QLabel>

using namespace ivra;
using namespace ivra::lectures;

// A lecture recorded while the document service is stalled, as on the embedded backend: the
// lecture keeps the id chosen here, its document and chunk addresses wait in the write queue,
// and all of it lands once the service is back.
class CloudRecordingTest : public CloudBackendTest {
protected:
    void SetUp() override
    {
        CloudBackendTest::SetUp();
        m_accounts = backend::ivraAIFirebaseUserStream(
            firebase::FirebaseApp::instance(), Preferences::instance(), backend::Session::instance())
                         .listen([](const backend::BaseAuthUserPtr &) {});
        signUp(freshEmail());
        ivra::test::runVirtual(
            *m_clock, [] { return backend::Session::instance().loggedIn(); }, 1000);
        store = std::make_unique<LectureChunkStore>(&firebase::FirebaseApp::instance());
        service = std::make_unique<LectureRecordingService>(nullptr,
            LectureRecordingContext { .audio = &media::audioMedia(),
                .store = store.get(),
                .lifecycle = &device->fakeLifecycle(),
                .clock = &*m_clock,
                .spoolRoot = [dir = dataDir()] { return dir + QStringLiteral("/spool"); } });
        window.resize(430, 900);
        router = new ui::Router({ .routes = {
                                      { .name = QStringLiteral("_initialize"), .path = QStringLiteral("/") },
                                      { .name = QStringLiteral("summaryAudioDraft"),
                                          .path = QStringLiteral("/summaryAudioDraft"),
                                          .builder = [](const ui::RouteState &) { return new QLabel; } },
                                  } },
            &window);
        router->setGeometry(window.rect());
    }
    void TearDown() override
    {
        if (m_paused)
            s_emulators->resumeDocuments();
        delete router;
        // The lecture page's push waits for its route, which went with the router: its
        // waiter resumes from the event loop.
        runPosted();
        service.reset();
        m_accounts.cancel();
        CloudBackendTest::TearDown();
    }

    bool waitFor(const std::function<bool()> &done) { return ivra::test::runVirtualBehindRealTime(*m_clock, done); }

    void tap(const QString &label)
    {
        kit::IvraPressable *button = kit::test::labelledButton(router->navigator()->currentRoute()->page(), label);
        ASSERT_NE(button, nullptr) << "no button " << label.toStdString();
        button->click();
    }

    ui::ScopedFakeDevice device;
    media::ScopedFakeMedia fakes;
    LogCapture logLines;
    std::unique_ptr<LectureChunkStore> store;
    std::unique_ptr<LectureRecordingService> service;
    QWidget window;
    ui::Router *router = nullptr;
    bool m_paused = false;

private:
    Subscription m_accounts;
};

TEST_F(CloudRecordingTest, ALectureRecordedWhileTheServiceStallsLandsUnderItsOneId)
{
    m_paused = true;
    s_emulators->pauseDocuments();
    showRecordingSheet(
        router->navigator()->currentRoute()->page(), service.get(), &backend::Session::instance(), &*device);
    ASSERT_TRUE(waitFor([&] { return router->findChild<RecordingBottomsheetCopyWidget *>() != nullptr; }));
    auto *sheet = router->findChild<RecordingBottomsheetCopyWidget *>();
    tap(recording::_x(QStringLiteral("start")));
    ASSERT_TRUE(waitFor([&] { return service->isRecording(); }));
    ASSERT_TRUE(sheet->model().recordingRecord);
    const firebase::DocumentRef lecture = sheet->model().recordingRecord->reference();
    const qint64 started = m_clock->elapsedMs();
    ASSERT_TRUE(waitFor([&] { return m_clock->elapsedMs() - started >= 5'000; }));
    tap(recording::_x(QStringLiteral("stop")));
    ASSERT_TRUE(waitFor([&] { return router->location().startsWith(QStringLiteral("/summaryAudioDraft")); }));
    EXPECT_TRUE(router->location().contains(lecture.id()));
    EXPECT_FALSE(logLines.contains(QStringLiteral("Recording save error")));

    // The lecture's page shows what was saved here while the service still stalls.
    {
        const qint64 stopped = m_clock->elapsedMs();
        base::FFAppState state;
        SummaryAudioDraftWidget page(
            lecture, { state, firebase::FirebaseApp::instance(), *device, media::media(), *m_clock });
        ASSERT_TRUE(waitFor([&] { return !page.isLoading(); }));
        EXPECT_LE(m_clock->elapsedMs() - stopped, 4000) << "the store's 3 s of patience and a second";
    }

    // Back: the lecture lands as it was made, with its audio under its own id.
    s_emulators->resumeDocuments();
    m_paused = false;
    std::optional<firebase::DocumentSnapshot> landed;
    Subscription following = lecture.snapshots().listen([&](const firebase::DocumentSnapshot &snapshot) {
        if (!snapshot.metadata.hasPendingWrites && !snapshot.metadata.fromCache)
            landed = snapshot;
    });
    ASSERT_TRUE(waitFor([&] { return landed && landed->exists; }));
    EXPECT_EQ(landed->data.value(QStringLiteral("summarized")), Value(false));
    const ValueList urls = landed->data.value(QStringLiteral("audioURLs")).toList();
    ASSERT_EQ(urls.size(), 1);
    EXPECT_TRUE(urls.front().toString().contains(QStringLiteral("lectures%2F") + lecture.id()))
        << urls.front().toString().toStdString();
    const auto mine = await(backend::RecordingRecord::collection(firebase::Firestore::instance())
                                .where(QStringLiteral("userID"), backend::Session::instance().reference()->toValue())
                                .get());
    ASSERT_TRUE(mine);
    ASSERT_EQ(mine->size(), 1);
    EXPECT_EQ(mine->docs.front().id(), lecture.id());
}
