/*
 * Records haptic kinds in call order, repeats included; lightImpact() and its siblings arrive here
 * through feedback().
 */
#pragma once

#include "haptics.h"

#include <vector>

namespace ivra::ui {

class FakeHaptics final : public Haptics {
public:
    void feedback(HapticKind kind) override { m_calls.push_back(kind); }
    [[nodiscard]] const std::vector<HapticKind> &calls() const { return m_calls; }
    void clear() { m_calls.clear(); }

private:
    std::vector<HapticKind> m_calls;
};

} // namespace ivra::ui
