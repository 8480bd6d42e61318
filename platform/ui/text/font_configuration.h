#pragma once

#include <fontconfig/fontconfig.h>

namespace ivra::ui {

// The system's font configuration with its fonts, loaded as FcInit() loads it but without also
// parsing the configuration templates (conf.avail) that FcInit() reads only to describe them:
// about a third of fontconfig's start, which comes before the first frame. Null when the
// configuration does not load cleanly or names no cache folder (FcInit() then falls back on
// settings of its own). The caller owns it (FcConfigDestroy).
[[nodiscard]] FcConfig *loadSystemFontConfiguration();

// Starts loading that configuration on a thread of its own, so the parse overlaps the rest of
// the start; useSystemFontConfiguration() takes it.
void beginLoadingSystemFontConfiguration();

// Makes that configuration fontconfig's current one (the one begun above, waiting for it, else
// loaded now), else leaves it to FcInit(). Once per process, and only before anything in the
// process has used fontconfig: what that loaded would not be replaced.
void useSystemFontConfiguration();

} // namespace ivra::ui
