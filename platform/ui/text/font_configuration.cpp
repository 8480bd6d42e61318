#include "font_configuration.h"

#include <future>
#include <utility>

namespace ivra::ui {

namespace {

bool namesCacheFolder(FcConfig *config)
{
    FcStrList *folders = FcConfigGetCacheDirs(config);
    const bool any = folders && FcStrListNext(folders);
    if (folders)
        FcStrListDone(folders);
    return any;
}

// The configuration begun on its own thread. One the start never took (it ended first) is
// waited for and let go at exit.
struct PendingConfiguration {
    std::future<FcConfig *> loaded;

    ~PendingConfiguration()
    {
        if (!loaded.valid())
            return;
        if (FcConfig *config = loaded.get())
            FcConfigDestroy(config);
    }
};

PendingConfiguration &pending()
{
    static PendingConfiguration configuration;
    return configuration;
}

} // namespace

FcConfig *loadSystemFontConfiguration()
{
    FcConfig *config = FcConfigCreate();
    if (config && FcConfigParseAndLoad(config, nullptr, FcTrue) && namesCacheFolder(config)
        && FcConfigBuildFonts(config))
        return config;
    if (config)
        FcConfigDestroy(config);
    return nullptr;
}

void beginLoadingSystemFontConfiguration()
{
    if (!pending().loaded.valid())
        pending().loaded = std::async(std::launch::async, &loadSystemFontConfiguration);
}

void useSystemFontConfiguration()
{
    static bool used = false;
    if (std::exchange(used, true))
        return;
    FcConfig *config = pending().loaded.valid() ? pending().loaded.get() : loadSystemFontConfiguration();
    if (!config)
        return;
    FcConfigSetCurrent(config); // takes a reference of its own
    FcConfigDestroy(config);
}

} // namespace ivra::ui
