#pragma once

#include "room_box.h"

namespace ivra::kit {

// A white rounded panel with the kit's card shadow, kept as room around it; children go in its
// layout, and what holds it lays it out by its layoutItem.
class IvraCardBox final : public ShadowBox {
    Q_OBJECT
public:
    IvraCardBox(QWidget *parent, double radius);
};

} // namespace ivra::kit
