#pragma once

#include "ff_parameters.h"

#include <ui/navigation/route_definition.h>

#include <QString>

#include <functional>

class QWidget;

namespace ivra {
class Clock;
}

namespace ivra::shell {

class AppStateNotifier;

// The location a signed-out user is sent to from a route that needs an account.
inline const QString kSignInRedirectLocation = QStringLiteral("/welcomepage1Copy");

// Whether the router frames a page for wide screens or the page lays itself out for them.
enum class PageFraming { Framed, SelfSized };

// Puts a built page inside what every routed page is shown in; takes the page over.
using PageWrapper = std::function<QWidget *(QWidget *page)>;

// One row of the route table.
struct FFRoute {
    using PageBuilder = std::function<QWidget *(const FFParameters &params)>;

    QString name;
    QString path;
    bool needsSignIn = false;
    PageBuilder buildPage;
    PageFraming framing = PageFraming::Framed;
    // Parameters read asynchronously (documents) before the page is built for good.
    ParamResolvers resolvers = {};

    // The router's route: the redirects for a stored location and for signing in, the page
    // under the splash (on clock) and the wide-screen frame, and the transition the extra data
    // asks for. Each built page goes into wrap, when given.
    [[nodiscard]] ui::RouteDefinition toRoute(
        AppStateNotifier &appStateNotifier, const Clock &clock, PageWrapper wrap = {}) const;
    // The page alone, for the router's error page.
    [[nodiscard]] ui::PageBuilder pageBuilder(
        AppStateNotifier &appStateNotifier, const Clock &clock, PageWrapper wrap = {}) const;
};

} // namespace ivra::shell
