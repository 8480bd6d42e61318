/*
 * Draws the pieces that several scenes reuse: the card, the star row, the lettered discs and the
 * proof pill. Everything goes straight onto the caller's painter and nothing is kept between
 * calls. Measuring and drawing share their sources, the shadow for the card and the text width for
 * the pill, so a caller that reserves room first gets the size that is then painted. Some
 * functions leave their pen and brush set on the painter.
 */
#include "scene_paint.h"
#include "scenes_style.h"

#include <onboarding/flow/onboarding_texts.h>
#include <onboarding/ui/onb_style.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>
#include <ui_kit/kit/box_decoration.h>
#include <ui_kit/kit/colors.h>

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace ivra::onboarding::scene_paint {

namespace {

// Both card and cardBounds read this, so a change to the shadow also changes the room that
// pictures of a card leave for it.
std::vector<kit::BoxShadow> cardShadow()
{
    return { { kit::blackAt(56), { 0, 10 }, 24, 0 } };
}

} // namespace

void card(QPainter &p, const QRectF &box, double radius, const QColor &color)
{
    kit::paintBoxDecoration(p, box, { color, radius, cardShadow() });
}

QRectF cardBounds(const QRectF &box)
{
    // A unit to spare for antialiasing.
    return box.marginsAdded(kit::shadowExtent(cardShadow())).adjusted(-1, -1, 1, 1);
}

void stars(QPainter &p, QPointF topLeft, double rating, double size, const QColor &empty)
{
    for (int i = 0; i < 5; ++i) {
        const QRectF box(topLeft.x() + i * size, topLeft.y(), size, size);
        ui::drawIcon(p, box, icons::round::kStar, empty);
        // A rating of 4.7 gives 1 for the first four stars and 0.7 for the fifth, whose gold is
        // clipped to 70% of its width over the empty star.
        const double fill = std::clamp(rating - i, 0.0, 1.0);
        if (fill <= 0)
            continue;
        p.save();
        p.setClipRect(QRectF(box.left(), box.top(), box.width() * fill, box.height()));
        ui::drawIcon(p, box, icons::round::kStar, kit::kGold);
        // Lifts the clip, or the next empty star would be cut to this star's box.
        p.restore();
    }
}

void letterDisc(QPainter &p, QPointF centre, double radius, const QColor &fill, const QString &letter)
{
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(fill);
    p.drawEllipse(centre, radius, radius);
    style::drawText(p, QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), letter,
        style::digits(radius * 0.95, 800), Qt::AlignCenter);
}

void avatarStack(QPainter &p, QPointF topLeft)
{
    static const char *kLetters[] = { "S", "M", "L", "K" };
    // Centres start 13 in, one radius, so the stack begins exactly at topLeft. Later discs lie
    // over earlier ones.
    for (int i = 0; i < 4; ++i)
        letterDisc(p, topLeft + QPointF(13 + 17.16 * i, 13), 13, kAvatarColours[i], QString::fromLatin1(kLetters[i]));
}

namespace {

// 77.48: one full disc and three steps, to be kept in line with the numbers in avatarStack.
constexpr double kStackWidth = 26 + 3 * 17.16;

i18n::IvraTextStyle proofStyle()
{
    return style::typeface(12.5, 800);
}

i18n::IvraTextStyle ratingStyle()
{
    return style::typeface(10.5, 600, style::alpha(Qt::white, 0.8));
}

double proofTextWidth()
{
    // The wider line wins. The lower one counts its five stars of 12 as 60, and a gap of 4 before
    // the text.
    return std::max(QFontMetricsF(proofStyle().font).horizontalAdvance(_tr(QStringLiteral("proof_badge"))),
        60 + QFontMetricsF(ratingStyle().font).horizontalAdvance(_tr(QStringLiteral("rating_badge"))) + 4);
}

double proofBadgeWidth(double textWidth)
{
    // Left padding, avatars, gap, text and right padding: a text 100 wide gives 211.48.
    return 10 + kStackWidth + 10 + textWidth + 14;
}

} // namespace

QSizeF proofBadgeSize()
{
    // Measured anew on each call, so a size kept by the caller goes stale when the language
    // changes.
    return { proofBadgeWidth(proofTextWidth()), 44 };
}

double proofBadge(QPainter &p, double centreX, double bottom)
{
    const auto top = proofStyle();
    const auto under = ratingStyle();
    const QString proof = _tr(QStringLiteral("proof_badge"));
    const QString rating = _tr(QStringLiteral("rating_badge"));
    const double textW = proofTextWidth();
    const double w = proofBadgeWidth(textW);
    const QRectF box(centreX - w / 2, bottom - 44, w, 44);
    p.setPen(QPen(style::alpha(Qt::white, 0.22), 1));
    p.setBrush(style::alpha(Qt::white, 0.14));
    p.drawRoundedRect(box, 22, 22);
    // 9 above and below the 26-high discs fills the height of 44.
    avatarStack(p, box.topLeft() + QPointF(10, 9));
    const double x = box.left() + 10 + kStackWidth + 10;
    style::drawText(p, QRectF(x, box.top() + 5, textW, 18), proof, top, Qt::AlignLeading | Qt::AlignVCenter);
    stars(p, QPointF(x, box.top() + 25), 4.7, 12, style::alpha(Qt::white, 0.3));
    style::drawText(
        p, QRectF(x + 64, box.top() + 22, textW - 60, 18), rating, under, Qt::AlignLeading | Qt::AlignVCenter);
    return w;
}

} // namespace ivra::onboarding::scene_paint
