/*
 * Checks the device services the app reaches through device(), in their desktop and fake forms.
 * The desktop tests cover the method channel, permissions, lifecycle mapping and wake lock. The
 * fake tests script answers on the fake object, call the service through device() as the app
 * would, and then read back what was recorded. Asynchronous calls go through resultNow, which
 * expects the answer to be there already.
 */
#include <ui/device/background_time_host.h>
#include <ui/device/desktop_app_lifecycle.h>
#include <ui/device/desktop_device.h>
#include <ui/device/desktop_permissions.h>
#include <ui/device/desktop_wake_lock.h>
#include <ui/device/fake_device.h>
#include <ui/device/host_method_channel.h>

#include <support/virtual_time.h>

#include <QSignalSpy>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace ivra;
using namespace ivra::ui;

namespace {

// Every service here answers without waiting, so the result is there at once.
using ivra::test::resultNow;

} // namespace

TEST(DeviceTest, BackgroundTimeChannelAnswersBeginAndEndAndRefusesTheRest)
{
    DesktopDevice desktop;
    MethodChannel &channel = desktop.backgroundTime();
    EXPECT_EQ(channel.name(), QStringLiteral("ivraai/background_time"));

    const Result<Value> begin = resultNow(channel.invoke(QStringLiteral("begin")));
    ASSERT_TRUE(begin.ok());
    EXPECT_TRUE(begin->isNull());
    EXPECT_TRUE(resultNow(channel.invoke(QStringLiteral("end"))).ok());
    // An unknown method is an error result with a code of its own, distinct from the one for a
    // channel that nobody handles.
    const Result<Value> other = resultNow(channel.invoke(QStringLiteral("extend")));
    ASSERT_FALSE(other.ok());
    EXPECT_EQ(other.error().code, QStringLiteral("not-implemented"));

    // With a null handler even a method known elsewhere, such as begin, is refused as
    // missing-plugin.
    HostMethodChannel nobody(QStringLiteral("ivraai/other"), nullptr);
    EXPECT_EQ(resultNow(nobody.invoke(QStringLiteral("begin"))).error().code, QStringLiteral("missing-plugin"));
}

TEST(DeviceTest, PermissionsGrantedUnlessTheDeviceIsMissingAndFakesFollowTheScript)
{
    // The function tells whether the device behind a permission is there; a false answer turns
    // into Denied.
    const DesktopPermissions noMicrophone([](Permission p) { return p != Permission::Microphone; });
    EXPECT_EQ(noMicrophone.status(Permission::Microphone), PermissionStatus::Denied);
    EXPECT_EQ(noMicrophone.status(Permission::Camera), PermissionStatus::Granted);
    EXPECT_EQ(noMicrophone.status(Permission::Notifications), PermissionStatus::Granted);

    // While this object lives, device() returns the fake, so both names below reach the same
    // permissions object.
    ScopedFakeDevice fake;
    FakePermissions &permissions = fake->fakePermissions();
    EXPECT_EQ(&device().permissions(), &permissions);
    // Sets the present status with no scripted request answer, so a request gives back that
    // status.
    permissions.setStatus(Permission::Microphone, PermissionStatus::Denied);
    // Sets what a request will answer; once asked, that answer also becomes the status, as checked
    // below.
    permissions.setRequestAnswer(Permission::Notifications, PermissionStatus::PermanentlyDenied);
    EXPECT_EQ(resultNow(device().permissions().request(Permission::Microphone)), PermissionStatus::Denied);
    EXPECT_EQ(
        resultNow(device().permissions().request(Permission::Notifications)), PermissionStatus::PermanentlyDenied);
    EXPECT_EQ(permissions.status(Permission::Notifications), PermissionStatus::PermanentlyDenied);
    EXPECT_EQ(permissions.status(Permission::Camera), PermissionStatus::Granted);
    // Requests alone are recorded, in order; the status queries above leave no trace.
    EXPECT_EQ(permissions.requests(), (std::vector { Permission::Microphone, Permission::Notifications }));
}

TEST(DeviceTest, FakesRecordWhatTheAppAskedFor)
{
    ScopedFakeDevice fake;
    device().haptics().lightImpact();
    device().haptics().selectionClick();
    EXPECT_EQ(fake->fakeHaptics().calls(), (std::vector { HapticKind::LightImpact, HapticKind::SelectionClick }));

    QSignalSpy states(&device().lifecycle(), &AppLifecycle::stateChanged);
    fake->fakeLifecycle().setState(AppLifecycleState::Paused);
    // Setting the state it already has must not signal again, so the count stays at 1.
    fake->fakeLifecycle().setState(AppLifecycleState::Paused);
    EXPECT_EQ(device().lifecycle().state(), AppLifecycleState::Paused);
    EXPECT_EQ(states.count(), 1);

    (void)resultNow(device().backgroundTime().invoke(QStringLiteral("begin")));
    EXPECT_EQ(fake->fakeBackgroundTime().methods(), QStringList { QStringLiteral("begin") });
    // From here on the channel answers with this error, which lets a test play a platform without
    // the plugin.
    fake->fakeBackgroundTime().setFailure(Error { QStringLiteral("missing-plugin"), {}, {} });
    EXPECT_FALSE(resultNow(device().backgroundTime().invoke(QStringLiteral("end"))).ok());

    fake->fakeShareSheet().setAnswer(ShareStatus::Dismissed);
    // The share result is dereferenced without a check, so this line relies on the call having
    // succeeded.
    EXPECT_EQ(*resultNow(device().shareSheet().shareText(QStringLiteral("notes"), QStringLiteral("Lecture"))),
        ShareStatus::Dismissed);
    ASSERT_EQ(fake->fakeShareSheet().shared().size(), 1u);
    EXPECT_EQ(fake->fakeShareSheet().shared()[0].text, QStringLiteral("notes"));

    // Available until a test says otherwise, unlike the desktop service, which reports no store
    // review at all.
    EXPECT_TRUE(resultNow(device().storeReview().isAvailable()));
    fake->fakeStoreReview().setAvailable(false);
    EXPECT_FALSE(resultNow(device().storeReview().isAvailable()));

    device().clipboard().setText(QStringLiteral("x = 2"));
    EXPECT_EQ(fake->fakeClipboard().text(), QStringLiteral("x = 2"));
}

TEST(DeviceTest, DesktopDefaultsAndLifecycleMapping)
{
    // With no device installed, device() falls back to the desktop one, whose defaults are checked
    // here.
    installDevice(nullptr);
    Device &desktop = device();
    EXPECT_FALSE(resultNow(desktop.storeReview().isAvailable()));
    // Asking for a review succeeds even though none is available, so callers need not treat the
    // desktop as a failure.
    EXPECT_TRUE(resultNow(desktop.storeReview().requestReview()).ok());
    desktop.haptics().heavyImpact(); // silently nothing

    EXPECT_EQ(DesktopAppLifecycle::fromQt(Qt::ApplicationActive), AppLifecycleState::Resumed);
    EXPECT_EQ(DesktopAppLifecycle::fromQt(Qt::ApplicationInactive), AppLifecycleState::Inactive);
    EXPECT_EQ(DesktopAppLifecycle::fromQt(Qt::ApplicationHidden), AppLifecycleState::Hidden);
    EXPECT_EQ(DesktopAppLifecycle::fromQt(Qt::ApplicationSuspended), AppLifecycleState::Paused);
}

TEST(DeviceTest, WakeLockHoldsAnInhibitorOnlyWhileEnabled)
{
    // Plays the inhibitor tool: without arguments, cat keeps running for as long as its input
    // stays open, so there is a live process to hold and to end.
    const QString cat = QStandardPaths::findExecutable(QStringLiteral("cat"));
    ASSERT_FALSE(cat.isEmpty());
    DesktopWakeLock lock(cat, {});
    lock.enable();
    // Enabling is not counted: after two calls a single disable releases the lock.
    lock.enable();
    EXPECT_TRUE(lock.enabled());
    EXPECT_TRUE(lock.inhibiting());
    lock.disable();
    EXPECT_FALSE(lock.enabled());
    EXPECT_FALSE(lock.inhibiting());

    DesktopWakeLock without(QString(), {}); // no inhibitor tool on this machine
    without.enable();
    // The two flags differ here: enabled tells what the app asked for, inhibiting whether a tool
    // is really holding the screen awake.
    EXPECT_TRUE(without.enabled());
    EXPECT_FALSE(without.inhibiting());
    without.disable();
    EXPECT_FALSE(without.enabled());
}
