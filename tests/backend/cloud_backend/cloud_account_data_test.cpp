#include "backend/auth/device_auth_manager.h"
#include "cloud_fixture.h"

#include <backend/auth/auth_util.h>
#include <backend/auth/firebase_auth_manager.h>

#include <firebase/cloud/cloud_auth.h>
#include <firebase/cloud/emulator_host.h>
#include <firebase/firestore/firestore.h>
#include <firebase/storage.h>

#include <support/virtual_time.h>

#include <QSignalSpy>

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
        m_accounts = backend::ivraAIFirebaseUserStream(firebase::FirebaseApp::instance(), Preferences::instance())
                         .listen([](const backend::BaseAuthUserPtr &) {});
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
    // How many of them the services still hold, seen by another signed-in student.
    int heldOf(const Traces &traces)
    {
        int held = 0;
        for (const QString &path : traces.documents)
            held += await(Firestore::instance().doc(path).get())->exists ? 1 : 0;
        for (const QString &file : traces.files)
            held += await(Storage::instance().ref(file).getMetadata()) ? 1 : 0;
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

private:
    Subscription m_userDocument;
    Subscription m_accounts;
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
        = await(backend::test::deviceAuthManager(FirebaseApp::instance()).deleteUser([&](const QString &text) {
              notices << text;
          }));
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

TEST_F(CloudAccountDataTest, AnAccountWhoseDataCannotBeErasedIsKept)
{
    const QString uid = signUp(freshEmail()).uid;
    runPosted();
    const Traces traces = makeTraces(uid);

    m_restartDocuments = true;
    s_emulators->stopDocuments();
    QStringList notices;
    const auto deleted
        = await(backend::test::deviceAuthManager(FirebaseApp::instance()).deleteUser([&](const QString &text) {
              notices << text;
          }));
    ASSERT_FALSE(deleted);
    EXPECT_EQ(deleted.error().code, "unavailable");
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices.front().contains(QStringLiteral("account was kept"))) << notices.front().toStdString();
    ASSERT_TRUE(auth().currentUser());
    EXPECT_EQ(auth().currentUser()->uid, uid);
}

TEST_F(CloudAccountDataTest, ASignUpWhileTheDocumentServiceIsDownWritesItsUserDocumentOnceItIsBack)
{
    m_restartDocuments = true;
    s_emulators->stopDocuments();
    QStringList notices;
    const auto created = await(backend::test::deviceAuthManager(FirebaseApp::instance())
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

    const auto deleted = await(backend::test::deviceAuthManager(FirebaseApp::instance()).deleteUser({}));
    ASSERT_TRUE(deleted) << deleted.error().toString().toStdString();
    // Closed: everything asked of the file is in it.
    FirebaseApp::shutdown();
    const QStringList files = projectDir.entryList({ QStringLiteral("cloud_cache.sqlite*") }, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString &name : files) {
        QFile file(projectDir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains(uid.toUtf8())) << name.toStdString();
    }
}
