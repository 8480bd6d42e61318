#include "firebase_app.h"

#include "auth.h"
#include "database_check.h"
#include "functions.h"
#include "messaging.h"
#include "ready_task.h"
#include "remote_config.h"
#include "storage.h"

#include <firebase/firestore/firestore.h>

#include <core/log.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QStandardPaths>

namespace ivra::firebase {

namespace {
QPointer<FirebaseApp> g_app;
} // namespace

FirebaseApp::FirebaseApp(FirebaseOptions options, QString projectDir)
    : QObject(QCoreApplication::instance())
    , m_options(std::move(options))
    , m_projectDir(std::move(projectDir))
{
    QDir().mkpath(m_projectDir);
    // Accounts, keys and tokens live here: nobody but the owner needs to look inside.
    QFile::setPermissions(m_projectDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_auth = new Auth(m_projectDir, m_options.projectId, this);
    m_storage = new Storage(m_projectDir, m_options.storageBucket, this);
    m_messaging = new Messaging(m_projectDir, this);
    m_remoteConfig = new RemoteConfig(this);
    m_firestore = new Firestore(firestorePathIn(m_projectDir), this);
    Firestore::setInstance(m_firestore);
}

Functions &FirebaseApp::functions(const QString &region)
{
    auto it = m_functions.find(region);
    if (it == m_functions.end())
        it = m_functions.emplace(region, new Functions(region, m_auth, this)).first;
    return *it->second;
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

FirebaseApp &FirebaseApp::open(const FirebaseOptions &options, const QString &dataDir)
{
    shutdown();
    g_app = new FirebaseApp(options, dataDir + u'/' + options.projectId);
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
    const QString configPath = configFilePath();
    if (!QFile::exists(configPath))
        return std::nullopt;
    QFile file(configPath);
    auto parsed = file.open(QIODevice::ReadOnly) ? FirebaseOptions::fromPlist(file.readAll()) : std::nullopt;
    if (!parsed)
        log(QStringLiteral("Ignored %1: it is not a readable project configuration").arg(configPath));
    return parsed;
}

QCoro::Task<Result<void>> FirebaseApp::initialize()
{
    const auto configured = configuredOptions();
    if (configured)
        log(QStringLiteral("The cloud backend is not built yet; running the embedded backend for project ")
            + configured->projectId);
    const FirebaseOptions options = configured.value_or(FirebaseOptions::embedded());
    if (Result<void> folder = DatabaseCheck::ensureWritableFolder(defaultProjectDir(options)); !folder)
        return readyTask(std::move(folder));
    open(options, defaultDataDir());
    return readyTask(Result<void>());
}

FirebaseApp &FirebaseApp::initializeForTest(const QString &dataDir, const FirebaseOptions &options)
{
    return open(options, dataDir);
}

void FirebaseApp::shutdown()
{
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
        log(QStringLiteral("FirebaseApp used before initialize(); opening the embedded project"));
        open(FirebaseOptions::embedded(), defaultDataDir());
    }
    return *g_app;
}

} // namespace ivra::firebase
