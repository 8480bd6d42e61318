#include "empty_state.h"

#include <i18n/typeface.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/sheets/sheet_style.h>

#include <ui/animation/animation_controller.h>
#include <ui/animation/entrance_effect.h>
#include <ui/animation/tween.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace ivra::kit {

namespace {

constexpr double kEmptyRadius = 26;
constexpr int kTile = 74;
constexpr int kTileIcon = 34;
constexpr double kTileBorder = 1.5;
constexpr int kFadeMs = 800;
constexpr int kRiseMs = 900;
constexpr double kRise = 14;

// The round icon tile; it is kFloat taller on each side so its float never leaves the widget,
// and the gaps around it shrink by as much.
class FloatingTile final : public QWidget {
public:
    FloatingTile(QWidget *parent, uint icon, QColor accent, const IvraEmptyState *state)
        : QWidget(parent)
        , m_icon(icon)
        , m_accent(std::move(accent))
        , m_state(state)
    {
        setFixedSize(kTile + 2, kTile + 2 * int(IvraEmptyState::kFloat));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF circle(1, IvraEmptyState::kFloat + m_state->floatOffset(), kTile, kTile);
        p.setPen(QPen(withAlpha(m_accent, 0.5), kTileBorder));
        p.setBrush(withAlpha(m_accent, 0.18));
        p.drawEllipse(circle.adjusted(kTileBorder / 2, kTileBorder / 2, -kTileBorder / 2, -kTileBorder / 2));
        const QRectF icon(circle.center() - QPointF(kTileIcon / 2.0, kTileIcon / 2.0), QSizeF(kTileIcon, kTileIcon));
        ui::drawIcon(p, icon, m_icon, m_accent, layoutDirection() == Qt::RightToLeft);
    }

private:
    uint m_icon;
    QColor m_accent;
    const IvraEmptyState *m_state;
};

} // namespace

IvraEmptyState::IvraEmptyState(QWidget *parent, HeldShadows &holder, Options options)
    : QWidget(parent)
    , m_shadows(new HeldShadows(this))
    , m_float(new ui::AnimationController(this, kFloatMs))
{
    holder.cast(m_shadows);
    const int floatRoom = int(kFloat);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(22, 28 - floatRoom, 22, 24);
    column->setSpacing(0);
    auto *tile = new FloatingTile(this, options.icon, options.accent, this);
    column->addWidget(tile, 0, Qt::AlignHCenter);
    column->addSpacing(16 - floatRoom);
    QLabel *title = sheets::styledLabel(options.title, i18n::ivraFont(21, 800), this);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    column->addSpacing(8);
    QLabel *message = sheets::styledLabel(
        options.message, i18n::ivraFont(15, 500, { .color = withAlpha(Qt::white, 0.75), .height = 1.45 }), this);
    message->setAlignment(Qt::AlignCenter);
    column->addWidget(message);
    column->addSpacing(20);
    auto *button = new IvraGlowButton(this, kGlowButtonStyle,
        { .label = options.actionLabel,
            .onTap = std::move(options.onAction),
            .icon = icons::round::kAdd,
            .height = 54 });
    column->addWidget(button);
    m_shadows->cast(button);

    connect(m_float, &ui::AnimationController::valueChanged, tile, qOverload<>(&QWidget::update));
    m_float->repeat(true);

    auto *entrance = new ui::EntranceEffect(this);
    entrance->fade(0, 1, ui::Motion(kFadeMs))
        .move(QPointF(0, kRise), QPointF(), ui::Motion(kRiseMs, ui::Curves::easeOutCubic));
    entrance->start();
}

double IvraEmptyState::floatOffset() const
{
    return ui::Tween<double> { -kFloat, kFloat }.evaluate(*m_float, ui::Curves::easeInOut);
}

void IvraEmptyState::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(withAlpha(Qt::white, 0.16), 1));
    p.setBrush(withAlpha(Qt::white, 0.08));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kEmptyRadius, kEmptyRadius);
    m_shadows->paint(p, event->region());
}

} // namespace ivra::kit
