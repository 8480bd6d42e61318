#pragma once

#include <QLatin1StringView>
#include <Qt>

namespace ivra::kit {

// The style sheet's sub-controls of a horizontal slider's track from its start edge to the handle
// (filled) and on from the handle (empty). Qt's "sub-page" is the part left of the handle whatever
// the direction, so right to left the filled part is the "add-page".
[[nodiscard]] inline QLatin1StringView sliderFilledPart(Qt::LayoutDirection direction)
{
    return direction == Qt::RightToLeft ? QLatin1StringView("add-page") : QLatin1StringView("sub-page");
}

[[nodiscard]] inline QLatin1StringView sliderEmptyPart(Qt::LayoutDirection direction)
{
    return direction == Qt::RightToLeft ? QLatin1StringView("sub-page") : QLatin1StringView("add-page");
}

} // namespace ivra::kit
