#include "thinking_progress.h"

#include <ui/animation/curves.h>

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace ivra::kit {

double ThinkingProgress::fraction(double t)
{
    return ui::Curves::easeOutCubic.transform(t) * kCeiling;
}

QString ThinkingProgress::label(double fraction)
{
    return QString::number(std::lround(fraction * 100)) + QLatin1Char('%');
}

int ThinkingProgress::step(double fraction, int n)
{
    // Only the answer finishes the last step: a full bar still shows it in progress.
    return qBound(0, int(std::floor((fraction * n) / kCeiling)), std::max(0, n - 1));
}

} // namespace ivra::kit
