/*
 * Builds the sheet's content, wraps it in a SheetLayer and pushes that as a route, whose result is
 * the returned task. Without a navigator, a builder or content, the task is ready at once with a
 * default Value.
 */
#include "sheets.h"

#include "sheet_layer.h"

#include <ui/navigation/navigator.h>
#include <ui/navigation/route.h>

#include <ui/ui_log.h>

namespace ivra::ui {

QCoro::Task<Value> showModalBottomSheet(QWidget *context, const WidgetBuilder &builder, SheetOptions options)
{
    Navigator *navigator = Navigator::of(context);
    // The builder runs only once a navigator is found, so no content is made that nothing would
    // own.
    QWidget *content = navigator && builder ? builder() : nullptr;
    if (!content) {
        if (!navigator)
            log(lcUi(), QStringLiteral("sheet: no navigator above the context"));
        return ValueCompleter::ready(Value());
    }
    auto *layer = new SheetLayer(content, options.barrierColor, options.isDismissible,
        { options.heightFraction, options.scrollControlled, options.enableDrag, options.maxWidth,
            options.backgroundColor, options.dragExtent });
    RouteOptions route;
    route.kind = RouteOptions::Kind::Sheet;
    route.transition = RouteTransition::custom(SheetOptions::kEnterMs, SheetOptions::kExitMs);
    route.dismissible = options.isDismissible;
    Route *pushed = navigator->pushRoute(layer, std::move(route));
    // The route comes into being with the push, so the layer can be tied to its animation only
    // now.
    layer->follow(pushed);
    return pushed->result();
}

} // namespace ivra::ui
