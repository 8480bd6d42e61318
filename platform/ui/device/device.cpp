#include "device.h"

#include "desktop_device.h"
#include "fake_device.h"

#include <core/service_slot.h>

namespace ivra::ui {

namespace {
using Installed = ServiceSlot<Device, DesktopDevice>;
} // namespace

Device::~Device() = default;

Device &device()
{
    return Installed::get();
}

void installDevice(std::unique_ptr<Device> replacement)
{
    Installed::install(std::move(replacement));
}

FakeDevice &installFakes()
{
    return Installed::installNew<FakeDevice>();
}

} // namespace ivra::ui
