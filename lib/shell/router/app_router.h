#pragma once

class QWidget;

namespace ivra::ui {
class Navigator;
class Router;
} // namespace ivra::ui

namespace ivra::shell {

// The app's router, registered by whoever makes it, so that pages reach it without knowing the
// route table.
void registerAppRouter(ui::Router *router);
// The router registered last, while it exists; null otherwise.
[[nodiscard]] ui::Router *appRouter();
// Its root navigator, for dialogs opened where no page is at hand.
[[nodiscard]] ui::Navigator *appNavigatorKey();
// The router holding context, or the app's router when context is in none (or null).
[[nodiscard]] ui::Router *routerFor(QWidget *context);

} // namespace ivra::shell
