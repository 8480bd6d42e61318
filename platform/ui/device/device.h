#pragma once

#include "app_lifecycle.h"
#include "clipboard.h"
#include "haptics.h"
#include "home_widget_service.h"
#include "method_channel.h"
#include "permissions.h"
#include "share_sheet.h"
#include "store_review.h"
#include "url_launcher.h"
#include "wake_lock.h"

#include <memory>

namespace ivra::ui {

// The set of device services the app talks to; app code reaches them only through device().
class Device {
public:
    virtual ~Device();
    Device(const Device &) = delete;
    Device &operator=(const Device &) = delete;

    [[nodiscard]] Haptics &haptics() { return *m_haptics; }
    [[nodiscard]] AppLifecycle &lifecycle() { return *m_lifecycle; }
    [[nodiscard]] WakeLock &wakeLock() { return *m_wakeLock; }
    [[nodiscard]] ShareSheet &shareSheet() { return *m_shareSheet; }
    [[nodiscard]] UrlLauncher &urlLauncher() { return *m_urlLauncher; }
    [[nodiscard]] Clipboard &clipboard() { return *m_clipboard; }
    [[nodiscard]] Permissions &permissions() { return *m_permissions; }
    [[nodiscard]] StoreReview &storeReview() { return *m_storeReview; }
    // The host channel "ivraai/background_time".
    [[nodiscard]] MethodChannel &backgroundTime() { return *m_backgroundTime; }
    [[nodiscard]] HomeWidgetService &homeWidgets() { return *m_homeWidgets; }

protected:
    Device() = default;

    std::unique_ptr<Haptics> m_haptics;
    std::unique_ptr<AppLifecycle> m_lifecycle;
    std::unique_ptr<WakeLock> m_wakeLock;
    std::unique_ptr<ShareSheet> m_shareSheet;
    std::unique_ptr<UrlLauncher> m_urlLauncher;
    std::unique_ptr<Clipboard> m_clipboard;
    std::unique_ptr<Permissions> m_permissions;
    std::unique_ptr<StoreReview> m_storeReview;
    std::unique_ptr<MethodChannel> m_backgroundTime;
    std::unique_ptr<HomeWidgetService> m_homeWidgets;
};

class FakeDevice;

// The installed set: the desktop services unless a test installed fakes. Needs a
// QGuiApplication; the set is released when the application object goes.
[[nodiscard]] Device &device();
// Replaces the installed set (nullptr: back to the desktop services on next use).
void installDevice(std::unique_ptr<Device> replacement);
// Installs a fresh set of fakes and returns it for scripting.
FakeDevice &installFakes();

} // namespace ivra::ui
