#pragma once

#include <Qt>

namespace ivra::ui {

// Mirrors the whole app (layouts, scaled subtrees, dialogs) for right-to-left languages.
void setAppDirection(Qt::LayoutDirection direction);
[[nodiscard]] Qt::LayoutDirection appDirection();

} // namespace ivra::ui
