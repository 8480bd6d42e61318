#pragma once

#include "widget_previews.h"

#include <backend/records/users_record.h>

#include <QWidget>

#include <optional>

namespace ivra::base {
class FFAppState;
}

namespace ivra::ui {
class Haptics;
}

namespace ivra::home {

// What the previews show, from the signed-in user's document, state and the card cache.
[[nodiscard]] PreviewData widgetPreviewData(
    const base::FFAppState &state, const std::optional<backend::UsersRecord> &user);

// The gallery inside the widgets sheet: the home-screen and lock-screen previews, how to add a
// widget with the desktop's widget program, and a tip. With canPin each home-screen preview has
// a chip that adds that widget to the desktop.
class _Gallery final : public QWidget {
    Q_OBJECT
public:
    // haptics feels the add chips' taps; nullptr: not felt.
    _Gallery(QWidget *parent, const base::FFAppState &state, const std::optional<backend::UsersRecord> &user,
        bool canPin, ui::Haptics *haptics);
    [[nodiscard]] QList<_Scaled *> previews() const;
};

} // namespace ivra::home
