#pragma once

#include "nav_style.h"

#include <QWidget>

#include <array>

namespace ivra::ui {
class AnimatedValue;
}

namespace ivra::app {

// The tab shell's bar on narrow screens: four icon-only buttons spread evenly; the chosen one
// turns gold over a short animation.
class NavBottomBar final : public QWidget {
    Q_OBJECT
public:
    explicit NavBottomBar(QWidget *parent);

    // Stores, animates the colours towards the new choice and repaints.
    void setCurrentIndex(int index);
    [[nodiscard]] int currentIndex() const { return m_current; }
    // The button's tappable box, in this widget's coordinates.
    [[nodiscard]] QRectF buttonRect(int index) const;

    [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
    void tabSelected(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    nav::BottomBarStyle m_st;
    std::array<ui::AnimatedValue *, 4> m_selection {};
    int m_current = -1;
};

} // namespace ivra::app
