#pragma once

#include <ui_kit/kit/box_decoration.h>
#include <ui_kit/kit/colors.h>

// The lecture mock-ups' own looks; the rest are the kit's.
namespace ivra::lectures {

// The recording summary's action tiles: their corners and the shadow each casts.
inline constexpr int kActionTileRadius = 18;
inline const kit::BoxShadow kActionTileShadow { kit::withAlpha(Qt::black, 0.18), QPointF(0, 6), 16, 0 };

} // namespace ivra::lectures
