#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>

namespace ivra::kit {

class IvraGlowButton;

// The list screens' add button: a 190-wide glow button with the add icon, popping in after
// 600 ms. It floats over the list with room around the button for its glow and pop; a press or
// wheel there reaches the list.
class IvraFloatingAdd final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 190;
    static constexpr int kHeight = 54;

    IvraFloatingAdd(QWidget *parent, QString label, std::function<void()> onTap);

    [[nodiscard]] IvraGlowButton *button() const { return m_button; }
    // Puts the button at rect (the parent's coordinates).
    void setButtonGeometry(const QRect &rect);
    // Keeps the button over slot, a widget of the button's size in the parent's layout.
    void placeOver(QWidget *slot);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    IvraGlowButton *m_button = nullptr;
    QWidget *m_slot = nullptr;
    int m_room = 0; // around the button, for its glow and pop
};

} // namespace ivra::kit
