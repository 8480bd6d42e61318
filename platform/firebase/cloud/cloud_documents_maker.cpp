/*
 * Builds the document service client with its write queue at cloud_writes.sqlite in the project
 * folder, and exports the plain C entry point that hands this builder to whoever loads the module.
 */
#include "cloud_documents_maker.h"

#include "cloud_documents.h"
#include "emulator_host.h"

namespace ivra::firebase {

std::unique_ptr<DocumentBackend> makeServiceDocuments(
    Firestore *store, Auth *auth, const QString &projectId, const QString &projectDir)
{
    return std::make_unique<CloudDocuments>(store, auth, projectId, emulatorBaseUrl(kFirestoreEmulatorVariable),
        projectDir + QStringLiteral("/cloud_writes.sqlite"));
}

} // namespace ivra::firebase

ivra::firebase::CloudDocumentsMaker ivraCloudDocumentsMaker()
{
    return &ivra::firebase::makeServiceDocuments;
}
