/*
 * Runs a deck of statement cards that are answered by dragging, with two buttons or with the arrow
 * keys. All three ways end in decide(), which starts the flight; when m_fly completes, landed()
 * moves on to the next card and calls the callbacks. Pointer positions are converted to design
 * units and pass through panStart, panUpdate and panEnd, while offset() gives the top card's place
 * in every phase. Drags and decisions are ignored while a card is in flight. The cards underneath
 * follow the top card's sideways distance, so they need no animation of their own.
 */
#include "swipe_deck.h"
#include "scenes_style.h"

#include "familiar_art.h"
#include "scene_paint.h"
#include "scenes.h"

#include <onboarding/flow/onboarding_texts.h>
#include <onboarding/flow/scene_math.h>
#include <onboarding/ui/onb_style.h>
#include <ui/animation/animation_controller.h>
#include <ui/device/haptics.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/paint_picture.h>
#include <ui_kit/kit/pressable.h>

#include <core/clock.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

#include <algorithm>

namespace ivra::onboarding {

namespace {

const QRectF kTopCard(30, 6, 300, 240);
constexpr double kCardRadius = 28;
const kit::IvraPressStyle kDeckPress = { .pressMs = 110, .ringRadius = kit::IvraPressStyle::kRound };

// A translucent pill under the stack with an emoji and a label.
class DeckButton final : public kit::IvraPressable {
public:
    DeckButton(QWidget *parent, QString emoji, const QString &label)
        : kit::IvraPressable(parent, kDeckPress, label, nullptr)
        , m_emoji(std::move(emoji))
        , m_label(label)
    {
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // At rest the face is a picture: its emoji and label are not shaped again on every frame.
        if (press() > 0)
            paintFace(p);
        else
            m_face.paint(p, *this, event->region(), [this](QPainter &q) { paintFace(q); });
    }

    void changeEvent(QEvent *event) override
    {
        // The kept face includes the opacity of the enabled state, so it has to go when that state
        // changes; otherwise a disabled button would still look active.
        if (event->type() == QEvent::EnabledChange)
            m_face.drop();
        kit::IvraPressable::changeEvent(event);
    }

private:
    // Leaves the painter scaled and its opacity changed, so it has to be the last thing drawn with
    // that painter.
    void paintFace(QPainter &p) const
    {
        p.setOpacity(isEnabled() ? 1 : 0.4);
        const double s = 1 - 0.08 * press();
        // Shrinks the face about the button's centre; a press() of 1 draws it at 0.92 of its size.
        p.translate(rect().center());
        p.scale(s, s);
        p.translate(-QPointF(rect().center()));
        p.setPen(QPen(style::alpha(Qt::white, 0.25), 1));
        p.setBrush(style::alpha(Qt::white, 0.14));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), height() / 2.0, height() / 2.0);
        const QString text = m_emoji + QStringLiteral("  ") + m_label;
        style::drawText(p, rect(), text, style::typeface(height() * 0.32, 700), Qt::AlignCenter);
    }

    QString m_emoji;
    QString m_label;
    kit::PaintPicture m_face;
};

// Blends channel by channel, with t at 0 giving a and at 1 giving b, so t has to stay within that
// range. The alpha of the inputs is not carried over and the result is opaque.
QColor mixColours(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
        float(a.greenF() + (b.greenF() - a.greenF()) * t), float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

} // namespace

SwipeDeck::SwipeDeck(QWidget *parent, ui::Haptics &haptics, const Clock &clock, std::function<void(int, bool)> onSwipe,
    std::function<void()> onDone)
    : SceneView(parent)
    , m_haptics(haptics)
    , m_clock(clock)
    , m_onSwipe(std::move(onSwipe))
    , m_onDone(std::move(onDone))
    , m_back(new ui::AnimationController(this, kBackMs))
    , m_fly(new ui::AnimationController(this, kFlyMs))
    , m_art(addClock(kFamiliarArtMs, true))
    , m_cheer(new ui::AnimationController(this, 900))
    , m_no(new DeckButton(this, QStringLiteral("👎"), _tr(QStringLiteral("fam_no"))))
    , m_yes(new DeckButton(this, QStringLiteral("👍"), _tr(QStringLiteral("fam_yes"))))
{
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(_tr(QStringLiteral("fam_ask")));
    // The scene reads these values when it paints, so each change has to ask for a repaint.
    for (auto *controller : { m_back, m_fly, m_cheer })
        connect(controller, &ui::AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    connect(m_fly, &ui::AnimationController::completed, this, &SwipeDeck::landed);
    m_no->setOnTap([this] { decide(false); });
    m_yes->setOnTap([this] { decide(true); });
}

QPointF SwipeDeck::offset() const
{
    if (inFlight()) {
        // Released at (100, 10) with a yes, the card heads for (450, 70) and is at (275, 40) when
        // the eased value is 0.5. A distance of 450 takes the 300 unit wide card fully out of the
        // 360 unit box.
        const QPointF target(*m_decision ? 450 : -450, m_release.y() + 60);
        return m_release + (target - m_release) * ui::Curves::easeIn.transform(m_fly->value());
    }
    // easeOutBack passes 1 on its way, so the factor turns negative and the card swings a little
    // beyond its place before settling. When the animation ends the answer comes from m_drag,
    // which panEnd has already cleared.
    if (m_back->isAnimating())
        return m_release * (1 - ui::Curves::easeOutBack.transform(m_back->value()));
    return m_drag;
}

void SwipeDeck::panStart()
{
    if (inFlight())
        return;
    if (m_back->isAnimating()) {
        // Catches a card on its way back by making its present place the new drag. offset() must
        // be read before the controller stops, or it would return the cleared m_drag and the card
        // would jump to the centre.
        m_drag = offset();
        m_back->stop();
        m_back->reset();
    }
}

void SwipeDeck::panUpdate(QPointF delta)
{
    if (inFlight() || m_index >= kCards)
        return;
    m_drag += delta;
    update();
}

void SwipeDeck::panEnd(QPointF velocity)
{
    if (inFlight() || m_index >= kCards)
        return;
    // An empty result means that neither the distance nor the speed settled the answer, and the
    // card springs back from where it was let go.
    if (const auto yes = scene_math::deckDecision(m_drag.x(), velocity.x())) {
        decide(*yes);
        return;
    }
    m_release = m_drag;
    m_drag = {};
    m_back->reset();
    m_back->forward();
}

void SwipeDeck::decide(bool yes)
{
    if (inFlight() || m_index >= kCards)
        return;
    m_haptics.mediumImpact();
    // Must be read before the lines below, because stopping m_back or setting m_decision changes
    // which case offset() answers with. For a tap or key press at rest it is (0, 0), so the flight
    // starts from the centre.
    m_release = offset();
    m_back->stop();
    m_back->reset();
    m_decision = yes;
    m_fly->reset();
    m_fly->forward();
}

void SwipeDeck::landed()
{
    // Both values are copied first, since the lines below change them and onSwipe still needs the
    // card that was just decided.
    const int card = m_index;
    const bool yes = m_decision.value_or(false);
    ++m_index;
    m_drag = {};
    m_release = {};
    m_decision.reset();
    const bool done = m_index >= kCards;
    m_no->setEnabled(!done);
    m_yes->setEnabled(!done);
    if (done)
        m_cheer->forward();
    update();
    // Called last, when the index and drag state already belong to the next card. On the final
    // card onSwipe comes before onDone. Neither is checked before the call, so both must be set.
    m_onSwipe(card, yes);
    if (done)
        m_onDone();
}

void SwipeDeck::resizeEvent(QResizeEvent *event)
{
    SceneView::resizeEvent(event);
    // The buttons sit under the stack, always left to right.
    const QTransform t = designTransform();
    const double w = 130;
    // The buttons leave 8 units on either side of the middle line at 180, so they span 42 to 172
    // and 188 to 318. They are child widgets, which the painter's transform does not reach, so
    // their boxes are mapped to widget pixels here.
    const QRectF no(180 - 8 - w, 266, w, 50);
    const QRectF yes(180 + 8, 266, w, 50);
    m_no->setGeometry(t.mapRect(no).toRect());
    m_yes->setGeometry(t.mapRect(yes).toRect());
}

// Draws in the card's own coordinates, from (0, 0) to (300, 240), and leaves placing to the
// caller. The card number counts from 0 and goes into the text key as it is, while the counter
// shows one more.
void SwipeDeck::paintFace(QPainter &p, int card, double warm) const
{
    scene_paint::card(
        p, QRectF(0, 0, kTopCard.width(), kTopCard.height()), kCardRadius, mixColours(Qt::white, kTiltedCard, warm));
    style::drawText(p, QRectF(18, 132, kTopCard.width() - 36, 80), _tr(QStringLiteral("f%1").arg(card)),
        style::typeface(17, 800, kit::kNavy, 1.25), Qt::AlignCenter | Qt::TextWordWrap);
    style::drawText(p, QRectF(0, 208, kTopCard.width(), 24), QStringLiteral("%1 / %2").arg(card + 1).arg(kCards),
        style::digits(12, 700, kit::kGrey), Qt::AlignCenter);
}

void SwipeDeck::paintCard(QPainter &p, int card, double tilt, bool withArt)
{
    // The tint is complete at a tilt of 0.5. With the tilt that paintScene passes, a card 30 units
    // to the right has a tilt of 0.4, a warm of 0.8 and a yes stamp at 0.4 opacity.
    const double warm = std::min(1.0, 2 * std::abs(tilt));
    // Untilted, a card's face is a picture: its shadow, box and wrapped statement are not drawn
    // and laid out again on every frame of the art moving over it.
    if (warm > 0) {
        paintFace(p, card, warm);
    } else {
        SceneSprite &face = m_faces[card];
        if (!face.holds(unitPixels())) {
            face.take(*this, scene_paint::cardBounds(QRectF(0, 0, kTopCard.width(), kTopCard.height())), unitPixels(),
                [&](QPainter &q) { paintFace(q, card, 0); });
        }
        face.draw(p);
    }
    if (withArt) {
        p.save();
        p.translate(kTopCard.width() / 2, 74);
        paintFamiliarArt(p, card, m_art->value(), unitPixels());
        p.restore();
    }
    const auto stamp = [&](const QString &text, const QColor &color, double angle, QPointF at, double opacity) {
        if (opacity <= 0)
            return;
        p.save();
        p.setOpacity(std::min(1.0, opacity));
        p.translate(at);
        p.rotate(qRadiansToDegrees(angle));
        const auto st = style::typeface(20, 900, color);
        // The frame is measured from the text, with 12 units to spare on each side, so that
        // translations of different lengths fit.
        const double w = QFontMetricsF(st.font).horizontalAdvance(text) + 24;
        p.setPen(QPen(color, 3));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(-w / 2, -20, w, 40), 10, 10);
        style::drawText(p, QRectF(-w / 2, -20, w, 40), text, st, Qt::AlignCenter);
        p.restore();
    };
    // Each stamp sits on the side that trails as the card leaves: yes at the upper left for a move
    // to the right, no at the upper right for a move to the left.
    if (tilt > 0.05)
        stamp(_tr(QStringLiteral("fam_yes")), kit::kGreen, -0.22, { 70, 40 }, tilt);
    if (tilt < -0.05)
        stamp(_tr(QStringLiteral("fam_no")), kit::kDanger, 0.22, { kTopCard.width() - 70, 40 }, -tilt);
}

void SwipeDeck::paintUnder(QPainter &p, double progress, bool withArt)
{
    // Goes from the farthest card to the nearest so that nearer ones cover it. The bound keeps
    // within the deck: under the last card it is 0 and nothing is drawn.
    for (int k = std::min(2, kCards - 1 - m_index); k >= 1; --k) {
        // At rest the next card stands 13 units lower at 0.95 size and the one after it 26 lower
        // at 0.9. At a progress of 1 each has moved up one place, so the next card is already in
        // the top position when the index advances.
        const double d = k - progress;
        p.save();
        p.translate(kTopCard.center() + QPointF(0, 13 * d));
        p.scale(1 - 0.05 * d, 1 - 0.05 * d);
        p.translate(-kTopCard.width() / 2, -kTopCard.height() / 2);
        paintCard(p, m_index + k, 0, withArt);
        p.restore();
    }
}

void SwipeDeck::paintScene(QPainter &p)
{
    if (m_index >= kCards) {
        const double pop = ui::Curves::elasticOut.transform(m_cheer->value());
        p.save();
        p.translate(180, 133);
        p.scale(pop, pop);
        drawEmoji(p, QRectF(-60, -60, 120, 120), QStringLiteral("🙌"), 76, 2 * unitPixels());
        p.restore();
        return;
    }
    if (showsFocusRing()) {
        // Under the stack: the cards peeking below the top one cover it there.
        constexpr double kRingGap = 5;
        const double radius = kCardRadius + kRingGap;
        p.setPen(QPen(kit::kPeriwinkle, 2 / designTransform().m11()));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(kTopCard.adjusted(-kRingGap, -kRingGap, kRingGap, kRingGap), radius, radius);
    }
    const QPointF off = offset();
    // Complete at 180 units sideways, so the cards below have settled well before the flight ends
    // at 450.
    const double progress = std::clamp(std::abs(off.x()) / 180, 0.0, 1.0);
    if (progress > 0) {
        paintUnder(p, progress, true);
    } else if (m_index < kCards - 1) {
        // At rest the cards under the top one stand still and the top card hides their art: one
        // picture, copied straight.
        if (m_stackIndex != m_index || !m_stack.holds(unitPixels())) {
            // The picture shows particular cards, so it is tied to the index as well as to the
            // resolution and is retaken after each landing.
            m_stackIndex = m_index;
            m_stack.take(*this, QRectF(-60, -40, kWidth + 120, kHeight + 80), unitPixels(),
                [this](QPainter &q) { paintUnder(q, 0, false); });
        }
        m_stack.draw(p);
    }
    p.save();
    p.translate(kTopCard.center() + off);
    // The card leans with its distance, reaching 0.35 radians or about 20 degrees at 300 units,
    // and turns about its own centre.
    p.rotate(qRadiansToDegrees(off.x() / 300 * 0.35));
    p.translate(-kTopCard.width() / 2, -kTopCard.height() / 2);
    paintCard(p, m_index, off.x() / 75);
    p.restore();
}

void SwipeDeck::mousePressEvent(QMouseEvent *event)
{
    const QTransform inverse = designTransform().inverted();
    // Working in design units makes the same gesture count alike at every widget size.
    m_lastPos = inverse.map(event->position());
    m_lastMoveMs = m_clock.elapsedMs();
    m_velocity = {};
    m_dragging = true;
    panStart();
}

void SwipeDeck::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    const QPointF pos = designTransform().inverted().map(event->position());
    const qint64 now = m_clock.elapsedMs();
    // Two moves within one millisecond would divide by zero, so the earlier speed is kept then.
    // Otherwise the speed is in design units per second: 12 units in 8 ms make 1500.
    if (now > m_lastMoveMs)
        m_velocity = (pos - m_lastPos) * (1000.0 / double(now - m_lastMoveMs));
    m_lastMoveMs = now;
    panUpdate(pos - m_lastPos);
    // Advances even when panUpdate ignored the move, so a pointer held down during a flight takes
    // hold of the next card without a jump.
    m_lastPos = pos;
}

void SwipeDeck::mouseReleaseEvent(QMouseEvent *)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    // A pointer that rested before letting go throws nothing.
    if (m_clock.elapsedMs() - m_lastMoveMs > 100)
        m_velocity = {};
    panEnd(m_velocity);
}

// A held arrow key repeats, but decide() drops the repeats that arrive during a flight, so the
// cards still leave one at a time. Other keys go to the base class.
void SwipeDeck::keyPressEvent(QKeyEvent *event)
{
    // The arrow keys swipe as the fingers would, whatever the reading direction.
    if (event->key() == Qt::Key_Right)
        decide(true);
    else if (event->key() == Qt::Key_Left)
        decide(false);
    else
        SceneView::keyPressEvent(event);
}

void SwipeDeck::focusInEvent(QFocusEvent *event)
{
    SceneView::focusInEvent(event);
    // The focus ring is part of the painted scene, so a change of focus needs a repaint.
    update();
}

void SwipeDeck::focusOutEvent(QFocusEvent *event)
{
    SceneView::focusOutEvent(event);
    update();
}

QWidget *scenes::swipeDeck(QWidget *parent, ui::Haptics &haptics, const Clock &clock,
    std::function<void(int, bool)> onSwipe, std::function<void()> onDone)
{
    return new SwipeDeck(parent, haptics, clock, std::move(onSwipe), std::move(onDone));
}

} // namespace ivra::onboarding
