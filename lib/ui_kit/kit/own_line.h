#pragma once

#include <QFontMetricsF>
#include <QString>

namespace ivra::kit {

// A text from the student or the server (a title, a subject) for one line of the interface: cut
// with an ellipsis to width, then put in a first-strong isolate. Drawn in either direction it
// reads in the direction of its own first strong letter (an Arabic title with a sum in an English
// list, an English one in Arabic), keeps the ellipsis at its own end, and stands wherever the
// line's alignment puts it.
[[nodiscard]] QString ownLine(const QFontMetricsF &metrics, const QString &text, double width);

} // namespace ivra::kit
