#pragma once

#include "loading_action.h"

#include <ui_kit/kit/pressable.h>

#include <memory>

namespace ivra::kit {

class SpinnerAnimation;

// What the generated buttons share on the kit's pressable: the action and its loading state,
// the spinner that stands for it, and hover. Their press style is their own, since the focus
// ring follows the corners each one is given.
class FFPressable : public kit::IvraPressable {
    Q_OBJECT
public:
    // No action disables the button.
    void setAction(AsyncAction action);
    [[nodiscard]] bool isLoading() const { return m_action->isLoading(); }

protected:
    FFPressable(QWidget *parent, double ringRadius, const QString &name, AsyncAction action, bool showLoadingIndicator);

    [[nodiscard]] bool isHovered() const { return m_hovered; }
    [[nodiscard]] double spinnerPhase() const;

    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    // The style is made before the pressable that keeps it by reference, and lives as long.
    FFPressable(QWidget *parent, std::unique_ptr<const kit::IvraPressStyle> st, const QString &name, AsyncAction action,
        bool showLoadingIndicator);

    std::unique_ptr<const kit::IvraPressStyle> m_st;
    LoadingAction *m_action;
    kit::SpinnerAnimation *m_spinner;
    bool m_hovered = false;
};

} // namespace ivra::kit
