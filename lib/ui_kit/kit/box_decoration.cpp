#include "box_decoration.h"

#include "colors.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace ivra::kit {

namespace {

double sigmaFor(double blur)
{
    return blur > 0 ? blur * 0.57735 + 0.5 : 0;
}

// The Gaussian is close to nothing three sigmas out.
double reachOf(double blur)
{
    return std::ceil(3 * sigmaFor(blur));
}

// One pass of a box blur of the given radius along the rows of a w × h image. Each row's running
// sum waits on its last step, so rows are summed a band at a time, side by side: their sums do
// not wait on each other.
void boxBlurRows(std::vector<float> &from, std::vector<float> &to, int w, int h, int radius)
{
    constexpr int kBand = 8;
    const float scale = 1.0f / float(2 * radius + 1);
    for (int top = 0; top < h; top += kBand) {
        const int rows = std::min(kBand, h - top);
        const float *in = from.data() + size_t(top) * size_t(w);
        float *out = to.data() + size_t(top) * size_t(w);
        std::array<float, kBand> sums {};
        for (int i = 0; i < std::min(radius, w); ++i) {
            for (int r = 0; r < rows; ++r)
                sums[size_t(r)] += in[r * w + i];
        }
        for (int x = 0; x < w; ++x) {
            if (x + radius < w) {
                for (int r = 0; r < rows; ++r)
                    sums[size_t(r)] += in[r * w + x + radius];
            }
            if (x - radius - 1 >= 0) {
                for (int r = 0; r < rows; ++r)
                    sums[size_t(r)] -= in[r * w + x - radius - 1];
            }
            for (int r = 0; r < rows; ++r)
                out[r * w + x] = sums[size_t(r)] * scale;
        }
    }
    std::swap(from, to);
}

// The same down the columns, a row at a time with every column's running sum side by side: the
// pass walks memory in order, where a column at a time strides a whole row for each pixel and
// misses the cache on most of them (the welcome scene's first frame blurred for tens of ms).
// Each column adds and takes away the same values in the same order as along a row.
void boxBlurColumns(std::vector<float> &from, std::vector<float> &to, int w, int h, int radius)
{
    const float scale = 1.0f / float(2 * radius + 1);
    const auto row = [&from, w](int y) { return from.data() + size_t(y) * size_t(w); };
    std::vector<float> sums(size_t(w), 0.f);
    for (int i = 0; i < std::min(radius, h); ++i) {
        const float *in = row(i);
        for (int x = 0; x < w; ++x)
            sums[size_t(x)] += in[x];
    }
    for (int y = 0; y < h; ++y) {
        if (y + radius < h) {
            const float *in = row(y + radius);
            for (int x = 0; x < w; ++x)
                sums[size_t(x)] += in[x];
        }
        if (y - radius - 1 >= 0) {
            const float *gone = row(y - radius - 1);
            for (int x = 0; x < w; ++x)
                sums[size_t(x)] -= gone[x];
        }
        float *out = to.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x)
            out[x] = sums[size_t(x)] * scale;
    }
    std::swap(from, to);
}

// Three box blurs approximate a Gaussian of sigma (the sizes follow the usual fit).
void gaussianBlurAlpha(QImage &image, double sigma)
{
    const int w = image.width();
    const int h = image.height();
    std::vector<float> alpha(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            alpha[size_t(y) * size_t(w) + size_t(x)] = float(qAlpha(row[x]));
    }
    std::vector<float> scratch(alpha.size());
    const double ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const double m = std::round((12 * sigma * sigma - 3 * lower * lower - 12 * lower - 9) / (-4 * lower - 4));
    for (int pass = 0; pass < 3; ++pass) {
        const int radius = ((pass < m ? lower : upper) - 1) / 2;
        if (radius <= 0)
            continue;
        boxBlurRows(alpha, scratch, w, h, radius);
        boxBlurColumns(alpha, scratch, w, h, radius);
    }
    for (int y = 0; y < h; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int a = std::clamp(int(std::lround(alpha[size_t(y) * size_t(w) + size_t(x)])), 0, 255);
            row[x] = qRgba(a, a, a, a); // premultiplied white, coloured afterwards
        }
    }
}

// A cache key holding the numbers' bits: formatting them as text on every paint of every card
// cost more than drawing the shadow from the cache.
template <typename T, size_t N> QString bitsKey(QString prefix, const std::array<T, N> &parts)
{
    const auto bits = std::bit_cast<std::array<char16_t, sizeof parts / sizeof(char16_t)>>(parts);
    prefix.append(QStringView(bits.data(), qsizetype(bits.size())));
    return prefix;
}

// The blurred shape alone, white (premultiplied): the same for every colour, so boxes that differ
// only in their shadow's colour (a scene's chips) blur it once.
QPixmap blurredMask(const QSizeF &box, double radius, const BoxShadow &shadow, qreal dpr, const QRectF &area)
{
    const QString key = bitsKey(QStringLiteral("ivra-shadow-mask:"),
        std::array<double, 6> { box.width(), box.height(), radius, shadow.blur, shadow.spread, dpr });
    QPixmap mask;
    if (QPixmapCache::find(key, &mask))
        return mask;
    const QSize pixels(int(std::ceil(area.width() * dpr)), int(std::ceil(area.height() * dpr)));
    QImage image(pixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(dpr, dpr);
        p.translate(-area.topLeft());
        const double r = std::max(0.0, radius + shadow.spread);
        const QRectF shape
            = QRectF(QPointF(), box).adjusted(-shadow.spread, -shadow.spread, shadow.spread, shadow.spread);
        QPainterPath path;
        path.addRoundedRect(shape, r, r);
        p.fillPath(path, Qt::white);
    }
    if (shadow.blur > 0)
        gaussianBlurAlpha(image, sigmaFor(shadow.blur) * dpr);
    mask = QPixmap::fromImage(std::move(image));
    QPixmapCache::insert(key, mask);
    return mask;
}

// A side of the patch: the box's side shortened by whole device pixels down to core, so the
// patch's pixels line up with those the whole shadow would have. removed tells how many went.
double patchSide(double side, double core, qreal dpr, int *removed)
{
    *removed = std::max(0, int(std::floor((side - core) * dpr)));
    return side - *removed / dpr;
}

// The patch's pixels [0, middle), [middle, middle + 1) stretched over removed + 1 and the rest,
// as (source, target) spans in device pixels.
struct Span {
    int from;
    int length;
    int to;
    int targetLength;
};

std::array<Span, 3> spansOf(int pixels, int removed)
{
    const int middle = pixels / 2;
    return { Span { 0, middle, 0, middle }, Span { middle, 1, middle, removed + 1 },
        Span { middle + 1, pixels - middle - 1, middle + removed + 1, pixels - middle - 1 } };
}

} // namespace

QImage blurredShadow(const QSizeF &box, double radius, const BoxShadow &shadow, qreal dpr, QPointF *origin)
{
    const double reach = reachOf(shadow.blur);
    const QRectF shape = QRectF(QPointF(), box).adjusted(-shadow.spread, -shadow.spread, shadow.spread, shadow.spread);
    const QRectF area = shape.adjusted(-reach, -reach, reach, reach);
    *origin = area.topLeft();
    QImage image = blurredMask(box, radius, shadow, dpr, area).toImage();
    {
        QPainter p(&image);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(image.rect(), shadow.color);
    }
    image.setDevicePixelRatio(dpr);
    return image;
}

namespace {

// A shadow costs no more than its edge whatever the box's size: a small box's shadow is blurred
// once per radius, blur and colour (cached, as pages repaint their cards on every animation
// frame), and its middle row and column are stretched over the rest of the box.
// Paints the patch with its middle row and column repeated removedX and removedY more times, its
// top left at topLeft.
void paintStretched(QPainter &painter, QPointF topLeft, const QPixmap &patch, int removedX, int removedY, qreal dpr)
{
    // Stretching a one-pixel strip must repeat it, not blend it with its neighbours.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const Span &column : spansOf(patch.width(), removedX)) {
        for (const Span &row : spansOf(patch.height(), removedY)) {
            if (column.length <= 0 || row.length <= 0)
                continue;
            const QRectF target(
                topLeft + QPointF(column.to, row.to) / dpr, QSizeF(column.targetLength, row.targetLength) / dpr);
            painter.drawPixmap(target, patch, QRectF(column.from, row.from, column.length, row.length));
        }
    }
}

// The patch stretched into one picture (cached beside the patch under key).
QPixmap stretchedWhole(const QPixmap &patch, const QString &key, int removedX, int removedY, qreal dpr)
{
    if (removedX == 0 && removedY == 0)
        return patch;
    const QString wholeKey = bitsKey(key, std::array<int, 2> { removedX, removedY });
    QPixmap whole;
    if (QPixmapCache::find(wholeKey, &whole))
        return whole;
    whole = QPixmap(patch.width() + removedX, patch.height() + removedY);
    whole.fill(Qt::transparent);
    QPainter q(&whole);
    paintStretched(q, QPointF(), patch, removedX, removedY, 1);
    q.end();
    whole.setDevicePixelRatio(dpr);
    QPixmapCache::insert(wholeKey, whole);
    return whole;
}

void paintShadow(QPainter &painter, const QRectF &box, double radius, const BoxShadow &shadow, qreal dpr)
{
    const double core
        = 2 * (std::max(0.0, radius + shadow.spread) + reachOf(shadow.blur) + 4 + std::abs(shadow.spread));
    int removedX = 0;
    int removedY = 0;
    const QSizeF patch(patchSide(box.width(), core, dpr, &removedX), patchSide(box.height(), core, dpr, &removedY));

    const QString key = bitsKey(QStringLiteral("ivra-shadow:"),
        std::array<double, 7> {
            patch.width(), patch.height(), radius, shadow.blur, shadow.spread, double(shadow.color.rgba()), dpr });
    QPixmap pixmap;
    QPointF origin = QPointF(-reachOf(shadow.blur) - shadow.spread, -reachOf(shadow.blur) - shadow.spread);
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = QPixmap::fromImage(blurredShadow(patch, radius, shadow, dpr, &origin));
        QPixmapCache::insert(key, pixmap);
    }
    const QPointF topLeft = box.topLeft() + origin + shadow.offset;
    // Scaled or turned, pieces that meet at fractions of a device pixel leave seams (thin lines
    // under a card of the swipe deck's stack, or of a stretched page): the stretched shadow is put
    // together once, whole, and drawn as one smooth picture. The device transform, less the pixel
    // ratio, tells: a widget of a stretched page paints on its host's painter, whose scale is not
    // in the world transform.
    if ((painter.deviceTransform() * QTransform::fromScale(1 / dpr, 1 / dpr)).type() > QTransform::TxTranslate) {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(topLeft, stretchedWhole(pixmap, key, removedX, removedY, dpr));
        painter.restore();
        return;
    }
    if (removedX == 0 && removedY == 0) {
        painter.drawPixmap(topLeft, pixmap);
        return;
    }
    painter.save();
    paintStretched(painter, topLeft, pixmap, removedX, removedY, dpr);
    painter.restore();
}

} // namespace

BoxDecoration ivraCard(double radius)
{
    return { .color = Qt::white,
        .radius = radius,
        .shadows = { { .color = withAlpha(Qt::black, 0.22), .offset = QPointF(0, 10), .blur = 24, .spread = 0 } } };
}

QMarginsF shadowExtent(const std::vector<BoxShadow> &shadows)
{
    QMarginsF extent;
    for (const BoxShadow &s : shadows) {
        const double reach = reachOf(s.blur) + s.spread;
        extent.setLeft(std::max(extent.left(), reach - s.offset.x()));
        extent.setRight(std::max(extent.right(), reach + s.offset.x()));
        extent.setTop(std::max(extent.top(), reach - s.offset.y()));
        extent.setBottom(std::max(extent.bottom(), reach + s.offset.y()));
    }
    return extent;
}

QMargins roundedOut(const QMarginsF &reach)
{
    return { int(std::ceil(reach.left())), int(std::ceil(reach.top())), int(std::ceil(reach.right())),
        int(std::ceil(reach.bottom())) };
}

void paintBoxShadows(QPainter &painter, const QRectF &box, double radius, const std::vector<BoxShadow> &shadows)
{
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    for (const BoxShadow &shadow : shadows) {
        if (shadow.color.alpha() == 0 || box.isEmpty())
            continue;
        paintShadow(painter, box, radius, shadow, dpr);
    }
}

void paintBoxDecoration(QPainter &painter, const QRectF &box, const BoxDecoration &decoration)
{
    paintBoxShadows(painter, box, decoration.radius, decoration.shadows);
    if (!decoration.color.isValid())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(decoration.color);
    painter.drawRoundedRect(box, decoration.radius, decoration.radius);
    painter.restore();
}

} // namespace ivra::kit
