#include "account/deletion_steps.h"
#include "backend/cloud_backend/cloud_fixture.h"
#include "backend/cloud_backend/followed_accounts.h"

#include <app/app_services.h>
#include <app/owed_deletions_at_start.h>
#include <app/store_write_notice.h>
#include <app/student_traces.h>
#include <lectures/api/lecture_spool.h>
#include <lectures/engine/audio_cache.h>

#include <backend/auth/auth_util.h>
#include <backend/auth/firebase_auth_manager.h>
#include <backend/auth/owed_deletion.h>
#include <backend/files/student_folders.h>
#include <backend/queries.h>
#include <backend/records/recording_record.h>
#include <backend/records/users_record.h>
#include <base/app_state.h>

#include <firebase/cloud/cloud_auth.h>
#include <firebase/cloud/cloud_documents_maker.h>
#include <firebase/cloud/cloud_storage.h>
#include <firebase/cloud/emulator_host.h>
#include <firebase/cloud/identity_toolkit.h>
#include <firebase/firestore/document_backend.h>
#include <firebase/firestore/firestore.h>
#include <firebase/private_file.h>
#include <firebase/storage.h>

#include <media/fake_media.h>

#include <ui/device/fake_device.h>
#include <ui/overlay/messenger.h>

#include <core/preferences.h>

#include <support/qt_printers.h>
#include <support/virtual_time.h>

#include <QDirIterator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrlQuery>

using namespace ivra;
using namespace ivra::firebase;

namespace {

constexpr auto kPassword = "secret-pw1";

// Sixteen-bit mono WAV whose samples spell a pattern found nowhere else.
QByteArray lectureAudio(const QByteArray &pattern)
{
    QByteArray pcm;
    while (pcm.size() < 4000)
        pcm += pattern;
    QByteArray wav("RIFF");
    const auto le32 = [&wav](quint32 v) {
        for (int i = 0; i < 4; ++i)
            wav += char((v >> (8 * i)) & 0xff);
    };
    const auto le16 = [&wav](quint16 v) {
        wav += char(v & 0xff);
        wav += char(v >> 8);
    };
    le32(36 + quint32(pcm.size()));
    wav += "WAVEfmt ";
    le32(16);
    le16(1);
    le16(1);
    le32(16000);
    le32(32000);
    le16(2);
    le16(16);
    wav += "data";
    le32(quint32(pcm.size()));
    return wav + pcm;
}

} // namespace

// An account's deletion with the app's own steps, against the emulators: it goes on after a kill,
// and leaves nothing of the student in the app's data, config and cache folders of either the
// computer that deleted it or another one signed in to it.
class CloudDeletionTest : public CloudBackendTest {
protected:
    void SetUp() override
    {
        CloudBackendTest::SetUp();
        // Every folder the app writes to, inside the test's own, so that a scan of it sees them all.
        for (const char *name : { "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME" }) {
            m_savedHomes.emplace_back(name, qgetenv(name));
            qputenv(name, path(QString::fromLatin1(name)).toLocal8Bit());
        }
        QCoro::waitFor(base::FFAppState::instance().initializePersistedState(&Preferences::instance()));
        followAccount();
    }
    void TearDown() override
    {
        m_accounts.cancel();
        CloudBackendTest::TearDown();
        for (const auto &[name, value] : m_savedHomes)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }

    // The app's account stream, which the deletion takes the signed-in student from.
    void followAccount() { m_accounts = followAccounts(); }
    bool waitFor(const std::function<bool()> &done) { return ivra::test::runVirtualBehindRealTime(*m_clock, done); }
    // Runs the loop, behind real time, until done holds or limitMs of virtual time went by.
    bool within(qint64 limitMs, const std::function<bool()> &done)
    {
        const qint64 from = m_clock->elapsedMs();
        return waitFor([&] { return done() || m_clock->elapsedMs() - from > limitMs; }) && done();
    }

    // What is known of a student and must not stay on a computer after the deletion.
    struct Student {
        QString email;
        QString uid;
        QStringList texts; // name, university, titles, typed text, storage token, sign-in tokens
        QByteArray audio;
        QString chunk; // the audio's file in storage
    };

    // A student signed in here who used the app: a profile, a named lecture whose audio was
    // uploaded, downloaded into the audio cache and left in the spool, the answers kept in the
    // preferences, and the documents read and kept to show offline.
    Student useTheApp(const QString &email, const QString &tag)
    {
        Student student { email, {}, {}, lectureAudio("~" + tag.toUtf8() + "-pcm~") };
        student.uid = signUp(email).uid;
        EXPECT_TRUE(waitFor([] { return backend::Session::instance().reference().has_value(); }));
        const QString name = QStringLiteral("Quillon Marbery ") + tag;
        const QString university = QStringLiteral("Vexmoor Institute ") + tag;
        const QString title = QStringLiteral("Brastow lecture on tides ") + tag;
        const QString question = QStringLiteral("why do vortigan crystals hum ") + tag;

        EXPECT_TRUE(await(backend::maybeCreateUser(&FirebaseApp::instance(), &*m_clock, *auth().currentUser(), true)));
        const DocumentRef user = Firestore::instance().collection(QStringLiteral("users")).doc(student.uid);
        EXPECT_TRUE(await(user.update({ { "display_name", name }, { "university", university } })));
        base::FFAppState::instance().setUserName(name);
        Preferences::instance().setString(QStringLiteral("ivra_uni"), university);
        Preferences::instance().setStringList(
            QStringLiteral("wb_ideas_") + student.uid + QStringLiteral("_en"), { question });
        Preferences::instance().flush();

        const DocumentRef lecture = backend::RecordingRecord::collection(Firestore::instance()).doc();
        const QString folder = backend::lectureAudioFolder(lecture.id());
        EXPECT_TRUE(backend::StudentFolders::of(FirebaseApp::instance()).note(student.uid, folder));
        const StorageRef chunk = Storage::instance().ref(folder + QStringLiteral("/audio/chunk_000001.wav"));
        EXPECT_TRUE(await(chunk.putData(student.audio, {}).result()));
        student.chunk = chunk.fullPath();
        const Result<QString> url = await(chunk.getDownloadURL());
        EXPECT_TRUE(url);
        const QString link = url ? *url : QString();
        EXPECT_TRUE(await(lecture.set({ { "title", title }, { "transcript", question }, { "userID", user.toValue() },
            { "audioURLs", ValueList { link } } })));
        EXPECT_TRUE(await(lecture.get()));
        EXPECT_TRUE(await(user.get()));

        lectures::LectureAudioCache cache(lectures::defaultAudioCacheFolder(), nullptr);
        const Result<QString> cached = await(cache.downloadAndCache(link, false));
        EXPECT_TRUE(cached) << cached.error().toString().toStdString();
        const QString spooled = lectures::ivraLectureSpoolFolder(student.uid) + u'/' + folder
            + QStringLiteral("/audio/chunk_000002.wav.part");
        EXPECT_TRUE(QDir().mkpath(QFileInfo(spooled).absolutePath()));
        QFile spool(spooled);
        EXPECT_TRUE(spool.open(QIODevice::WriteOnly) && spool.write(student.audio) == student.audio.size());

        const QString token = QUrlQuery(QUrl(link)).queryItemValue(QStringLiteral("token"));
        EXPECT_FALSE(token.isEmpty());
        student.texts = { student.uid, email, name, university, title, question, token };
        const Result<QByteArray> session
            = readPrivateFile(FirebaseApp::instance().projectDir() + QStringLiteral("/cloud_session"));
        EXPECT_TRUE(session);
        if (const auto kept = session ? Value::parseJson(*session) : std::nullopt)
            student.texts << (*kept)["refreshToken"].toString() << (*kept)["idToken"].toString();
        return student;
    }

    // Every file under folder holding a trace of the student, and which; empty when none.
    static QStringList tracesUnder(const QString &folder, const Student &student)
    {
        QStringList found;
        QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            QFile in(file);
            if (!in.open(QIODevice::ReadOnly)) {
                found << file + QStringLiteral(" cannot be read");
                continue;
            }
            const QByteArray bytes = in.readAll();
            for (const QString &text : student.texts) {
                const QByteArray utf16(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
                if (file.contains(text) || bytes.contains(text.toUtf8()) || bytes.contains(utf16))
                    found << file + QStringLiteral(": ") + text;
            }
            if (bytes.contains(student.audio.right(1000)))
                found << file + QStringLiteral(": the lecture audio");
        }
        return found;
    }

    // What the services still hold of the account, as another student sees it: the account
    // signing in, its user document, its lectures and their audio.
    QStringList heldOf(const Student &student)
    {
        QStringList held;
        if (await(auth().signInWithEmailAndPassword(student.email, QString::fromLatin1(kPassword))))
            held << QStringLiteral("the account");
        signUp(freshEmail());
        if (await(Firestore::instance().collection(QStringLiteral("users")).doc(student.uid).get())->exists)
            held << QStringLiteral("the user document");
        const DocumentReference owner { QStringLiteral("users/") + student.uid };
        const auto lectures = await(backend::RecordingRecord::collection(Firestore::instance())
                                        .where(QStringLiteral("userID"), Value(owner))
                                        .get());
        if (lectures)
            for (const DocumentSnapshot &lecture : lectures->docs)
                held << lecture.reference.path();
        if (await(Storage::instance().ref(student.chunk).getMetadata()))
            held << student.chunk;
        return held;
    }

    ui::ScopedFakeDevice m_device;
    media::ScopedFakeMedia m_media;
    Subscription m_accounts;

private:
    std::vector<std::pair<const char *, QByteArray>> m_savedHomes;
};

TEST_F(CloudDeletionTest, ADeletionKilledAfterAnyStepFinishesAtTheNextStart)
{
    for (const test::DeletionKill &kill : test::kDeletionKills) {
        const Student student = useTheApp(freshEmail(), QStringLiteral("kill"));
        const DocumentReference owner { QStringLiteral("users/") + student.uid };
        const auto lectures = await(backend::RecordingRecord::collection(Firestore::instance())
                                        .where(QStringLiteral("userID"), Value(owner))
                                        .get());
        ASSERT_TRUE(lectures && lectures->docs.size() == 1U);

        test::runDeletionSteps(kill.steps, student.uid, lectures->docs.front().reference);
        // The next start, as after a kill: the sign-in restored, the deletion resumed first.
        m_accounts.cancel();
        openApp();
        followAccount();
        await(app::resumeOwedDeletions());

        EXPECT_FALSE(auth().currentUser()) << "killed after " << kill.after;
        EXPECT_TRUE(backend::OwedDeletions::of(FirebaseApp::instance()).all().empty()) << "killed after " << kill.after;
        EXPECT_EQ(heldOf(student), QStringList()) << "killed after " << kill.after;
        (void)await(auth().signOut());
    }
}

TEST_F(CloudDeletionTest, NothingOfTheStudentStaysOnTheComputerThatDeleted)
{
    const Student student = useTheApp(freshEmail(), QStringLiteral("here"));
    ASSERT_FALSE(tracesUnder(dataDir(), student).isEmpty()) << "the scan finds what the app keeps";

    const Result<void> deleted = await(app::appServices().auth.deleteUser(
        backend::Session::instance().user(), [](const QString &) {}, &app::eraseStudentTraces));
    ASSERT_TRUE(deleted) << deleted.error().toString().toStdString();
    EXPECT_FALSE(auth().currentUser());
    // While the app still runs: closing it would fold the databases' logs away.
    EXPECT_EQ(tracesUnder(dataDir(), student), QStringList());
    EXPECT_EQ(heldOf(student), QStringList()); // read after the scan: it names the account here
}

// The other computer is signed in to the account, with what it keeps of the student, when the
// account is deleted elsewhere: once it has let go, nothing of the student stays on it either.
TEST_F(CloudDeletionTest, NothingOfTheStudentStaysOnTheOtherComputer)
{
    const Student student = useTheApp(freshEmail(), QStringLiteral("there"));
    QWidget window;
    ui::Messenger messenger(&window);
    app::noticeEndedSignIn(&window);

    // The computer that deletes: its own folder, sign-in, documents and files.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    CloudAuth deleter(
        elsewhere.path(), IdentityToolkit(QStringLiteral("fake-api-key"), emulatorBaseUrl(kAuthEmulatorVariable)));
    ASSERT_TRUE(await(deleter.signInWithEmailAndPassword(student.email, QString::fromLatin1(kPassword))));
    Firestore documents([&](Firestore *store) {
        return makeCloudDocuments(
            store, &deleter, QString::fromLatin1(test::CloudEmulators::kProjectId), elsewhere.path());
    });
    CloudStorage files(
        QString::fromLatin1(test::CloudEmulators::kBucket), &deleter, emulatorBaseUrl(kStorageEmulatorVariable));
    const DocumentReference owner { QStringLiteral("users/") + student.uid };
    const auto lectures
        = await(documents.collection(QStringLiteral("recording")).where(QStringLiteral("userID"), Value(owner)).get());
    ASSERT_TRUE(lectures);
    for (const DocumentSnapshot &lecture : lectures->docs) {
        ASSERT_TRUE(await(files.removeFolder(backend::lectureAudioFolder(lecture.reference.id()))));
        ASSERT_TRUE(await(lecture.reference.remove()));
    }
    ASSERT_TRUE(await(documents.doc(QStringLiteral("users/") + student.uid).remove()));
    ASSERT_TRUE(await(deleter.deleteUser()));

    // This computer hears of it from its user document and lets go.
    ASSERT_TRUE(within(30'000, [] { return !auth().currentUser(); }));
    within(1'000, [] { return false; }); // what follows the sign-out
    EXPECT_EQ(tracesUnder(dataDir(), student), QStringList());
}
