#pragma once

#include <shell/router/ff_route.h>

#include <QList>

namespace ivra::shell {

class AppStateNotifier;

// The page of "/": the tab shell when signed in, the signed-out start page otherwise.
[[nodiscard]] FFRoute::PageBuilder initialPageBuilder(AppStateNotifier &appStateNotifier);

// The route table, one row per page that exists.
[[nodiscard]] QList<FFRoute> appRoutes(AppStateNotifier &appStateNotifier);

} // namespace ivra::shell
