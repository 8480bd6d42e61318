#include "plus_button.h"
#include "pulse_paint.h"

#include <ui_kit/kit/box_decoration.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/room_box.h>

#include <ui/animation/animation_controller.h>
#include <ui/animation/curves.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <QPainter>

#include <algorithm>

namespace ivra::home {

namespace {

constexpr double kRoom = 14; // around the circle in the layout, for its pulse
constexpr double kPulseMost = 1.07;
constexpr double kPressedScale = 0.95;
constexpr double kIcon = 40;

const kit::IvraPressStyle kPlusPress
    = { .pressMs = 150, .haptic = ui::HapticKind::LightImpact, .ringRadius = kit::IvraPressStyle::kRound };

const std::vector<kit::BoxShadow> &plusGlow()
{
    static const std::vector<kit::BoxShadow> glow { { kit::withAlpha(kit::kPeriwinkle, 0.55), QPointF(0, 4), 14, 0 } };
    return glow;
}

// The circle about centre.
QRectF circleAt(QPointF centre)
{
    return { centre.x() - HomePlusButton::kSize / 2.0, centre.y() - HomePlusButton::kSize / 2.0,
        double(HomePlusButton::kSize), double(HomePlusButton::kSize) };
}

// How far past the circle the face shows the glow. The blur reaches 26 px, but past 20 px it changes
// the white card by a level of brightness at most: each pulse step repaints the face, and the whole
// reach would be a quarter more pixels, reaching into the texts and chips beside it.
constexpr double kGlowShown = 20;

// The circle about centre grown by margins, at the pulse's largest.
QRectF pulsedAbout(QPointF centre, const QMarginsF &margins)
{
    const QRectF grown = circleAt(centre).marginsAdded(margins);
    return { centre + (grown.topLeft() - centre) * kPulseMost, grown.size() * kPulseMost };
}

// All the glow covers with the circle about centre.
QRectF paintedAbout(QPointF centre)
{
    return pulsedAbout(centre, kit::shadowExtent(plusGlow()));
}

// What the face shows with the circle about centre.
QRectF shownAbout(QPointF centre)
{
    const QPointF offset = plusGlow().front().offset;
    return pulsedAbout(centre,
        QMarginsF(kGlowShown - offset.x(), kGlowShown - offset.y(), kGlowShown + offset.x(), kGlowShown + offset.y()));
}

} // namespace

HomePlusButton::HomePlusButton(QWidget *parent, ui::Haptics *haptics, std::function<void()> onTap)
    : IvraPressable(parent, kPlusPress, QStringLiteral("+"), haptics)
    , m_face(new HomePlusFace(this))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_face->setSizePolicy(sizePolicy());
    m_face->stackUnder(this);
    // Taken (and felt) even without an action.
    setOnTap([onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
}

HomePlusButton::~HomePlusButton()
{
    delete m_face;
}

QSize HomePlusButton::sizeHint() const
{
    const int side = kSize + int(2 * kRoom);
    return { side, side };
}

HomePlusFace::HomePlusFace(HomePlusButton *button)
    : RoomWidget(button->parentWidget())
    , m_button(button)
    , m_pulse(new ui::AnimationController(this, 1100))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    repaintOnSteps(this, m_pulse, [this] { return pulseScale(); });
    connect(button, &kit::IvraPressable::pressChanged, this, qOverload<>(&QWidget::update));
    m_pulse->repeat(true);
}

QSize HomePlusFace::sizeHint() const
{
    return m_button->sizeHint();
}

void HomePlusFace::moveEvent(QMoveEvent *)
{
    m_button->setGeometry(frame().translated(pos()));
}

void HomePlusFace::frameChanged()
{
    m_button->setGeometry(frame().translated(pos()));
    update();
}

QMarginsF HomePlusFace::reachPast(QSize box) const
{
    const QRectF shown = shownAbout(QRectF(QPointF(), QSizeF(box)).center());
    return { -shown.left(), -shown.top(), shown.right() - box.width(), shown.bottom() - box.height() };
}

QRect HomePlusFace::paintedArea() const
{
    return paintedAbout(QRectF(frame()).center()).toAlignedRect();
}

double HomePlusFace::pulseScale() const
{
    // The circle's sharp edge shows the steps; the glow's soft one does not.
    return steppedScale(*this, HomePlusButton::kSize / 2.0, 1,
        1.0 + (kPulseMost - 1) * ui::Curves::easeInOut.transform(m_pulse->value()));
}

void HomePlusFace::paintEvent(QPaintEvent *)
{
    const QPointF centre = QRectF(frame()).center();
    if (!pulsePictureFits(m_picture, *this)) {
        // All the glow about the circle, at scale 1.
        const QRectF painted = paintedAbout({});
        const double half
            = std::max({ -painted.left(), -painted.top(), painted.right(), painted.bottom() }) / kPulseMost;
        m_picture = pulsePicture(*this, QSizeF(2 * half, 2 * half), [](QPainter &p, QRectF box) {
            const QRectF circle = circleAt(box.center());
            kit::paintBoxShadows(p, circle, HomePlusButton::kSize / 2.0, plusGlow());
            QLinearGradient fill(circle.topLeft(), circle.bottomRight());
            fill.setColorAt(0, kit::kPeriwinkle);
            fill.setColorAt(1, kit::kNavy);
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            p.drawEllipse(circle);
            ui::drawIcon(p, QRectF(box.center() - QPointF(kIcon / 2, kIcon / 2), QSizeF(kIcon, kIcon)),
                icons::round::kAdd, Qt::white);
        });
    }
    QPainter p(this);
    drawPulse(p, centre, m_picture, pulseScale() * (1.0 - (1 - kPressedScale) * m_button->press()));
}

} // namespace ivra::home
