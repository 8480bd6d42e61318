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

// Registers the fonts the first window left out once it has painted its first frame; until
// then a headless capture does not count the window as settled.
void registerRemainingFontsAfterFirstFrame(QWidget *window);

} // namespace ivra::app
