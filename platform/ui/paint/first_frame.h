#pragma once

#include <functional>

class QObject;
class QWidget;

namespace ivra::ui {

// Calls done once, on the event loop's turn after window's first frame reached the screen (the
// first exposure of its native window, which paints it). Paints into pictures or images before
// that, such as a page taking a picture of itself as it shows, do not count. Nothing is called
// if window or context goes first.
void afterFirstFrame(QWidget *window, QObject *context, std::function<void()> done);

} // namespace ivra::ui
