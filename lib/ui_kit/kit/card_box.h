#pragma once

#include "shadow_box.h"

namespace ivra::kit {

// A white rounded panel with the kit's card shadow, which what holds it paints (castOn); children
// go in its layout.
class IvraCardBox final : public ShadowBox {
    Q_OBJECT
public:
    IvraCardBox(QWidget *parent, double radius);
};

} // namespace ivra::kit
