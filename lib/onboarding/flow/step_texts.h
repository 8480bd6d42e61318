#pragma once

#include "onboarding_flow.h"

#include <QString>

namespace ivra::onboarding {

// What the current step says: its heading, the line under it and its main button's label.
struct StepTexts {
    QString title;
    QString subtitle; // empty: none
    QString cta;
    QString secondary; // empty: no text button under the main one
};

[[nodiscard]] StepTexts stepTexts(const OnboardingFlow &flow);

} // namespace ivra::onboarding
