#pragma once

#include <core/value.h>

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace ivra::test {

// The cloud platform's emulators on free loopback ports, for the cloud backend's tests: the
// auth and functions emulators of firebase-tools (functions from functions/ beside this file)
// and its storage protocol server (storage_emulator.js), and on demand the document emulator
// (document_emulator.js). Stopped when destroyed.
class CloudEmulators {
public:
    static constexpr auto kProjectId = "demo-ivra";
    static constexpr auto kBucket = "demo-ivra.appspot.com";

    CloudEmulators();
    ~CloudEmulators();

    // Starts both and waits, bounded, until they say they are ready. Empty when they are;
    // otherwise what went wrong, with the emulators' output.
    [[nodiscard]] QString start();
    [[nodiscard]] QString startStorage();
    void stopStorage();
    // Not started by start(). Restarted on the same port, it keeps no documents from before.
    [[nodiscard]] QString startDocuments();
    void stopDocuments();
    // Stops the document emulator's process without closing its connections, as a stalled
    // service does: calls hang until they give up. Resumed as it was.
    void pauseDocuments();
    void resumeDocuments();
    // The same for the auth and functions emulators, which share a process.
    void pauseAuthAndFunctions();
    void resumeAuthAndFunctions();
    // The document emulator's process, for measuring what it costs; 0 when it is not running.
    [[nodiscard]] qint64 documentsProcessId() const;

    // host:port, as the platform's emulator variables take them.
    [[nodiscard]] QString authHost() const;
    [[nodiscard]] QString storageHost() const;
    [[nodiscard]] QString documentsHost() const;
    // The functions' base URL for the project's default region.
    [[nodiscard]] QString functionsUrl() const;

    // Disables (or enables again) the account as the project's administrator does. Empty once the
    // auth emulator took it; otherwise what went wrong.
    [[nodiscard]] QString setAccountDisabled(const QString &uid, bool disabled) const;

    // What the auth emulator would have mailed: {"oobCodes": [{"email", "requestType", ...}]}.
    [[nodiscard]] Value sentOobCodes() const;

    // Node's own client of the document service writes the fields to the document at path, as a
    // server function would. Empty once the service acknowledged it; otherwise what went wrong.
    [[nodiscard]] QString writeWithNodeClient(const QString &path, const Value &fields) const;

    // Node's own client following a collection, as another program watching the service does.
    class NodeListener {
    public:
        NodeListener(const CloudEmulators &emulators, const QString &collection);
        ~NodeListener();
        // The ids of the collection's documents in the last snapshot it heard, sorted; none
        // before the first. Reads what the listener printed so far without waiting.
        [[nodiscard]] std::optional<QStringList> ids();

    private:
        std::unique_ptr<QProcess> m_process;
        QByteArray m_seen;
        std::optional<QStringList> m_ids;
    };

private:
    [[nodiscard]] QString startAuthAndFunctions();

    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_firebase;
    std::unique_ptr<QProcess> m_storage;
    std::unique_ptr<QProcess> m_documents;
    int m_authPort = 0;
    int m_functionsPort = 0;
    int m_storagePort = 0;
    int m_documentsPort = 0;
};

} // namespace ivra::test
