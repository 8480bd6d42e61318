#include "ff_route.h"

#include "app_state_notifier.h"
#include "route_page.h"
#include <base/transition_info.h>

namespace ivra::shell {

namespace {
constexpr int kReverseTransitionMs = 300;
}

ui::PageBuilder FFRoute::pageBuilder(AppStateNotifier &appStateNotifier, const Clock &clock, PageWrapper wrap) const
{
    return [notifier = &appStateNotifier, clock = &clock, resolvers = resolvers, build = buildPage, framing = framing,
               wrap = std::move(wrap)](const ui::RouteState &state) {
        return new RoutePage(nullptr, *notifier, *clock, FFParameters(state, resolvers), build, framing, wrap);
    };
}

ui::RouteDefinition FFRoute::toRoute(AppStateNotifier &appStateNotifier, const Clock &clock, PageWrapper wrap) const
{
    ui::RouteDefinition route;
    route.name = name;
    route.path = path;
    route.builder = pageBuilder(appStateNotifier, clock, std::move(wrap));
    route.redirect = [notifier = &appStateNotifier, signInNeeded = needsSignIn](
                         const ui::RouteState &state) -> std::optional<QString> {
        if (notifier->shouldRedirect()) {
            const QString location = *notifier->pendingLocation();
            notifier->clearRedirectLocation();
            return location;
        }
        if (signInNeeded && !notifier->loggedIn()) {
            notifier->setRedirectLocationIfUnset(state.location);
            return kSignInRedirectLocation;
        }
        return std::nullopt;
    };
    route.transition = [](const ui::RouteState &state) {
        const base::TransitionInfo info = base::TransitionInfo::fromExtra(state.extra);
        return info.animated ? ui::RouteTransition::fade(info.durationMs, kReverseTransitionMs)
                             : ui::RouteTransition::platform();
    };
    return route;
}

} // namespace ivra::shell
