#pragma once

#include "theme.h"

namespace ivra::shell {

class DarkModeTheme final : public FlutterFlowTheme {
public:
    DarkModeTheme();
};

} // namespace ivra::shell
