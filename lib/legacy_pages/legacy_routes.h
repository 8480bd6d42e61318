#pragma once

#include <shell/router/ff_route.h>

#include <QList>

namespace ivra::legacy {

// The routes of the older onboarding questionnaire and its static and waiting pages, for the
// route table.
[[nodiscard]] QList<shell::FFRoute> legacyRoutes();

} // namespace ivra::legacy
