#include "backend/auth/device_auth_manager.h"
#include "cloud_fixture.h"
#include "followed_accounts.h"
#include "other_computer.h"

#include <backend/auth/account_deletion.h>
#include <backend/auth/account_watch.h>
#include <backend/auth/auth_error_text.h>
#include <backend/auth/auth_util.h>
#include <backend/auth/firebase_auth_manager.h>
#include <backend/auth/owed_deletion.h>
#include <backend/files/student_folders.h>

#include <firebase/cloud/cloud_auth.h>
#include <firebase/cloud/cloud_documents_maker.h>
#include <firebase/cloud/cloud_storage.h>
#include <firebase/cloud/emulator_host.h>
#include <firebase/cloud/identity_toolkit.h>
#include <firebase/cloud/rest_request.h>
#include <firebase/cloud/write_queue.h>
#include <firebase/firestore/document_backend.h>
#include <firebase/firestore/firestore.h>
#include <firebase/storage.h>

#include <support/virtual_time.h>

#include <QSignalSpy>
#include <QTcpServer>

using namespace ivra;
using namespace ivra::firebase;

// What an account keeps on the cloud backend: its user document, written at sign-up whatever the
// document service's state, and the student's documents and files, which go while the student is
// still signed in, before the account.
class CloudAccountDataTest : public CloudBackendTest {
protected:
    void SetUp() override
    {
        CloudBackendTest::SetUp();
        m_accounts = followAccounts();
    }
    void TearDown() override
    {
        m_accounts.cancel();
        m_userDocument.cancel();
        if (m_restartDocuments) {
            EXPECT_TRUE(s_emulators->startDocuments().isEmpty());
        }
        CloudBackendTest::TearDown();
    }

    // What a student leaves behind: their user document, a lecture with its audio, a solving
    // start document (its owner only by uid) and an upload.
    struct Traces {
        QStringList documents;
        QStringList files;
    };
    Traces makeTraces(const QString &uid)
    {
        Firestore &store = Firestore::instance();
        const DocumentRef user = store.collection(QStringLiteral("users")).doc(uid);
        const DocumentRef lecture = store.collection(QStringLiteral("recording")).doc();
        const DocumentRef start = store.collection(QStringLiteral("ivraProblems")).doc();
        EXPECT_TRUE(await(user.set({ { "uid", uid } })));
        EXPECT_TRUE(await(lecture.set({ { "userID", user.toValue() } })));
        EXPECT_TRUE(await(start.set({ { "uid", uid }, { "timeReq1", 1 } })));
        Traces traces { { user.path(), lecture.path(), start.path() },
            { QStringLiteral("lectures/") + lecture.id() + QStringLiteral("/audio/chunk_000001.wav"),
                QStringLiteral("users/") + uid + QStringLiteral("/uploads/1.txt") } };
        for (const QString &file : traces.files)
            EXPECT_TRUE(await(Storage::instance().ref(file).putData("bytes", {}).result()));
        return traces;
    }
    // A chunk of a lecture's audio in storage, its folder noted as this computer's upload does.
    static QString uploadChunk(const QString &uid, const QString &lectureId, int index = 1)
    {
        const QString folder = backend::lectureAudioFolder(lectureId);
        EXPECT_TRUE(backend::StudentFolders::of(FirebaseApp::instance()).note(uid, folder));
        const QString file = folder + QStringLiteral("/audio/chunk_%1.wav").arg(index, 6, 10, QChar(u'0'));
        EXPECT_TRUE(await(Storage::instance().ref(file).putData("RIFF", {}).result()));
        return file;
    }
    static bool stored(const QString &file) { return bool(await(Storage::instance().ref(file).getMetadata())); }
    static QStringList owedFolders(const QString &uid)
    {
        return backend::StudentFolders::of(FirebaseApp::instance()).folders(uid, true);
    }
    // Runs the loop, behind real time, until done holds or limitMs of virtual time went by.
    bool within(qint64 limitMs, const std::function<bool()> &done)
    {
        const qint64 from = m_clock->elapsedMs();
        test::runVirtualBehindRealTime(*m_clock, [&] { return done() || m_clock->elapsedMs() - from > limitMs; });
        return done();
    }

    // How many of them the services still hold, seen by another signed-in student.
    int heldOf(const Traces &traces)
    {
        int held = 0;
        for (const QString &path : traces.documents)
            held += await(Firestore::instance().doc(path).get())->exists ? 1 : 0;
        for (const QString &file : traces.files)
            held += stored(file) ? 1 : 0;
        return held;
    }

    // Whether the service holds the document, as a live snapshot of it tells.
    bool serviceHolds(const DocumentRef &ref)
    {
        bool held = false;
        m_userDocument = ref.snapshots().listen([&held](const DocumentSnapshot &snapshot) {
            held = snapshot.exists && !snapshot.metadata.hasPendingWrites && !snapshot.metadata.fromCache;
        });
        const bool seen = test::runVirtualBehindRealTime(*m_clock, [&] { return held; });
        m_userDocument.cancel();
        return seen;
    }

    bool m_restartDocuments = false;
    Subscription m_accounts;

private:
    Subscription m_userDocument;
};

TEST_F(CloudAccountDataTest, TheDataGoesBeforeTheAccountAndTheOtherComputerIsSignedOut)
{
    const QString email = freshEmail();
    const QString uid = signUp(email).uid;
    runPosted();
    const Traces traces = makeTraces(uid);

    // The same student on a second computer.
    CloudAuth second(dataDir() + QStringLiteral("/second"),
        IdentityToolkit(QStringLiteral("fake-api-key"), emulatorBaseUrl(kAuthEmulatorVariable)));
    ASSERT_TRUE(await(second.signInWithEmailAndPassword(email, QStringLiteral("secret-pw1"))));
    QSignalSpy ended(&second, &Auth::signInEnded);

    QStringList notices;
    const auto deleted
        = await(backend::test::deviceAuthManager(FirebaseApp::instance(), *m_clock)
                    .deleteUser(backend::Session::instance().user(), [&](const QString &text) { notices << text; }));
    ASSERT_TRUE(deleted) << deleted.error().toString().toStdString();
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_FALSE(auth().currentUser());

    signUp(freshEmail());
    EXPECT_EQ(heldOf(traces), 0);

    // Its token can no longer be refreshed: the second computer is signed out, and told why.
    m_clock->advance(56 * 60 * 1000);
    EXPECT_FALSE(await(second.getIdToken()));
    EXPECT_FALSE(second.currentUser());
    // The service answers "user-not-found", the emulator "invalid-user-token": both end it.
    EXPECT_EQ(ended.count(), 1);
}

// An erasure that cannot reach the document service does not leave the student signed in to
// what is left: the deletion stays owed, and the account's next sign-in finishes it.
TEST_F(CloudAccountDataTest, AnErasureThatCannotReachTheServiceIsFinishedByTheNextSignIn)
{
    const QString email = freshEmail();
    const QString uid = signUp(email).uid;
    runPosted();
    const Traces traces = makeTraces(uid);
    // Its audio's folder, noted as the recording notes it: the restarted emulator keeps no
    // lecture document to find it by.
    ASSERT_TRUE(backend::StudentFolders::of(FirebaseApp::instance())
                    .note(uid, backend::lectureAudioFolder(traces.documents[1].section(u'/', 1))));

    m_restartDocuments = true;
    s_emulators->stopDocuments();
    QStringList notices;
    const auto notice = [&](const QString &text) { notices << text; };
    const auto deleted = await(backend::test::deviceAuthManager(FirebaseApp::instance(), *m_clock)
                                   .deleteUser(backend::Session::instance().user(), notice));
    ASSERT_FALSE(deleted);
    EXPECT_EQ(deleted.error().code, "unavailable");
    EXPECT_EQ(notices, QStringList { backend::unfinishedDeletionText() });
    EXPECT_FALSE(auth().currentUser());
    ASSERT_TRUE(backend::OwedDeletions::of(FirebaseApp::instance()).find(uid));

    ASSERT_TRUE(s_emulators->startDocuments().isEmpty());
    m_restartDocuments = false;
    // The client reaches the service again once its back-off lets it.
    bool answered = false;
    const Subscription probe
        = Firestore::instance().doc(QStringLiteral("probe/any")).snapshots().listen([&](const DocumentSnapshot &s) {
              answered = !s.metadata.fromCache;
          });
    ASSERT_TRUE(within(60'000, [&] { return answered; }));
    notices.clear();
    const auto signedIn = await(backend::test::deviceAuthManager(FirebaseApp::instance(), *m_clock)
                                    .signInWithEmail(notice, email, QStringLiteral("secret-pw1")));
    ASSERT_TRUE(signedIn);
    EXPECT_FALSE(*signedIn) << "not signed in: the sign-in finished the deletion";
    EXPECT_EQ(notices, QStringList { backend::finishedDeletionText() });
    EXPECT_FALSE(auth().currentUser());
    EXPECT_FALSE(backend::OwedDeletions::of(FirebaseApp::instance()).find(uid));
    EXPECT_FALSE(await(auth().signInWithEmailAndPassword(email, QStringLiteral("secret-pw1"))));
    signUp(freshEmail());
    EXPECT_EQ(heldOf(traces), 0);
}

TEST_F(CloudAccountDataTest, ASignUpWhileTheDocumentServiceIsDownWritesItsUserDocumentOnceItIsBack)
{
    m_restartDocuments = true;
    s_emulators->stopDocuments();
    QStringList notices;
    const auto created = await(backend::test::deviceAuthManager(FirebaseApp::instance(), *m_clock)
                                   .createAccountWithEmail([&](const QString &text) { notices << text; }, freshEmail(),
                                       QStringLiteral("secret-pw1")));
    ASSERT_TRUE(created) << created.error().toString().toStdString();
    ASSERT_TRUE(*created);
    EXPECT_TRUE(notices.isEmpty());
    const QString uid = *(*created)->uid();

    ASSERT_TRUE(s_emulators->startDocuments().isEmpty());
    m_restartDocuments = false;
    EXPECT_TRUE(serviceHolds(Firestore::instance().collection(QStringLiteral("users")).doc(uid)));
}

TEST_F(CloudAccountDataTest, ADeletedLecturesAudioGoesAndARemovalOwedOfflineIsPaidAfterARestart)
{
    const QString uid = signUp(freshEmail()).uid;
    m_accounts.cancel(); // the app is opened again below
    const DocumentRef user = Firestore::instance().collection(QStringLiteral("users")).doc(uid);
    ASSERT_TRUE(await(user.set({ { "uid", uid } })));
    const DocumentRef lecture = Firestore::instance().collection(QStringLiteral("recording")).doc();
    ASSERT_TRUE(await(lecture.set({ { "userID", user.toValue() } })));
    const QString chunk = uploadChunk(uid, lecture.id());

    ASSERT_TRUE(await(backend::removeLecture(&FirebaseApp::instance(), lecture)));
    EXPECT_TRUE(within(10'000, [&] { return owedFolders(uid).isEmpty(); }));
    EXPECT_FALSE(stored(chunk));

    // The storage cannot be reached: the lecture goes, its audio's removal stays owed through a
    // restart and is paid once the student is signed in with storage back.
    const QString offlinePath = QStringLiteral("recording/offline-") + uid;
    ASSERT_TRUE(await(Firestore::instance().doc(offlinePath).set({ { "userID", user.toValue() } })));
    const QString offlineChunk = uploadChunk(uid, offlinePath.section(u'/', 1));
    qputenv("FIREBASE_STORAGE_EMULATOR_HOST", "127.0.0.1:1");
    openApp();
    const DocumentRef offline = Firestore::instance().doc(offlinePath);
    ASSERT_TRUE(await(backend::removeLecture(&FirebaseApp::instance(), offline)));
    EXPECT_FALSE(await(offline.get())->exists);
    within(1'000, [] { return false; }); // its attempt fails
    EXPECT_EQ(owedFolders(uid), QStringList { backend::lectureAudioFolder(offline.id()) });

    qputenv("FIREBASE_STORAGE_EMULATOR_HOST", s_emulators->storageHost().toUtf8());
    openApp();
    ASSERT_TRUE(auth().currentUser());
    backend::AccountWatch watch(&FirebaseApp::instance());
    EXPECT_TRUE(within(10'000, [&] { return owedFolders(uid).isEmpty(); }));
    EXPECT_FALSE(stored(offlineChunk));
}

TEST_F(CloudAccountDataTest, TheErasureRemovesLectureAudioThatNoDocumentNamesAnyMore)
{
    const QString uid = signUp(freshEmail()).uid;
    runPosted();
    Traces traces = makeTraces(uid);
    // A lecture whose document went before its audio could, one whose removal is owed, and a
    // file deep in the student's own folder that nothing names.
    traces.files << uploadChunk(uid, QStringLiteral("gone-lecture"));
    traces.files << uploadChunk(uid, QStringLiteral("owed-lecture"), 3);
    ASSERT_TRUE(backend::StudentFolders::of(FirebaseApp::instance()).owe(uid, QStringLiteral("lectures/owed-lecture")));
    traces.files << QStringLiteral("users/") + uid + QStringLiteral("/uploads/deep/whiteboard_1.png");
    ASSERT_TRUE(await(Storage::instance().ref(traces.files.back()).putData("png", {}).result()));
    ASSERT_EQ(heldOf(traces), traces.documents.size() + traces.files.size());
    // Another student's lecture stays.
    const QString bystander = QStringLiteral("lectures/gone-lecture-2/audio/chunk_000001.wav");
    ASSERT_TRUE(await(Storage::instance().ref(bystander).putData("RIFF", {}).result()));

    const auto deleted = await(backend::test::deviceAuthManager(FirebaseApp::instance(), *m_clock)
                                   .deleteUser(backend::Session::instance().user(), [](const QString &) {}));
    ASSERT_TRUE(deleted) << deleted.error().toString().toStdString();
    EXPECT_TRUE(backend::StudentFolders::of(FirebaseApp::instance()).folders(uid, false).isEmpty());
    signUp(freshEmail());
    EXPECT_EQ(heldOf(traces), 0);
    EXPECT_TRUE(stored(bystander));
}

// The walk on two computers: the student deletes the account on one while the other records.
TEST_F(CloudAccountDataTest, TheOtherComputerLetsGoWithinSecondsAndNothingOfTheAccountStays)
{
    const QString email = freshEmail();
    const QString uid = signUp(email).uid;
    runPosted();
    backend::AccountWatch watch(&FirebaseApp::instance());
    QSignalSpy ended(&watch, &backend::AccountWatch::ended);
    Traces traces = makeTraces(uid);
    const DocumentRef user = Firestore::instance().collection(QStringLiteral("users")).doc(uid);
    ASSERT_TRUE(serviceHolds(user));

    OtherComputer other(dataDir() + QStringLiteral("/other"));
    ASSERT_TRUE(await(other.auth.signInWithEmailAndPassword(email, QStringLiteral("secret-pw1"))));
    // The other computer erases the lectures it finds, with their audio ...
    const QString lecturePath = traces.documents[1];
    const QString lectureFolder = backend::lectureAudioFolder(lecturePath.section(u'/', 1));
    ASSERT_TRUE(await(other.documents.doc(lecturePath).remove()));
    ASSERT_TRUE(await(other.files.removeFolder(lectureFolder)));
    // ... while this one records on: another chunk of that lecture, and a new lecture.
    traces.files << uploadChunk(uid, lecturePath.section(u'/', 1), 2);
    const DocumentRef next = Firestore::instance().collection(QStringLiteral("recording")).doc();
    ASSERT_TRUE(await(next.set({ { "userID", user.toValue() } })));
    traces.documents << next.path();
    traces.files << uploadChunk(uid, next.id());
    // Then the rest, the user document last, and the account.
    for (const QString &path : { traces.documents[2], traces.documents[0] })
        ASSERT_TRUE(await(other.documents.doc(path).remove()));
    ASSERT_TRUE(await(other.files.removeFolder(QStringLiteral("users/") + uid)));
    ASSERT_TRUE(await(other.auth.deleteUser()));

    // This computer learns of it from its user document, long before its token is due.
    ASSERT_TRUE(within(30'000, [&] { return ended.count() > 0; }));
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(ended.front().front().toString(), uid);
    EXPECT_TRUE(ended.front().at(1).toBool()) << "a deletion";
    EXPECT_FALSE(auth().currentUser());

    EXPECT_FALSE(await(auth().signInWithEmailAndPassword(email, QStringLiteral("secret-pw1"))));
    signUp(freshEmail());
    EXPECT_EQ(heldOf(traces), 0);
}

TEST_F(CloudAccountDataTest, AComputerStartingAfterTheDeletionLetsGoWithinSeconds)
{
    const QString email = freshEmail();
    signUp(email);
    OtherComputer other(dataDir() + QStringLiteral("/other"));
    ASSERT_TRUE(await(other.auth.signInWithEmailAndPassword(email, QStringLiteral("secret-pw1"))));
    ASSERT_TRUE(await(other.auth.deleteUser()));

    // This computer's sign-in comes back at its start with a token that is not due yet.
    backend::AccountWatch watch(&FirebaseApp::instance());
    QSignalSpy ended(&watch, &backend::AccountWatch::ended);
    ASSERT_TRUE(within(30'000, [&] { return ended.count() > 0; }));
    EXPECT_TRUE(ended.front().at(1).toBool()) << "a deletion";
    EXPECT_FALSE(auth().currentUser());
}

TEST_F(CloudAccountDataTest, ARefusedRefreshDropsTheWritesQueuedForTheAccount)
{
    const QString email = freshEmail();
    const QString uid = signUp(email).uid;
    m_accounts.cancel(); // the app is opened again below

    // A start with the document service out of reach: a lecture written then waits in the queue.
    qputenv("FIRESTORE_EMULATOR_HOST", "127.0.0.1:1");
    openApp();
    backend::AccountWatch watch(&FirebaseApp::instance());
    QSignalSpy ended(&watch, &backend::AccountWatch::ended);
    const DocumentRef lecture = Firestore::instance().collection(QStringLiteral("recording")).doc();
    std::optional<Result<void>> written;
    test::collect(lecture.set({ { "userID", uid } }), &written);
    ASSERT_TRUE(within(10'000, [&] { return written.has_value(); }));
    const QString queuePath = FirebaseApp::instance().projectDir() + QStringLiteral("/cloud_writes.sqlite");
    ASSERT_EQ(WriteQueue(queuePath).all()->size(), 1U);

    OtherComputer other(dataDir() + QStringLiteral("/other"));
    ASSERT_TRUE(await(other.auth.signInWithEmailAndPassword(email, QStringLiteral("secret-pw1"))));
    ASSERT_TRUE(await(other.auth.deleteUser()));

    m_clock->advance(56 * 60 * 1000);
    EXPECT_FALSE(await(auth().getIdToken()));
    ASSERT_TRUE(within(1'000, [&] { return ended.count() > 0; }));
    EXPECT_FALSE(auth().currentUser());
    EXPECT_TRUE(WriteQueue(queuePath).all()->empty());
}

TEST_F(CloudAccountDataTest, WhatThisComputerKeptToShowOfflineGoesWithTheAccount)
{
    const QString uid = signUp(freshEmail()).uid;
    runPosted();
    makeTraces(uid);
    // Seen live, so kept for a start without the service.
    ASSERT_TRUE(serviceHolds(Firestore::instance().collection(QStringLiteral("users")).doc(uid)));
    ASSERT_TRUE(await(
        Firestore::instance().collection(QStringLiteral("ivraProblems")).where(QStringLiteral("uid"), uid).get()));
    const QDir projectDir(FirebaseApp::instance().projectDir());

    const auto deleted = await(backend::test::deviceAuthManager(FirebaseApp::instance(), *m_clock)
                                   .deleteUser(backend::Session::instance().user(), {}));
    ASSERT_TRUE(deleted) << deleted.error().toString().toStdString();
    // Closed: everything asked of the file is in it.
    m_firebase.reset();
    const QStringList files = projectDir.entryList({ QStringLiteral("cloud_cache.sqlite*") }, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString &name : files) {
        QFile file(projectDir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains(uid.toUtf8())) << name.toStdString();
    }
}

// A service the sign-in cannot reach, refused or stalled, is told as the server out of reach,
// not as the student's internet nor as a failure of no name, and a stalled one within seconds.
TEST_F(CloudAccountDataTest, ASignInThatCannotReachAServiceSaysSo)
{
    const QString email = freshEmail();
    signUp(email);
    ASSERT_TRUE(await(auth().signOut()));
    QStringList notices;
    const auto signIn = [&] {
        return backend::test::deviceAuthManager(FirebaseApp::instance(), *m_clock)
            .signInWithEmail([&](const QString &text) { notices << text; }, email, QStringLiteral("secret-pw1"));
    };

    // The accounts host refuses the connection: nothing listens on its port.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QByteArray refused = "127.0.0.1:" + QByteArray::number(closed.serverPort());
    closed.close();
    qputenv(kAuthEmulatorVariable, refused);
    openApp();
    const auto refusedOutcome = test::finishWithoutTime(signIn());
    ASSERT_TRUE(refusedOutcome);
    EXPECT_FALSE(*refusedOutcome);
    EXPECT_EQ(notices, QStringList { backend::unreachedServiceText() });
    EXPECT_EQ(notices.value(0), QStringLiteral("Can’t reach the server right now. Please try again."));

    // The accounts service stalls: said after fifteen seconds, not after a minute.
    qputenv(kAuthEmulatorVariable, s_emulators->authHost().toUtf8());
    openApp();
    notices.clear();
    s_emulators->pauseAuthAndFunctions();
    std::optional<Result<backend::BaseAuthUserPtr>> stalled;
    test::collect(signIn(), &stalled);
    ASSERT_TRUE(test::runWithoutTime([] { return test::realWorkInFlight(); })) << "the request is on its way";
    m_clock->advance(IdentityToolkit::kAnswerTimeoutMs - 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(notices.isEmpty());
    m_clock->advance(1);
    // The deadline aborts the request here: the end needs a few turns, no real waiting.
    for (int turn = 0; turn < 100 && !stalled; ++turn)
        QCoreApplication::processEvents();
    const bool toldInTime = stalled.has_value();
    // Whatever still waits ends on the usual deadline, before the service resumes.
    m_clock->advance(kRestTimeoutMs);
    ASSERT_TRUE(test::runWithoutTime([&] { return stalled.has_value(); }));
    s_emulators->resumeAuthAndFunctions();
    EXPECT_TRUE(toldInTime) << "told after fifteen seconds";
    EXPECT_EQ(notices, QStringList { backend::unreachedServiceText() });

    // The document host is refused: the sign-in itself succeeds but the user document cannot be
    // read, which is the service out of reach too.
    qputenv(kFirestoreEmulatorVariable, "documents.example.com:8080");
    openApp();
    notices.clear();
    const auto withoutDocuments = test::finishWithoutTime(signIn());
    ASSERT_FALSE(withoutDocuments);
    EXPECT_TRUE(backend::isUnreachedService(withoutDocuments.error()))
        << withoutDocuments.error().toString().toStdString();
    qputenv(kFirestoreEmulatorVariable, s_emulators->documentsHost().toUtf8());
    openApp();
}
