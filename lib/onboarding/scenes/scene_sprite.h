#pragma once

#include <i18n/text_style.h>

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <functional>

class QPainter;
class QWidget;

namespace ivra::onboarding {

// A part of a scene drawn once into a picture and copied from then on: a card with its blurred
// shadow and its texts, a glow, a block of laid-out text. Taken at a number of device pixels a
// design unit; drawn under whatever the painter's transform is (a turn, a scale, a fade), and
// straight, pixel for pixel, where that transform maps it one to one onto the device.
class SceneSprite {
public:
    // Whether a picture at pixels a design unit is there.
    [[nodiscard]] bool holds(double pixels) const { return !m_image.isNull() && m_pixels == pixels; }
    // Takes the picture of what paint draws inside box (its own design units, shadows included),
    // with the painter set up as widget's own would be.
    void take(const QWidget &widget, const QRectF &box, double pixels, const std::function<void(QPainter &)> &paint);
    void draw(QPainter &p) const;
    // As kit::drawInBands draws it: for a part turned or scaled on most frames.
    void drawInBands(QPainter &p) const;
    // As drawInBands, but copied from a picture of what it drew while p's transform stays what it
    // was on the last draw: for a part that moves on some frames and rests on others.
    void drawHeld(QPainter &p);
    void drop()
    {
        m_image = QImage();
        m_held = QImage();
    }

private:
    QImage m_image;
    QRectF m_box;
    double m_pixels = 0;
    // What drawHeld drew last, at the device's pixels over m_heldArea, under m_heldTransform.
    QImage m_held;
    QTransform m_heldTransform;
    QRect m_heldArea;
};

// Draws text in box as style::drawText does, from a picture kept for the text, its style, flags,
// box size, direction and pixels a unit (shared by the scenes): a colour emoji is a bitmap the
// font engine decodes and scales anew on every turned or scaled draw, and laying out a text on
// every frame costs far more than copying it. A fade is the painter's opacity.
void drawTextPicture(
    QPainter &p, const QRectF &box, const QString &text, const i18n::IvraTextStyle &st, int flags, double pixels);
// An emoji centred in box, as style::drawText with typeface(size, 400) draws it.
void drawEmoji(QPainter &p, const QRectF &box, const QString &emoji, double size, double pixels);

} // namespace ivra::onboarding
