#pragma once

#include <ui/navigation/route_state.h>

#include <core/value.h>

#include <QString>

class QWidget;

namespace ivra::shell {

class AppStateNotifier;

// Navigation helpers of the generated pages. Each finds the router holding context, or the
// app's router when context is in none.

// Goes to the named route, unless the page is gone (mounted false) or a sign-in is about to
// take the user back to the location notifier stores.
void goNamedAuth(const AppStateNotifier &notifier, QWidget *context, const QString &name, bool mounted,
    ui::ParameterList queryParameters = {}, Value extra = {});
// Pops when there is a page to go back to, else goes to "/".
void safePop(QWidget *context);
// Before a sign-in or sign-out that the page follows with its own navigation: the coming
// authentication change does not refresh the router, unless a stored location waits for it.
void prepareAuthEvent(AppStateNotifier &notifier);
// Whether a location to return to after signing in is stored.
[[nodiscard]] bool shouldRedirect(const AppStateNotifier &notifier);
void clearRedirectLocation(AppStateNotifier &notifier);

} // namespace ivra::shell
