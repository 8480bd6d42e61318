#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace ivra::kit {

class IvraGlowButton;

// The list screens' add button: a 190-wide glow button with the add icon at the bottom end
// corner of the space it is given, popping in after 600 ms.
class IvraFloatingAdd final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 190;
    static constexpr int kHeight = 54;

    IvraFloatingAdd(QWidget *parent, QString label, std::function<void()> onTap);

    [[nodiscard]] IvraGlowButton *button() const { return m_button; }

private:
    IvraGlowButton *m_button;
};

} // namespace ivra::kit
