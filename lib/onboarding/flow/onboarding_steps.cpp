/*
 * Gives the steps their text names and builds the paths of their voice recordings.
 */
#include "onboarding_steps.h"

namespace ivra::onboarding {

QString stepName(Step step)
{
    // Indexed by the step's value, so the names must keep the enum's order.
    static constexpr std::array<const char *, kStepCount> kNames = { "welcome", "name", "hookQ", "hookA", "country",
        "level", "uni", "major", "familiar", "tutor", "snap", "record", "study", "plan", "reviews", "notify" };
    return QString::fromLatin1(kNames[static_cast<int>(step)]);
}

QString voiceAsset(const QString &lang, const QString &step)
{
    // The step comes first in the file name: "ar" and "uni" give onb_uni_ar.mp3.
    return QStringLiteral("assets/audios/onb_%1_%2.mp3").arg(step, lang);
}

} // namespace ivra::onboarding
