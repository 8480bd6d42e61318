#include "fake_device.h"

#include "background_time_host.h"

namespace ivra::ui {

FakeDevice::FakeDevice()
{
    m_haptics = std::make_unique<FakeHaptics>();
    m_lifecycle = std::make_unique<FakeAppLifecycle>();
    m_wakeLock = std::make_unique<FakeWakeLock>();
    m_shareSheet = std::make_unique<FakeShareSheet>();
    m_urlLauncher = std::make_unique<FakeUrlLauncher>();
    m_clipboard = std::make_unique<FakeClipboard>();
    m_permissions = std::make_unique<FakePermissions>();
    m_storeReview = std::make_unique<FakeStoreReview>();
    m_backgroundTime = std::make_unique<FakeMethodChannel>(QString::fromLatin1(kBackgroundTimeChannel));
    m_homeWidgets = std::make_unique<FakeHomeWidgetService>();
}

} // namespace ivra::ui
