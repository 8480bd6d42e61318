#include "desktop_device.h"

#include "background_time_host.h"
#include "desktop_app_lifecycle.h"
#include "desktop_clipboard.h"
#include "desktop_permissions.h"
#include "desktop_share_sheet.h"
#include "desktop_url_launcher.h"
#include "desktop_wake_lock.h"
#include "file_home_widget_service.h"
#include "host_method_channel.h"

namespace ivra::ui {

DesktopDevice::DesktopDevice()
{
    m_haptics = std::make_unique<Haptics>();
    m_lifecycle = std::make_unique<DesktopAppLifecycle>();
    m_wakeLock = std::make_unique<DesktopWakeLock>();
    m_shareSheet = std::make_unique<DesktopShareSheet>();
    m_urlLauncher = std::make_unique<DesktopUrlLauncher>();
    m_clipboard = std::make_unique<DesktopClipboard>();
    m_permissions = std::make_unique<DesktopPermissions>();
    m_storeReview = std::make_unique<StoreReview>();
    m_backgroundTime
        = std::make_unique<HostMethodChannel>(QString::fromLatin1(kBackgroundTimeChannel), &backgroundTimeHost);
    m_homeWidgets = std::make_unique<FileHomeWidgetService>();
}

} // namespace ivra::ui
