/*
 * Bundles the fakes into one Device and swaps it in for a test's lifetime. FakeDevice's accessors
 * downcast the service pointers inherited from Device, so a test scripts and inspects the same
 * objects the app code calls. ScopedFakeDevice installs the fakes when constructed and hands them
 * out through -> and *.
 */
#pragma once

#include "device.h"
#include "fake_app_lifecycle.h"
#include "fake_clipboard.h"
#include "fake_haptics.h"
#include "fake_home_widget_service.h"
#include "fake_method_channel.h"
#include "fake_permissions.h"
#include "fake_share_sheet.h"
#include "fake_store_review.h"
#include "fake_url_launcher.h"
#include "fake_wake_lock.h"

namespace ivra::ui {

// Every service replaced by a recording, scriptable fake.
class FakeDevice final : public Device {
public:
    FakeDevice();

    // These static_casts are unchecked: they hold as long as each slot contains the matching fake,
    // and a slot refilled with another type would make its accessor undefined behaviour.
    [[nodiscard]] FakeHaptics &fakeHaptics() { return static_cast<FakeHaptics &>(*m_haptics); }
    [[nodiscard]] FakeAppLifecycle &fakeLifecycle() { return static_cast<FakeAppLifecycle &>(*m_lifecycle); }
    [[nodiscard]] FakeWakeLock &fakeWakeLock() { return static_cast<FakeWakeLock &>(*m_wakeLock); }
    [[nodiscard]] FakeShareSheet &fakeShareSheet() { return static_cast<FakeShareSheet &>(*m_shareSheet); }
    [[nodiscard]] FakeUrlLauncher &fakeUrlLauncher() { return static_cast<FakeUrlLauncher &>(*m_urlLauncher); }
    [[nodiscard]] FakeClipboard &fakeClipboard() { return static_cast<FakeClipboard &>(*m_clipboard); }
    [[nodiscard]] FakePermissions &fakePermissions() { return static_cast<FakePermissions &>(*m_permissions); }
    [[nodiscard]] FakeStoreReview &fakeStoreReview() { return static_cast<FakeStoreReview &>(*m_storeReview); }
    [[nodiscard]] FakeMethodChannel &fakeBackgroundTime()
    {
        return static_cast<FakeMethodChannel &>(*m_backgroundTime);
    }
    [[nodiscard]] FakeHomeWidgetService &fakeHomeWidgets()
    {
        return static_cast<FakeHomeWidgetService &>(*m_homeWidgets);
    }
};

// Fakes for one test's scope; the desktop services come back afterwards.
class ScopedFakeDevice {
public:
    ScopedFakeDevice()
        : m_device(&installFakes())
    {
    }
    // Passes null rather than a remembered device, so an inner scope that ends does not bring back
    // an outer scope's fakes.
    ~ScopedFakeDevice() { installDevice(nullptr); }
    // A copy's destructor would uninstall the fakes while the original is still in use.
    ScopedFakeDevice(const ScopedFakeDevice &) = delete;
    ScopedFakeDevice &operator=(const ScopedFakeDevice &) = delete;

    FakeDevice *operator->() { return m_device; }
    FakeDevice &operator*() { return *m_device; }

private:
    FakeDevice *m_device;
};

} // namespace ivra::ui
