#pragma once

#include "overlay_style.h"
#include "widget_builder.h"

#include <core/value.h>

#include <QColor>

#include <qcoro/qcorotask.h>

namespace ivra::ui {

class Route;

struct DialogOptions {
    static constexpr int kTransitionMs = 150;
    static constexpr int kGeneralTransitionMs = 200;

    // A tap on the barrier or Escape closes the dialog with null.
    bool barrierDismissible = true;
    QColor barrierColor = kDialogBarrier;
    // Fade in and out.
    int transitionMs = kTransitionMs;
    // On the outermost navigator above the context rather than the nearest one.
    bool useRootNavigator = true;
    // The content covers the whole navigator instead of being centred at its preferred size.
    bool fill = false;

    // A general dialog: full-area content, not dismissible, a 200 ms fade.
    [[nodiscard]] static DialogOptions general()
    {
        DialogOptions options;
        options.barrierDismissible = false;
        options.transitionMs = kGeneralTransitionMs;
        options.fill = true;
        return options;
    }
};

// Opens a dialog route over context's navigator and returns it at once, so the caller can
// later close exactly this route (Navigator::removeRoute) even when others were pushed above
// it; nullptr when context has no navigator or the builder made nothing.
Route *openDialog(QWidget *context, const WidgetBuilder &builder, DialogOptions options = {});

// Opens a dialog and completes with the value it is popped with; null when it is dismissed,
// closed by other navigation, or could not open.
QCoro::Task<Value> showDialog(QWidget *context, const WidgetBuilder &builder, DialogOptions options = {});

} // namespace ivra::ui
