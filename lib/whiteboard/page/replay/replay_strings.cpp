/*
 * Builds the replay sheet's labels from one language flag, inflecting step counts by hand and
 * composing the longer part labels from the shorter ones.
 */
#include "replay_strings.h"

namespace ivra::whiteboard {

QString WbReplayStrings::pick(const char *ar, const char *en) const
{
    return QString::fromUtf8(m_isAr ? ar : en);
}

QString WbReplayStrings::steps(int n) const
{
    if (!m_isAr)
        return n == 1 ? QStringLiteral("1 step") : QString::number(n) + QStringLiteral(" steps");
    if (n == 1)
        return QStringLiteral("خطوة واحدة");
    // The Arabic dual already says two, so no digit is printed.
    if (n == 2)
        return QStringLiteral("خطوتين");
    // 0 lands here as well, since the tests above take out just 1 and 2; 11 falls through to the
    // singular noun.
    if (n <= 10)
        return QString::number(n) + QStringLiteral(" خطوات");
    return QString::number(n) + QStringLiteral(" خطوة");
}

QString WbReplayStrings::part(int n) const
{
    // The literal carries the space before the number.
    return pick("الجزء ", "Part ") + QString::number(n);
}

QString WbReplayStrings::partOf(int n, int m) const
{
    return part(n) + pick(" من ", " of ") + QString::number(m);
}

QString WbReplayStrings::title() const
{
    return pick("إعادة الشرح", "Replay");
}

QString WbReplayStrings::subtitle() const
{
    return pick("اختر من وين يبدأ الشرح", "Choose where the explanation starts");
}

QString WbReplayStrings::play(bool fromStart) const
{
    return fromStart ? pick("شغل من البداية", "Play from the start") : pick("شغل من هنا", "Play from here");
}

} // namespace ivra::whiteboard
