#include "floating_add.h"

#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/room_input.h>

#include <ui/animation/entrance_effect.h>
#include <ui/text/icons.h>

#include <QEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace ivra::kit {

namespace {

constexpr int kDelayMs = 600;
constexpr int kAddFadeMs = 600;
constexpr int kScaleMs = 700;
constexpr double kScaleFrom = 0.85;
constexpr double kAddScalePeak = 1.02; // easeOutBack from kScaleFrom overshoots to about 1.015

} // namespace

IvraFloatingAdd::IvraFloatingAdd(QWidget *parent, QString label, std::function<void()> onTap)
    : QWidget(parent)
{
    m_button = new IvraGlowButton(this, kGlowButtonStyle,
        { .label = std::move(label), .onTap = std::move(onTap), .icon = icons::round::kAdd, .height = kHeight });
    // Room inside for the glow, as far as it reaches at the pop's peak, and the pixel its picture
    // is smoothed into: the glow lies over the list, inside this.
    const QMarginsF glow = kGlowButtonStyle.glow.reach();
    const double reach = std::max({ glow.left(), glow.top(), glow.right(), glow.bottom() });
    m_room = int(std::ceil(reach + (kWidth / 2.0 + reach) * (kAddScalePeak - 1))) + 2;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(m_room, m_room, m_room, m_room);
    addBox(column, m_button);
    setFixedSize(kWidth + 2 * m_room, kHeight + 2 * m_room);

    // The button paints its own press and fade, so the entrance plays on this, with the glow.
    auto *entrance = new ui::EntranceEffect(this);
    entrance->fade(0, 1, ui::Motion(kAddFadeMs, ui::Curves::linear, kDelayMs))
        .scale(kScaleFrom, 1, ui::Motion(kScaleMs, ui::Curves::easeOutBack, kDelayMs));
    entrance->start();
}

void IvraFloatingAdd::setButtonGeometry(const QRect &rect)
{
    move(rect.topLeft() - QPoint(m_room, m_room));
}

void IvraFloatingAdd::placeOver(QWidget *slot)
{
    m_slot = slot;
    slot->installEventFilter(this);
    setButtonGeometry(slot->geometry());
    raise();
}

bool IvraFloatingAdd::event(QEvent *event)
{
    return (m_button && passOnOutsideBox(*this, event, m_button->pressArea().translated(m_button->pos())))
        || QWidget::event(event);
}

bool IvraFloatingAdd::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_slot && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        setButtonGeometry(m_slot->geometry());
    return QWidget::eventFilter(watched, event);
}

} // namespace ivra::kit
