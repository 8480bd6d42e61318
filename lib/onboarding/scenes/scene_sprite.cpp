#include "scene_sprite.h"

#include <onboarding/ui/onb_style.h>
#include <ui_kit/kit/paint_picture.h>

#include <QHash>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace ivra::onboarding {

namespace {

QImage pictureOf(const QRectF &box, double pixels, Qt::LayoutDirection direction, const QFont &font,
    const std::function<void(QPainter &)> &paint)
{
    QImage image((box.size() * pixels).toSize().expandedTo({ 1, 1 }), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // A painter scales by its device's pixel ratio only from 1 up: below that (a scene drawn
        // narrower than its design) it would paint a unit a pixel, larger than the picture.
        image.setDevicePixelRatio(std::max(1.0, pixels));
        QPainter q(&image);
        if (pixels < 1)
            q.scale(pixels, pixels);
        q.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        q.setLayoutDirection(direction);
        q.setFont(font);
        q.translate(-box.topLeft());
        paint(q);
    }
    image.setDevicePixelRatio(pixels);
    return image;
}

// What a text's picture is kept by: compared as it is, with nothing formatted on every frame.
struct TextPictureKey {
    QString text;
    QFont font;
    QRgb colour;
    int flags;
    double width;
    double height;
    Qt::LayoutDirection direction;
    double pixels;
    bool operator==(const TextPictureKey &) const = default;
};

size_t qHash(const TextPictureKey &key, size_t seed = 0)
{
    return qHashMulti(
        seed, key.text, key.font, key.colour, key.flags, key.width, key.height, int(key.direction), key.pixels);
}

// Draws image (its pixel ratio the pixels a unit it was taken at) with its top left at `at`
// under p's transform; straight, at the nearest device pixel, when that transform is a scale
// to the image's own pixels and a move.
void drawSprite(QPainter &p, QPointF at, const QImage &image)
{
    const QTransform device = p.deviceTransform();
    const double pixels = image.devicePixelRatio();
    if (device.type() <= QTransform::TxScale && std::abs(device.m11() - pixels) < 1e-9
        && std::abs(device.m22() - pixels) < 1e-9) {
        // One to one: at a whole device pixel the raster engine copies it, no resampling of every
        // pixel. The corner goes back through the painter's own transform, which also holds where
        // the widget lies in the window (or in a picture taken of it).
        const QPointF corner = device.map(at);
        at = device.inverted().map(QPointF(std::round(corner.x()), std::round(corner.y())));
    }
    p.drawImage(at, image);
}

// The part of image that holds anything, with a transparent pixel around it where there is one:
// a part's box leaves room for its shadow at full reach, whose faint edge rounds to nothing, and
// every pixel of a turned picture is sampled whether it shows or not.
QRect heldPart(const QImage &image)
{
    const QRect inked = kit::inkedPixels(image);
    if (inked.isEmpty())
        return { 0, 0, 1, 1 };
    return inked.adjusted(-1, -1, 1, 1) & image.rect();
}

} // namespace

void SceneSprite::take(
    const QWidget &widget, const QRectF &box, double pixels, const std::function<void(QPainter &)> &paint)
{
    m_pixels = pixels;
    const QImage whole = pictureOf(box, pixels, widget.layoutDirection(), widget.font(), paint);
    // Cut by whole pixels, so what is kept lands where it lay in the whole picture.
    const QRect held = heldPart(whole);
    m_image = whole.copy(held);
    m_image.setDevicePixelRatio(pixels);
    m_box = QRectF(box.topLeft() + QPointF(held.topLeft()) / pixels, QSizeF(held.size()) / pixels);
}

void SceneSprite::draw(QPainter &p) const
{
    drawSprite(p, m_box.topLeft(), m_image);
}

void SceneSprite::drawInBands(QPainter &p) const
{
    kit::drawInBands(p, m_box.topLeft(), m_image);
}

void SceneSprite::drawHeld(QPainter &p)
{
    const QTransform device = p.deviceTransform();
    if (device != m_heldTransform) {
        // Moved: drawn as it is now, and kept once it stays.
        m_heldTransform = device;
        m_held = QImage();
        drawInBands(p);
        return;
    }
    if (m_held.isNull()) {
        // Drawn as on the device, moved by whole pixels: the same samples land on the same pixels.
        m_heldArea = device.mapRect(m_box).toAlignedRect();
        m_held = QImage(m_heldArea.size().expandedTo({ 1, 1 }), QImage::Format_ARGB32_Premultiplied);
        m_held.fill(Qt::transparent);
        QPainter q(&m_held);
        q.setRenderHints(p.renderHints());
        q.setTransform(device * QTransform::fromTranslate(-m_heldArea.left(), -m_heldArea.top()));
        kit::drawInBands(q, m_box.topLeft(), m_image);
    }
    // Copied pixel for pixel: back through the painter's own transform to the device's corner.
    p.save();
    p.resetTransform();
    const QTransform base = p.deviceTransform();
    m_held.setDevicePixelRatio(base.m11());
    p.drawImage(base.inverted().map(QPointF(m_heldArea.topLeft())), m_held);
    p.restore();
}

void drawTextPicture(
    QPainter &p, const QRectF &box, const QString &text, const i18n::IvraTextStyle &st, int flags, double pixels)
{
    static QHash<TextPictureKey, QImage> pictures;
    const QColor colour = st.color.isValid() ? st.color : QColor(Qt::white);
    const TextPictureKey key { text, st.font, colour.rgba(), flags, box.width(), box.height(), p.layoutDirection(),
        pixels };
    auto it = pictures.constFind(key);
    if (it == pictures.constEnd()) {
        // Sizes left behind by a resize go now and then.
        if (pictures.size() >= 256)
            pictures.clear();
        const QRectF local(QPointF(), box.size());
        it = pictures.insert(key, pictureOf(local, pixels, p.layoutDirection(), QFont(), [&](QPainter &q) {
            style::drawText(q, local, text, st, flags);
        }));
    }
    drawSprite(p, box.topLeft(), *it);
}

void drawEmoji(QPainter &p, const QRectF &box, const QString &emoji, double size, double pixels)
{
    drawTextPicture(p, box, emoji, style::typeface(size, 400), Qt::AlignCenter, pixels);
}

} // namespace ivra::onboarding
