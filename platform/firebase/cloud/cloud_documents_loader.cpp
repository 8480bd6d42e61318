/*
 * Picks what builds the document store: a maker handed over through linkCloudDocuments, else the
 * one the module's entry point returns, else the embedded store. Linking has to come before the
 * first makeCloudDocuments call that should use it, since the choice is made on each call.
 */
#include "cloud_documents_maker.h"

#include <firebase/firebase_app.h>
#include <firebase/firestore/embedded_documents.h>

#include <firebase/firebase_log.h>

#include <core/module_entry.h>

namespace ivra::firebase {

namespace {

CloudDocumentsMaker g_linked = nullptr;

// The static keeps the first outcome for the life of the process, a failed load included, so a
// module that appears later is not picked up until a restart.
CloudDocumentsMaker loadedMaker()
{
    static const CloudDocumentsMaker loaded = [] {
        const ModuleEntry module = loadModuleEntry(moduleBeside(reinterpret_cast<const void *>(&makeCloudDocuments),
                                                       QStringLiteral("libIvraCloudDocuments.so")),
            "ivraCloudDocumentsMaker");
        if (!module.entry) {
            log(lcFirebase(), QStringLiteral("No cloud documents module (%1)").arg(module.error));
            return CloudDocumentsMaker(nullptr);
        }
        return reinterpret_cast<decltype(&ivraCloudDocumentsMaker)>(module.entry)();
    }();
    return loaded;
}

} // namespace

void linkCloudDocuments(CloudDocumentsMaker maker)
{
    g_linked = maker;
}

std::unique_ptr<DocumentBackend> makeCloudDocuments(
    Firestore *store, Auth *auth, const QString &projectId, const QString &projectDir)
{
    // A linked maker wins, and the module is then not even looked for.
    if (const CloudDocumentsMaker make = g_linked ? g_linked : loadedMaker())
        return make(store, auth, projectId, projectDir);
    log(lcFirebase(),
        QStringLiteral("This build has no client for the cloud document store: documents stay on this machine"));
    return std::make_unique<EmbeddedDocuments>(store, FirebaseApp::firestorePathIn(projectDir));
}

} // namespace ivra::firebase
