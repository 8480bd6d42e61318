#include "list_card.h"

#include <ui_kit/kit/box_decoration.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/shadow_effect.h>

#include <core/clock.h>

#include <ui/animation/animated_value.h>
#include <ui/device/device.h>

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace ivra::kit {

namespace {

constexpr int kInkMs = 200;
constexpr double kInkAlpha = 0.08; // navy over the white card while pressed

} // namespace

IvraListCard::IvraListCard(QWidget *parent, Options options)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_ink(new ui::AnimatedValue(this, kInkMs, 0))
    , m_longPress(new Timer(this))
{
    new ShadowEffect(this, kRadius, ivraCard(kRadius).shadows);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(m_options.padding);
    if (m_options.child)
        box->addWidget(m_options.child);
    m_longPress->setSingleShot(true);
    m_longPress->setInterval(kLongPressMs);
    connect(m_longPress, &Timer::timeout, this, &IvraListCard::longPressed);
    if (m_options.onTap || m_options.onLongPress)
        setCursor(Qt::PointingHandCursor);
}

void IvraListCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(rect(), kRadius, kRadius);
    if (const double ink = m_ink->value(); ink > 0) {
        p.setBrush(withAlpha(kNavy, kInkAlpha * ink));
        p.drawRoundedRect(rect(), kRadius, kRadius);
    }
}

void IvraListCard::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || (!m_options.onTap && !m_options.onLongPress))
        return QWidget::mousePressEvent(event);
    m_pressed = true;
    m_ink->animateTo(1);
    if (m_options.onLongPress)
        m_longPress->start();
}

void IvraListCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return QWidget::mouseReleaseEvent(event);
    m_pressed = false;
    m_ink->animateTo(0);
    const bool longPressDone = m_options.onLongPress && !m_longPress->isActive();
    m_longPress->stop();
    if (longPressDone || !m_options.onTap || !rect().contains(event->position().toPoint()))
        return;
    ui::device().haptics().lightImpact();
    m_options.onTap();
}

void IvraListCard::longPressed()
{
    if (!m_pressed)
        return;
    ui::device().haptics().mediumImpact();
    m_options.onLongPress();
}

} // namespace ivra::kit
