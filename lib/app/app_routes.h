#pragma once

#include <shell/router/ff_route.h>

#include <QList>

namespace ivra::shell {
class AppStateNotifier;
}

namespace ivra::app {

// The page of "/": the tab shell when signed in, the signed-out start page otherwise.
[[nodiscard]] shell::FFRoute::PageBuilder initialPageBuilder(shell::AppStateNotifier &appStateNotifier);

// The route table, one row per page that exists.
[[nodiscard]] QList<shell::FFRoute> appRoutes(shell::AppStateNotifier &appStateNotifier);

} // namespace ivra::app
