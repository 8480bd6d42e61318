#pragma once

#include <functional>

class QPainter;

namespace ivra::pdf {

// Paints page index's content, the painter already at the content origin and clipped.
using PagePainter = std::function<void(QPainter &painter, int pageIndex)>;

} // namespace ivra::pdf
