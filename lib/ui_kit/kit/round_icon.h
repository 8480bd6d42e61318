#pragma once

#include <QWidget>

#include <functional>

namespace ivra::ui {
class AnimatedValue;
}

namespace ivra::kit {

struct IvraRoundIconStyle {
    double fillAlpha = 0.12; // white
    double inkAlpha = 0.12; // white, over the fill while pressed
    int inkMs = 200;
    double iconShare = 0.45; // of the diameter
};

// A round translucent icon button of one diameter; the icon is white. Icons that point a way
// (arrows, chevrons) are mirrored in right-to-left layouts.
class IvraRoundIcon final : public QWidget {
    Q_OBJECT
public:
    IvraRoundIcon(QWidget *parent, uint icon, std::function<void()> onTap, double size = 44);

    void setIcon(uint icon);
    void setOnTap(std::function<void()> onTap);
    [[nodiscard]] uint icon() const { return m_icon; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    [[nodiscard]] bool hitButton(const QPoint &pos) const;

    const IvraRoundIconStyle m_st;
    uint m_icon;
    std::function<void()> m_onTap;
    ui::AnimatedValue *m_ink;
};

} // namespace ivra::kit
