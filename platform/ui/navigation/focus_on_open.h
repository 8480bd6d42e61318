#pragma once

class QWidget;

namespace ivra::ui {

// Gives field the keyboard focus once it is on screen, so typing reaches it without a click:
// on the next turn of the event loop when it shows now (after the route that holds it took the
// focus on its push), else when it next shows. Once only. The focus stays where it is when the
// field's route is covered by another, when a popup is open, when another text field holds it,
// or when the field is gone, hidden or disabled by then.
void focusOnOpen(QWidget *field);

} // namespace ivra::ui
