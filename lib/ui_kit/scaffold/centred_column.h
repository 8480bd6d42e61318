#pragma once

#include <QMargins>

class QVBoxLayout;
class QWidget;

namespace ivra::kit {

struct CentredColumn {
    QWidget *box; // the column itself, at most maxWidth wide
    QVBoxLayout *layout; // its layout: no margins, no spacing
};

// A column of at most maxWidth centred in content (which gets margins around it); wider windows
// leave the room at both sides.
[[nodiscard]] CentredColumn centredColumn(QWidget *content, int maxWidth, const QMargins &margins);

// A full-width box holding child at its own width in the middle, with room above and below.
[[nodiscard]] QWidget *centred(QWidget *child, int top = 0, int bottom = 0);

} // namespace ivra::kit
