#pragma once

#include <fontconfig/fontconfig.h>

namespace ivra::ui {

// The system's font configuration with its fonts, loaded as FcInit() loads it but without also
// parsing the configuration templates (conf.avail) that FcInit() reads only to describe them:
// about a third of fontconfig's start, which comes before the first frame. Null when the
// configuration does not load cleanly or names no cache folder (FcInit() then falls back on
// settings of its own). The caller owns it (FcConfigDestroy).
[[nodiscard]] FcConfig *loadSystemFontConfiguration();

// Makes that configuration fontconfig's current one, else leaves it to FcInit(). Only before
// anything in the process has used fontconfig: what it loaded would not be replaced.
void useSystemFontConfiguration();

} // namespace ivra::ui
