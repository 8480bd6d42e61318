/*
 * Runs the Firebase emulators and small Node helpers as child processes for tests of the cloud
 * backend. A start picks ports, prepares an environment confined to a temporary folder, launches
 * Node in its own process group and blocks until a marker appears in the output. Stopping, pausing
 * and resuming are signals to that whole group. The document emulator's port is chosen before the
 * functions start, because they are given its address even when that emulator comes up later or is
 * restarted.
 */
#include "cloud_emulators.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QSet>
#include <QTcpServer>

#include <csignal>

#include <unistd.h>

namespace ivra::test {

namespace {

// Starting Node and loading the functions takes seconds, and over two minutes on a loaded
// machine; this bounds the wait for a start that failed, not the tests.
constexpr int kStartLimitMs = 300 * 1000;

QString modulesDir()
{
    return QStringLiteral(IVRA_EMULATORS_DIR "/node_modules");
}

QString filesDir()
{
    return QStringLiteral(IVRA_EMULATOR_FILES_DIR);
}

// The first port the kernel hands out for outgoing connections and unnamed listens.
int firstEphemeralPort()
{
    QFile range(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
    // The file holds two numbers separated by a tab, such as "32768\t60999"; the part before the
    // tab is the first port.
    const int first = range.open(QIODevice::ReadOnly) ? range.readAll().split('\t').value(0).trimmed().toInt() : 0;
    // An unreadable file gives 0 and takes the fallback, as does a range that starts at 20000 or
    // below, which would leave freePort() nothing to choose from.
    return first > 20000 ? first : 32768;
}

// An emulator binds its port seconds after the probe let it go: a port from the kernel's
// ephemeral range could be taken meanwhile by any process's outgoing connection, so ports are
// picked below it, at random so processes running at once differ, and never twice.
int freePort()
{
    // Shared by every instance in this process, so two sets of emulators do not get the same port
    // either.
    static QSet<int> handedOut;
    const int end = firstEphemeralPort();
    for (;;) {
        // The upper bound is excluded, so the first ephemeral port itself is never picked.
        const int port = QRandomGenerator::global()->bounded(20000, end);
        QTcpServer probe;
        // Listening proves the port is free at this moment. The probe closes when it goes out of
        // scope, which leaves the port open for the emulator to bind.
        if (!handedOut.contains(port) && probe.listen(QHostAddress::LocalHost, quint16(port))) {
            handedOut.insert(port);
            return port;
        }
    }
}

QProcessEnvironment emulatorEnvironment(const QString &dir)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Their settings, caches and blobs stay in the test's folder; nothing asks the network.
    env.insert(QStringLiteral("HOME"), dir + QStringLiteral("/home"));
    env.insert(QStringLiteral("TMPDIR"), dir + QStringLiteral("/tmp"));
    env.insert(QStringLiteral("NO_UPDATE_NOTIFIER"), QStringLiteral("1"));
    env.insert(QStringLiteral("CI"), QStringLiteral("1"));
    // Loading the functions' definitions may take longer than the tools' 10 s on a loaded machine;
    // past it they serve none (every call answers 404) though they say they are ready.
    env.insert(QStringLiteral("FUNCTIONS_DISCOVERY_TIMEOUT"), QString::number(kStartLimitMs / 1000));
    // Values inherited from the calling shell could point the tools at other emulators or real
    // credentials. A caller that needs one of these inserts it after this function returns.
    for (const char *variable : { "FIREBASE_AUTH_EMULATOR_HOST", "FIREBASE_STORAGE_EMULATOR_HOST",
             "FIRESTORE_EMULATOR_HOST", "GOOGLE_APPLICATION_CREDENTIALS" })
        env.remove(QString::fromLatin1(variable));
    return env;
}

// Waits until the process prints the marker, bounded; the reason it did not otherwise.
QString awaitOutput(QProcess &process, const QByteArray &marker, QByteArray &seen)
{
    QElapsedTimer waited;
    waited.start();
    // The marker is looked for in everything read so far, since it may arrive split over two
    // reads. It is also tested before the process state, so a program that prints it and exits at
    // once still counts as successful.
    while (!seen.contains(marker)) {
        if (process.state() == QProcess::NotRunning)
            return QStringLiteral("exited early:\n") + QString::fromUtf8(seen);
        if (waited.elapsed() > kStartLimitMs)
            return QStringLiteral("not ready in time:\n") + QString::fromUtf8(seen);
        // Waits in slices of 200 ms, so that the exit and time limit checks above run again even
        // when nothing is printed.
        process.waitForReadyRead(200);
        seen += process.readAll();
    }
    return {};
}

// An emulator leads its own process group, so stopping it also stops what it started (the
// functions emulator's runtimes), even when it is stopped halfway through its start.
void startInOwnGroup(QProcess &process, const QStringList &arguments)
{
    // Runs in the child between fork and exec, where only async-signal-safe calls such as setpgid
    // are allowed. The group's id then equals the child's process id, which the signalling code
    // relies on.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start(QStringLiteral("node"), arguments);
}

void stopProcess(std::unique_ptr<QProcess> &process)
{
    if (!process)
        return;
    // Read before waiting, because QProcess reports 0 once the process has finished. The checks
    // for a positive id matter: kill with 0 would signal the test's own group.
    const auto group = pid_t(process->processId());
    if (process->state() != QProcess::NotRunning && group > 0) {
        ::kill(-group, SIGTERM);
        // SIGTERM gives the tools up to 30 seconds to shut down what they started before the group
        // is killed.
        if (!process->waitForFinished(30 * 1000)) {
            ::kill(-group, SIGKILL);
            process->waitForFinished(5000);
        }
    }
    if (group > 0)
        ::kill(-group, SIGKILL); // what outlived its leader
    // Leaves the pointer null, so stopping again does nothing.
    process.reset();
}

// Stops or resumes an emulator with what it started (its process group).
void signalGroup(const std::unique_ptr<QProcess> &process, int signal)
{
    // A process that was never started or has ended has no id, and the signal is then skipped.
    if (process && process->processId() > 0)
        ::kill(-pid_t(process->processId()), signal);
}

bool copyFile(const QString &from, const QString &to)
{
    // QFile::copy refuses to overwrite, so an older copy is removed first; a missing one is no
    // error.
    QFile::remove(to);
    return QFile::copy(from, to);
}

} // namespace

CloudEmulators::CloudEmulators()
{
    // The emulators' home and temporary folders, whichever starts first.
    QDir(m_dir.path()).mkpath(QStringLiteral("home"));
    QDir(m_dir.path()).mkpath(QStringLiteral("tmp"));
}

CloudEmulators::~CloudEmulators()
{
    // Everything is stopped before the members are destroyed, so the temporary folder is removed
    // only after the emulators that work in it.
    stopDocuments();
    stopStorage();
    stopProcess(m_firebase);
}

QString CloudEmulators::start()
{
    if (!QFile::exists(modulesDir() + QStringLiteral("/firebase-tools/package.json")))
        return QStringLiteral("The emulators are not installed in %1: run scripts/setup.sh.").arg(modulesDir());
    if (!m_dir.isValid())
        return QStringLiteral("No temporary folder.");
    // Storage comes first, and its failure ends the start. What is already running then keeps
    // running until it is stopped or this object is destroyed.
    if (QString failed = startStorage(); !failed.isEmpty())
        return failed;
    return startAuthAndFunctions();
}

QString CloudEmulators::startAuthAndFunctions()
{
    // The functions folder beside its modules, so Node finds firebase-functions from it.
    const QString functions = m_dir.filePath(QStringLiteral("functions"));
    QDir().mkpath(functions);
    for (const char *name : { "index.js", "package.json" })
        if (!copyFile(filesDir() + QStringLiteral("/functions/") + QLatin1String(name),
                functions + u'/' + QLatin1String(name)))
            return QStringLiteral("Could not copy the test functions.");
    QFile::link(modulesDir(), functions + QStringLiteral("/node_modules"));

    // Picked anew at each call, unlike the storage and document ports, which are kept once chosen.
    m_authPort = freePort();
    m_functionsPort = freePort();
    // Names the IPv4 loopback address explicitly, so the emulators listen where authHost() and
    // functionsUrl() point.
    auto on = [](int port) {
        return Value(ValueMap { { "host", QStringLiteral("127.0.0.1") }, { "port", qint64(port) } });
    };
    // The helper services get free ports too. Left to their fixed defaults, they would collide
    // when two test processes run at once.
    const Value config = ValueMap { { "functions", ValueMap { { "source", QStringLiteral("functions") } } },
        { "emulators",
            ValueMap { { "auth", on(m_authPort) }, { "functions", on(m_functionsPort) }, { "hub", on(freePort()) },
                { "logging", on(freePort()) }, { "eventarc", on(freePort()) }, { "tasks", on(freePort()) },
                { "ui", ValueMap { { "enabled", false } } } } } };
    QFile file(m_dir.filePath(QStringLiteral("firebase.json")));
    if (!file.open(QIODevice::WriteOnly) || file.write(config.toJsonText().toUtf8()) < 0)
        return QStringLiteral("Could not write firebase.json.");
    // Closed before the launch, so the buffered text is on disk when the tools read it.
    file.close();

    m_firebase = std::make_unique<QProcess>();
    // Both output streams are merged, so the marker is found on either one and a failure text
    // includes the error output.
    m_firebase->setProcessChannelMode(QProcess::MergedChannels);
    m_firebase->setWorkingDirectory(m_dir.path());
    // The functions write documents into the document emulator, wherever it is started later.
    if (!m_documentsPort)
        m_documentsPort = freePort();
    QProcessEnvironment env = emulatorEnvironment(m_dir.path());
    // Has to follow emulatorEnvironment(), which removes this variable.
    env.insert(QStringLiteral("FIRESTORE_EMULATOR_HOST"), documentsHost());
    m_firebase->setProcessEnvironment(env);
    startInOwnGroup(*m_firebase,
        { modulesDir() + QStringLiteral("/firebase-tools/lib/bin/firebase.js"), QStringLiteral("emulators:start"),
            QStringLiteral("--only"), QStringLiteral("auth,functions"), QStringLiteral("--project"),
            QString::fromLatin1(kProjectId) });
    QByteArray seen;
    if (QString failed = awaitOutput(*m_firebase, "All emulators ready", seen); !failed.isEmpty())
        return QStringLiteral("The auth and functions emulators ") + failed;
    return {};
}

QString CloudEmulators::startStorage()
{
    if (!m_storagePort)
        m_storagePort = freePort(); // kept, so a restarted emulator is found where it was
    m_storage = std::make_unique<QProcess>();
    m_storage->setProcessChannelMode(QProcess::MergedChannels);
    m_storage->setWorkingDirectory(m_dir.path());
    m_storage->setProcessEnvironment(emulatorEnvironment(m_dir.path()));
    startInOwnGroup(*m_storage,
        { filesDir() + QStringLiteral("/storage_emulator.js"), modulesDir(), QString::number(m_storagePort),
            QString::fromLatin1(kProjectId) });
    QByteArray seen;
    if (QString failed = awaitOutput(*m_storage, "storage emulator ready", seen); !failed.isEmpty())
        return QStringLiteral("The storage emulator ") + failed;
    return {};
}

void CloudEmulators::stopStorage()
{
    stopProcess(m_storage);
}

QString CloudEmulators::startDocuments()
{
    // Often chosen already by startAuthAndFunctions(), whose functions were given this address;
    // another port here would cut them off from the documents.
    if (!m_documentsPort)
        m_documentsPort = freePort();
    m_documents = std::make_unique<QProcess>();
    m_documents->setProcessChannelMode(QProcess::MergedChannels);
    m_documents->setWorkingDirectory(m_dir.path());
    m_documents->setProcessEnvironment(emulatorEnvironment(m_dir.path()));
    startInOwnGroup(*m_documents,
        { filesDir() + QStringLiteral("/document_emulator.js"), modulesDir(), QString::number(m_documentsPort) });
    QByteArray seen;
    if (QString failed = awaitOutput(*m_documents, "document emulator ready", seen); !failed.isEmpty())
        return QStringLiteral("The document emulator ") + failed;
    return {};
}

void CloudEmulators::stopDocuments()
{
    stopProcess(m_documents);
}

void CloudEmulators::pauseDocuments()
{
    // A stopped process does not act on SIGTERM until it continues, so resume before
    // stopDocuments(); otherwise the stop waits its full 30 seconds and then kills.
    signalGroup(m_documents, SIGSTOP);
}

void CloudEmulators::resumeDocuments()
{
    signalGroup(m_documents, SIGCONT);
}

void CloudEmulators::pauseAuthAndFunctions()
{
    signalGroup(m_firebase, SIGSTOP);
}

void CloudEmulators::resumeAuthAndFunctions()
{
    signalGroup(m_firebase, SIGCONT);
}

qint64 CloudEmulators::documentsProcessId() const
{
    return m_documents ? m_documents->processId() : 0;
}

CloudEmulators::NodeListener::NodeListener(const CloudEmulators &emulators, const QString &collection)
    : m_process(std::make_unique<QProcess>())
{
    // Does not wait for the listener to be ready; ids() stays empty until the first snapshot is
    // printed. The output streams are left separate, so error output cannot mix with the lines
    // that ids() parses.
    m_process->setProcessEnvironment(emulatorEnvironment(emulators.m_dir.path()));
    startInOwnGroup(*m_process,
        { filesDir() + QStringLiteral("/document_listener.js"), modulesDir(), emulators.documentsHost(),
            QString::fromLatin1(kProjectId), collection });
}

CloudEmulators::NodeListener::~NodeListener()
{
    stopProcess(m_process);
}

std::optional<QStringList> CloudEmulators::NodeListener::ids()
{
    // Takes what QProcess has buffered, which fills while Qt's event loop runs, so a test that
    // polls this must let events through between calls.
    m_seen += m_process->readAllStandardOutput();
    // Handles complete lines only; an unfinished one stays in m_seen for the next call. The line
    // ids ["a","b"] loses its first four characters and parses to a and b. When several snapshots
    // are waiting, the last one wins.
    for (qsizetype end = m_seen.indexOf('\n'); end >= 0; end = m_seen.indexOf('\n')) {
        const QByteArray line = m_seen.left(end).trimmed();
        m_seen.remove(0, end + 1);
        if (!line.startsWith("ids "))
            continue;
        const Value parsed = Value::parseJson(line.mid(4)).value_or(Value());
        QStringList ids;
        for (const Value &id : parsed.toList())
            ids.push_back(id.toString());
        m_ids = ids;
    }
    return m_ids;
}

QString CloudEmulators::writeWithNodeClient(const QString &path, const Value &fields) const
{
    QProcess writer;
    writer.setProcessChannelMode(QProcess::MergedChannels);
    writer.setProcessEnvironment(emulatorEnvironment(m_dir.path()));
    writer.start(QStringLiteral("node"),
        { filesDir() + QStringLiteral("/document_writer.js"), modulesDir(), documentsHost(),
            QString::fromLatin1(kProjectId), path, fields.toJsonText() });
    QByteArray seen;
    // The writer usually ends right after its marker, which awaitOutput() accepts because it looks
    // for the marker first.
    const QString failed = awaitOutput(writer, "written", seen);
    // Lets the writer exit by itself; destroying a QProcess that is still running would kill it.
    writer.waitForFinished(-1);
    return failed;
}

// Meaningful only after start() has chosen the port, which is 0 until then.
QString CloudEmulators::authHost() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_authPort);
}

QString CloudEmulators::storageHost() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_storagePort);
}

// Known from start() onwards, before the document emulator itself runs, because the port is chosen
// there for the functions.
QString CloudEmulators::documentsHost() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_documentsPort);
}

QString CloudEmulators::functionsUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/%2/us-central1").arg(m_functionsPort).arg(QLatin1String(kProjectId));
}

QString CloudEmulators::setAccountDisabled(const QString &uid, bool disabled) const
{
    QNetworkAccessManager network;
    QNetworkRequest request(
        QUrl(QStringLiteral("http://%1/identitytoolkit.googleapis.com/v1/projects/%2/accounts:update")
                 .arg(authHost(), QLatin1String(kProjectId))));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setRawHeader("Authorization", "Bearer owner"); // the emulator's administrator
    QNetworkReply *reply = network.post(
        request, Value(ValueMap { { "localId", uid }, { "disableUser", disabled } }).toJsonText().toUtf8());
    // A local event loop makes the request synchronous for the caller. The reply finishes only
    // while events are processed, so connecting after post() does not miss the signal.
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QString failed = reply->error() == QNetworkReply::NoError ? QString() : QString::fromUtf8(reply->readAll());
    reply->deleteLater();
    return failed;
}

Value CloudEmulators::sentOobCodes() const
{
    QNetworkAccessManager network;
    QNetworkReply *reply = network.get(QNetworkRequest(
        QUrl(QStringLiteral("http://%1/emulator/v1/projects/%2/oobCodes").arg(authHost(), QLatin1String(kProjectId)))));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const auto parsed = Value::parseJson(reply->readAll());
    reply->deleteLater();
    // A reply that is not JSON gives a default Value instead of an error.
    return parsed.value_or(Value());
}

} // namespace ivra::test
