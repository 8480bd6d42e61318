#pragma once

#include <ui/device/haptics.h>

#include <QWidget>

#include <functional>

class QLabel;
class QSlider;

namespace ivra::kit {

class IvraRoundIcon;

// Picks a whole number between a minimum and a maximum with minus and plus buttons and a
// slider. The owner holds the value: changes are reported, and the owner calls setValue.
class IvraCountPicker final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        double value = 0;
        double minimum = 0;
        double maximum = 0;
        std::function<void(double)> onChanged;
        QString label;
        ui::GivenHaptics haptics; // feels every change; nullptr: not felt
    };

    IvraCountPicker(QWidget *parent, Options options);

    void setValue(double value);
    // The value shown: the given one within minimum..maximum.
    [[nodiscard]] double shownValue() const;
    [[nodiscard]] bool canDecrease() const { return shownValue() > m_options.minimum; }
    [[nodiscard]] bool canIncrease() const { return shownValue() < m_options.maximum; }

    void decrease();
    void increase();

    [[nodiscard]] IvraRoundIcon *minusButton() const { return m_minus; }
    [[nodiscard]] IvraRoundIcon *plusButton() const { return m_plus; }
    [[nodiscard]] QSlider *slider() const { return m_slider; }
    // The buttons' shown opacity: 1 enabled, 0.35 disabled, animating in between.
    [[nodiscard]] double minusOpacity() const;
    [[nodiscard]] double plusOpacity() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();
    void report(double value);

    Options m_options;
    IvraRoundIcon *m_minus;
    IvraRoundIcon *m_plus;
    QLabel *m_number;
    QSlider *m_slider;
    class ButtonFade *m_minusFade;
    class ButtonFade *m_plusFade;
};

} // namespace ivra::kit
