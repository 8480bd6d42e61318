/*
 * Turns dialog options into a route: openDialog wraps the built content in a DialogLayer and
 * pushes it on the chosen navigator, and showDialog waits for that route's result.
 */
#include "dialogs.h"

#include "dialog_layer.h"

#include <ui/navigation/navigator.h>
#include <ui/navigation/route.h>

#include <ui/ui_log.h>

namespace ivra::ui {

Route *openDialog(QWidget *context, const WidgetBuilder &builder, DialogOptions options)
{
    Navigator *navigator = Navigator::of(context, options.useRootNavigator);
    if (!navigator) {
        log(lcUi(), QStringLiteral("dialog: no navigator above the context"));
        return nullptr;
    }
    // Built only once a navigator is found, so a failed lookup leaves no widget without an owner.
    QWidget *content = builder ? builder() : nullptr;
    if (!content)
        return nullptr;
    RouteOptions route;
    route.kind = RouteOptions::Kind::Dialog;
    route.transition = RouteTransition::fade(options.transitionMs, options.transitionMs);
    route.dismissible = options.barrierDismissible;
    return navigator->pushRoute(
        new DialogLayer(content, options.barrierColor, options.barrierDismissible, options.fill), std::move(route));
}

QCoro::Task<Value> showDialog(QWidget *context, const WidgetBuilder &builder, DialogOptions options)
{
    Route *route = openDialog(context, builder, std::move(options));
    // A dialog that did not open completes at once with a null value.
    return route ? route->result() : ValueCompleter::ready(Value());
}

} // namespace ivra::ui
