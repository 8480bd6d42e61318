#include "own_line.h"

#include <ui/text/elide.h>

#include <core/bidi.h>

namespace ivra::kit {

QString ownLine(const QFontMetricsF &metrics, const QString &text, double width)
{
    // User data of any length: a cut text is the design here, not a layout fault.
    return isolated(ui::elidedText(nullptr, metrics, text, width, ui::Elision::Expected));
}

} // namespace ivra::kit
