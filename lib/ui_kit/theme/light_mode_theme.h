#pragma once

#include "theme.h"

namespace ivra::shell {

class LightModeTheme final : public FlutterFlowTheme {
public:
    LightModeTheme();
};

} // namespace ivra::shell
