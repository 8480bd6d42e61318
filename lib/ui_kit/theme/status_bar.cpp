/*
 * Records the theme's current brightness in one process-wide value; recording an equal one changes
 * nothing.
 */
#include "status_bar.h"

namespace ivra::kit {

namespace {

std::optional<Brightness> s_applied;

} // namespace

void fixStatusBarOniOS16AndBelow()
{
    s_applied = themeBrightness();
}

std::optional<Brightness> appliedStatusBarBrightness()
{
    return s_applied;
}

} // namespace ivra::kit
