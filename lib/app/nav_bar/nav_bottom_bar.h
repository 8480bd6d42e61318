#pragma once

#include "nav_style.h"
#include "nav_tab_buttons.h"

#include <QStringList>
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
    // The button itself: Tab reaches it, Enter, Space or a tap selects the tab.
    [[nodiscard]] kit::IvraPressable *button(int index) const { return m_buttons.at(index); }
    // Names the buttons after the tabs' labels, in tab order.
    void setLabels(const QStringList &labels);

    [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
    void tabSelected(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    nav::BottomBarStyle m_st;
    void placeButtons();

    std::array<ui::AnimatedValue *, 4> m_selection {};
    NavTabButtons m_buttons;
    int m_current = -1;
};

} // namespace ivra::app
