#pragma once

#include <QString>

class QWidget;

namespace ivra::app {

// The font subset the first window needs beyond Latin letters for the interface language it
// will show (the stored one, else the system's): "arabic", "latin-ext", or empty.
[[nodiscard]] QString firstScreenScript();

// The system's font configuration and the fonts of the first window, before anything lays out
// text; later calls do nothing.
void prepareFirstScreenFonts();

// Prepares the first screen's fonts, then registers the rest, once the window has painted its
// first frame: that frame shows no text (every route fades in from nothing). Until then a
// headless capture does not count the window as settled.
void registerFontsAfterFirstFrame(QWidget *window);

} // namespace ivra::app
