#pragma once

#include <ui_kit/kit/pressable.h>

#include <ui/device/haptics.h>

#include <QMargins>

#include <functional>

namespace ivra {
class Timer;
}

namespace ivra::kit {

class HeldShadows;

// A white rounded card around a padded child with an ink well: a tap (light haptic) and a long
// press (medium haptic) each call their callback; without one that gesture is not taken. Cards
// sit closer together than their shadow reaches, so the list holding them paints it.
class IvraListCard final : public IvraPressable {
    Q_OBJECT
public:
    static constexpr double kRadius = 22;
    static constexpr int kLongPressMs = 500;

    struct Options {
        QWidget *child = nullptr; // taken over
        std::function<void()> onTap = {};
        std::function<void()> onLongPress = {};
        QMargins padding = {};
        QString name = {}; // what assistive technology calls the card
        ui::GivenHaptics haptics; // feels the tap and the long press; nullptr: neither is felt
        HeldShadows *shadows = nullptr; // of the list that holds the card, which paints its shadow; nullptr: none
    };

    IvraListCard(QWidget *parent, Options options);

protected:
    [[nodiscard]] bool acceptsTaps() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    void longPressed();

    std::function<void()> m_onLongPress;
    ui::Haptics *m_haptics;
    Timer *m_longPress;
};

} // namespace ivra::kit
