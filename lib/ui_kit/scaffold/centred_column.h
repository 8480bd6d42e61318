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

} // namespace ivra::kit
