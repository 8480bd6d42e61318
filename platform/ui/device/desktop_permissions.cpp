/*
 * Derives permissions from hardware: the probe says whether a device exists, and status() turns
 * that into Granted or Denied. request() goes through status() as well, so it never prompts.
 */
#include "desktop_permissions.h"

#include <QAudioDevice>
#include <QCameraDevice>
#include <QMediaDevices>

namespace ivra::ui {

// A caller's own probe replaces the Qt Multimedia query; it must not be empty, as status() calls
// it unchecked.
DesktopPermissions::DesktopPermissions(DeviceProbe probe)
    : m_probe(std::move(probe))
{
}

bool DesktopPermissions::hasDevice(Permission permission)
{
    switch (permission) {
    case Permission::Microphone:
        return !QMediaDevices::audioInputs().isEmpty();
    case Permission::Camera:
        return !QMediaDevices::videoInputs().isEmpty();
    case Permission::Notifications:
        return true;
    }
    // A value outside the enumerators counts as no device, which status() reports as Denied.
    return false;
}

PermissionStatus DesktopPermissions::status(Permission permission) const
{
    return m_probe(permission) ? PermissionStatus::Granted : PermissionStatus::Denied;
}

QCoro::Task<PermissionStatus> DesktopPermissions::request(Permission permission)
{
    co_return status(permission);
}

} // namespace ivra::ui
