/*
 * Defines makeCloudDocuments with no reference to the client: it logs that documents stay local
 * and returns the embedded store, ignoring the auth object and project id.
 */
#include "cloud_documents_maker.h"

#include <firebase/firebase_app.h>
#include <firebase/firestore/embedded_documents.h>

#include <firebase/firebase_log.h>

namespace ivra::firebase {

std::unique_ptr<DocumentBackend> makeCloudDocuments(
    Firestore *store, Auth *, const QString &, const QString &projectDir)
{
    log(lcFirebase(),
        QStringLiteral("This build has no client for the cloud document store: documents stay on this machine"));
    return std::make_unique<EmbeddedDocuments>(store, FirebaseApp::firestorePathIn(projectDir));
}

} // namespace ivra::firebase
