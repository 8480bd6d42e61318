#pragma once

#include "firebase_options.h"

#include <core/error.h>

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <map>
#include <optional>

namespace ivra::firebase {

class Auth;
class Firestore;
class Functions;
class Messaging;
class RemoteConfig;
class Storage;

// Which implementation of the services runs; features never ask.
enum class Backend { embedded, cloud };

// The default app: the project's options and its services. Each project keeps its local data
// (the embedded backend's everything, the cloud backend's kept sign-in) in its own folder,
// <data>/IvraAI/<projectId>/.
class FirebaseApp final : public QObject {
    Q_OBJECT
public:
    // Reads GoogleService-Info.plist from <config>/IvraAI/: present, the project's services run
    // on the cloud backend; absent, on the embedded project "ivraai-local". Awaited once at
    // start-up; logs which backend runs for which project.
    [[nodiscard]] static QCoro::Task<Result<void>> initialize();
    // Opens a project under dataDir (tests), replacing any app open before.
    static FirebaseApp &initializeForTest(const QString &dataDir,
        const FirebaseOptions &options = FirebaseOptions::embedded(), Backend backend = Backend::embedded);
    // Closes the default app (tests, shutdown); its services go with it.
    static void shutdown();

    [[nodiscard]] static bool isInitialized();
    [[nodiscard]] static FirebaseApp &instance();

    [[nodiscard]] static QString configFilePath();
    [[nodiscard]] static QString defaultDataDir();
    // The configuration file's options; none when there is no readable file (initialize() logs why).
    [[nodiscard]] static std::optional<FirebaseOptions> configuredOptions();
    // Why the configuration file that exists could not be read, when initialize() found one so:
    // the app then runs on the embedded backend, which the student must be told.
    [[nodiscard]] static const std::optional<QString> &unreadableConfiguration();
    // Where initialize() keeps the project's data.
    [[nodiscard]] static QString defaultProjectDir(const FirebaseOptions &options);
    // The document store's database in a project folder.
    [[nodiscard]] static QString firestorePathIn(const QString &projectDir);

    [[nodiscard]] const FirebaseOptions &options() const { return m_options; }
    [[nodiscard]] const QString &projectDir() const { return m_projectDir; }
    [[nodiscard]] Backend backend() const { return m_backend; }

    [[nodiscard]] Auth &auth() { return *m_auth; }
    [[nodiscard]] Storage &storage() { return *m_storage; }
    [[nodiscard]] Messaging &messaging() { return *m_messaging; }
    [[nodiscard]] RemoteConfig &remoteConfig() { return *m_remoteConfig; }
    [[nodiscard]] Firestore &firestore() { return *m_firestore; }
    [[nodiscard]] Functions &functions(const QString &region);

    // After data was deleted: rewrites the local databases (documents, accounts, the stored
    // files' index) so that nothing deleted stays in them or their logs. Tries each, returns the
    // first failure.
    [[nodiscard]] Result<void> compactLocalData();

private:
    FirebaseApp(FirebaseOptions options, QString projectDir, Backend backend);
    static FirebaseApp &open(const FirebaseOptions &options, const QString &dataDir, Backend backend);
    void openCloudServices();

    FirebaseOptions m_options;
    QString m_projectDir;
    Backend m_backend;
    Auth *m_auth;
    Storage *m_storage;
    Messaging *m_messaging;
    RemoteConfig *m_remoteConfig;
    Firestore *m_firestore;
    std::map<QString, Functions *> m_functions;
};

} // namespace ivra::firebase
