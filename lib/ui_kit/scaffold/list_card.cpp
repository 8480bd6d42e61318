#include "list_card.h"

#include <ui_kit/kit/box_decoration.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/held_shadows.h>

#include <core/clock.h>

#include <QPainter>
#include <QVBoxLayout>

namespace ivra::kit {

namespace {

constexpr double kInkAlpha = 0.08; // navy over the white card while pressed
constexpr IvraPressStyle kPress
    = { .pressMs = 200, .haptic = ui::HapticKind::LightImpact, .ringRadius = IvraListCard::kRadius };

} // namespace

IvraListCard::IvraListCard(QWidget *parent, Options options)
    : IvraPressable(parent, kPress, options.name, options.haptics)
    , m_onLongPress(std::move(options.onLongPress))
    , m_haptics(options.haptics)
    , m_longPress(new Timer(this))
{
    if (options.shadows)
        options.shadows->cast(this, kRadius, ivraCard(kRadius).shadows);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(options.padding);
    if (options.child)
        box->addWidget(options.child);
    m_longPress->setSingleShot(true);
    m_longPress->setInterval(kLongPressMs);
    connect(m_longPress, &Timer::timeout, this, &IvraListCard::longPressed);
    if (m_onLongPress) {
        connect(this, &QAbstractButton::pressed, m_longPress, qOverload<>(&Timer::start));
        connect(this, &QAbstractButton::released, m_longPress, &Timer::stop);
    }
    setOnTap(std::move(options.onTap));
    if (!acceptsTaps())
        unsetCursor();
}

bool IvraListCard::acceptsTaps() const
{
    return m_onLongPress || IvraPressable::acceptsTaps();
}

void IvraListCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(rect(), kRadius, kRadius);
    if (const double ink = press(); ink > 0) {
        p.setBrush(withAlpha(kNavy, kInkAlpha * ink));
        p.drawRoundedRect(rect(), kRadius, kRadius);
    }
}

void IvraListCard::longPressed()
{
    if (!isDown())
        return;
    // Held long enough: the long press takes the gesture, so letting go is no tap.
    cancelPress();
    ui::feel(m_haptics, ui::HapticKind::MediumImpact);
    m_onLongPress();
}

} // namespace ivra::kit
