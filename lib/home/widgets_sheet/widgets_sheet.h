#pragma once

#include "widget_previews.h"

#include <QWidget>

namespace ivra::home {

// What the previews show, from the user document, the app state and the card cache.
[[nodiscard]] PreviewData widgetPreviewData();

// The gallery inside the widgets sheet: the home-screen and lock-screen previews, how to add a
// widget with the desktop's widget program, and a tip. With canPin each home-screen preview has
// a chip that adds that widget to the desktop.
class _Gallery final : public QWidget {
    Q_OBJECT
public:
    _Gallery(QWidget *parent, bool canPin);
    [[nodiscard]] QList<_Scaled *> previews() const;
};

} // namespace ivra::home
