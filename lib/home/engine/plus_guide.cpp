/*
 * Keeps in the preferences whether the walkthrough was shown, and works out its card and pointer
 * from the content width and the button's centre.
 */
#include "plus_guide.h"

#include <core/preferences.h>

#include <algorithm>

namespace ivra::home {

QCoro::Task<bool> IvraPlusGuide::seen(const Preferences *prefs)
{
    const QString key = QString::fromLatin1(kSeenKey);
    if (prefs->unreadable() || prefs->hasWrongType(key, Value::Type::Bool))
        co_return true;
    co_return prefs->getBool(key).value_or(false);
}

void IvraPlusGuide::markSeen(Preferences &prefs)
{
    prefs.setBool(QString::fromLatin1(kSeenKey), true);
}

PlusGuidePlacement plusGuidePlacement(double available, std::optional<double> plusCenterX, bool rtl)
{
    const double w = std::min(available, kGuideMaxWidth);
    double x = plusCenterX.value_or(rtl ? 68 : available + kGuideContentPadding - 50);
    x -= kGuideContentPadding;
    // With 600 available, left to right and no centre given, x is 550: left would be 206 but is
    // held to 200, so the pointer sits at 339.
    const double left = std::clamp(rtl ? x - kGuideReach : x - w + kGuideReach, 0.0, std::max(0.0, available - w));
    const double pointer = std::clamp(x - left - kPointerWidth / 2, 22.0, std::max(22.0, w - 44));
    return { left, w, pointer };
}

} // namespace ivra::home
