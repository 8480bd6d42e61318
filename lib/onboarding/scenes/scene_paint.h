#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

// Drawing pieces several scenes share, in design units.
namespace ivra::onboarding::scene_paint {

// The scenes' card: a rounded box with a soft black shadow below.
void card(QPainter &p, const QRectF &box, double radius, const QColor &color = Qt::white);
// What a card over box covers, its shadow included.
[[nodiscard]] QRectF cardBounds(const QRectF &box);
// Five stars of size from the left, filled up to rating (a fractional star is filled partly,
// left to right).
void stars(QPainter &p, QPointF topLeft, double rating, double size, const QColor &empty);
// Four overlapping lettered avatars, 26 across, 17.16 apart, always left to right.
void avatarStack(QPainter &p, QPointF topLeft);
// The social-proof pill, centred on centreX with its bottom at bottom; its width.
double proofBadge(QPainter &p, double centreX, double bottom);
// The pill's size with the texts of the interface language.
[[nodiscard]] QSizeF proofBadgeSize();
// A disc with a letter, as the reviews' and the tutor's avatars.
void letterDisc(QPainter &p, QPointF centre, double radius, const QColor &fill, const QString &letter);
// box as a row laid out from the start edge has it: reflected across the vertical line at axis
// in right-to-left text, as it is otherwise.
[[nodiscard]] inline QRectF inRow(const QRectF &box, double axis, bool rtl)
{
    return rtl ? QRectF(2 * axis - box.right(), box.top(), box.width(), box.height()) : box;
}

} // namespace ivra::onboarding::scene_paint
