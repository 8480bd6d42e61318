/*
 * A theme that differs from its base only in its colours.
 */
#pragma once

#include "theme.h"

namespace ivra::kit {

class LightModeTheme final : public FlutterFlowTheme {
public:
    LightModeTheme();
};

} // namespace ivra::kit
