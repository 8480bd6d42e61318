#pragma once

#include <QRectF>
#include <QStringList>

#include <array>
#include <functional>

class QWidget;

namespace ivra::kit {
class IvraPressable;
struct IvraPressStyle;
} // namespace ivra::kit

namespace ivra::app {

// The four tab buttons laid over a painted rail or bar: each paints nothing but the kit's focus
// ring, so Tab reaches the tabs, and Enter, Space or a tap selects one.
class NavTabButtons {
public:
    NavTabButtons(QWidget *owner, const kit::IvraPressStyle &press, const std::function<void(int)> &select);

    // Puts each button on its entry's box.
    void place(const std::function<QRectF(int)> &boxOf) const;
    // Names the buttons after the tabs' labels, in tab order.
    void name(const QStringList &labels) const;
    [[nodiscard]] kit::IvraPressable *at(int index) const { return m_buttons[size_t(index)]; }

private:
    std::array<kit::IvraPressable *, 4> m_buttons {};
};

} // namespace ivra::app
