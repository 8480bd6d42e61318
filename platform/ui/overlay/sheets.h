#pragma once

#include "overlay_style.h"
#include "widget_builder.h"

#include <core/value.h>

#include <QColor>

#include <qcoro/qcorotask.h>

#include <optional>

namespace ivra::ui {

struct SheetExtentRange {
    double min = 0;
    double max = 1;
};

struct SheetOptions {
    static constexpr int kEnterMs = 250;
    static constexpr int kExitMs = 200;

    // Height as a share of the navigator's; otherwise the content's preferred height.
    std::optional<double> heightFraction;
    // May grow to the full height; otherwise at most 9/16 of it.
    bool scrollControlled = false;
    // Dragging the sheet down past half its height closes it.
    bool enableDrag = true;
    // A tap on the barrier or Escape closes it with null.
    bool isDismissible = true;
    QColor backgroundColor = Qt::white;
    QColor barrierColor = kSheetBarrier;
    // 0: as wide as the navigator; otherwise centred at most this wide.
    int maxWidth = 0;
    // With a range, dragging resizes the sheet between these shares of the navigator's height,
    // starting at heightFraction; dragged down past the smaller one it closes as above.
    std::optional<SheetExtentRange> dragExtent;
};

// Slides a sheet up from the bottom of context's navigator and completes with the value it is
// popped with; null when it is dismissed or closed by other navigation.
QCoro::Task<Value> showModalBottomSheet(QWidget *context, const WidgetBuilder &builder, SheetOptions options = {});

} // namespace ivra::ui
