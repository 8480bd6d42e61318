#pragma once

#include <ui_kit/kit/pressable.h>

#include <ui/device/haptics.h>

#include <functional>
#include <optional>

namespace ivra::kit {

// The secondary, outlined button of dialogs and sheets, named by its label. Without onTap it
// ignores taps.
class IvraGhostButton final : public IvraPressable {
    Q_OBJECT
public:
    struct Options {
        QString label;
        std::function<void()> onTap = {};
        double height = 52;
        std::optional<uint> icon = {};
        ui::GivenHaptics haptics; // feels the tap; nullptr: not felt
    };

    IvraGhostButton(QWidget *parent, Options options);

    [[nodiscard]] bool isActive() const { return isInteractive(); }
    [[nodiscard]] QString label() const { return m_options.label; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Options m_options;
};

} // namespace ivra::kit
