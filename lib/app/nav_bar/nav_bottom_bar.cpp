/*
 * Draws four tab icons on a filled strip and lays four buttons over them; painting and tapping
 * both take their boxes from buttonRect. A tap only emits tabSelected, so the owner has to call
 * setCurrentIndex before the bar shows the new choice. That call moves one value per tab between 0
 * and 1, and paintEvent turns those values into icon colours.
 */
#include "nav_bottom_bar.h"

#include "nav_tabs.h"

#include <ui_kit/kit/pressable.h>

#include <ui/animation/animated_value.h>
#include <ui/text/icon_painter.h>

#include <QPainter>

namespace ivra::app {

namespace {
const kit::IvraPressStyle kButtonPress { .ringRadius = kit::IvraPressStyle::kRound };

// Blends the channels separately, alpha included: at t 0.5 an alpha going from 0.55 to 1 gives
// 0.775.
QColor mix(const QColor &from, const QColor &to, double t)
{
    const auto lerp = [t](float a, float b) { return a + (b - a) * float(t); };
    QColor out;
    out.setRgbF(lerp(from.redF(), to.redF()), lerp(from.greenF(), to.greenF()), lerp(from.blueF(), to.blueF()),
        lerp(from.alphaF(), to.alphaF()));
    return out;
}
} // namespace

NavBottomBar::NavBottomBar(QWidget *parent)
    : QWidget(parent)
    , m_buttons(this, kButtonPress, [this](int index) { Q_EMIT tabSelected(index); })
{
    for (auto &selection : m_selection)
        selection = new ui::AnimatedValue(this, m_st.changeMs, 0, m_st.changeCurve);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // It fills its whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void NavBottomBar::setLabels(const QStringList &labels)
{
    m_buttons.name(labels);
}

void NavBottomBar::placeButtons()
{
    m_buttons.place([this](int index) { return buttonRect(index); });
}

void NavBottomBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeButtons();
}

void NavBottomBar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The buttons' slots mirror with the reading direction.
    if (event->type() == QEvent::LayoutDirectionChange)
        placeButtons();
}

void NavBottomBar::setCurrentIndex(int index)
{
    if (index == m_current)
        return;
    // With no tab chosen yet the colours jump, so the bar does not open with a fade into its first
    // tab.
    const bool first = m_current < 0;
    m_current = index;
    for (int i = 0; i < int(m_selection.size()); ++i) {
        const double target = i == index ? 1 : 0;
        if (first)
            m_selection[size_t(i)]->jumpTo(target);
        else
            m_selection[size_t(i)]->animateTo(target);
    }
    // The icon's shape follows m_current and swaps at once, ahead of its colour.
    update();
}

// With an icon of 32 and 15 of padding a button is 62, which gives 248 by 83: 1 for the edge line,
// 62 for the button and 20 below it.
QSize NavBottomBar::sizeHint() const
{
    const double button = m_st.iconSize + 2 * m_st.buttonPadding;
    return QSize(int(4 * button), int(1 + button + m_st.bottomPadding));
}

// At a width of 400 a cell is 100 and the first button starts at 19; right to left it takes slot 3
// and starts at 319.
QRectF NavBottomBar::buttonRect(int index) const
{
    const double button = m_st.iconSize + 2 * m_st.buttonPadding;
    const double cell = width() / 4.0;
    // Tab order runs with the reading direction.
    const int slot = layoutDirection() == Qt::RightToLeft ? 3 - index : index;
    return QRectF(slot * cell + (cell - button) / 2, 1, button, button);
}

void NavBottomBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), nav::kPageBackground);
    painter.fillRect(QRectF(0, 0, width(), 1), nav::kEdgeColor);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < 4; ++i) {
        const NavTab &tab = navTabs()[size_t(i)];
        const QRectF box = buttonRect(i).marginsRemoved(
            QMarginsF(m_st.buttonPadding, m_st.buttonPadding, m_st.buttonPadding, m_st.buttonPadding));
        const QColor color = mix(m_st.iconColor, nav::kSelectedIconColor, m_selection[size_t(i)]->value());
        ui::drawIcon(painter, box, i == m_current ? tab.barSelectedIcon : tab.barIcon, color, rtl);
    }
}

} // namespace ivra::app
