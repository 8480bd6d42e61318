/*
 * A Device whose constructor supplies the desktop services; everything else is inherited.
 */
#pragma once

#include "device.h"

namespace ivra::ui {

class DesktopDevice final : public Device {
public:
    DesktopDevice();
};

} // namespace ivra::ui
