#pragma once

#include "solution_item.h"

#include <ui_kit/kit/pressable.h>

#include <functional>

namespace ivra::ui {
class Haptics;
}

namespace ivra::solve {

// One saved solution in the grid: subject chip and date, heading, preview and the solved-in
// chip, which is a button of its own. It fades and rises in after a delay that grows with its
// place in the list, and goes by its heading.
class SolutionCard final : public kit::IvraPressable {
    Q_OBJECT
public:
    static constexpr int kMaxStagger = 8;
    static constexpr int kStaggerMs = 60;
    static constexpr int kFadeMs = 600;
    static constexpr double kRise = 14;

    // haptics feels the card's tap; nullptr: not felt.
    SolutionCard(QWidget *parent, IvraSolutionItem item, int index, std::function<void()> onOpen,
        std::function<void()> onTime, ui::Haptics *haptics);

    [[nodiscard]] const IvraSolutionItem &item() const { return m_item; }
    [[nodiscard]] bool hasTimeChip() const { return m_item.solvedInSeconds > 0; }
    // Where the solved-in chip is drawn; empty without one.
    [[nodiscard]] QRect timeChipRect() const;
    // The solved-in chip's tap area; none without a chip.
    [[nodiscard]] QWidget *timeChip() const { return m_timeChip; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    [[nodiscard]] QString timeText() const;
    void placeTimeChip();

    IvraSolutionItem m_item;
    kit::IvraPressable *m_timeChip = nullptr;
};

} // namespace ivra::solve
