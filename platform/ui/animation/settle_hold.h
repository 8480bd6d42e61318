#pragma once

namespace ivra::ui {

// Marks work that is still changing what the window shows (an animation that ends, the
// splash's wait). A headless capture waits until no hold is left, so it shows the page a
// student would look at rather than a frame of its entrance.
class SettleHold {
public:
    SettleHold();
    ~SettleHold();
    SettleHold(const SettleHold &) = delete;
    SettleHold &operator=(const SettleHold &) = delete;

    // Holds alive in the whole process.
    [[nodiscard]] static int count();
};

} // namespace ivra::ui
