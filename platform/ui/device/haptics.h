#pragma once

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

// Feedback from haptics a widget was given, if it was given any.
inline void feel(Haptics *haptics, HapticKind kind)
{
    if (haptics)
        haptics->feedback(kind);
}

} // namespace ivra::ui
