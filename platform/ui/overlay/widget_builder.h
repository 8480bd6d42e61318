#pragma once

#include <functional>

class QWidget;

namespace ivra::ui {

// Makes the content of a dialog, sheet or message; the overlay takes ownership of it.
using WidgetBuilder = std::function<QWidget *()>;

} // namespace ivra::ui
