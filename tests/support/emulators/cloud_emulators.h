#pragma once

#include <core/value.h>

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace ivra::test {

// The cloud platform's emulators on free loopback ports, for the cloud backend's tests: the
// auth and functions emulators of firebase-tools (functions from functions/ beside this file)
// and its storage protocol server (storage_emulator.js). Stopped when destroyed.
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

    // host:port, as the platform's emulator variables take them.
    [[nodiscard]] QString authHost() const;
    [[nodiscard]] QString storageHost() const;
    // The functions' base URL for the project's default region.
    [[nodiscard]] QString functionsUrl() const;

    // What the auth emulator would have mailed: {"oobCodes": [{"email", "requestType", ...}]}.
    [[nodiscard]] Value sentOobCodes() const;

private:
    [[nodiscard]] QString startAuthAndFunctions();

    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_firebase;
    std::unique_ptr<QProcess> m_storage;
    int m_authPort = 0;
    int m_functionsPort = 0;
    int m_storagePort = 0;
};

} // namespace ivra::test
