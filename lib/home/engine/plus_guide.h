#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace ivra {
class Preferences;
} // namespace ivra

namespace ivra::home {

// The one-time walkthrough of the home tab's plus button: whether it was shown. Static only.
class IvraPlusGuide {
public:
    IvraPlusGuide() = delete;

    static constexpr auto kSeenKey = "ivra_plus_guide_seen";
    // The object name of the plus button while a walkthrough may point at it.
    static constexpr auto kPlusKey = "iconF6j0yd64";

    // True when stored as seen, and when the preferences cannot be read, be it the whole file
    // or the flag: a broken store never shows the walkthrough.
    [[nodiscard]] static QCoro::Task<bool> seen(const Preferences *prefs);
    static void markSeen(Preferences &prefs);
};

// Where the walkthrough's card and its pointer sit in the overlay's content area.
struct PlusGuidePlacement {
    double cardLeft = 0;
    double cardWidth = 0;
    double pointerLeft = 0; // from the card's left edge
};

inline constexpr double kGuideMaxWidth = 400;
inline constexpr double kGuideReach = 56; // how far the card's near edge lies beyond the button's centre
inline constexpr double kGuideContentPadding = 18;
inline constexpr double kPointerWidth = 22;
inline constexpr double kPointerHeight = 11;

// available: the content area's width; plusCenterX: the button's centre in window coordinates,
// absent when it is not laid out.
[[nodiscard]] PlusGuidePlacement plusGuidePlacement(double available, std::optional<double> plusCenterX, bool rtl);

} // namespace ivra::home
