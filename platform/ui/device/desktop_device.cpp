/*
 * Fills a Device with its desktop services and implements the app state, link opening and
 * permission parts. Application state flows from Qt's signal through fromQt into setState, which
 * drops repeats. A link has to pass isAllowed before the system handler sees it. Permission
 * answers come from a replaceable probe, which by default asks the media backend whether the
 * hardware exists.
 */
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

#include <QDesktopServices>
#include <QGuiApplication>
#include <media/media_backend.h>
#include <ui/ui_log.h>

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
    // Pairs the channel name with the function that answers its methods.
    m_backgroundTime
        = std::make_unique<HostMethodChannel>(QString::fromLatin1(kBackgroundTimeChannel), &backgroundTimeHost);
    m_homeWidgets = std::make_unique<FileHomeWidgetService>();
}

DesktopAppLifecycle::DesktopAppLifecycle()
    : AppLifecycle(fromQt(QGuiApplication::applicationState()))
{
    // The context object ties the connection to this lifecycle's lifetime, so no state change is
    // delivered after it is destroyed.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
        [this](Qt::ApplicationState state) { setState(fromQt(state)); });
}

AppLifecycleState DesktopAppLifecycle::fromQt(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationActive:
        return AppLifecycleState::Resumed;
    case Qt::ApplicationInactive:
        return AppLifecycleState::Inactive;
    case Qt::ApplicationHidden:
        return AppLifecycleState::Hidden;
    case Qt::ApplicationSuspended:
        return AppLifecycleState::Paused;
    }
    return AppLifecycleState::Inactive;
}

bool DesktopUrlLauncher::launch(const QUrl &url)
{
    // Checked before anything reaches the system: a custom scheme, or a web link without a host,
    // stops here and the caller gets false.
    if (!isAllowed(url)) {
        // Only the scheme: the rest of a link may carry tokens or personal data.
        log(lcUi(),
            QStringLiteral("UrlLauncher: refused a %1 link").arg(url.scheme().isEmpty() ? "schemeless" : url.scheme()));
        return false;
    }
    // True means the request was handed over; the program that receives it may still fail to open
    // the link.
    return QDesktopServices::openUrl(url);
}

// The probe must be callable, because status() invokes it without testing for an empty function.
DesktopPermissions::DesktopPermissions(DeviceProbe probe)
    : m_probe(std::move(probe))
{
}

bool DesktopPermissions::hasDevice(Permission permission)
{
    switch (permission) {
    // Without the media module nothing can be recorded or filmed, as without the device.
    case Permission::Microphone:
        return media::mediaBackend() && media::mediaBackend()->hasAudioInput();
    case Permission::Camera:
        return media::mediaBackend() && media::mediaBackend()->hasVideoInput();
    case Permission::Notifications:
        // Notifications need no hardware, so they count as present on every machine.
        return true;
    }
    return false;
}

PermissionStatus DesktopPermissions::status(Permission permission) const
{
    // Probed on each call and not cached, so the answer can change when a device is plugged in or
    // removed.
    return m_probe(permission) ? PermissionStatus::Granted : PermissionStatus::Denied;
}

QCoro::Task<PermissionStatus> DesktopPermissions::request(Permission permission)
{
    // Shows no prompt: the result is the same as status(), so asking again cannot turn Denied into
    // Granted unless the probe's answer changes.
    co_return status(permission);
}

} // namespace ivra::ui
