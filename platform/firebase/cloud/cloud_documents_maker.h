#pragma once

#include <QString>

#include <memory>

namespace ivra::firebase {

class Auth;
class DocumentBackend;
class Firestore;

using CloudDocumentsMaker = std::unique_ptr<DocumentBackend> (*)(
    Firestore *store, Auth *auth, const QString &projectId, const QString &projectDir);

// The cloud backend's document store for a project: the document service (or the emulator that
// FIRESTORE_EMULATOR_HOST names), its write queue in the project folder. The service's client
// needs gRPC, protobuf and abseil, about fifty shared libraries that a start on the embedded
// backend never uses, so it is a module of its own (libIvraCloudDocuments.so beside the app's
// module), loaded here on first use. Without the module the documents stay in the embedded
// store, as the log says.
[[nodiscard]] std::unique_ptr<DocumentBackend> makeCloudDocuments(
    Firestore *store, Auth *auth, const QString &projectId, const QString &projectDir);

// The client itself: in the module, or linked into a binary that names it with
// linkCloudDocuments instead of loading the module.
[[nodiscard]] std::unique_ptr<DocumentBackend> makeServiceDocuments(
    Firestore *store, Auth *auth, const QString &projectId, const QString &projectDir);
void linkCloudDocuments(CloudDocumentsMaker maker);

} // namespace ivra::firebase

// The module's one entry point, looked up by name.
extern "C" ivra::firebase::CloudDocumentsMaker ivraCloudDocumentsMaker();
