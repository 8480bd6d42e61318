#include "device.h"

#include "desktop_device.h"
#include "fake_device.h"

#include <QCoreApplication>

namespace ivra::ui {

namespace {

std::unique_ptr<Device> &installed()
{
    static std::unique_ptr<Device> device;
    return device;
}

// Services hold QObjects and processes, so they go with the application object rather than
// at static destruction.
void releaseOnExit()
{
    static const bool registered = [] {
        qAddPostRoutine([] { installed().reset(); });
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace

Device::~Device() = default;

Device &device()
{
    if (!installed()) {
        releaseOnExit();
        installed() = std::make_unique<DesktopDevice>();
    }
    return *installed();
}

void installDevice(std::unique_ptr<Device> replacement)
{
    releaseOnExit();
    installed() = std::move(replacement);
}

FakeDevice &installFakes()
{
    auto fakes = std::make_unique<FakeDevice>();
    FakeDevice &ref = *fakes;
    installDevice(std::move(fakes));
    return ref;
}

} // namespace ivra::ui
