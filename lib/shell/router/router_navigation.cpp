#include "router_navigation.h"

#include "app_state_notifier.h"
#include <shell/router/app_router.h>

#include <ui/navigation/route.h>
#include <ui/navigation/router.h>

namespace ivra::shell {

void goNamedAuth(const AppStateNotifier &notifier, QWidget *context, const QString &name, bool mounted,
    ui::ParameterList queryParameters, Value extra)
{
    if (!mounted || shouldRedirect(notifier))
        return;
    // A page the router has already left (a stored location took the student on after the
    // sign-in) is gone, even while its exit transition still shows it.
    if (const ui::Route *route = context ? ui::Route::of(context) : nullptr; route && !route->isActive())
        return;
    if (ui::Router *router = routerFor(context))
        router->goNamed(name, std::move(queryParameters), std::move(extra));
}

void safePop(QWidget *context)
{
    ui::Router *router = routerFor(context);
    if (!router)
        return;
    if (router->canPop())
        router->pop();
    else
        router->go(QStringLiteral("/"));
}

void prepareAuthEvent(AppStateNotifier &notifier)
{
    if (!shouldRedirect(notifier))
        notifier.setRefreshOnAuthChange(false);
}

bool shouldRedirect(const AppStateNotifier &notifier)
{
    return notifier.pendingLocation().has_value();
}

void clearRedirectLocation(AppStateNotifier &notifier)
{
    notifier.clearRedirectLocation();
}

} // namespace ivra::shell
