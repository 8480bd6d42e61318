#include "media_backend.h"

#include "media_log.h"

#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

namespace ivra::media {

namespace {

MediaBackendMaker g_linked = nullptr;

// The module lies beside the library (or program) this code was linked into.
QString modulePath()
{
    Dl_info info {};
    if (dladdr(reinterpret_cast<const void *>(&mediaBackend), &info) == 0 || !info.dli_fname)
        return QStringLiteral("libIvraMedia.so");
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() + QStringLiteral("/libIvraMedia.so");
}

const LoadedBackend &processBackend()
{
    static const LoadedBackend loaded = [] {
        if (g_linked)
            return LoadedBackend { g_linked(), {} };
        LoadedBackend found = loadMediaBackend(modulePath());
        if (!found.backend)
            log(lcMedia(), QStringLiteral("Sound, video and the camera are unavailable: %1").arg(found.error));
        return found;
    }();
    return loaded;
}

} // namespace

LoadedBackend loadMediaBackend(const QString &modulePath)
{
    if (!QFileInfo::exists(modulePath))
        return { nullptr, QStringLiteral("the media module is missing (no %1)").arg(modulePath) };
    // Kept loaded for good: the players and recorders it makes run its code.
    QLibrary module(modulePath);
    module.setLoadHints(QLibrary::PreventUnloadHint);
    const auto entry = reinterpret_cast<decltype(&ivraMediaBackendMaker)>(module.resolve("ivraMediaBackendMaker"));
    if (!entry)
        return { nullptr, QStringLiteral("the media module did not load (%1)").arg(module.errorString()) };
    return { entry()(), {} };
}

MediaBackend *mediaBackend()
{
    return processBackend().backend.get();
}

QString mediaUnavailableReason()
{
    return processBackend().error;
}

void linkMediaBackend(MediaBackendMaker maker)
{
    g_linked = maker;
}

} // namespace ivra::media
