#pragma once

class QWidget;

namespace ivra::ui {

// The widget a widget is shown inside: its parent widget, or for a widget embedded in a
// graphics scene (a scaled subtree) the view showing that scene. Per-subtree settings such as
// ticker mode and media-query overrides follow this chain.
[[nodiscard]] QWidget *visualParent(const QWidget *widget);

} // namespace ivra::ui
