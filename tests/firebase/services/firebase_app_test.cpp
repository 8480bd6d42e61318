/*
 * Checks how the app's project is chosen and put together: options read from a property list, the
 * folder and services of an open project, and the start with a configuration file that cannot be
 * read. One test opens the app through the fixture's m_firebase, another through
 * FirebaseApp::initialize(), as the app itself does. The open app and the environment variables
 * are shared by the whole process, so they have to be put back before another test runs.
 */
#include "services_fixture.h"

#include <firebase/auth.h>
#include <firebase/embedded/embedded_storage.h>
#include <firebase/firestore/firestore.h>
#include <firebase/functions.h>
#include <firebase/messaging.h>
#include <firebase/remote_config.h>

#include <core/log.h>

#include <QDir>

using namespace ivra;
using namespace ivra::firebase;

// The app's own start opens the app here (initialize()), so the fixture closes what it opened.
class FirebaseAppTest : public ServicesTest {
protected:
    // The app is shut down first, while the fixture that its services were opened in is still
    // whole.
    void TearDown() override
    {
        FirebaseApp::shutdown();
        ServicesTest::TearDown();
    }
};

TEST_F(FirebaseAppTest, PlistGivesTheOptions)
{
    // The list also has keys that no option is checked for, one of them with a value that is not a
    // string. They must not disturb the pairs that come after them.
    const QByteArray plist = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>CLIENT_ID</key><string>123-abc.apps.example</string>
  <key>REVERSED_CLIENT_ID</key><string>example.apps.123-abc</string>
  <key>API_KEY</key><string>key-1</string>
  <key>GCM_SENDER_ID</key><string>123</string>
  <key>IS_ADS_ENABLED</key><false/>
  <key>BUNDLE_ID</key><string>app.ivra.ai</string>
  <key>PROJECT_ID</key><string>ivra-prod</string>
  <key>STORAGE_BUCKET</key><string>ivra-prod.appspot.com</string>
  <key>GOOGLE_APP_ID</key><string>1:123:ios:abc</string>
</dict>
</plist>)";
    const auto options = FirebaseOptions::fromPlist(plist);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->projectId, "ivra-prod");
    EXPECT_EQ(options->apiKey, "key-1");
    EXPECT_EQ(options->storageBucket, "ivra-prod.appspot.com");
    EXPECT_EQ(options->googleClientId, "123-abc.apps.example");
    EXPECT_EQ(options->reversedClientId, "example.apps.123-abc");
    EXPECT_EQ(options->bundleId, "app.ivra.ai");
    EXPECT_EQ(options->googleAppId, "1:123:ios:abc");
    EXPECT_EQ(options->gcmSenderId, "123");

    // Not a plist, or a project id that is no folder name: refused.
    EXPECT_FALSE(FirebaseOptions::fromPlist("<plist><dict><key>PROJECT_ID</key>"));
    // The project id becomes a folder name under the data folder, so one with ".." would lead out
    // of it. This id is the one thing changed in a list that was accepted above, so it alone
    // explains the refusal.
    QByteArray escaping = plist;
    escaping.replace("<string>ivra-prod</string>", "<string>../../etc</string>");
    EXPECT_FALSE(FirebaseOptions::fromPlist(escaping));
}

TEST_F(FirebaseAppTest, ProjectFolderHoldsEveryService)
{
    // No configuration is passed, so the project is the local one, and its id names the folder
    // below the data folder.
    FirebaseApp &app = m_firebase.emplace(dataDir()).app();
    EXPECT_EQ(app.options().projectId, "ivraai-local");
    const QString project = QDir(dataDir()).filePath("ivraai-local");
    EXPECT_EQ(app.projectDir(), project);
    // Addresses are compared: instance() and the app's accessor must give the very same object,
    // not an equal one.
    EXPECT_EQ(&Auth::instance(), &app.auth());
    EXPECT_EQ(&Storage::instance(), &app.storage());
    EXPECT_EQ(&Messaging::instance(), &app.messaging());
    EXPECT_EQ(&RemoteConfig::instance(), &app.remoteConfig());
    EXPECT_EQ(&Firestore::instance(), &app.firestore());
    // Functions has an instance per region, and the one without a name is us-central1.
    EXPECT_EQ(&Functions::instance(), &Functions::instance("us-central1"));
    EXPECT_NE(&Functions::instance(), &Functions::instance("europe-west1"));
    // The cast to a reference throws if the storage is of another kind, which fails the test.
    EXPECT_EQ(dynamic_cast<EmbeddedStorage &>(Storage::instance()).rootPath(), project + "/storage");
    EXPECT_TRUE(QFile::exists(project + "/accounts.sqlite"));
}

// A broken configuration must not stop the start: initialize() succeeds with the embedded backend,
// and the reason stays readable through unreadableConfiguration().
TEST_F(FirebaseAppTest, AConfigurationThatCannotBeReadRunsTheEmbeddedProjectAndSaysWhy)
{
    const QString config = dataDir() + QStringLiteral("/config");
    // An unset variable reads as a null array. The loop at the end uses isNull() to tell it from a
    // variable set to empty text, and unsets it instead of writing an empty value.
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    // Both folders are moved under the test's own, so the configuration of the person running the
    // test is neither read nor overwritten.
    qputenv("XDG_CONFIG_HOME", config.toUtf8());
    qputenv("XDG_DATA_HOME", (dataDir() + QStringLiteral("/data")).toUtf8());
    QDir().mkpath(config + QStringLiteral("/IvraAI"));
    const struct {
        const char *name;
        QByteArray text;
        const char *why;
    } cases[] = {
        { "empty", "", "it is empty" },
        { "junk", "not a plist at all", "not a property list" },
        { "bad project id", "<plist><dict><key>PROJECT_ID</key><string>../x</string></dict></plist>", "PROJECT_ID" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(FirebaseApp::configFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.text);
        // Closing writes out what QFile still buffers; the file is read again right below.
        file.close();
        // The start-up reads the options for the storage check before it initializes.
        const LogCapture logs;
        EXPECT_FALSE(FirebaseApp::configuredOptions());
        // No shutdown comes between the rows, so initialize() also has to replace the reason kept
        // from the row before.
        ASSERT_TRUE(await(FirebaseApp::initialize()));
        // The file is looked at by configuredOptions() and again by initialize(), yet the refusal
        // is logged once. The capture is new in each pass, so earlier rows do not count.
        EXPECT_EQ(logs.lines().filter(QStringLiteral("Ignored ")).size(), 1) << logs.lines().join('\n').toStdString();
        EXPECT_EQ(FirebaseApp::instance().backend(), Backend::embedded);
        ASSERT_TRUE(FirebaseApp::unreadableConfiguration());
        EXPECT_TRUE(FirebaseApp::unreadableConfiguration()->contains(QLatin1String(c.why)))
            << FirebaseApp::unreadableConfiguration()->toStdString();
    }
    // Without a file there is nothing to tell.
    QFile::remove(FirebaseApp::configFilePath());
    // Having no file is a normal start, and the reason left by the last row must be cleared.
    ASSERT_TRUE(await(FirebaseApp::initialize()));
    EXPECT_FALSE(FirebaseApp::unreadableConfiguration());
    for (const auto &[name, saved] : { std::pair { "XDG_CONFIG_HOME", savedConfig }, { "XDG_DATA_HOME", savedData } }) {
        if (saved.isNull())
            qunsetenv(name);
        else
            qputenv(name, saved);
    }
}
