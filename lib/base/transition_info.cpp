/*
 * Writes a page transition into a Value map and reads it back, falling back to the default when
 * the map is missing.
 */
#include "transition_info.h"

#include <algorithm>

namespace ivra::base {

namespace {
const QString kAnimated = QStringLiteral("hasTransition");
const QString kKind = QStringLiteral("transitionType");
const QString kDuration = QStringLiteral("duration");
const QString kFade = QStringLiteral("fade");
// A longer fade is a malformed value, not a wish.
constexpr qint64 kMaxDurationMs = 60 * 1000;
} // namespace

Value TransitionInfo::toValue() const
{
    return ValueMap { { kAnimated, animated }, { kKind, kFade }, { kDuration, durationMs } };
}

TransitionInfo TransitionInfo::fromExtra(const Value &extra)
{
    const Value info = extra[kTransitionInfoKey];
    if (!info.isMap())
        return appDefault();
    TransitionInfo out;
    out.animated = info[kAnimated].toBool();
    // Clamped while still 64 bits wide, so narrowing to int cannot overflow: 90000 becomes 60000,
    // -5 becomes 0, and 300 is passed as the fallback.
    out.durationMs = int(std::clamp<qint64>(info[kDuration].toInt(out.durationMs), 0, kMaxDurationMs));
    return out;
}

} // namespace ivra::base
