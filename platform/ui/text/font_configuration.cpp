#include "font_configuration.h"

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

void useSystemFontConfiguration()
{
    FcConfig *config = loadSystemFontConfiguration();
    if (!config)
        return;
    FcConfigSetCurrent(config); // takes a reference of its own
    FcConfigDestroy(config);
}

} // namespace ivra::ui
