#pragma once

#include "firebase/services/services_fixture.h"

#include <support/emulators/cloud_emulators.h>

#include <firebase/auth.h>
#include <firebase/firebase_app.h>
#ifdef IVRA_LINKS_CLOUD_DOCUMENTS
#include <firebase/cloud/cloud_documents_maker.h>
#endif

#include <memory>

// The app's services on the cloud backend, pointed at emulators started once for the whole
// test process: starting them takes seconds, and each start is a chance for a slow one. They
// start with the first suite of such cases, not with the process: a test program shares its
// process with entries that need no emulators (and do not hold their lock).
class CloudBackendTest : public ServicesTest {
public:
    // Stops the emulators after the last case, while the application still runs.
    class Emulators final : public ::testing::Environment {
    public:
        void TearDown() override { s_emulators.reset(); }
    };

    static void SetUpTestSuite()
    {
        if (s_emulators)
            return;
#ifdef IVRA_LINKS_CLOUD_DOCUMENTS
        // The document service's client is linked in, not loaded as the app's module.
        ivra::firebase::linkCloudDocuments(&ivra::firebase::makeServiceDocuments);
#endif
        s_emulators = std::make_unique<ivra::test::CloudEmulators>();
        // Every service on its emulator: nothing a case does may reach the real ones. The
        // documents first: their port is picked just before it is bound, not a minute before
        // while the others start, when another process could take it meanwhile.
        s_failure = s_emulators->startDocuments();
        if (s_failure.isEmpty())
            s_failure = s_emulators->start();
    }

protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        ASSERT_TRUE(s_failure.isEmpty()) << s_failure.toStdString();
        qputenv("FIREBASE_AUTH_EMULATOR_HOST", s_emulators->authHost().toUtf8());
        qputenv("FIREBASE_STORAGE_EMULATOR_HOST", s_emulators->storageHost().toUtf8());
        qputenv("IVRA_FUNCTIONS_URL", s_emulators->functionsUrl().toUtf8());
        qputenv("FIRESTORE_EMULATOR_HOST", s_emulators->documentsHost().toUtf8());
        openApp();
    }
    void TearDown() override
    {
        qunsetenv("FIREBASE_AUTH_EMULATOR_HOST");
        qunsetenv("FIREBASE_STORAGE_EMULATOR_HOST");
        ServicesTest::TearDown();
        // Only now: what closes on teardown must not reach for the real service.
        qunsetenv("FIRESTORE_EMULATOR_HOST");
    }

    // Opens (or reopens, as a restart would) the project on the cloud backend.
    void openApp()
    {
        ivra::firebase::FirebaseOptions options;
        options.projectId = QString::fromLatin1(ivra::test::CloudEmulators::kProjectId);
        options.apiKey = QStringLiteral("fake-api-key");
        options.storageBucket = QString::fromLatin1(ivra::test::CloudEmulators::kBucket);
        m_firebase.emplace(dataDir(), options, ivra::firebase::Backend::cloud);
    }

    static ivra::firebase::Auth &auth()
    {
        return ivra::firebase::Auth::instance();
    }

    // A new address for every call, as the emulator keeps accounts for the whole suite.
    static QString freshEmail()
    {
        static int n = 0;
        return QStringLiteral("student%1@example.com").arg(++n);
    }
    ivra::firebase::User signUp(const QString &email, const QString &password = QStringLiteral("secret-pw1"))
    {
        auto user = await(auth().createUserWithEmailAndPassword(email, password));
        EXPECT_TRUE(user) << user.error().toString().toStdString();
        return user ? *user : ivra::firebase::User {};
    }

    static inline std::unique_ptr<ivra::test::CloudEmulators> s_emulators;
    static inline QString s_failure;
};

// Registered once per binary, whichever of its files include this.
inline ::testing::Environment *const g_cloudEmulators
    = ::testing::AddGlobalTestEnvironment(new CloudBackendTest::Emulators);
