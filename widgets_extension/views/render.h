#pragma once

#include "views.h"

#include <model/timeline.h>

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QUrl>

#include <optional>

namespace ivra::widgets {

// The size each family is designed at, in points.
[[nodiscard]] QSizeF ivraDesignSize(IvraFamily family);

// Home-screen views are padded by this much over their backdrop.
inline constexpr qreal kContentMargin = 16;

struct IvraRenderRequest {
    IvraKindId kind = IvraKindId::streak;
    IvraFamily family = IvraFamily::systemSmall;
    IvraEntry entry;
    QTimeZone calendar = QTimeZone::systemTimeZone();
    std::optional<bool> rtl; // forces the direction of home-screen views; else the payload's
    qreal scale = 1; // device pixels per point
};

struct IvraRendered {
    QImage image; // design size times scale, with that device pixel ratio
    QUrl link; // what a click anywhere else opens
    QList<IvraTapTarget> targets; // parts with links of their own, in points
};

// The entry view of a kind in one of its families: the chosen view in its container.
[[nodiscard]] IvraRendered ivraRender(const IvraRenderRequest &request);

// Paints the same into a painter whose units are points.
void ivraPaintEntry(QPainter &painter, const IvraRenderRequest &request, QList<IvraTapTarget> *targets);

} // namespace ivra::widgets
