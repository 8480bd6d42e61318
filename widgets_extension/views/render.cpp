/*
 * Turns a render request into a picture of one widget, along with its tap areas and its link. The
 * image is sized and given its density first, then one entry point sends the family to the
 * home-screen or the lock-screen painter. Each of these draws its own ground, narrows the canvas
 * to the content area and lets the view for the kind and family paint into it. Everything is laid
 * out in design points, and the scale enters only through the image.
 */
#include "render.h"

#include <model/palette.h>

#include <QPainterPath>

namespace ivra::widgets {

namespace {

constexpr qreal kCornerRadius = 22;
constexpr qreal kAccessoryCornerRadius = 14;

void paintHomeScreen(QPainter &painter, const IvraRenderRequest &request, QList<IvraTapTarget> *targets)
{
    const QRectF bounds(QPointF(0, 0), ivraDesignSize(request.family));
    // A direction set in the request wins over the one derived from the payload.
    const bool rtl = ivraIsHomeScreen(request.family)
        && request.rtl.value_or(ivraRightToLeft(request.family, request.entry.payload));
    const IvraViewInput input { request.entry.payload, request.entry.date, request.calendar };
    const bool symbol = request.kind != IvraKindId::study;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(bounds, kCornerRadius, kCornerRadius);
    // Set before the backdrop, so that ground and content are both cut to the rounded corners; the
    // restore at the end lifts it for the caller.
    painter.setClipPath(shape);
    IvraBackdrop { symbol, rtl }.paint(painter, bounds);
    // The canvas is passed the caller's target list, so areas a view adds reach the caller
    // directly.
    const IvraCanvas canvas { painter,
        bounds.adjusted(kContentMargin, kContentMargin, -kContentMargin, -kContentMargin), rtl, targets };
    switch (request.kind) {
    case IvraKindId::streak:
        IvraStreakSmallView { input }.paint(canvas);
        break;
    case IvraKindId::study:
        IvraStudyMediumView { input }.paint(canvas);
        break;
    case IvraKindId::card:
        IvraCardView { input, request.family == IvraFamily::systemMedium }.paint(canvas);
        break;
    case IvraKindId::snap:
        IvraSnapSmallView { request.entry.payload }.paint(canvas);
        break;
    }
    painter.restore();
}

void paintAccessory(QPainter &painter, const IvraRenderRequest &request)
{
    const QRectF bounds(QPointF(0, 0), ivraDesignSize(request.family));
    const IvraViewInput input { request.entry.payload, request.entry.date, request.calendar };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kIvraPlate);
    if (request.family == IvraFamily::accessoryCircular)
        painter.drawEllipse(bounds);
    else
        painter.drawRoundedRect(bounds, kAccessoryCornerRadius, kAccessoryCornerRadius);
    painter.restore();

    // Lock-screen views keep the device's direction.
    const IvraCanvas canvas { painter,
        request.family == IvraFamily::accessoryCircular ? bounds : bounds.adjusted(10, 6, -10, -6), false, nullptr };
    // Kinds other than streak share one view per shape, the snap view in the circle and the card
    // view in the rectangle; the inline shape shows the streak whatever the kind.
    const bool streak = request.kind == IvraKindId::streak;
    switch (request.family) {
    case IvraFamily::accessoryCircular:
        if (streak)
            IvraStreakCircularView { input }.paint(canvas);
        else
            IvraSnapCircularView {}.paint(canvas);
        break;
    case IvraFamily::accessoryRectangular:
        if (streak)
            IvraStreakRectangularView { input }.paint(canvas);
        else
            IvraCardRectangularView { input }.paint(canvas);
        break;
    case IvraFamily::accessoryInline:
        IvraStreakInlineView { input }.paint(canvas);
        break;
    case IvraFamily::systemSmall:
    case IvraFamily::systemMedium:
        break;
    }
}

} // namespace

QSizeF ivraDesignSize(IvraFamily family)
{
    switch (family) {
    case IvraFamily::systemSmall:
        return { 170, 170 };
    case IvraFamily::systemMedium:
        return { 364, 170 };
    case IvraFamily::accessoryCircular:
        return { 76, 76 };
    case IvraFamily::accessoryRectangular:
        return { 172, 76 };
    case IvraFamily::accessoryInline:
        return { 234, 28 };
    }
    return { 170, 170 };
}

// The target list is filled for home-screen families only; for the others it is left as it came.
void ivraPaintEntry(QPainter &painter, const IvraRenderRequest &request, QList<IvraTapTarget> *targets)
{
    if (ivraIsHomeScreen(request.family))
        paintHomeScreen(painter, request, targets);
    else
        paintAccessory(painter, request);
}

IvraRendered ivraRender(const IvraRenderRequest &request)
{
    const QSizeF size = ivraDesignSize(request.family);
    IvraRendered rendered;
    // At scale 2 a 170 by 170 design becomes 340 by 340 pixels, while the device pixel ratio set
    // below lets the views go on painting in 170 by 170.
    rendered.image = QImage((size * request.scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    // The same density as the measuring device; with another one, fonts given in points would come
    // out larger or smaller than their measured boxes.
    rendered.image.setDotsPerMeterX(kDotsPerMeter);
    rendered.image.setDotsPerMeterY(kDotsPerMeter);
    rendered.image.setDevicePixelRatio(request.scale);
    // A new image holds undefined pixels, and the corners outside the rounded shape are never
    // painted.
    rendered.image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is handed on.
        QPainter painter(&rendered.image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        ivraPaintEntry(painter, request, &rendered.targets);
    }
    rendered.link = ivraWidgetLink(request.kind, request.entry);
    return rendered;
}

} // namespace ivra::widgets
