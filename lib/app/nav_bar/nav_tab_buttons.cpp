/*
 * Creates one button per tab on the owner and passes taps on as tab indexes; geometry and names
 * come later, from place and name.
 */
#include "nav_tab_buttons.h"

#include <ui_kit/kit/pressable.h>

namespace ivra::app {

NavTabButtons::NavTabButtons(QWidget *owner, const kit::IvraPressStyle &press, const std::function<void(int)> &select)
{
    for (int i = 0; i < int(m_buttons.size()); ++i) {
        m_buttons[size_t(i)] = new kit::IvraPressable(owner, press, QString(), nullptr);
        // select is copied, since the caller's function may be a temporary.
        m_buttons[size_t(i)]->setOnTap([select, i] { select(i); });
    }
}

void NavTabButtons::place(const std::function<QRectF(int)> &boxOf) const
{
    // Rounded outwards, so the whole box stays tappable.
    for (int i = 0; i < int(m_buttons.size()); ++i)
        m_buttons[size_t(i)]->setGeometry(boxOf(i).toAlignedRect());
}

void NavTabButtons::name(const QStringList &labels) const
{
    for (int i = 0; i < int(m_buttons.size()); ++i)
        m_buttons[size_t(i)]->setAccessibleName(labels.value(i));
}

} // namespace ivra::app
