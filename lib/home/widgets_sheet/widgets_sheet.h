#pragma once

#include "widget_previews.h"

#include <QWidget>

namespace ivra::base {
class FFAppState;
}

namespace ivra::home {

// What the previews show, from the user document, state and the card cache.
[[nodiscard]] PreviewData widgetPreviewData(const base::FFAppState &state);

// The gallery inside the widgets sheet: the home-screen and lock-screen previews, how to add a
// widget with the desktop's widget program, and a tip. With canPin each home-screen preview has
// a chip that adds that widget to the desktop.
class WidgetsGallery final : public QWidget {
    Q_OBJECT
public:
    WidgetsGallery(QWidget *parent, const base::FFAppState &state, bool canPin);
    [[nodiscard]] QList<WidgetPreview *> previews() const;
};

} // namespace ivra::home
