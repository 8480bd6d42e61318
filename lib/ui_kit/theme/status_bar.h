#pragma once

#include "theme.h"

#include <optional>

namespace ivra::kit {

// Called on every page build: applies the status-bar brightness when the theme's brightness
// differs from the one applied last. A desktop window has no system status bar, so applying
// only records the brightness.
void fixStatusBarOniOS16AndBelow();

// The brightness applied last; absent before the first page.
[[nodiscard]] std::optional<Brightness> appliedStatusBarBrightness();

} // namespace ivra::kit
