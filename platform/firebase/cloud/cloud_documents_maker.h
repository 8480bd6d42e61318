#pragma once

#include <QString>

#include <memory>

namespace ivra::firebase {

class Auth;
class DocumentBackend;
class Firestore;

// The cloud backend's document store for a project: the document service (or the emulator that
// FIRESTORE_EMULATOR_HOST names), its write queue in the project folder. A build without the
// service's gRPC client keeps the documents in the embedded store, as the log says.
[[nodiscard]] std::unique_ptr<DocumentBackend> makeCloudDocuments(
    Firestore *store, Auth *auth, const QString &projectId, const QString &projectDir);

} // namespace ivra::firebase
