#pragma once

#include "solution_item.h"

#include <QWidget>

#include <functional>

namespace ivra::solve {

// One saved solution in the grid: subject chip and date, heading, preview and the solved-in
// chip. It fades and rises in after a delay that grows with its place in the list.
class SolutionCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxStagger = 8;
    static constexpr int kStaggerMs = 60;
    static constexpr int kFadeMs = 600;
    static constexpr double kRise = 14;

    SolutionCard(QWidget *parent, IvraSolutionItem item, int index, std::function<void()> onOpen,
        std::function<void()> onTime);

    [[nodiscard]] const IvraSolutionItem &item() const { return m_item; }
    [[nodiscard]] bool hasTimeChip() const { return m_item.solvedInSeconds > 0; }
    // Where the solved-in chip is drawn; empty without one.
    [[nodiscard]] QRect timeChipRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    [[nodiscard]] QString timeText() const;

    IvraSolutionItem m_item;
    std::function<void()> m_onOpen;
    std::function<void()> m_onTime;
};

} // namespace ivra::solve
