#pragma once

#include <shell/router/ff_route.h>

#include <QList>

namespace ivra::base {
class FFAppState;
}

namespace ivra::legacy {

// The routes of the older onboarding questionnaire and its static and waiting pages, for the
// route table. The questionnaire keeps its answers in state.
[[nodiscard]] QList<shell::FFRoute> legacyRoutes(base::FFAppState &state);

} // namespace ivra::legacy
