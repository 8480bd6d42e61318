#include "cloud_documents_maker.h"

#include <firebase/firebase_app.h>
#include <firebase/firestore/embedded_documents.h>

#include <firebase/firebase_log.h>

#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

namespace ivra::firebase {

namespace {

CloudDocumentsMaker g_linked = nullptr;

// The module lies beside the library (or program) this code was linked into.
QString modulePath()
{
    Dl_info info {};
    if (dladdr(reinterpret_cast<const void *>(&makeCloudDocuments), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath()
        + QStringLiteral("/libIvraCloudDocuments.so");
}

CloudDocumentsMaker loadedMaker()
{
    static const CloudDocumentsMaker loaded = [] {
        // Kept loaded for good: the documents' objects come from it.
        QLibrary module(modulePath());
        module.setLoadHints(QLibrary::PreventUnloadHint);
        const auto entry
            = reinterpret_cast<decltype(&ivraCloudDocumentsMaker)>(module.resolve("ivraCloudDocumentsMaker"));
        if (!entry) {
            log(lcFirebase(), QStringLiteral("No cloud documents module (%1)").arg(module.errorString()));
            return CloudDocumentsMaker(nullptr);
        }
        return entry();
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
    if (const CloudDocumentsMaker make = g_linked ? g_linked : loadedMaker())
        return make(store, auth, projectId, projectDir);
    log(lcFirebase(),
        QStringLiteral("This build has no client for the cloud document store: documents stay on this machine"));
    return std::make_unique<EmbeddedDocuments>(store, FirebaseApp::firestorePathIn(projectDir));
}

} // namespace ivra::firebase
