#include "floating_add.h"

#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/held_shadows.h>

#include <ui/animation/entrance_effect.h>
#include <ui/text/icons.h>

#include <QEvent>
#include <QVBoxLayout>

namespace ivra::kit {

namespace {

constexpr int kDelayMs = 600;
constexpr int kAddFadeMs = 600;
constexpr int kScaleMs = 700;
constexpr double kScaleFrom = 0.85;

} // namespace

IvraFloatingAdd::IvraFloatingAdd(QWidget *parent, HeldShadows &holder, QString label, std::function<void()> onTap)
    : QWidget(parent)
{
    m_button = new IvraGlowButton(this, kGlowButtonStyle,
        { .label = std::move(label), .onTap = std::move(onTap), .icon = icons::round::kAdd, .height = kHeight });
    holder.cast(m_button);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_button);
    setFixedSize(kWidth, kHeight);

    // The button paints its own press and fade, so the entrance plays on this; its glow takes the
    // same look.
    auto *entrance = new ui::EntranceEffect(this);
    entrance->fade(0, 1, ui::Motion(kAddFadeMs, ui::Curves::linear, kDelayMs))
        .scale(kScaleFrom, 1, ui::Motion(kScaleMs, ui::Curves::easeOutBack, kDelayMs));
    entrance->start();
}

void IvraFloatingAdd::placeOver(QWidget *slot)
{
    m_slot = slot;
    slot->installEventFilter(this);
    place();
    raise();
}

void IvraFloatingAdd::floatAtFoot(int bottom)
{
    m_bottom = bottom;
    parentWidget()->installEventFilter(this);
    place();
    raise();
}

void IvraFloatingAdd::place()
{
    if (m_slot) {
        move(m_slot->pos());
        return;
    }
    const QWidget *parent = parentWidget();
    move((parent->width() - width()) / 2, parent->height() - height() - m_bottom);
}

bool IvraFloatingAdd::eventFilter(QObject *watched, QEvent *event)
{
    const bool followed = m_slot ? watched == m_slot : watched == parentWidget();
    if (followed && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        place();
    return QWidget::eventFilter(watched, event);
}

} // namespace ivra::kit
