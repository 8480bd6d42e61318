/*
 * Takes the larger height and re-centres it: a box from 0 to 10 with a 16-high font becomes -3 to
 * 13.
 */
#include "line_box.h"

#include <QFontMetricsF>

#include <algorithm>

namespace ivra::ui {

QRectF fontLineBox(const QRectF &box, const QFont &font)
{
    const double height = std::max(box.height(), QFontMetricsF(font).height());
    return { box.left(), box.center().y() - height / 2, box.width(), height };
}

} // namespace ivra::ui
