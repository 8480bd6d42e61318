#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace ivra::kit {
class IvraGlowButton;
class IvraPressable;
} // namespace ivra::kit

namespace ivra::onboarding {

// The main button and, under it, a 44-high slot for the step's text button. What holds it paints
// the button's glow (button()).
class CtaBlock final : public QWidget {
    Q_OBJECT
public:
    struct State {
        QString label;
        bool enabled = true;
        bool busy = false;
        QString secondary; // empty: none
    };

    CtaBlock(QWidget *parent, std::function<void()> onMain, std::function<void()> onSecondary);
    void setState(const State &state);

    [[nodiscard]] kit::IvraGlowButton *button() const { return m_button; }
    [[nodiscard]] kit::IvraPressable *secondary() const { return m_secondary; }

private:
    kit::IvraGlowButton *m_button;
    kit::IvraPressable *m_secondary;
};

} // namespace ivra::onboarding
