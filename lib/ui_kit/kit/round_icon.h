#pragma once

#include "pressable.h"

namespace ivra::kit {

struct IvraRoundIconStyle {
    double fillAlpha = 0.12; // white
    double inkAlpha = 0.12; // white, over the fill while pressed
    double iconShare = 0.45; // of the diameter
    IvraPressStyle press = { .pressMs = 200, .ringRadius = IvraPressStyle::kRound };
};

inline constexpr IvraRoundIconStyle kRoundIconStyle {};

// A round translucent icon button of one diameter; the icon is white. Icons that point a way
// (arrows, chevrons) are mirrored in right-to-left layouts. It is named after its icon, and paints
// its own fade (a disabled look, at rest or on its way there).
class IvraRoundIcon final : public IvraPressable {
    Q_OBJECT
public:
    IvraRoundIcon(
        QWidget *parent, const IvraRoundIconStyle &st, uint icon, std::function<void()> onTap, double size = 44);
    IvraRoundIcon(QWidget *parent, IvraRoundIconStyle &&st, uint icon, std::function<void()> onTap, double size = 44)
        = delete;

    void setIcon(uint icon);
    [[nodiscard]] uint icon() const { return m_icon; }
    void setOpacity(double opacity);
    [[nodiscard]] double opacity() const { return m_opacity; }

protected:
    [[nodiscard]] bool hitButton(const QPoint &pos) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    const IvraRoundIconStyle &m_st;
    uint m_icon;
    double m_opacity = 1;
};

} // namespace ivra::kit
