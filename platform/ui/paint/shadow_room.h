#pragma once

class QWidget;

namespace ivra::ui {

// A container that paints nothing of its own (a column, a frame that only holds its child) lets
// the shadows of what it holds reach past its edges, to be painted by an ancestor with room.
void letShadowsThrough(QWidget *container);
[[nodiscard]] bool letsShadowsThrough(const QWidget *widget);

} // namespace ivra::ui
