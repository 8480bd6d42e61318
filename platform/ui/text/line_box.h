#pragma once

#include <QFont>
#include <QRectF>

namespace ivra::ui {

// box grown about its middle to at least the font's whole line (ascent and descent): a line
// painted centred in it lands where it would in box, but QPainter::drawText no longer clips the
// letters that reach past a tight line height (Arabic ones, well below the baseline).
[[nodiscard]] QRectF fontLineBox(const QRectF &box, const QFont &font);

} // namespace ivra::ui
