#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>

namespace ivra::kit {

class HeldShadows;
class IvraGlowButton;

// The list screens' add button: a 190-wide glow button with the add icon, popping in after
// 600 ms. It floats over the list; holder (what holds it, under the list) paints its glow.
class IvraFloatingAdd final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 190;
    static constexpr int kHeight = 54;

    IvraFloatingAdd(QWidget *parent, HeldShadows &holder, QString label, std::function<void()> onTap);

    [[nodiscard]] IvraGlowButton *button() const { return m_button; }
    // Keeps it over slot, a widget of its size in the parent's layout.
    void placeOver(QWidget *slot);
    // Keeps it centred over its parent's foot, bottom above the parent's edge.
    void floatAtFoot(int bottom);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    IvraGlowButton *m_button = nullptr;
    QWidget *m_slot = nullptr;
    int m_bottom = 0; // above its parent's foot, without a slot
};

} // namespace ivra::kit
