#pragma once

#include <cstddef>

namespace ivra::ui {

enum class HapticKind { LightImpact, MediumImpact, HeavyImpact, SelectionClick };

// Touch feedback. A desktop has no vibration motor, so this base is a silent no-op.
class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void feedback(HapticKind kind) { (void)kind; }

    void lightImpact() { feedback(HapticKind::LightImpact); }
    void mediumImpact() { feedback(HapticKind::MediumImpact); }
    void heavyImpact() { feedback(HapticKind::HeavyImpact); }
    void selectionClick() { feedback(HapticKind::SelectionClick); }
};

// The haptics a builder hands a widget in its options: the device's, or nullptr said out loud for
// none. It has no default, so options that leave it out do not compile.
class GivenHaptics {
public:
    GivenHaptics(Haptics *haptics)
        : m_haptics(haptics)
    {
    }
    GivenHaptics(std::nullptr_t)
        : m_haptics(nullptr)
    {
    }

    operator Haptics *() const { return m_haptics; }

private:
    Haptics *m_haptics;
};

// Feedback from haptics a widget was given, if it was given any.
inline void feel(Haptics *haptics, HapticKind kind)
{
    if (haptics)
        haptics->feedback(kind);
}

} // namespace ivra::ui
