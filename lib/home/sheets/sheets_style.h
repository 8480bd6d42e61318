#pragma once

#include <ui_kit/kit/box_decoration.h>
#include <ui_kit/kit/colors.h>

#include <QColor>

// The home sheets' own colours.
namespace ivra::home {

inline constexpr QColor kSheetTrack = kit::argb(0xFFE9EBF5); // the progress bars' track

// The progress sheet's stat cards: white, with the kit's card shadow.
inline const kit::BoxDecoration kStatCard = kit::ivraCard(22);

} // namespace ivra::home
