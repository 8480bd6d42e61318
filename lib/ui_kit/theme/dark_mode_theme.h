/*
 * A theme that differs from its base only in its colours.
 */
#pragma once

#include "theme.h"

namespace ivra::kit {

class DarkModeTheme final : public FlutterFlowTheme {
public:
    DarkModeTheme();
};

} // namespace ivra::kit
