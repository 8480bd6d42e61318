#include "floating_add.h"

#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/shadow.h>

#include <ui/animation/entrance_effect.h>
#include <ui/paint/paint_room.h>

#include <QHBoxLayout>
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
constexpr uint kFloatingAddIcon = 0xF537;

} // namespace

IvraFloatingAdd::IvraFloatingAdd(QWidget *parent, QString label, std::function<void()> onTap)
    : QWidget(parent)
{
    // The button paints its own press and fade, so the entrance plays on a box around it.
    auto *box = new QWidget(this);
    box->setFixedSize(kWidth, kHeight);
    auto *inner = new QVBoxLayout(box);
    inner->setContentsMargins(0, 0, 0, 0);
    m_button = new IvraGlowButton(box, kGlowButtonStyle,
        { .label = std::move(label), .onTap = std::move(onTap), .icon = kFloatingAddIcon, .height = kHeight });
    inner->addWidget(m_button);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(box, 0, Qt::AlignBottom);

    auto *entrance = new ui::EntranceEffect(box);
    entrance->fade(0, 1, ui::Motion(kAddFadeMs, ui::Curves::linear, kDelayMs))
        .scale(kScaleFrom, 1, ui::Motion(kScaleMs, ui::Curves::easeOutBack, kDelayMs));
    entrance->start();

    // The glow lies in a room under the button that takes no clicks, over the list below: as far
    // as it reaches at the pop's peak, and the pixel its paint is rounded out and padded by.
    const QMarginsF glow = shadowExtent(m_button->glow()->shadows());
    const double reach = std::max({ glow.left(), glow.top(), glow.right(), glow.bottom() });
    const int room = int(std::ceil(reach + (kWidth / 2.0 + reach) * (kAddScalePeak - 1))) + 2;
    new ui::PaintRoom(this, QMargins(room, room, room, room));
}

} // namespace ivra::kit
