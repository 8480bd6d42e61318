/*
 * Opens and closes the process's one default app and builds its services. initialize() reads the
 * configuration file, chooses the cloud backend if the file is usable and the embedded one
 * otherwise, checks the project folder and passes on to open(), which closes the previous app
 * before it constructs the next. The constructor depends on order: the folder comes before the
 * services that are given its path, and auth before those that use it. The static calls share
 * g_app, and a reference taken from instance() is valid only until the next open() or shutdown().
 */
#include "firebase_app.h"

#include "database_check.h"
#include "functions.h"
#include "messaging.h"
#include "ready_task.h"
#include "remote_config.h"

#include <firebase/cloud/cloud_auth.h>
#include <firebase/cloud/cloud_documents_maker.h>
#include <firebase/cloud/cloud_storage.h>
#include <firebase/cloud/emulator_host.h>
#include <firebase/embedded/embedded_auth.h>
#include <firebase/embedded/embedded_storage.h>

#include <firebase/firestore/document_backend.h>
#include <firebase/firestore/document_store.h>
#include <firebase/firestore/firestore.h>

#include <core/outside_file.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QStandardPaths>
#include <firebase/firebase_log.h>

namespace ivra::firebase {

namespace {
// A QPointer turns null when its object is destroyed, even if that is done by the QCoreApplication
// parent, so isInitialized() and instance() do not see a stale app.
QPointer<FirebaseApp> g_app;
std::optional<QString> g_unreadableConfiguration;
// A few kilobytes of options; far more is not a configuration.
constexpr qint64 kMaxConfigurationBytes = 1024 * 1024;

// The configuration file's options, or why the file that exists is not one; none without a file.
std::optional<Result<FirebaseOptions>> readConfiguration(const QString &path)
{
    const Result<QByteArray> read = readOutsideFile(path, kMaxConfigurationBytes);
    // Only a missing file counts as no configuration. Every other read error is passed on as a
    // failed result, so that initialize() can report it instead of treating the file as absent.
    if (!read && read.error().code == codes::kNotFound)
        return std::nullopt;
    if (!read)
        return Result<FirebaseOptions>(
            Error { QStringLiteral("unavailable"), QStringLiteral("it cannot be read: ") + read.error().message, {} });
    return FirebaseOptions::readPlist(*read);
}
} // namespace

FirebaseApp::FirebaseApp(FirebaseOptions options, QString projectDir, Backend backend)
    : QObject(QCoreApplication::instance())
    , m_options(std::move(options))
    , m_projectDir(std::move(projectDir))
    , m_backend(backend)
{
    // The folder has to exist before its permissions can be set, and both steps come before any
    // service is given the path.
    QDir().mkpath(m_projectDir);
    // Accounts, keys and tokens live here: nobody but the owner needs to look inside.
    QFile::setPermissions(m_projectDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (m_backend == Backend::cloud) {
        openCloudServices();
    } else {
        m_auth = new EmbeddedAuth(m_projectDir, m_options.projectId, this);
        m_storage = new EmbeddedStorage(m_projectDir, m_options.storageBucket, this);
    }
    // Messaging and remote config run locally on both backends for now.
    m_messaging = new Messaging(m_projectDir, this);
    m_remoteConfig = new RemoteConfig(this);
    // The cloud document maker uses m_auth, so this has to stay below the code that creates the
    // auth service on either backend.
    if (m_backend == Backend::cloud)
        m_firestore = new Firestore(
            [this](Firestore *store) { return makeCloudDocuments(store, m_auth, m_options.projectId, m_projectDir); },
            this);
    else
        m_firestore = new Firestore(firestorePathIn(m_projectDir), this);
    Firestore::setInstance(m_firestore);
}

void FirebaseApp::openCloudServices()
{
    const auto authEmulator = emulatorBaseUrl(kAuthEmulatorVariable);
    const auto storageEmulator = emulatorBaseUrl(kStorageEmulatorVariable);
    // Created before the storage service, whose constructor takes it.
    m_auth = new CloudAuth(m_projectDir, IdentityToolkit(m_options.apiKey, authEmulator), this);
    m_storage = new CloudStorage(m_options.storageBucket, m_auth, storageEmulator, this);
}

Functions &FirebaseApp::functions(const QString &region)
{
    // One object is made per region on first use and kept in the map, so repeated calls return the
    // same one. The embedded backend passes an empty project URL.
    auto it = m_functions.find(region);
    if (it == m_functions.end()) {
        // The cloud project's own functions unless a URL is configured.
        const QString projectUrl = m_backend == Backend::cloud
            ? QStringLiteral("https://%1-%2.cloudfunctions.net").arg(region, m_options.projectId)
            : QString();
        it = m_functions.emplace(region, new Functions(region, m_auth, projectUrl, this)).first;
    }
    return *it->second;
}

Result<void> FirebaseApp::compactLocalData()
{
    // The cloud backend keeps the documents, accounts and files elsewhere.
    if (m_backend == Backend::cloud)
        return {};
    Result<void> first;
    // Starts from success and keeps only the first failure. Later steps still run, so a failing
    // document store does not stop the accounts and files from being compacted.
    const auto note = [&first](Result<void> step) {
        if (!step && first)
            first = std::move(step);
    };
    const Result<DocumentStore *> documents = engineOf(m_firestore);
    note(documents ? (*documents)->compact() : Result<void>(documents.error()));
    // These casts hold because the constructor creates exactly these two classes when the backend
    // is not cloud, and the cloud case has already returned.
    note(static_cast<EmbeddedAuth *>(m_auth)->compact());
    note(static_cast<EmbeddedStorage *>(m_storage)->compact());
    return first;
}

QString FirebaseApp::configFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/IvraAI/GoogleService-Info.plist");
}

QString FirebaseApp::defaultDataDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/IvraAI");
}

FirebaseApp &FirebaseApp::open(const FirebaseOptions &options, const QString &dataDir, Backend backend)
{
    // The old app goes first, since the new one may use the same folder and its files.
    shutdown();
    g_app = new FirebaseApp(options, dataDir + u'/' + options.projectId, backend);
    return *g_app;
}

QString FirebaseApp::defaultProjectDir(const FirebaseOptions &options)
{
    return defaultDataDir() + u'/' + options.projectId;
}

QString FirebaseApp::firestorePathIn(const QString &projectDir)
{
    return projectDir + QStringLiteral("/firestore.sqlite");
}

std::optional<FirebaseOptions> FirebaseApp::configuredOptions()
{
    std::optional<Result<FirebaseOptions>> read = readConfiguration(configFilePath());
    // A missing file and an unusable one look the same to this caller. Nothing is logged here and
    // g_unreadableConfiguration is left as it was.
    if (!read || !*read)
        return std::nullopt;
    return std::move(*read).value();
}

const std::optional<QString> &FirebaseApp::unreadableConfiguration()
{
    return g_unreadableConfiguration;
}

QCoro::Task<Result<void>> FirebaseApp::initialize()
{
    const QString configPath = configFilePath();
    std::optional<Result<FirebaseOptions>> read = readConfiguration(configPath);
    // Clears the reason from an earlier call, so that it speaks of this run only.
    g_unreadableConfiguration.reset();
    std::optional<FirebaseOptions> configured;
    // read has three states: no value when there is no file, a failed result when the file is
    // unusable, and options otherwise. The first two leave configured empty, which selects the
    // embedded backend below; only the second records a reason.
    if (read && !*read) {
        g_unreadableConfiguration = read->error().message;
        log(lcFirebase(),
            QStringLiteral("Ignored %1: it is not a readable project configuration (%2); the app runs on this "
                           "computer only")
                .arg(configPath, read->error().message));
    } else if (read) {
        configured = std::move(*read).value();
    }
    const Backend backend = configured ? Backend::cloud : Backend::embedded;
    const FirebaseOptions options = configured.value_or(FirebaseOptions::embedded());
    // Checked before open(), which returns a reference and cannot report a failure. On an error
    // here an app that was already open stays open.
    if (Result<void> folder = DatabaseCheck::ensureWritableFolder(defaultProjectDir(options)); !folder)
        return readyTask(std::move(folder));
    log(lcFirebase(),
        QStringLiteral("Backend: %1, project %2")
            .arg(backend == Backend::cloud ? QStringLiteral("cloud") : QStringLiteral("embedded"), options.projectId));
    open(options, defaultDataDir(), backend);
    // Nothing above suspends: the work is finished by the time the task is returned, and the task
    // only carries the result.
    return readyTask(Result<void>());
}

FirebaseApp &FirebaseApp::initializeForTest(const QString &dataDir, const FirebaseOptions &options, Backend backend)
{
    return open(options, dataDir, backend);
}

void FirebaseApp::shutdown()
{
    // Deleting null does nothing, so this may be called with no app open. Afterwards the QPointer
    // is null by itself.
    delete g_app;
}

bool FirebaseApp::isInitialized()
{
    return !g_app.isNull();
}

FirebaseApp &FirebaseApp::instance()
{
    if (!g_app) {
        // A programming error, but the app can still run on the embedded project.
        log(lcFirebase(), QStringLiteral("FirebaseApp used before initialize(); opening the embedded project"));
        open(FirebaseOptions::embedded(), defaultDataDir(), Backend::embedded);
    }
    return *g_app;
}

} // namespace ivra::firebase
