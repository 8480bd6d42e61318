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

// The default app: the project's options and its services. The embedded backend keeps each
// project's data in its own folder, <data>/IvraAI/<projectId>/.
class FirebaseApp final : public QObject {
    Q_OBJECT
public:
    // Reads GoogleService-Info.plist from <config>/IvraAI/ when present (else the embedded
    // project "ivraai-local") and opens the project's services. Awaited once at start-up.
    [[nodiscard]] static QCoro::Task<Result<void>> initialize();
    // Opens a project under dataDir (tests), replacing any app open before.
    static FirebaseApp &initializeForTest(
        const QString &dataDir, const FirebaseOptions &options = FirebaseOptions::embedded());
    // Closes the default app (tests, shutdown); its services go with it.
    static void shutdown();

    [[nodiscard]] static bool isInitialized();
    [[nodiscard]] static FirebaseApp &instance();

    [[nodiscard]] static QString configFilePath();
    [[nodiscard]] static QString defaultDataDir();
    // The configuration file's options; none when there is no readable file (logged when unreadable).
    [[nodiscard]] static std::optional<FirebaseOptions> configuredOptions();
    // Where initialize() keeps the project's data.
    [[nodiscard]] static QString defaultProjectDir(const FirebaseOptions &options);
    // The document store's database in a project folder.
    [[nodiscard]] static QString firestorePathIn(const QString &projectDir);

    [[nodiscard]] const FirebaseOptions &options() const { return m_options; }
    [[nodiscard]] const QString &projectDir() const { return m_projectDir; }

    [[nodiscard]] Auth &auth() { return *m_auth; }
    [[nodiscard]] Storage &storage() { return *m_storage; }
    [[nodiscard]] Messaging &messaging() { return *m_messaging; }
    [[nodiscard]] RemoteConfig &remoteConfig() { return *m_remoteConfig; }
    [[nodiscard]] Firestore &firestore() { return *m_firestore; }
    [[nodiscard]] Functions &functions(const QString &region);

private:
    FirebaseApp(FirebaseOptions options, QString projectDir);
    static FirebaseApp &open(const FirebaseOptions &options, const QString &dataDir);

    FirebaseOptions m_options;
    QString m_projectDir;
    Auth *m_auth;
    Storage *m_storage;
    Messaging *m_messaging;
    RemoteConfig *m_remoteConfig;
    Firestore *m_firestore;
    std::map<QString, Functions *> m_functions;
};

} // namespace ivra::firebase
