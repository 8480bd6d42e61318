/*
 * Provides the process's media backend, from a linked maker if there is one, else from a module
 * loaded at run time. The first request decides, and its result, backend or error text, is kept
 * for both public getters.
 */
#include "media_backend.h"

#include "media_log.h"

#include <core/module_entry.h>

namespace ivra::media {

namespace {

MediaBackendMaker g_linked = nullptr;

const LoadedBackend &processBackend()
{
    // A local static is initialized once, so a failed load is not retried and a maker linked later
    // has no effect.
    static const LoadedBackend loaded = [] {
        if (g_linked)
            return LoadedBackend { g_linked(), {} };
        LoadedBackend found = loadMediaBackend(
            moduleBeside(reinterpret_cast<const void *>(&mediaBackend), QStringLiteral("libIvraMedia.so")));
        if (!found.backend)
            log(lcMedia(), QStringLiteral("Sound, video and the camera are unavailable: %1").arg(found.error));
        return found;
    }();
    return loaded;
}

} // namespace

LoadedBackend loadMediaBackend(const QString &modulePath)
{
    const ModuleEntry module = loadModuleEntry(modulePath, "ivraMediaBackendMaker");
    if (module.missing)
        return { nullptr, QStringLiteral("the media module is missing (%1)").arg(module.error) };
    if (!module.entry)
        return { nullptr, QStringLiteral("the media module did not load (%1)").arg(module.error) };
    // Two calls: the entry point returns the maker, and the maker builds the backend.
    return { reinterpret_cast<decltype(&ivraMediaBackendMaker)>(module.entry)()(), {} };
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
