#pragma once

#include <shell/router/ff_route.h>

#include <QList>
#include <QString>

#include <optional>

class QWidget;

namespace ivra::ui {
class Navigator;
class Router;
} // namespace ivra::ui

namespace ivra::shell {
class AppStateNotifier;
}

namespace ivra::app {

// The app's router over the route table: "/" first unless the host was launched with another
// location, widget links turned into pending actions before matching, redirects re-run on
// every notification of appStateNotifier, and the page of "/" for any location that matches
// no route.
[[nodiscard]] ui::Router *createRouter(
    shell::AppStateNotifier &appStateNotifier, QWidget *parent, std::optional<QString> launchLocation = std::nullopt);
// The same over a given table.
[[nodiscard]] ui::Router *createRouter(shell::AppStateNotifier &appStateNotifier, QWidget *parent,
    std::optional<QString> launchLocation, const QList<shell::FFRoute> &routes);

} // namespace ivra::app
