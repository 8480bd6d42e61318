#pragma once

#include <core/change_notifier.h>

#include <QString>

#include <optional>

namespace ivra::whiteboard {

// The saved session another screen asks the whiteboard page to open (the home tab, a ready
// notification). The page listens, takes the id and sets the value back to none; a request set
// before the page exists waits for it.
[[nodiscard]] ValueNotifier<std::optional<QString>> &whiteboardOpenRequest();

} // namespace ivra::whiteboard
