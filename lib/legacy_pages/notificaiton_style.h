#pragma once

#include <ui_kit/kit/colors.h>

#include <QColor>

// The notification page's own colours.
namespace ivra::legacy {

// The system prompt's look: a pale translucent box with hairlines and blue buttons.
inline constexpr QColor kPromptFill = kit::argb(0xF2F2F2F7);
inline constexpr QColor kPromptLine = kit::argb(0x4D3C3C43);
inline constexpr QColor kPromptBlue = kit::argb(0xFF007AFF);

} // namespace ivra::legacy
