#include "backend/cloud_backend/cloud_fixture.h"
#include "backend/cloud_backend/followed_accounts.h"
#include "backend/cloud_backend/other_computer.h"
#include "ui/navigation/ui_test_support.h"
#include "ui_kit/sheets/labelled_button.h"

#include <app/app_services.h>
#include <app/store_write_notice.h>
#include <backend/auth/account_watch.h>
#include <lectures/api/lecture_spool.h>
#include <lectures/api/recording_sheet.h>
#include <lectures/engine/recording/chunk_spool.h>
#include <lectures/engine/recording/lecture_chunk.h>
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
#include <media/fake_audio_recorder.h>
#include <media/fake_media.h>

#include <ui/device/fake_device.h>
#include <ui/navigation/navigator.h>
#include <ui/navigation/route.h>
#include <ui/navigation/router.h>
#include <ui/overlay/messenger.h>
#include <ui/overlay/sheets.h>

#include <core/log.h>
#include <core/preferences.h>

#include <support/virtual_time.h>

#include <QDirIterator>
#include <QLabel>
#include <QSignalSpy>

#include <sys/stat.h>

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
        m_accounts = followAccounts();
        signUp(freshEmail());
        ivra::test::runVirtual(
            *m_clock, [] { return backend::Session::instance().loggedIn(); }, 1000);
        store = std::make_unique<LectureChunkStore>(&firebase::FirebaseApp::instance());
        service = makeService();
        window.resize(430, 900);
        router = new ui::Router({ .routes = {
                                      { .name = QStringLiteral("_initialize"), .path = QStringLiteral("/") },
                                      { .name = QStringLiteral("summaryAudioDraft"),
                                          .path = QStringLiteral("/summaryAudioDraft"),
                                          .builder = [](const ui::RouteState &) { return new QLabel; } },
                                      { .name = QStringLiteral("welcomepage1Copy"),
                                          .path = QStringLiteral("/welcomepage1Copy"),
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

    // The service on this computer's storage, its spool in the test's folder.
    std::unique_ptr<LectureRecordingService> makeService()
    {
        return std::make_unique<LectureRecordingService>(nullptr,
            LectureRecordingContext { .audio = &media::audioMedia(),
                .store = store.get(),
                .lifecycle = &device->fakeLifecycle(),
                .clock = &*m_clock,
                .spoolRoot = [dir = dataDir()] { return dir + QStringLiteral("/spool"); } });
    }
    [[nodiscard]] media::FakeAudioRecorder &recorder() const
    {
        return static_cast<media::FakeAudioRecorder &>(service->recorder());
    }

    bool waitFor(const std::function<bool()> &done) { return ivra::test::runVirtualBehindRealTime(*m_clock, done); }
    // The microphone runs for ms of virtual time; the chunks' uploads to the emulators are waited for.
    void record(qint64 ms)
    {
        ivra::test::runVirtual(
            *m_clock, [] { return false; }, ms, 100);
    }

    // A new lecture of the signed-in student, as the sheet writes it.
    firebase::DocumentRef newLecture()
    {
        const firebase::DocumentRef lecture
            = backend::RecordingRecord::collection(firebase::Firestore::instance()).doc();
        EXPECT_TRUE(await(lecture.set({ { "userID", backend::Session::instance().reference()->toValue() } })));
        return lecture;
    }
    // The lecture as the document service has it, once it has this computer's writes.
    ValueMap serverFields(const firebase::DocumentRef &lecture)
    {
        std::optional<ValueMap> fields;
        Subscription following = lecture.snapshots().listen([&](const firebase::DocumentSnapshot &snapshot) {
            if (!snapshot.metadata.hasPendingWrites && !snapshot.metadata.fromCache)
                fields = snapshot.data;
        });
        EXPECT_TRUE(waitFor([&] { return fields.has_value(); }));
        return fields.value_or(ValueMap());
    }
    // The PCM of the lecture's stored chunks in the order of its "audioURLs".
    static QByteArray storedAudio(const firebase::DocumentRef &lecture, const ValueMap &fields)
    {
        QByteArray pcm;
        const ValueList urls = fields.value(QStringLiteral("audioURLs")).toList();
        for (const Value &url : urls) {
            const std::optional<int> index = chunkIndexIn(url.toString());
            EXPECT_TRUE(index.has_value()) << url.toString().toStdString();
            const Result<QByteArray> chunk = await(
                firebase::Storage::instance().ref(lectureChunkPath(lecture.id(), index.value_or(-1))).getData());
            EXPECT_TRUE(chunk) << url.toString().toStdString();
            pcm += chunk ? chunk->mid(kWavHeaderBytes) : QByteArray();
        }
        return pcm;
    }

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
    ui::Messenger messenger { &window };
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

// Killed before its first chunk closed, and twelve seconds into its second after the first was
// stored: the next start stores what was recorded as the lecture's last chunk and gives the
// lecture the length of all of it.
TEST_F(CloudRecordingTest, AKilledRecordingGetsItsWholeAudioAndItsLengthAtTheNextStart)
{
    for (const qint64 killAt : { 25'000, 72'000 }) {
        SCOPED_TRACE(testing::Message() << "killed at " << killAt << " ms");
        const firebase::DocumentRef lecture = newLecture();
        ASSERT_TRUE(await(service->start(lecture)));
        record(killAt);
        const qint64 heard = recorder().bytesDelivered();
        service.reset(); // the app is killed
        const QString spool = dataDir() + QStringLiteral("/spool");
        ASSERT_FALSE(ChunkSpool(spool).isEmpty()) << "the start-up check sees the growing chunk";

        service = makeService();
        std::optional<int> left;
        QCoro::Task<> sending = ivra::test::collect(service->uploadSpooled(), &left);
        ASSERT_TRUE(waitFor([&] { return left.has_value(); }));
        EXPECT_EQ(left, 0);
        const ValueMap fields = serverFields(lecture);
        const QByteArray kept = storedAudio(lecture, fields);
        EXPECT_EQ(kept, media::FakeAudioRecorder::pattern(0, kept.size()));
        EXPECT_GE(kept.size(), heard - kLectureBytesPerSecond);
        EXPECT_EQ(fields.value(QStringLiteral("timer")).toInt(-1), kept.size() * 1000 / kLectureBytesPerSecond);
        EXPECT_TRUE(ChunkSpool(spool).isEmpty()) << "no growing file nor anything else is left";
    }
}

// A lecture recorded while this computer's sign-in ends: the student's account deleted or
// disabled on another computer. The app's own sign-out notice stops the recording, with the
// service's spool in the student's data folder.
class CloudRecordingSignOutTest : public CloudRecordingTest {
protected:
    void SetUp() override
    {
        CloudRecordingTest::SetUp();
        m_savedDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", (dataDir() + QStringLiteral("/xdg-data")).toLocal8Bit());
        service = std::make_unique<LectureRecordingService>(nullptr,
            LectureRecordingContext::app(
                *store, backend::Session::instance(), media::audioMedia(), device->fakeLifecycle(), *m_clock));
        app::setRecordingService(service.get());
        uid = backend::Session::instance().uid();
        email = auth().currentUser()->email;
        const firebase::DocumentRef user = firebase::Firestore::instance().doc(QStringLiteral("users/") + uid);
        ASSERT_TRUE(await(user.set({ { "uid", uid } })));
        app::noticeEndedSignIn(router);
        watch = router->findChild<backend::AccountWatch *>();
        ASSERT_TRUE(watch);
        // Heard after the app's own handler: what the recording was when the ending was known.
        QObject::connect(watch, &backend::AccountWatch::ending, [this] {
            stoppedAtEnding = !service->isRecording() && !recorder().streaming();
            heardAtEnding = recorder().bytesDelivered();
            logLines.clear();
        });
        // The watch follows the user document from its sign-in on; a listener made after it that
        // hears the service has the document, has it heard too.
        serverFields(user);
    }
    void TearDown() override
    {
        m_savedDataHome.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", m_savedDataHome);
        CloudRecordingTest::TearDown();
    }

    // Opens the recording sheet and starts recording there; the new lecture.
    firebase::DocumentRef startOnTheSheet()
    {
        showRecordingSheet(
            router->navigator()->currentRoute()->page(), service.get(), &backend::Session::instance(), &*device);
        EXPECT_TRUE(waitFor([&] { return router->findChild<RecordingBottomsheetCopyWidget *>() != nullptr; }));
        tap(recording::_x(QStringLiteral("start")));
        EXPECT_TRUE(waitFor([&] { return service->isRecording(); }));
        auto *sheet = router->findChild<RecordingBottomsheetCopyWidget *>();
        return sheet && sheet->model().recordingRecord ? sheet->model().recordingRecord->reference()
                                                       : firebase::DocumentRef();
    }
    // After the sign-out: the notice, the sheet gone, and nothing recorded or sent since.
    void expectStoppedAndSaid(const QString &said)
    {
        EXPECT_TRUE(stoppedAtEnding) << "stopped as soon as the ending was known";
        EXPECT_TRUE(ui::test::snackBarText(messenger).endsWith(said))
            << ui::test::snackBarText(messenger).toStdString();
        record(30'000);
        EXPECT_EQ(router->findChild<RecordingBottomsheetCopyWidget *>(), nullptr) << "the sheet closed";
        EXPECT_EQ(recorder().bytesDelivered(), heardAtEnding) << "the microphone was let go";
        EXPECT_FALSE(logLines.contains(QStringLiteral("Uploading lecture chunk")))
            << logLines.lines().join(u'\n').toStdString();
    }

    QString uid;
    QString email;
    backend::AccountWatch *watch = nullptr;
    bool stoppedAtEnding = false;
    qint64 heardAtEnding = 0;

private:
    QByteArray m_savedDataHome;
};

TEST_F(CloudRecordingSignOutTest, ADeletionElsewhereStopsTheRecordingAtOnceAndItsAudioGoesWithTheAccount)
{
    QSignalSpy ended(watch, &backend::AccountWatch::ended);
    ASSERT_TRUE(startOnTheSheet().id().size() > 0);
    record(20'000);
    const QString spool = lectures::ivraLectureSpoolFolder(uid);
    ASSERT_FALSE(ChunkSpool(spool).isEmpty());

    OtherComputer other(dataDir() + QStringLiteral("/other"));
    ASSERT_TRUE(await(other.auth.signInWithEmailAndPassword(email, QStringLiteral("secret-pw1"))));
    ASSERT_TRUE(await(other.documents.doc(QStringLiteral("users/") + uid).remove()));
    ASSERT_TRUE(await(other.auth.deleteUser()));
    ASSERT_TRUE(waitFor([&] { return ended.count() > 0; }));
    EXPECT_TRUE(ended.front().at(1).toBool()) << "a deletion";

    EXPECT_FALSE(QFileInfo::exists(spool)) << "the audio went with the account";
    expectStoppedAndSaid(QStringLiteral(" Your recording was stopped and its audio was deleted with the account."));
    EXPECT_FALSE(QFileInfo::exists(spool)) << "and nothing came back";
}

TEST_F(CloudRecordingSignOutTest, ARecordingOfADisabledAccountStopsAndWaitsForTheNextSignIn)
{
    QSignalSpy ended(watch, &backend::AccountWatch::ended);
    const firebase::DocumentRef lecture = startOnTheSheet();
    ASSERT_FALSE(lecture.id().isEmpty());
    record(20'000);

    ASSERT_EQ(s_emulators->setAccountDisabled(uid, true), QString());
    EXPECT_FALSE(await(auth().getIdToken(true))) << "the next refresh of the sign-in is refused";
    ASSERT_TRUE(waitFor([&] { return ended.count() > 0; }));
    EXPECT_FALSE(ended.front().at(1).toBool()) << "not a deletion";
    expectStoppedAndSaid(
        QStringLiteral(" Your recording was stopped; its audio stays on this computer until you sign in again."));

    // Everything heard waits in the spool, the owner's alone.
    const ChunkSpool spool(lectures::ivraLectureSpoolFolder(uid));
    const QStringList waiting = spool.paths(lecture.id());
    ASSERT_EQ(waiting.size(), 1);
    struct stat info { };
    ASSERT_EQ(::stat(QFile::encodeName(spool.root() + u'/' + waiting.front()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600U);

    // The account is enabled again and the student signs in: the audio lands with its length.
    ASSERT_EQ(s_emulators->setAccountDisabled(uid, false), QString());
    ASSERT_TRUE(await(auth().signInWithEmailAndPassword(email, QStringLiteral("secret-pw1"))));
    std::optional<int> left;
    QCoro::Task<> sending = ivra::test::collect(service->uploadSpooled(), &left);
    ASSERT_TRUE(waitFor([&] { return left.has_value(); }));
    EXPECT_EQ(left, 0);
    const ValueMap fields = serverFields(lecture);
    EXPECT_EQ(storedAudio(lecture, fields), media::FakeAudioRecorder::pattern(0, heardAtEnding));
    EXPECT_EQ(fields.value(QStringLiteral("timer")).toInt(-1), heardAtEnding * 1000 / kLectureBytesPerSecond);
    EXPECT_TRUE(spool.isEmpty());
}
