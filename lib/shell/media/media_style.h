#pragma once

#include <ui_kit/kit/colors.h>

#include <QColor>

// The media widgets' own colours.
namespace ivra::shell {

inline constexpr QColor kAudioInactiveTrack = kit::argb(0xFFE0E0E0); // the audio player's slider

} // namespace ivra::shell
