#pragma once

#include "widget_previews.h"

#include <backend/records/users_record.h>

#include <QWidget>

#include <optional>

namespace ivra::base {
class FFAppState;
}

namespace ivra::ui {
class Device;
}

namespace ivra::home {

// What the previews show, from the signed-in user's document, state and the card cache.
[[nodiscard]] PreviewData widgetPreviewData(
    const base::FFAppState &state, const std::optional<backend::UsersRecord> &user);

// The gallery inside the widgets sheet: the home-screen and lock-screen previews, how to add a
// widget with the desktop's widget program, and a tip. With canPin each home-screen preview has
// a chip that adds that widget to the desktop.
class WidgetsGallery final : public QWidget {
    Q_OBJECT
public:
    // device takes the widgets added and feels the add chips' taps; clock dates the previews.
    WidgetsGallery(QWidget *parent, const base::FFAppState &state, const std::optional<backend::UsersRecord> &user,
        bool canPin, ui::Device &device, const Clock &clock);
    [[nodiscard]] QList<WidgetPreview *> previews() const;
};

} // namespace ivra::home
