/*
 * Paints a looping testimonial scene back to front: drifting icons, the crown with its laurels and
 * rating, the review card, then the page dots. Free-running clocks drive the drift and the two
 * entrances, while a timer picks the next review and restarts m_swap for the change. On each frame
 * paintScene reads those values and copies resting parts from whole-scene pictures, moving cards
 * from sprites of their own. m_previous stays at -1 until the first turn, which is how the card's
 * entrance is told apart from a cross-fade.
 */
#include "reviews_scene.h"
#include "scenes_style.h"

#include "scene_paint.h"
#include "scenes.h"

#include <onboarding/flow/onboarding_texts.h>
#include <onboarding/ui/onb_style.h>
#include <ui/animation/animation_controller.h>
#include <ui/text/elide.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>
#include <ui_kit/kit/box_decoration.h>
#include <ui_kit/kit/colors.h>

#include <core/clock.h>

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cmath>

namespace ivra::onboarding {

namespace {

// In design units, 12 in from each side of the 360 width. It never moves: a card's shift is a
// painter transform, so the sprite bounds and the drawing code can share this box.
const QRectF kCard(12, 114, 336, 146);

// A gold laurel branch in a 44 × 74 box: a curved stem with oval leaves along it.
void laurel(QPainter &p, const QRectF &box, bool mirror)
{
    p.save();
    p.translate(box.topLeft());
    // Moving to the right edge before flipping x keeps the mirrored branch inside the same box, so
    // both branches use one set of coordinates.
    if (mirror) {
        p.translate(box.width(), 0);
        p.scale(-1, 1);
    }
    QPainterPath stem;
    stem.moveTo(34, 72);
    stem.quadTo(2, 46, 22, 4);
    p.setPen(QPen(kit::kGold, 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(stem);
    p.setPen(Qt::NoPen);
    p.setBrush(kit::kGold);
    for (int i = 0; i < 5; ++i) {
        // Leaves sit at 0.12, 0.31, 0.50, 0.69 and 0.88 of the stem, clear of both ends.
        const double f = 0.12 + 0.19 * i;
        const QPointF at = stem.pointAtPercent(f);
        const double angle = -stem.angleAtPercent(f);
        for (int side : { -1, 1 }) {
            p.save();
            p.translate(at);
            // A leaf is drawn pointing up from the origin, so 90 degrees lays it along the stem
            // and 0.65 rad, about 37 degrees, spreads the pair to either side. The stem's angle
            // was negated above because paths measure counter-clockwise and the painter turns
            // clockwise.
            p.rotate(angle + side * qRadiansToDegrees(0.65) + 90);
            p.drawEllipse(QRectF(-4.5, -20, 9, 20));
            p.restore();
        }
    }
    p.restore();
}

} // namespace

ReviewsScene::ReviewsScene(QWidget *parent)
    : SceneView(parent)
    , m_loop(addClock(3200, true))
    , m_in(addClock(1700, false))
    , m_cardIn(addClock(1000, false))
    , m_swap(new ui::AnimationController(this, 520))
{
    // addClock would start this clock at once, but it has to wait for a turn, so it is made by
    // hand and needs its own repaint connection.
    connect(m_swap, &ui::AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    // Starts as a finished swap: the width of the first dot follows this value, so it is full from
    // the first frame.
    m_swap->setValue(1);
    auto *turn = new Timer(this);
    connect(turn, &Timer::timeout, this, [this] {
        // The old index is saved before it advances, 2 wrapping to 0. The resting picture is
        // dropped because it holds the old card and nothing in it tells which review it shows.
        m_previous = m_shown;
        m_shown = (m_shown + 1) % 3;
        m_card.drop();
        m_swap->reset();
        m_swap->forward();
    });
    turn->start(kTurnMs);
}

QString ReviewsScene::ratingText() const
{
    // The count takes the first 0.65 of the 1700 ms clock, about 1105 ms.
    const double rating = 4.7 * style::seg(m_in->value(), 0, 0.65);
    return QString::number(rating, 'f', 1);
}

void ReviewsScene::paintReview(QPainter &p, int i, double opacity, double shift)
{
    // An invisible card returns before its picture is taken, so a sprite is made only when it is
    // first needed.
    if (opacity <= 0)
        return;
    // Retaken when the scale changes, as after a resize. The bounds include the shadow, which
    // would otherwise be cut off at the card's edge.
    if (!m_reviews[i].holds(unitPixels())) {
        m_reviews[i].take(
            *this, scene_paint::cardBounds(kCard), unitPixels(), [this, i](QPainter &q) { paintCard(q, i); });
    }
    p.save();
    p.setOpacity(opacity);
    p.translate(0, shift);
    m_reviews[i].draw(p);
    p.restore();
}

// Used for both the moving sprite and the resting picture, so it must depend on i and not on
// animation values; otherwise the card would jump when one replaces the other.
void ReviewsScene::paintCard(QPainter &p, int i) const
{
    scene_paint::card(p, kCard, 22);
    const QString name = _tr(QStringLiteral("rv%1_n").arg(i));
    scene_paint::letterDisc(p, kCard.topLeft() + QPointF(36, 36), 20, kAvatarColours[i], name.left(1));
    const bool rtl = this->rtl();
    const double x = kCard.left() + 66;
    // The text column starts at 78 and is 348 - 78 - 44 = 226 wide. The name line is elided to
    // that same width with the font it is drawn in.
    const double w = kCard.right() - x - 44;
    const auto who = style::typeface(14.5, 800, kit::kNavy);
    const QString line = name + QStringLiteral(" · ") + _tr(QStringLiteral("rv%1_c").arg(i));
    style::drawText(p, QRectF(x, kCard.top() + 14, w, 20),
        ui::elidedText(this, QFontMetricsF(who.font), line, w, ui::Elision::Expected), who,
        Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine);
    scene_paint::stars(p, QPointF(x, kCard.top() + 38), 5, 15, style::kMist);
    ui::drawIcon(p, QRectF(kCard.right() - 46, kCard.top() + 10, 34, 34), icons::round::kFormatQuote,
        style::alpha(kit::kIndigo, 0.12), rtl);
    const auto text = style::typeface(14, 500, kit::kInk, 1.3);
    style::drawText(p, QRectF(kCard.left() + 18, kCard.top() + 66, kCard.width() - 36, 70),
        _tr(QStringLiteral("rv%1_t").arg(i)), text, Qt::AlignTop | Qt::AlignLeading | Qt::TextWordWrap);
}

void ReviewsScene::paintFloaters(QPainter &p, double loop) const
{
    const QColor colours[] = { kit::kPink, kit::kDanger, kit::kGold, kit::kPink, Qt::white, kit::kDanger };
    const uint icons[] = { icons::round::kFavorite, icons::round::kFavorite, icons::round::kStar,
        icons::round::kFavorite, icons::round::kStar, icons::round::kFavorite };
    for (int i = 0; i < 6; ++i) {
        // The icons run a sixth of a cycle apart. At loop 0.5 the icon with i = 3 has f = 0 and
        // starts at y 318; by f near 1 it has risen 200 and faded to nothing, so the jump back
        // down is not seen.
        const double f = std::fmod(loop + i / 6.0, 1.0);
        const double x = 30 + i * 58 + 10 * std::sin(2 * M_PI * (f + i * 0.3));
        const double y = 318 - 200 * f;
        ui::drawIcon(p, QRectF(x - 8, y - 8, 16, 16), icons[i], style::alpha(colours[i], 0.7 * (1 - f)));
    }
}

void ReviewsScene::paintRating(QPainter &p, double in) const
{
    const QRectF number(126, 4, 108, 56);
    kit::paintBoxShadows(p, number.adjusted(24, 14, -24, -14), 12, { { style::alpha(kit::kCyan, 0.45), {}, 18, 0 } });
    style::drawText(p, number, ratingText(), style::digits(44, 800), Qt::AlignCenter | Qt::AlignAbsolute);
    // The stars fill from 340 to 1530 ms, starting and ending later than the number. Five of 18
    // span 90, hence the start at 180 - 45.
    const double stars = 4.7 * style::seg(in, 0.2, 0.9, ui::Curves::linear);
    scene_paint::stars(p, QPointF(180 - 45, 64), stars, 18, style::alpha(Qt::white, 0.25));
}

void ReviewsScene::paintScene(QPainter &p)
{
    const double in = m_in->value();
    paintFloaters(p, m_loop->value());
    // The laurels and the count rest from the start, the rating once it has counted up: they come
    // from a picture, taken again once with the final rating.
    const bool counting = m_in->isAnimating();
    // The first picture is taken without the rating. Dropping it once the count ends lets the
    // rating in, and the flag keeps later frames from dropping it again.
    if (!counting && !m_crownFinal) {
        m_crown.drop();
        m_crownFinal = true;
    }
    paintFromPicture(p, m_crown, [&](QPainter &q) {
        laurel(q, QRectF(82, 0, 44, 74), false);
        laurel(q, QRectF(kWidth - 82 - 44, 0, 44, 74), true);
        if (!counting)
            paintRating(q, in);
        style::drawText(q, QRectF(0, 84, kWidth, 20), _tr(QStringLiteral("rev_count")),
            style::typeface(12.5, 700, style::alpha(Qt::white, 0.8)), Qt::AlignCenter);
    });
    if (counting)
        paintRating(p, in);

    // The card rises in after 400 ms; later turns cross-fade, the new one rising into place.
    const double cardIn = style::seg(m_cardIn->value() * 1000, 400, 1000, ui::Curves::easeOutBack);
    // The clock lasts 1000 ms, so the factor turns its value into milliseconds. The fade ends at
    // 800 while the movement runs to 1000 and overshoots, making the shift negative for a while.
    const double cardFade = style::seg(m_cardIn->value() * 1000, 400, 800, ui::Curves::linear);
    const double swap = m_swap->value();
    // The old card is gone after 160 of the 520 ms, at about 0.31, just as the new one starts to
    // appear at 0.3.
    if (m_previous >= 0 && swap < 1)
        paintReview(p, m_previous, 1 - std::min(1.0, swap * 520 / 160), 0);
    const double enter = style::seg(swap, 0.3, 1.0, ui::Curves::easeOut);
    const double shown = m_previous >= 0 ? enter : cardFade;
    // A later card rises from 0.12 × 146 = 17.52 units below, the first from 30. Opacity alone
    // does not mean rest, since the first card is opaque before it stops moving, so the shift is
    // tested too.
    const double shift = m_previous >= 0 ? 0.12 * kCard.height() * (1 - enter) : 30 * (1 - cardIn);
    // At rest the card is drawn as it is, from a picture of the scene, pixel for pixel.
    if (shown >= 1 && shift == 0 && (m_previous < 0 || swap >= 1))
        paintFromPicture(p, m_card, [&](QPainter &q) { paintCard(q, m_shown); });
    else
        paintReview(p, m_shown, shown, shift);

    // One dot of 18, two of 6 and two gaps of 6 make 42, so the row starts at 159. During a swap
    // one dot grows by what the other loses, which keeps the row centred.
    double x = 180 - (18 + 2 * 6 + 2 * 6) / 2.0;
    for (int i = 0; i < 3; ++i) {
        const double active = i == m_shown ? std::min(1.0, swap * 520 / 250)
                                           : (i == m_previous ? 1 - std::min(1.0, swap * 520 / 250) : 0);
        const double w = 6 + 12 * active;
        p.setPen(Qt::NoPen);
        // The colour switches when a dot is half grown, 125 ms into the swap.
        p.setBrush(active > 0.5 ? kit::kIndigo : kReviewDotIdle);
        p.drawRoundedRect(QRectF(x, 274, w, 6), 3, 3);
        x += w + 6;
    }
}

QWidget *scenes::reviews(QWidget *parent)
{
    return new ReviewsScene(parent);
}

} // namespace ivra::onboarding
