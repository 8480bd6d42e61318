#pragma once

#include "onboarding_flow.h"

#include <QString>

namespace ivra::onboarding {

// What a step says: its heading, the line under it and its main button's label.
struct StepTexts {
    QString title;
    QString subtitle; // empty: none
    QString cta;
    QString secondary; // empty: no text button under the main one
};

// With the answers so far; step is the current one unless a coming one is prepared.
[[nodiscard]] StepTexts stepTexts(const OnboardingFlow &flow, Step step);
[[nodiscard]] inline StepTexts stepTexts(const OnboardingFlow &flow)
{
    return stepTexts(flow, flow.step());
}

} // namespace ivra::onboarding
